#include "catalogue/archive_folders.h"

#include "catalogue/catalogue_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace mvt {

namespace {

// Whether `folder` holds an entry (of any kind, hidden ones included) whose
// name equals `name` without regard to case, other than `self`.
bool usedNoCase(const QString &folder, const QString &name, const QString &self = {})
{
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry != self && QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// rename(2) replaces an existing target without a word; this never does.
bool renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without the flag: a new link fails on an existing name.
    if (::link(src.constData(), dst.constData()) != 0)
        return false;
    if (::unlink(src.constData()) != 0) {
        ::unlink(dst.constData());
        return false;
    }
    return true;
}

bool isFolder(const QString &path)
{
    const QFileInfo fi(path);
    return fi.isAbsolute() && fi.isDir() && !fi.isSymLink();
}

} // namespace

QString pathInFolder(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

ArchiveChange makeArchiveFolder(const QString &archiveRoot, const QString &name)
{
    ArchiveChange change;
    // Blanks alone name nothing, as an empty name names nothing.
    if (name.trimmed().isEmpty())
        return change;
    change.refusal = mediumNameError(name);
    if (!change.refusal.isEmpty() || !isFolder(archiveRoot) || usedNoCase(archiveRoot, name))
        return change;
    change.done = QDir().mkdir(pathInFolder(archiveRoot, name));
    return change;
}

ArchiveChange removeArchiveFolder(const QString &archiveRoot, const QString &name)
{
    ArchiveChange change;
    if (name.isEmpty())
        return change;
    // The name comes from the folder list: only what could leave the archive
    // root is refused.
    if (name.contains(QLatin1Char('/')) || name == u"." || name == u"..") {
        change.refusal = mediumNameError(name);
        return change;
    }
    if (!isFolder(archiveRoot))
        return change;
    const QString path = pathInFolder(archiveRoot, name);
    // rmdir(2): only an empty folder goes, and a symbolic link is not one.
    change.done = isFolder(path) && QDir().rmdir(path);
    return change;
}

ArchiveChange renameCatalogue(const QString &filePath, const QString &folder, const QString &mediumName)
{
    ArchiveChange change;
    if (mediumName.isEmpty())
        return change;
    change.refusal = mediumNameError(mediumName);
    if (!change.refusal.isEmpty())
        return change;
    const QFileInfo source(filePath);
    if (!source.isAbsolute() || !isFolder(folder) || (source.isDir() && !source.isSymLink()))
        return change;
    const QString newName = mediumName + QStringLiteral(".lst");
    // Within its own folder the file may take another case of its own name.
    const bool sameFolder = QFileInfo(source.absolutePath()).canonicalFilePath() == QFileInfo(folder).canonicalFilePath();
    if (usedNoCase(folder, newName, sameFolder ? source.fileName() : QString()))
        return change;
    change.done = renameNoReplace(filePath, pathInFolder(folder, newName));
    return change;
}

bool deleteCatalogue(const QString &filePath)
{
    const QFileInfo fi(filePath);
    if (!fi.isAbsolute() || (fi.isDir() && !fi.isSymLink()))
        return false;
    return QFile::remove(filePath);
}

} // namespace mvt
