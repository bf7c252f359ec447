#include "platform/services/qt_services.h"
#include "tests/support/test_env.h"
#include "tests/system/env_guard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace mvt;

namespace {

// An opener that writes the arguments it was given into `marker`.
void plantOpener(const QString &folder, const QString &marker)
{
    const QString path = QDir(folder).filePath("xdg-open");
    ASSERT_TRUE(test::writeBytes(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(marker)
                                           + ".part'\nmv '" + QFile::encodeName(marker) + ".part' '"
                                           + QFile::encodeName(marker) + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// What the opener wrote, once it has run; empty when it did not within `ms`.
QByteArray waitForMarker(const QString &marker, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QThread::msleep(20);
    return test::readBytes(marker);
}

} // namespace

// The program folder is the current folder, and a relative folder in PATH is
// one below it: an opener planted there is never what opens a page.
TEST(DocumentOpener, IsTheOpenerOfAnAbsolutePathFolderWithTheDocumentAsItsOneArgument)
{
    QTemporaryDir here, bin;
    ASSERT_TRUE(QDir(here.path()).mkdir("rel"));
    const QString planted = here.filePath("planted-ran"), real = bin.filePath("opened");
    plantOpener(here.filePath("rel"), planted);
    plantOpener(here.path(), planted);
    plantOpener(bin.path(), real);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(here.path());

    const QString page = here.filePath("mavetro2.htm");
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("https://mavetro.example.net/"), "https://mavetro.example.net/\n"},
        {page, QFile::encodeName(page) + '\n'},
        {QStringLiteral("/tmp/deux mots;$(id).htm"), "/tmp/deux mots;$(id).htm\n"},
    };
    {
        test::EnvGuard path("PATH", QByteArray("rel:.::" + QFile::encodeName(bin.path()) + ":/usr/bin:/bin").constData());
        QtServices services;
        for (const auto &[document, argument] : cases) {
            SCOPED_TRACE(document.toStdString());
            EXPECT_TRUE(services.openDocument(document));
            EXPECT_EQ(waitForMarker(real, 5000).toStdString(), argument.toStdString());
            QFile::remove(real);
        }
    }
    {
        // No opener in an absolute folder: nothing opens.
        test::EnvGuard path("PATH", "rel:.");
        QtServices services;
        EXPECT_FALSE(services.openDocument(page));
    }
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(planted));
    QDir::setCurrent(previous);
}
