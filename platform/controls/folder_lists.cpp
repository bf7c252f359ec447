/*
 * Fills two list boxes from the file system, one with a folder's sub-folders and one with its
 * files. Both hold a cleaned folder path and a refresh that empties the list and reads the folder
 * again; setting the folder, the pattern or the executables switch ends in that refresh. Names
 * that isSaveTempName recognises are left out of both.
 */
#include "platform/controls/folder_lists.h"

#include "platform/files/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace mvt {

DirList::DirList(const QString &name, QWidget *parent, const QString &folder)
    : ListBox(name, parent, Unsorted, Single)
{
    if (!folder.isEmpty())
        setFolder(folder);
}

void DirList::setFolder(const QString &folder)
{
    // cleanPath leaves an empty string empty, so setting an empty folder just clears the list.
    folder_ = QDir::cleanPath(folder);
    refresh();
}

void DirList::refresh()
{
    clear();
    if (folder_.isEmpty())
        return;
    QDir dir(folder_);
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                    QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QFileInfo &fi : entries)
        if (!isSaveTempName(fi.fileName()))
            names << fi.fileName();
    addItems(names);
    // The list was cleared and is unsorted, so row i is names[i]. The full path stored as the
    // item's value is what path() returns later.
    for (int i = 0; i < count(); ++i)
        setItemValue(i, dir.filePath(names[i]));
}

QString DirList::path(int index) const
{
    return itemValue(index);
}

QStringList DirList::paths() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << path(i);
    return out;
}

FileList::FileList(const QString &name, QWidget *parent, const QString &pattern)
    : ListBox(name, parent, Unsorted, Single), pattern_(pattern)
{
}

void FileList::setFolder(const QString &folder)
{
    folder_ = QDir::cleanPath(folder);
    refresh();
}

void FileList::setPattern(const QString &pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileList::setListExecutables(bool on)
{
    executables_ = on;
    refresh();
}

void FileList::refresh()
{
    clear();
    if (folder_.isEmpty())
        return;
    QStringList filters;
    // "*.exe; *.bat;*.com" gives three filters once trimmed; a pattern of blanks and semicolons
    // gives none and so acts like an empty one.
    for (const QString &p : pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            filters << t;
    }
    QDir dir(folder_);
    // Without a filter flag for case, QDir matches name filters without regard to case.
    const QFileInfoList all = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The expressions are built once for the whole folder. They match the full name, so "*.exe"
    // takes SETUP.EXE but not setup.exe.bak. Matching here instead of in QDir leaves the other
    // files available for the executables test below.
    const QList<QRegularExpression> matchers = [&] {
        QList<QRegularExpression> m;
        for (const QString &f : filters)
            m << QRegularExpression(QRegularExpression::wildcardToRegularExpression(f),
                                    QRegularExpression::CaseInsensitiveOption);
        return m;
    }();
    QStringList names;
    for (const QFileInfo &fi : all) {
        // The copy a save is writing, or one an interrupted save left, is
        // no file of the user's.
        if (isSaveTempName(fi.fileName()))
            continue;
        bool keep = filters.isEmpty();
        for (const QRegularExpression &re : matchers)
            keep = keep || re.match(fi.fileName()).hasMatch();
        // This test can add files but not drop them: with "*.exe" and executables_ on, a file
        // named run with execute permission is listed as well.
        if (!keep && executables_)
            keep = fi.isExecutable();
        if (keep)
            names << fi.fileName();
    }
    addItems(names);
}

} // namespace mvt
