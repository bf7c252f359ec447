#include "platform/files/medium_path.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mvt;

namespace {

// A medium beside files of the host: links on the medium lead inside it,
// off it, and to a folder whose name starts like the medium's.
class MediumWithLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        base_ = QDir(dir_.path()).canonicalPath();
        cd_ = base_ + QStringLiteral("/cd");
        for (const char *file : {"cd/Sub/b.txt", "cd/Top.txt", "host/secret.txt", "cd2/f.txt"})
            ASSERT_TRUE(test::writeBytes(base_ + u'/' + QString::fromLatin1(file), "x"));
        const auto link = [&](const char *target, const char *name) {
            ASSERT_TRUE(QFile::link(QString::fromLatin1(target), cd_ + u'/' + QString::fromLatin1(name))) << name;
        };
        link("Sub/b.txt", "inside.txt");
        link("Sub", "indir");
        link("../host/secret.txt", "up.txt");
        link("../host", "updir");
        link("../cd2/f.txt", "prefix.txt");
        link("/bin/sh", "setup.exe");
        link("missing.txt", "dangling.txt");
        ASSERT_TRUE(QFile::link(cd_, base_ + QStringLiteral("/cdlink")));
        drives_ = {drive(u'c', QStringLiteral("/")), drive(u'd', cd_),
                   drive(u'e', base_ + QStringLiteral("/empty-drive")), // its medium is out
                   drive(u'f', base_ + QStringLiteral("/cdlink"))};     // mounted through a link
    }

    static Drive drive(char16_t letter, const QString &root)
    {
        Drive d;
        d.letter = QChar(letter);
        d.type = DriveCdRom;
        d.root = root;
        return d;
    }

    // The file relative to the medium's folder, "-" when refused.
    QString file(const char *recorded) const
    {
        const std::optional<QString> f = mediumFile(QString::fromLatin1(recorded), drives_);
        if (!f)
            return QStringLiteral("-");
        if (*f == cd_)
            return QStringLiteral(".");
        return f->startsWith(cd_ + u'/') ? f->mid(cd_.size() + 1) : QStringLiteral("outside:") + *f;
    }

    QTemporaryDir dir_;
    QString base_;
    QString cd_;
    QList<Drive> drives_;
};

} // namespace

TEST_F(MediumWithLinks, OnlyFilesThatStayOnTheMediumOnceLinksAreFollowed)
{
    struct Case { const char *recorded; const char *expected; };
    const Case cases[] = {
        {"D:\\SUB\\B.TXT", "Sub/b.txt"},
        {"d:\\top.txt", "Top.txt"},
        {"D:\\", "."},
        {"D:\\INSIDE.TXT", "Sub/b.txt"},       // a link within the medium: its target
        {"D:\\INDIR\\B.TXT", "Sub/b.txt"},
        {"F:\\SUB\\B.TXT", "Sub/b.txt"},       // the drive's folder is itself a link
        {"D:\\UP.TXT", "-"},                   // links off the medium
        {"D:\\UPDIR\\SECRET.TXT", "-"},
        {"D:\\PREFIX.TXT", "-"},               // .../cd2 is not inside .../cd
        {"D:\\SETUP.EXE", "-"},                // a link to the host's programs
        {"D:\\DANGLING.TXT", "-"},
        {"D:\\NOPE.TXT", "-"},                 // names nothing
        {"E:\\SUB\\B.TXT", "-"},               // medium not in its drive
        {"Q:\\SUB\\B.TXT", "-"},               // no such drive
        {"D:\\..\\HOST\\SECRET.TXT", "-"},
        {"README", "-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(file(c.recorded), QString::fromLatin1(c.expected)) << c.recorded;
}

TEST_F(MediumWithLinks, TheSystemDriveHoldsEveryFile)
{
    EXPECT_EQ(mediumFile(QStringLiteral("c:\\") + QString(base_).mid(1).replace(u'/', u'\\')
                             + QStringLiteral("\\HOST\\SECRET.TXT"),
                         drives_),
              base_ + QStringLiteral("/host/secret.txt"));
}

TEST_F(MediumWithLinks, AnAbsentFileLiesWhereItsMediumWouldHoldItAndNeverOffIt)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), cd_ + QStringLiteral("/gone")));
    ASSERT_TRUE(QDir().mkpath(base_ + QStringLiteral("/mnt/out"))); // a drive whose medium is out
    QList<Drive> drives = drives_;
    drives << drive(u'g', base_ + QStringLiteral("/mnt/out"));
    struct Case { const char *recorded; const char *expected; }; // relative to the test's folder; "-": none
    const Case cases[] = {
        {"D:\\NOPE.TXT", "cd/NOPE.TXT"},
        {"D:\\SUB\\NEW\\X.TXT", "cd/Sub/NEW/X.TXT"}, // found names as on disk, the rest as recorded
        {"D:\\INDIR\\NEW.TXT", "cd/Sub/NEW.TXT"},    // a link within the medium, followed
        {"F:\\NEW.TXT", "cd/NEW.TXT"},               // the drive's folder is itself a link
        {"G:\\DOCS\\A.TXT", "mnt/out/DOCS/A.TXT"},
        {"D:\\SUB\\B.TXT", "-"},                     // there: mediumFile's
        {"D:\\UP.TXT", "-"},                         // a link stands there, off the medium
        {"D:\\DANGLING.TXT", "-"},                   // a link stands there
        {"D:\\UPDIR\\NEW.TXT", "-"},                 // its folder lies off the medium
        {"D:\\GONE\\NEW.TXT", "-"},                  // its folder is a dangling link
        {"D:\\TOP.TXT\\NEW.TXT", "-"},               // under a file
        {"E:\\SUB\\B.TXT", "-"},                     // the drive's folder is not there
        {"Q:\\SUB\\B.TXT", "-"},                     // no such drive
        {"D:\\..\\HOST\\NEW.TXT", "-"},
        {"README", "-"},
        {"", "-"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> f = absentMediumFile(QString::fromLatin1(c.recorded), drives);
        const QString got = !f ? QStringLiteral("-")
                               : f->startsWith(base_ + u'/') ? f->mid(base_.size() + 1) : QStringLiteral("outside:") + *f;
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.recorded;
    }
}
