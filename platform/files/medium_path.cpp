#include "platform/files/medium_path.h"

#include "platform/files/cp1252.h"
#include "platform/files/drives.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_listings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace mvt {
namespace {

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(u'/') && !name.contains(QChar(0));
}

// Whether `onDisk` is what a catalogue records as `recorded`: each '?' of the
// recording stands for one character (a surrogate pair counting as one) that
// the code page cannot hold; everything else compares without regard to case.
bool matchesRecording(QStringView onDisk, QStringView recorded)
{
    qsizetype i = 0;
    for (const QChar r : recorded) {
        if (i >= onDisk.size())
            return false;
        const QChar c = onDisk[i];
        if (r == u'?' && !cp1252::representable(c)) {
            i += (c.isHighSurrogate() && i + 1 < onDisk.size() && onDisk[i + 1].isLowSurrogate()) ? 2 : 1;
            continue;
        }
        if (cp1252::toUpper(c) != cp1252::toUpper(r))
            return false;
        ++i;
    }
    return i == onDisk.size();
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString findComponent(const QString &folder, const QString &component)
{
    const QString found = findNameNoCase(folder, component);
    if (!found.isEmpty() || !component.contains(u'?'))
        return found;
    for (const QString &name : recentListings().sorted(folder))
        if (matchesRecording(name, component))
            return name;
    return {};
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
