#include "platform/files/medium_path.h"

#include "platform/files/drives.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_listings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace mvt {
namespace {

// Names are compared in the form the catalogue holds them (see
// recordedName), so each entry the finder recorded is found again.
QString findComponent(const QString &folder, const QString &component)
{
    const QFileInfo exact(joinPath(folder, component));
    if (exact.exists() || exact.isSymLink())
        return component;
    return recentListings().firstRecorded(folder, recordedNameUpper(component));
}

} // namespace

std::optional<QString> resolveRecordedPath(const QString &recorded, const QList<Drive> &drives)
{
    if (recorded.size() < 3 || recorded[1] != u':' || recorded[2] != u'\\')
        return std::nullopt;
    const Drive *drive = findDrive(drives, recorded[0]);
    if (!drive || drive->root.isEmpty())
        return std::nullopt;

    QStringList components = recorded.mid(3).split(u'\\');
    if (components.last().isEmpty())
        components.removeLast(); // "d:\" or "d:\SUB\": the folder itself

    QString path = drive->root;
    bool onDisk = true; // false once a component was not found
    for (const QString &component : std::as_const(components)) {
        if (!isPlainName(component))
            return std::nullopt;
        QString name = component;
        if (onDisk) {
            const QString found = findComponent(path, component);
            if (found.isEmpty())
                onDisk = false;
            else
                name = found;
        }
        path = joinPath(path, name);
    }
    return path;
}

std::optional<QString> mediumFile(const QString &recorded, const QList<Drive> &drives)
{
    const std::optional<QString> path = resolveRecordedPath(recorded, drives);
    if (!path)
        return std::nullopt;
    // resolveRecordedPath found a drive, so there is one for the letter.
    const QString root = QFileInfo(findDrive(drives, recorded[0])->root).canonicalFilePath();
    const QString file = QFileInfo(*path).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty())
        return std::nullopt;
    const bool inside = file == root || root == QStringLiteral("/") || file.startsWith(root + u'/');
    if (!inside)
        return std::nullopt;
    return file;
}

namespace {

// Anything at `path`, a dangling link included.
bool standsAt(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool liesInside(const QString &canonical, const QString &canonicalRoot)
{
    return canonical == canonicalRoot || canonicalRoot == QStringLiteral("/")
        || canonical.startsWith(canonicalRoot + u'/');
}

} // namespace

std::optional<QString> absentMediumFile(const QString &recorded, const QList<Drive> &drives)
{
    const std::optional<QString> path = resolveRecordedPath(recorded, drives);
    if (!path || standsAt(*path))
        return std::nullopt;
    const QString root = QFileInfo(findDrive(drives, recorded[0])->root).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return std::nullopt;
    // The resolved path starts with the drive's folder, which stands: the
    // walk up ends there at the latest.
    QString folder = *path;
    do {
        const qsizetype slash = folder.lastIndexOf(u'/');
        if (slash < 0)
            return std::nullopt;
        folder.truncate(slash == 0 ? 1 : slash);
    } while (!standsAt(folder));
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir() || !liesInside(canonical, root))
        return std::nullopt;
    const QString rest = path->mid(folder.size());
    return canonical.endsWith(u'/') && rest.startsWith(u'/') ? canonical + rest.mid(1) : canonical + rest;
}

} // namespace mvt
