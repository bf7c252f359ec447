/*
 * Checks the rules for file names, the traces a save leaves in its folder, and the search for
 * programs on PATH, all against real temporary folders. The name tests cover trimming, composing
 * accents and finding an entry whatever its case. The save tests take an AtomicSave through open,
 * write and then commit or discard, and read the folder's listing to see which copies remain; a
 * forked child plays the interrupted run. The lookup test changes the current folder and PATH of
 * the whole process, so it must put the folder back before it ends.
 */
#include "platform/files/atomic_save.h"
#include "platform/services/command_line.h"
#include "platform/files/file_names.h"
#include "platform/services/qt_services.h"
#include "tests/support/test_env.h"
#include "tests/system/env_guard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mvt;

TEST(FileNames, TrailingBlanksAndDotsAreNoPartOfAName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"PCMAX ", "PCMAX"}, {"vacances.", "vacances"}, {"A. . ", "A"}, {"A.B", "A.B"},
        {" A", " A"}, {".A", ".A"}, {"   ", ""}, {".", ""}, {"..", ""}, {" . ", ""}, {"", ""},
        {"DISK1\u00a0", "DISK1"}, {"A\u00a0.\u202f ", "A"}, {"\u00a0A", "\u00a0A"}, {"A\u00a0B", "A\u00a0B"},
        {"\u00a0", ""},
    };
    for (const auto &[typed, name] : cases)
        EXPECT_EQ(withoutTrailingBlanksAndDots(QString::fromUtf8(typed)), QString::fromUtf8(name)) << typed;
}

TEST(FileNames, ATypedNameIsComposedAndTrimmed)
{
    // A letter followed by a combining accent becomes one character, so the seven units typed here
    // end as the three of "été".
    EXPECT_EQ(typedFileName(QStringLiteral("e\u0301te\u0301\u00a0.")), QStringLiteral("\u00e9t\u00e9"));
    EXPECT_EQ(typedFileName(QStringLiteral(" A\u0300 B")), QStringLiteral(" \u00c0 B"));
}

TEST(FileNames, AnEntryIsFoundInAnyCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(test::writeBytes(dir.filePath("PCMAX.LST"), "x"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8("Été")));

    // The spelling on disk is returned when an entry matches; otherwise the path comes back as
    // given, ready for a new file.
    EXPECT_EQ(pathOnDiskNoCase(dir.filePath("PCMAX.lst")), dir.filePath("PCMAX.LST"));
    EXPECT_EQ(pathOnDiskNoCase(dir.filePath("NEW.lst")), dir.filePath("NEW.lst"));
    EXPECT_TRUE(nameUsedNoCase(dir.path(), "pcmax.lst"));
    // Case is ignored for accented letters too, and folders count as well as files.
    EXPECT_TRUE(nameUsedNoCase(dir.path(), QString::fromUtf8("éTÉ")));
    EXPECT_FALSE(nameUsedNoCase(dir.path(), "pcmax.lst", "PCMAX.LST"));   // the entry itself
    // Names are compared whole, extension included.
    EXPECT_FALSE(nameUsedNoCase(dir.path(), "PCMAX"));
    EXPECT_FALSE(nameUsedNoCase(dir.path(), ".."));
}

// A save killed part way where the file system makes no nameless file leaves
// its copy under the program's own name; once its process is gone the next
// save into the folder clears it, and no list ever shows it.
TEST(AtomicSave, AnInterruptedSaveLeavesARecognisedCopyTheNextSaveClears)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("PCMAX.lst");
    ASSERT_TRUE(test::writeBytes(target, "old"));

    // The child needs a process number of its own, because a copy's name carries the number of the
    // process that made it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit: returning from here would run the destructors, and that
    // of dir would delete the folder the parent is about to examine.
    if (child == 0) {
        // Named is asked for because a nameless copy would vanish with the child and leave nothing
        // to clear.
        AtomicSave save(target, SaveTemp::Named);
        if (save.open())
            save.write("half of it");
        ::_exit(0);   // killed before commit: nothing cleans up
    }
    int status = 0;
    // Waiting makes sure the child has finished writing and is reaped, so its number no longer
    // belongs to a process when the next save looks for abandoned copies.
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Stops here on a wrong count, since the lines below index both entries. The list is sorted by
    // name, with the copy expected first.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1], "PCMAX.lst");
    EXPECT_TRUE(isSaveTempName(entries[0])) << entries[0].toStdString();
    EXPECT_TRUE(entries[0].startsWith(saveTempPrefix() + QString::number(child) + u'-'));
    EXPECT_EQ(test::readBytes(target), "old");

    // A copy of a save still running (this process) is left alone.
    AtomicSave running(dir.filePath("OTHER.lst"), SaveTemp::Named);
    ASSERT_TRUE(running.open());

    // Starts while two copies are present, the dead child's and that of running; only the first
    // may go.
    AtomicSave next(target);
    ASSERT_TRUE(next.open());
    ASSERT_TRUE(next.write("new"));
    ASSERT_TRUE(next.commit());
    EXPECT_EQ(test::readBytes(target), "new");
    entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // What remains is PCMAX.lst and the copy of running, known by this process's number. OTHER.lst
    // does not appear, as it was not committed.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].startsWith(saveTempPrefix() + QString::number(::getpid()) + u'-'));
    // Discarding removes the named copy, so the folder is back to its one file.
    running.discard();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PCMAX.lst"});
}

TEST(AtomicSave, NeverWritesThroughALinkAndKeepsTheFilesPermissions)
{
    QTemporaryDir dir, outside;
    const QString precious = outside.filePath("precious");
    ASSERT_TRUE(test::writeBytes(precious, "keep me"));
    const QString link = dir.filePath("T.lst");
    ASSERT_TRUE(QFile::link(precious, link));
    AtomicSave save(link);
    // The link is refused at open, before a byte is written.
    EXPECT_FALSE(save.open());
    EXPECT_EQ(save.error(), ELOOP);
    EXPECT_EQ(test::readBytes(precious), "keep me");

    const QString plain = dir.filePath("P.lst");
    ASSERT_TRUE(test::writeBytes(plain, "a"));
    ASSERT_TRUE(QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner));
    AtomicSave again(plain);
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(again.write("b"));
    // A link planted while the copy is written is refused too.
    ASSERT_TRUE(QFile::remove(plain));
    ASSERT_TRUE(QFile::link(precious, plain));
    // The name is looked at again at commit, because it was a plain file when open accepted it.
    EXPECT_FALSE(again.commit());
    EXPECT_EQ(again.error(), ELOOP);
    EXPECT_EQ(test::readBytes(precious), "keep me");
    // Removes the link itself; the file it points to stays.
    ASSERT_TRUE(QFile::remove(plain));

    ASSERT_TRUE(test::writeBytes(plain, "a"));
    ASSERT_TRUE(QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner));
    // The save puts a new file in place of the old, so the old permissions have to be carried
    // over: 0600 here, where a fresh file would usually be readable by others too.
    AtomicSave kept(plain);
    ASSERT_TRUE(kept.open() && kept.write("c") && kept.commit());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(plain).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The refused saves must have left no copy of their own beside the two names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{"P.lst", "T.lst"}));
}

// The program folder is the current folder when a program is started by bare
// name: a file there must never be what runs.
TEST(ProgramLookup, BareNamesAreFoundOnlyInAbsolutePathFolders)
{
    QTemporaryDir here, bin;
    // An ASSERT inside the lambda leaves only the lambda, so a failure is recorded but the test
    // runs on.
    const auto makeProgram = [](const QString &path, const QByteArray &script) {
        ASSERT_TRUE(test::writeBytes(path, script));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    };
    const QString marker = here.filePath("ran");
    // Leaves a marker if it ever runs; its namesake in bin does nothing.
    makeProgram(here.filePath("mvt-probe"), "#!/bin/sh\necho x > '" + QFile::encodeName(marker) + "'\n");
    makeProgram(bin.filePath("mvt-probe"), "#!/bin/sh\n");

    const QString previous = QDir::currentPath();
    QDir::setCurrent(here.path());
    // An empty part of PATH traditionally means the current folder, just as "." does, and here
    // that folder holds a matching program. Neither may find it.
    EXPECT_EQ(findProgramOnPath("mvt-probe", "::.:" + QFileInfo(here.path()).fileName()), QString());
    // A relative part is passed over without ending the search, so the absolute folder after it
    // still counts.
    EXPECT_EQ(findProgramOnPath("mvt-probe", ".:" + bin.path()), bin.filePath("mvt-probe"));
    // Only a bare name is looked up: one with a folder part, or an empty one, finds nothing.
    EXPECT_EQ(findProgramOnPath("../mvt-probe", bin.path()), QString());
    EXPECT_EQ(findProgramOnPath("", bin.path()), QString());

    {
        test::EnvGuard path("PATH", ":.");
        QtServices services;
        EXPECT_FALSE(services.launch("mvt-probe", {}, here.path()));
        // A program started by mistake would write its marker from another process, a little
        // later; checking at once could miss it.
        QThread::msleep(300);
        EXPECT_FALSE(QFile::exists(marker));
    }
    // The current folder belongs to the whole process, and here is deleted when the test ends. The
    // checks above are EXPECTs, so a failure still reaches this line.
    QDir::setCurrent(previous);
}
