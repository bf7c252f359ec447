// The metafile helper runs as a child process under a time limit and an
// output limit: a helper that hangs or floods is killed, and what it leaves
// reads as no picture.

#include "platform/pictures/helper_program.h"
#include "platform/pictures/metafile_drawer.h"
#include "tests/pictures/picture_samples.h"
#include "tests/support/test_env.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mvt;
using namespace mvt::test;

namespace {

// A stand-in helper: a shell script doing `body`.
QString standIn(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    writeBytes(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(MetafileDrawer, TheHelperIsFoundBesideTheProgram)
{
    const QString helper = helperProgramPath(QString::fromLatin1(MetafileHelperName));
    ASSERT_FALSE(helper.isEmpty());
    EXPECT_TRUE(helperProgramPath(QStringLiteral("no_such_helper")).isEmpty());
    EXPECT_TRUE(helperProgramPath(QStringLiteral("/bin/sh")).isEmpty());

    const QImage drawn = MetafileDrawer().draw(wmfRectangle(64, 32, Qt::blue));
    EXPECT_EQ(drawn.size(), QSize(64, 32));
}

TEST(MetafileDrawer, AHelperThatNeverAnswersIsKilledAtTheTimeLimit)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    const struct {
        const char *what;
        QByteArray body;
    } cases[] = {
        {"sleeps", "echo $$ > '" + pidFile.toLocal8Bit() + "'; exec sleep 60"},
        {"keeps its output open and loops", "echo $$ > '" + pidFile.toLocal8Bit() + "'; while :; do :; done"},
        {"closes its output and sleeps",
         "echo $$ > '" + pidFile.toLocal8Bit() + "'; exec >/dev/null; exec sleep 60"},
    };
    for (const auto &c : cases) {
        QFile::remove(pidFile);
        const MetafileDrawer drawer(standIn(dir, QStringLiteral("hangs"), c.body), 700);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(drawer.draw(wmfRectangle(8, 8, Qt::red)).isNull()) << c.what;
        EXPECT_LT(clock.elapsed(), 2500) << c.what;
        // The child is gone, not left running.
        const QByteArray pid = readBytes(pidFile).trimmed();
        ASSERT_FALSE(pid.isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid))) << c.what;
    }
}

TEST(MetafileDrawer, OnlyAWholePictureWithinTheLimitsIsTaken)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    QImage wide(MetafileDrawer::MaxPictureSide + 1, 1, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(huge, "PNG"));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    QImage tiny(3, 2, QImage::Format_RGB32);
    tiny.fill(Qt::red);
    ASSERT_TRUE(tiny.save(small, "PNG"));

    const struct {
        const char *what;
        QByteArray body;
        bool drawn;
    } cases[] = {
        {"a picture", "cat >/dev/null; exec cat '" + small.toLocal8Bit() + "'", true},
        {"a picture, then fails", "cat >/dev/null; cat '" + small.toLocal8Bit() + "'; exit 1", false},
        {"a picture, then crashes", "cat >/dev/null; cat '" + small.toLocal8Bit() + "'; kill -SEGV $$", false},
        {"output without end", "exec cat /dev/zero", false},
        {"a picture over the size limit", "cat >/dev/null; exec cat '" + huge.toLocal8Bit() + "'", false},
        {"no picture", "echo nothing", false},
        {"leaves its input unread", "exit 0", false},
    };
    for (const auto &c : cases) {
        const MetafileDrawer drawer(standIn(dir, QStringLiteral("helper"), c.body), 3000);
        QElapsedTimer clock;
        clock.start();
        // Large enough input to fill the pipe when the child does not read it.
        const QImage image = drawer.draw(wmfRectangle(8, 8, Qt::red) + QByteArray(1 << 20, '\0'));
        EXPECT_EQ(!image.isNull(), c.drawn) << c.what;
        EXPECT_LT(clock.elapsed(), 3000) << c.what;
    }
}
