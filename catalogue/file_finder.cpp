#include "catalogue/file_finder.h"

#include "platform/drives.h"
#include "platform/events.h"

#include <QFile>
#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvt {

// One entry of a folder as the walk sees it.
struct mvtcls1::Entry {
    QByteArray bytes;    // name on disk
    QString name;        // name as recorded
    bool isFolder = false;
};

namespace {

// Closes a descriptor when the walk leaves its folder.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A name on disk as it goes into a recorded path. A backslash would read back
// as a separator and make the path name another entry, so it is stored as '?'.
QString recordedName(const QByteArray &bytes)
{
    QString name = QFile::decodeName(bytes);
    name.replace(QLatin1Char('\\'), QLatin1Char('?'));
    return name;
}

// The entries of an open folder, sorted by byte name so that every walk of the
// same medium gives the same order; "." and ".." lead when asked for. An
// unreadable folder gives nothing; one that fails part way gives what was read.
template <class Entry>
std::vector<Entry> readFolder(int folderFd, bool withDotEntries)
{
    std::vector<Entry> entries;
    const int own = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return entries;
    DIR *dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return entries;
    }
    ::rewinddir(dir);
    while (const dirent *e = ::readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        bool isFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st;
            isFolder = ::fstatat(folderFd, n, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        Entry entry;
        entry.bytes = QByteArray(n);
        entry.isFolder = isFolder;
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);

    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.bytes < b.bytes; });
    for (Entry &entry : entries)
        entry.name = recordedName(entry.bytes);
    if (withDotEntries) {
        Entry dot, dotDot;
        dot.bytes = QByteArrayLiteral(".");
        dot.name = QStringLiteral(".");
        dotDot.bytes = QByteArrayLiteral("..");
        dotDot.name = QStringLiteral("..");
        dot.isFolder = dotDot.isFolder = true;
        entries.insert(entries.begin(), {std::move(dot), std::move(dotDot)});
    }
    return entries;
}

// Folders deeper than this below the start folder are recorded but not
// walked: each level holds a descriptor and a stack frame, and no medium the
// program is made for comes near it (ISO 9660 allows 8).
constexpr int kMaxDepth = 256;

// Opens a sub-folder for the walk: never through a symbolic link.
int openSubFolder(int parentFd, const QByteArray &name)
{
    return ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// "*.*" and "*" match every name, as the folder enumeration of the original
// system does; otherwise '*' runs, '?' single characters, the rest compared
// without regard to case. An empty pattern matches nothing.
bool matchesPattern(QStringView name, QStringView pattern)
{
    if (pattern == u"*.*" || pattern == u"*")
        return true;
    if (pattern.isEmpty())
        return false;
    qsizetype n = 0, p = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

DriveRoots driveRootsFrom(QList<Drive> drives)
{
    return [drives = std::move(drives)](QChar letter) {
        const Drive *d = findDrive(drives, letter);
        return d ? d->root : QString();
    };
}

DriveRoots driveRootsFrom(Services &services)
{
    return [&services](QChar letter) {
        const QList<Drive> drives = services.drives();
        const Drive *d = findDrive(drives, letter);
        return d ? d->root : QString();
    };
}

mvtcls1::mvtcls1(DriveRoots driveRoots) : driveRoots_(std::move(driveRoots)) {}

void mvtcls1::Annuler()
{
    if (running_)
        running_ = false;
}

QString mvtcls1::Lire_Fichiers(qsizetype NumFichier) const
{
    if (NumFichier < 1 || NumFichier > found_.size())
        return QStringLiteral("-1");
    return found_.at(NumFichier - 1);
}

QString mvtcls1::NbFichiers() const
{
    return QString::number(found_.size());
}

void mvtcls1::State(bool vData)
{
    state_ = vData;
}

bool mvtcls1::State() const
{
    return state_;
}

void mvtcls1::Criteres(const QString &vData)
{
    criteres_ = vData;
}

QString mvtcls1::Criteres() const
{
    return criteres_;
}

void mvtcls1::Chemin(const QString &vData)
{
    chemin_ = vData.endsWith(QLatin1Char('\\')) ? vData : vData + QLatin1Char('\\');
}

QString mvtcls1::Chemin() const
{
    return chemin_;
}

void mvtcls1::Rechercher()
{
    state_ = true;
    running_ = true;
    found_.clear();

    // The start folder: a drive letter, ":" and "\", then folder names that
    // are opened one by one inside the drive's folder, never through a link.
    const QString start = chemin_;
    const bool shapeOk = start.size() >= 3 && start[0].unicode() < 0x80 && start[0].isLetter()
                         && start[1] == u':' && start[2] == u'\\';
    const QString root = shapeOk && driveRoots_ ? driveRoots_(start[0]) : QString();
    int fd = root.isEmpty() ? -1 : ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        const QStringList names =
            start.size() > 3 ? start.mid(3, start.size() - 4).split(u'\\') : QStringList();
        for (const QString &name : names) {
            const QByteArray bytes = QFile::encodeName(name);
            const bool safe = !name.isEmpty() && name != u"." && name != u".." && !bytes.contains('/')
                              && !bytes.contains('\0');
            const int sub = safe ? openSubFolder(fd, bytes) : -1;
            ::close(fd);
            fd = sub;
            if (fd < 0)
                break;
        }
    }
    if (fd >= 0) {
        Fd folder(fd);
        struct stat st;
        if (::fstat(fd, &st) == 0) {
            device_ = st.st_dev;
            Explorer_Dossier(start, fd, start.size() == 3, 0);
        }
    }

    state_ = false;
    running_ = false;
}

void mvtcls1::Explorer_Dossier(const QString &path, int folderFd, bool driveRoot, int depth)
{
    if (!running_)
        return;
    const std::vector<Entry> entries = readFolder<Entry>(folderFd, !driveRoot);
    Lister_Entrees(path, entries);
    if (depth >= kMaxDepth)
        return;
    for (const Entry &entry : entries) {
        if (!entry.isFolder || entry.bytes.isEmpty() || entry.bytes[0] == '.')
            continue;
        if (!running_)
            return;
        Fd sub(openSubFolder(folderFd, entry.bytes));
        if (sub.get() < 0)
            continue;
        struct stat st;
        if (::fstat(sub.get(), &st) != 0 || st.st_dev != device_)
            continue;
        Explorer_Dossier(path + entry.name + QLatin1Char('\\'), sub.get(), false, depth + 1);
    }
}

void mvtcls1::Lister_Entrees(const QString &path, const std::vector<Entry> &entries)
{
    const QString pattern = criteres_;
    for (const Entry &entry : entries) {
        if (!matchesPattern(entry.name, pattern))
            continue;
        pump_.beforeStep();
        if (!running_)
            return;
        found_.append(path + entry.name);
    }
}

} // namespace mvt
