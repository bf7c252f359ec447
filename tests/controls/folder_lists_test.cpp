/*
 * Checks the file list and the folder list against real entries. Both tests fill a temporary
 * directory, point a list at it and compare the names it shows.
 */
#include "platform/controls/folder_lists.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mvt;
using mvt::test::writeBytes;

namespace {

TEST(FolderLists, FileListMatchesPatternsInAnyCaseAndHidesDotFiles)
{
    QTemporaryDir dir;
    for (const char *n : {"PCMAX.lst", "b.LST", "c.Lst", "notes.txt", ".hidden.lst", "run.EXE", "tool.bat"})
        writeBytes(dir.filePath(QString::fromLatin1(n)), "x");
    QDir(dir.path()).mkdir(QStringLiteral("sub.lst"));
    QWidget host;
    FileList files(QStringLiteral("File1"), &host, QStringLiteral("*.LST"));
    files.setFolder(dir.path());
    // sub.lst matches the pattern too but is a folder, and .hidden.lst is a dot file, so neither
    // is listed.
    EXPECT_EQ(files.items(), (QStringList{"b.LST", "c.Lst", "PCMAX.lst"}));

    files.setPattern(QStringLiteral("*.exe; *.bat;*.com"));
    EXPECT_EQ(files.items(), (QStringList{"run.EXE", "tool.bat"}));

    files.setPattern(QString());
    // An empty pattern lists the seven files written above less .hidden.lst; the folder sub.lst
    // still stays out.
    EXPECT_EQ(files.count(), 6);

    // Executables count as programs on this system.
    QFile::setPermissions(dir.filePath(QStringLiteral("notes.txt")), QFile::ReadOwner | QFile::ExeOwner);
    files.setPattern(QStringLiteral("*.exe; *.bat;*.com"));
    files.setListExecutables(true);
    // notes.txt matches none of the patterns and is listed for its execute permission alone.
    EXPECT_EQ(files.items(), (QStringList{"notes.txt", "run.EXE", "tool.bat"}));
}

TEST(FolderLists, DirListShowsRealSubFoldersAlphabetically)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    for (const char *n : {"Photos", "divers", "Images", ".cache"})
        d.mkdir(QString::fromLatin1(n));
    writeBytes(dir.filePath(QStringLiteral("file.txt")), "x");
    // The link leads to a folder but is not one itself, so root-link must not be listed.
    QFile::link(QStringLiteral("/"), dir.filePath(QStringLiteral("root-link")));
    QWidget host;
    DirList dirs(QStringLiteral("Dir1"), &host, dir.path());
    EXPECT_EQ(dirs.items(), (QStringList{"divers", "Images", "Photos"}));
    EXPECT_EQ(dirs.path(1), d.filePath(QStringLiteral("Images")));
}

} // namespace
