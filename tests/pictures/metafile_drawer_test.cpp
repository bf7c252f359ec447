// The metafile helper runs as a child process under a time limit and an
// output limit: a helper that hangs or floods is killed, and what it leaves
// reads as no picture.

#include "platform/pictures/helper_program.h"
#include "platform/pictures/metafile_drawer.h"
#include "platform/pictures/metafile_kind.h"
#include "tests/pictures/picture_samples.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDir>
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

// Process ids of this process's children still running the metafile helper.
QStringList helperChildren()
{
    QStringList out;
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        // "pid (name) state ppid ..."
        const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest[1] == self && stat.contains(QByteArray("(") + QByteArray(MetafileHelperName).left(15)))
            out << pid;
    }
    return out;
}

// An EMF of `records` polygons of `points` points each.
QByteArray manyPolygons(int records, int points)
{
    QByteArray polygons;
    for (int r = 0; r < records; ++r) {
        QList<qint64> params{0, 0, 32, 32, points};
        for (int i = 0; i < points; ++i)
            params << (((i * 7 + r) % 32) | (((i * 13) % 32) << 16));   // x, y as 16-bit
        polygons += emfRecord(86, params);                           // EMR_POLYGON16
    }
    return emfWithRecords(polygons, true);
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

TEST(MetafileDrawer, AHostileMetafileIsGivenUpWithinAboutASecond)
{
    // A helper that never answers, under the drawer's own time limit.
    QTemporaryDir dir;
    const MetafileDrawer sleeper(standIn(dir, QStringLiteral("sleeps"), "exec sleep 60"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(sleeper.draw(wmfRectangle(8, 8, Qt::red)).isNull());
    EXPECT_LT(clock.elapsed(), 3000);

    // Real metafiles, one of more records than any real one holds and one
    // within the record limit whose polygons (31 MB of them) take longer to
    // draw than a real one ever does, or more memory than the helper has.
    const struct {
        const char *what;
        QByteArray bytes;
        bool drawn;
    } cases[] = {
        {"one rectangle", emfRectangle(100, 50, QRect(10, 10, 80, 30), Qt::green), true},
        {"more records than the limit", emfWithRecords(QByteArray(MaxMetafileRecords * 8, '\0').replace(
                                                           QByteArray(8, '\0'), emfRecord(70, {})), true),
         false},
        {"polygons of 75 points in every record", manyPolygons(int(MaxMetafileRecords) - 10, 75), false},
    };
    for (const auto &c : cases) {
        clock.restart();
        EXPECT_EQ(!MetafileDrawer().draw(c.bytes).isNull(), c.drawn) << c.what;
        EXPECT_LT(clock.elapsed(), 3000) << c.what;
        EXPECT_TRUE(helperChildren().isEmpty()) << c.what;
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
