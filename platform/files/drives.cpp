/*
 * Builds a table of drive letters and answers lookups in it. systemDrives takes the table either
 * from an environment variable or from the kernel's mount list, which is parsed, reduced to one
 * entry per volume, sorted into floppies, optical and other removable volumes, and then given
 * letters. The lookups work only on the list passed to them, and the pointers they return point
 * into that list. No table is kept between calls, so a new call to systemDrives sees mounts made
 * since.
 */
#include "platform/files/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace mvt {
namespace {

// Highest type an override entry may carry, inclusive. The entry pattern admits digits only, so
// negative values need no check.
constexpr int MaxDriveType = 6;

// Cleaning also resolves ".." and doubled slashes, which driveOfLocalPath relies on when it
// compares roots with a cleaned path.
QString withoutTrailingSlash(const QString &folder)
{
    return QDir::cleanPath(folder); // also keeps "/" as it is
}

void sortByLetter(QList<Drive> &drives)
{
    std::stable_sort(drives.begin(), drives.end(),
                     [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
}

// A mountinfo field with its octal escapes (\040 for a blank...) undone.
QString unescapeField(const QString &field)
{
    // Works on bytes because an escape stands for one byte, possibly part of a longer UTF-8
    // sequence; decoding waits until the bytes are back together.
    const QByteArray raw = field.toUtf8();
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 3 < raw.size()) {
            const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
            const char a = raw[i + 1], b = raw[i + 2], c = raw[i + 3];
            // A first digit up to 3 keeps the value within a byte (\377 is 255). For \040 the sum
            // is 4 << 3, or 32. Anything else keeps its backslash as an ordinary character.
            if (isOctal(a) && isOctal(b) && isOctal(c) && a <= '3') {
                out.append(char(((a - '0') << 6) | ((b - '0') << 3) | (c - '0')));
                i += 3;
                continue;
            }
        }
        out.append(raw[i]);
    }
    return QFile::decodeName(out);
}

struct Mount {
    QString device;     // major:minor
    QString mountPoint;
    QString fsType;
    QString source;
};

QList<Mount> parseMountInfo(const QString &text)
{
    // Later lines mount over earlier ones at the same place.
    QMap<QString, Mount> byMountPoint;
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // Optional fields start at index 6 and vary in number, so the "-" that ends them has to be
        // searched for. In "36 35 8:1 / /mnt rw shared:1 - ext4 /dev/sda1 rw" it is at 7, the type
        // at 8 and the source at 9.
        const qsizetype sep = f.indexOf(QStringLiteral("-"), 6);
        if (f.size() < 7 || sep < 0 || sep + 2 >= f.size())
            continue;
        Mount m;
        m.device = f[2];
        m.mountPoint = unescapeField(f[4]);
        m.fsType = f[sep + 1];
        m.source = unescapeField(f[sep + 2]);
        if (unescapeField(f[3]) != QStringLiteral("/"))
            continue; // a bind mount of a sub-folder, not a volume
        byMountPoint.insert(m.mountPoint, m);
    }
    // One volume mounted in several places keeps its first mount point.
    QList<Mount> mounts;
    QHash<QString, bool> seenDevice;
    // The map runs in order of mount point, so "first" means first by name, not by line. A device
    // mounted on both "/" and "/data" keeps "/", which drivesFromMountInfo then leaves out.
    for (const Mount &m : std::as_const(byMountPoint)) {
        if (seenDevice.contains(m.device))
            continue;
        seenDevice.insert(m.device, true);
        mounts.append(m);
    }
    return mounts; // ordered by mount point
}

bool isUnderMediaFolder(const QString &mountPoint)
{
    return mountPoint.startsWith(QStringLiteral("/media/"))
        || mountPoint.startsWith(QStringLiteral("/run/media/"));
}

Drive makeDrive(QChar letter, int type, const QString &root)
{
    Drive d;
    d.letter = letter;
    d.type = type;
    d.root = root;
    d.label = QFileInfo(root).fileName();
    return d;
}

// An empty result means the flag could not be read, which blockDeviceIsRemovable tells apart from
// "0". Trimming drops the newline after the value.
QString readSysFlag(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

} // namespace

QList<Drive> parseDriveOverride(const QString &text)
{
    // The last group takes the rest of the entry, so "e=2:/mnt/a:b" gives the folder "/mnt/a:b".
    static const QRegularExpression entryPattern(
        QStringLiteral("^([A-Za-z])=([0-9]+):(/.*)$"));
    QList<Drive> drives;
    const QStringList entries = text.split(u';');
    for (const QString &rawEntry : entries) {
        const QRegularExpressionMatch m = entryPattern.match(rawEntry.trimmed());
        if (!m.hasMatch())
            continue;
        bool ok = false;
        // A number too large for int clears ok, so the entry is skipped.
        const int type = m.captured(2).toInt(&ok);
        if (!ok || type > MaxDriveType)
            continue;
        const QString folder = m.captured(3);
        if (folder.contains(QChar(0)))
            continue;
        // Lowered before the duplicate check, so "D=..." after "d=..." counts as a second entry
        // for the same letter and is dropped.
        const QChar letter = m.captured(1).at(0).toLower();
        if (findDrive(drives, letter))
            continue;
        Drive d;
        d.letter = letter;
        d.type = type;
        d.root = withoutTrailingSlash(folder);
        d.label = d.root == QStringLiteral("/") ? QString() : QFileInfo(d.root).fileName();
        drives.append(d);
    }
    sortByLetter(drives);
    return drives;
}

QList<Drive> drivesFromMountInfo(const QString &mountinfo,
                                 const std::function<bool(const QString &device)> &isRemovable)
{
    static const QRegularExpression opticalDevice(QStringLiteral("^/dev/sr[0-9]+$"));
    static const QRegularExpression floppyDevice(QStringLiteral("^/dev/fd[0-9]+$"));

    QStringList floppies, opticals, removables;
    for (const Mount &m : parseMountInfo(mountinfo)) {
        // Only block devices are volumes: this leaves out proc, tmpfs,
        // cgroups, network shares and FUSE file systems without a device.
        if (!m.source.startsWith(QStringLiteral("/dev/")) || m.mountPoint == QStringLiteral("/"))
            continue;
        // The order of these tests decides the group: an optical disc under /media stays optical.
        // The callback comes last and is asked only when the mount point has not settled the
        // matter; it may be empty.
        if (floppyDevice.match(m.source).hasMatch())
            floppies.append(m.mountPoint);
        else if (opticalDevice.match(m.source).hasMatch() || m.fsType == QStringLiteral("iso9660")
                 || m.fsType == QStringLiteral("udf"))
            opticals.append(m.mountPoint);
        else if (isUnderMediaFolder(m.mountPoint) || (isRemovable && isRemovable(m.source)))
            removables.append(m.mountPoint);
    }

    QList<Drive> drives;
    for (qsizetype i = 0; i < floppies.size() && i < 2; ++i)
        drives.append(makeDrive(QChar(char16_t(u'a' + i)), DriveRemovable, floppies[i]));
    // Added whatever the mount list holds, so even an empty text gives a table with "c:".
    Drive system = makeDrive(u'c', DriveFixed, QStringLiteral("/"));
    system.label.clear();
    drives.append(system);
    // Floppies beyond two have no letter of their own; they join the other
    // removable volumes.
    const QStringList extraRemovables = floppies.mid(2) + removables;
    // Both loops below share this counter. One optical volume and two sticks get d, then e and f;
    // after z the remaining volumes get no letter.
    char16_t next = u'd';
    for (const QString &mp : opticals) {
        if (next > u'z')
            break;
        drives.append(makeDrive(QChar(next++), DriveCdRom, mp));
    }
    QStringList sortedRemovables = extraRemovables;
    // Two lists, each ordered by itself, were joined, so they need sorting again to keep letters
    // in order of mount point.
    sortedRemovables.sort();
    for (const QString &mp : sortedRemovables) {
        if (next > u'z')
            break;
        drives.append(makeDrive(QChar(next++), DriveRemovable, mp));
    }
    return drives;
}

bool blockDeviceIsRemovable(const QString &device)
{
    // Follows links to the real device node, whose name is the one /sys uses. A missing device
    // gives an empty path and so false.
    const QString resolved = QFileInfo(device).canonicalFilePath();
    if (!resolved.startsWith(QStringLiteral("/dev/")))
        return false;
    const QString sysEntry = QStringLiteral("/sys/class/block/") + QFileInfo(resolved).fileName();
    const QString own = readSysFlag(sysEntry + QStringLiteral("/removable"));
    if (!own.isEmpty())
        return own == QStringLiteral("1");
    // A partition: the disk it belongs to holds the flag.
    const QString disk = QFileInfo(QFileInfo(sysEntry).canonicalFilePath()).path();
    // The entry for sdb1 resolves to a folder inside that of sdb, so the parent folder is the
    // disk's. An unreadable flag counts as not removable.
    return readSysFlag(disk + QStringLiteral("/removable")) == QStringLiteral("1");
}

QList<Drive> systemDrives()
{
    // Tests for presence, not content: an empty value still replaces the mount list and leaves
    // just "c:".
    if (qEnvironmentVariableIsSet("MAVETRO_DRIVES")) {
        QList<Drive> drives = parseDriveOverride(qEnvironmentVariable("MAVETRO_DRIVES"));
        if (!findDrive(drives, u'c')) {
            Drive system;
            system.letter = u'c';
            system.type = DriveFixed;
            system.root = QStringLiteral("/");
            drives.append(system);
            // The added "c:" stands at the end, behind letters such as d, until this puts it in
            // place.
            sortByLetter(drives);
        }
        return drives;
    }
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    QString text;
    // A file of /proc reports no size: read it to its end.
    if (f.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(f.readAll());
    // If the mount list could not be opened, the text is empty and the result is "c:" alone.
    return drivesFromMountInfo(text, blockDeviceIsRemovable);
}

// The result points into `drives`, so it must not be used after that list is changed or destroyed.
const Drive *findDrive(const QList<Drive> &drives, QChar letter)
{
    const QChar wanted = letter.toLower();
    for (const Drive &d : drives)
        if (d.letter == wanted)
            return &d;
    return nullptr;
}

int driveType(const QList<Drive> &drives, const QString &root)
{
    // The length is tested first so that the indexing stays in range. "d:\" passes, while "d:\x"
    // is too long and letters outside ASCII are refused.
    const bool shapeOk = (root.size() == 2 || (root.size() == 3 && (root[2] == u'\\' || root[2] == u'/')))
        && root[1] == u':' && root[0].isLetter() && root[0].unicode() < 0x80;
    if (!shapeOk)
        return DriveUnknown;
    const Drive *d = findDrive(drives, root[0]);
    return d ? d->type : DriveUnknown;
}

const Drive *driveOfLocalPath(const QList<Drive> &drives, const QString &localPath)
{
    if (localPath.isEmpty())
        return nullptr;
    // A relative path is taken from the process's current folder. Cleaning works on the text alone
    // and follows no symbolic links.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(localPath));
    const Drive *best = nullptr;
    for (const Drive &d : drives) {
        if (d.root.isEmpty())
            continue;
        // The added '/' keeps "/media/cd2" off a drive at "/media/cd". The root "/" needs its own
        // case, since adding another slash would match no cleaned path.
        const bool contains = d.root == QStringLiteral("/")
            ? path.startsWith(u'/')
            : (path == d.root || path.startsWith(d.root + u'/'));
        // "/media/cd/a" lies in both "/" and "/media/cd"; the longer root wins. With equal roots
        // the earlier drive in the list stays.
        if (contains && (!best || d.root.size() > best->root.size()))
            best = &d;
    }
    return best;
}

} // namespace mvt
