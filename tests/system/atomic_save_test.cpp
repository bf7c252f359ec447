#include "platform/files/atomic_save.h"
#include "platform/files/file_copy.h"
#include "platform/files/file_names.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mvt;

namespace {

// Both ways a save holds its bytes: nameless where the file system allows it
// (this test's folders all do), and named, as elsewhere.
struct Way {
    const char *name;
    SaveTemp temp;
    bool leavesACopy;   // a run killed part way leaves its named copy
};
const Way Ways[] = {
    {"nameless", SaveTemp::UnnamedWhereAllowed, false},
    {"named", SaveTemp::Named, true},
};

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

// A save killed with SIGKILL half way: the old file is whole either way; a
// nameless copy goes with the process, a named one stays until cleared.
TEST(AtomicSave, ARunKilledPartWayLeavesNothingWhereTheCopyHadNoName)
{
    for (const Way &way : Ways) {
        SCOPED_TRACE(way.name);
        QTemporaryDir dir;
        const QString target = dir.filePath("PCMAX.lst");
        ASSERT_TRUE(test::writeBytes(target, "old"));
        int ready[2], hold[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(hold), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(hold[1]);
            AtomicSave save(target, way.temp);
            const QByteArray half(1 << 20, 'x');
            const char ok = save.open() && save.write(half) ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(hold[0], &c, 1);   // killed meanwhile; ends should this test end first
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char ok = 0;
        const bool told = ::read(ready[0], &ok, 1) == 1;
        ::close(ready[0]);
        // While the bytes are written, only a named copy shows in the folder.
        const QStringList during = entriesOf(dir.path());
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        ::close(hold[1]);
        ASSERT_TRUE(told && ok == 1);
        EXPECT_EQ(during.size(), way.leavesACopy ? 2 : 1) << during.join(u' ').toStdString();

        const QString copyName = saveTempPrefix() + QString::number(child) + u'-';
        const QStringList entries = entriesOf(dir.path());
        EXPECT_EQ(entries.size(), way.leavesACopy ? 2 : 1) << entries.join(u' ').toStdString();
        EXPECT_EQ(entries.back(), "PCMAX.lst");
        if (way.leavesACopy)
            EXPECT_TRUE(entries.front().startsWith(copyName)) << entries.front().toStdString();
        EXPECT_EQ(test::readBytes(target), "old");
        EXPECT_EQ(removeStaleSaveTemps(dir.path()), way.leavesACopy ? 1 : 0);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{"PCMAX.lst"});
    }
}

// What a save always did holds both ways: the file is replaced by a rename
// (a reader of the old file keeps reading it whole), keeps its permissions,
// a new file gets the usual ones, a link under the name is refused at open
// and at commit, and a dropped save leaves the file as it was.
TEST(AtomicSave, BothWaysReplaceByRenameKeepPermissionsAndRefuseLinks)
{
    for (const Way &way : Ways) {
        SCOPED_TRACE(way.name);
        QTemporaryDir dir, outside;
        const QString target = dir.filePath("P.lst");
        ASSERT_TRUE(test::writeBytes(target, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        const int reader = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(reader, 0);

        AtomicSave save(target, way.temp);
        ASSERT_TRUE(save.open() && save.write("new") && save.commit());
        EXPECT_EQ(test::readBytes(target), "new");
        EXPECT_EQ(modeOf(target), 0640u);
        char was[4] = {};
        EXPECT_EQ(::pread(reader, was, 3, 0), 3);
        EXPECT_STREQ(was, "old");
        ::close(reader);

        const QString fresh = dir.filePath("NEW.lst");
        AtomicSave made(fresh, way.temp);
        ASSERT_TRUE(made.open() && made.write("n") && made.commit());
        EXPECT_EQ(modeOf(fresh), 0666u & ~currentUmask());

        AtomicSave dropped(target, way.temp);
        ASSERT_TRUE(dropped.open() && dropped.write("lost"));
        dropped.discard();
        EXPECT_FALSE(dropped.commit());
        EXPECT_EQ(test::readBytes(target), "new");

        const QString precious = outside.filePath("precious");
        ASSERT_TRUE(test::writeBytes(precious, "keep me"));
        const QString link = dir.filePath("T.lst");
        ASSERT_TRUE(QFile::link(precious, link));
        AtomicSave onLink(link, way.temp);
        EXPECT_FALSE(onLink.open());
        EXPECT_EQ(onLink.error(), ELOOP);

        AtomicSave late(fresh, way.temp);
        ASSERT_TRUE(late.open() && late.write("x"));
        ASSERT_TRUE(QFile::remove(fresh));
        ASSERT_TRUE(QFile::link(precious, fresh));   // planted while the copy is written
        EXPECT_FALSE(late.commit());
        EXPECT_EQ(late.error(), ELOOP);
        EXPECT_EQ(test::readBytes(precious), "keep me");
        EXPECT_TRUE(QFileInfo(fresh).isSymLink());
        EXPECT_EQ(entriesOf(dir.path()), (QStringList{"NEW.lst", "P.lst", "T.lst"}));
    }
}

// A file copy both ways: the copy is whole, and a target that is read-only
// or a link is left as it is, with no stray file beside it.
TEST(FileCopy, BothWaysCopyWholeAndLeaveReadOnlyAndLinkedTargets)
{
    for (const Way &way : Ways) {
        SCOPED_TRACE(way.name);
        QTemporaryDir dir, outside;
        const QString source = outside.filePath("A.JPG");
        QByteArray bytes(300000, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        ASSERT_TRUE(test::writeBytes(source, bytes));

        EXPECT_TRUE(copyFileWhole(source, dir.filePath("A.JPG"), way.temp));
        EXPECT_EQ(test::readBytes(dir.filePath("A.JPG")), bytes);

        const QString readOnly = dir.filePath("B.JPG");
        ASSERT_TRUE(test::writeBytes(readOnly, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
        EXPECT_FALSE(copyFileWhole(source, readOnly, way.temp));
        EXPECT_EQ(test::readBytes(readOnly), "old");
        EXPECT_EQ(modeOf(readOnly), 0444u);

        const QString precious = outside.filePath("precious");
        ASSERT_TRUE(test::writeBytes(precious, "keep me"));
        ASSERT_TRUE(QFile::link(precious, dir.filePath("C.JPG")));
        EXPECT_FALSE(copyFileWhole(source, dir.filePath("C.JPG"), way.temp));
        EXPECT_EQ(test::readBytes(precious), "keep me");
        EXPECT_EQ(entriesOf(dir.path()), (QStringList{"A.JPG", "B.JPG", "C.JPG"}));
    }
}
