#include "catalogue/archive_folders.h"

#include "catalogue/catalogue_file.h"
#include "platform/files/atomic_save.h"
#include "platform/files/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace mvt {

namespace {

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

ArchiveChange makeArchiveFolder(const QString &archiveRoot, const QString &typed)
{
    ArchiveChange change;
    // "vacances " and "vacances." are the folder vacances; blanks alone name
    // nothing, as an empty name names nothing.
    const QString name = typedFileName(typed);
    if (name.trimmed().isEmpty())
        return change;
    change.refusal = mediumNameError(name);
    if (!change.refusal.isEmpty() || !isFolder(archiveRoot) || nameUsedNoCase(archiveRoot, name))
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
    if (!isFolder(path))
        return change;
    // A copy an interrupted save left is no catalogue: it never keeps the folder.
    removeStaleSaveTemps(path);
    // rmdir(2): only an empty folder goes, and a symbolic link is not one.
    change.done = QDir().rmdir(path);
    if (!change.done && !QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        change.refusal =
            QStringLiteral("Le dossier %1 n'a pas été supprimé : il contient encore des fichiers ou des dossiers.")
                .arg(name);
    return change;
}

ArchiveChange renameCatalogue(const QString &filePath, const QString &folder, const QString &typedName)
{
    ArchiveChange change;
    // "PCMAX " would be a look-alike of PCMAX.lst: the name ends where the
    // file systems the catalogues come from end it.
    const QString mediumName = typedFileName(typedName);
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
    if (nameUsedNoCase(folder, newName, sameFolder ? source.fileName() : QString()))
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
