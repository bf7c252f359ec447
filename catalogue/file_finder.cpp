#include "catalogue/file_finder.h"

#include "platform/drives.h"
#include "platform/events.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvt {

// The entries of one folder as the walk sees them: all names on disk side by
// side in one buffer, each ended by '\0' so that it opens as it stands, and
// one small record per entry in walk order. A folder of any size costs a
// couple of allocations instead of several per entry.
struct mvtcls1::Folder {
    struct Entry {
        std::size_t offset; // of the name in `names`
        std::uint32_t size; // bytes of the name, without the '\0'
        bool isFolder;
    };

    std::vector<char> names;
    std::vector<Entry> entries;

    const char *cName(const Entry &e) const { return names.data() + e.offset; }
    QByteArrayView name(const Entry &e) const { return {cName(e), qsizetype(e.size)}; }

    void add(const char *name, std::size_t size, bool isFolder)
    {
        entries.push_back({names.size(), std::uint32_t(size), isFolder});
        names.insert(names.end(), name, name + size + 1);
    }

    void read(int folderFd, bool withDotEntries);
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

// A name on disk as it goes into a recorded path, written straight into the
// path's own buffer. The name is decoded as QFile::decodeName does (the
// decoder is reset for every name, so each one is decoded on its own, as by a
// fresh call); a plain ASCII name is copied byte for byte, which is the same
// result without the decoder. A backslash would read back as a separator and
// make the path name another entry, so it is stored as '?'.
class NameWriter {
public:
    // Characters to leave for `name`.
    qsizetype room(QByteArrayView name)
    {
        ascii_ = isAscii(name);
        return ascii_ ? name.size() : decoder_.requiredSpace(name.size());
    }
    // Writes `name` at `out`, which has room(name) characters free (room must
    // have been asked for this very name); returns the end of what it wrote.
    QChar *write(QChar *out, QByteArrayView name)
    {
        if (ascii_) {
            for (const char c : name)
                *out++ = QLatin1Char(c == '\\' ? '?' : c);
            return out;
        }
        decoder_.resetState();
        QChar *const end = decoder_.appendToBuffer(out, name);
        std::replace(out, end, QChar(u'\\'), QChar(u'?'));
        return end;
    }

private:
    static bool isAscii(QByteArrayView name)
    {
        unsigned char bits = 0;
        for (const char c : name)
            bits |= static_cast<unsigned char>(c);
        return bits < 0x80;
    }

    QStringDecoder decoder_{QStringDecoder::System, QStringDecoder::Flag::Stateless};
    bool ascii_ = true;
};

// `prefix`, then `name` as recorded, then `tail` unless it is null: built in
// one allocation of the right size.
QString joinedPath(const QString &prefix, QByteArrayView name, NameWriter &writer, QChar tail = QChar())
{
    const qsizetype head = prefix.size();
    QString path(head + writer.room(name) + (tail.isNull() ? 0 : 1), Qt::Uninitialized);
    QChar *const begin = path.data();
    std::copy_n(prefix.constData(), head, begin);
    QChar *end = writer.write(begin + head, name);
    if (!tail.isNull())
        *end++ = tail;
    path.truncate(end - begin);
    return path;
}

// Folders deeper than this below the start folder are recorded but not
// walked: each level holds a descriptor and a stack frame, and no medium the
// program is made for comes near it (ISO 9660 allows 8).
constexpr int kMaxDepth = 256;

// Opens a sub-folder for the walk: never through a symbolic link.
int openSubFolder(int parentFd, const char *name)
{
    return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool matchesEveryName(QStringView pattern)
{
    return pattern == u"*.*" || pattern == u"*";
}

// "*.*" and "*" match every name, as a folder enumeration's pattern does;
// otherwise '*' runs, '?' single characters, the rest compared
// without regard to case. An empty pattern matches nothing.
bool matchesPattern(QStringView name, QStringView pattern)
{
    if (matchesEveryName(pattern))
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

// Reads the entries of an open folder, sorted by byte name so that every walk
// of the same medium gives the same order; "." and ".." lead when asked for. An unreadable folder gives nothing (not even the dot
// entries); one that fails part way gives what was read.
void mvtcls1::Folder::read(int folderFd, bool withDotEntries)
{
    const int own = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return;
    DIR *dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return;
    }
    // Room for a usual folder, so that it grows once or not at all.
    names.reserve(4096);
    entries.reserve(128);
    if (withDotEntries) {
        add(".", 1, true);
        add("..", 2, true);
    }
    const std::size_t firstRead = entries.size();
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
        add(n, std::strlen(n), isFolder);
    }
    ::closedir(dir);

    // Byte order: string_view compares as unsigned bytes, shorter first on a
    // common start.
    const char *const all = names.data();
    std::sort(entries.begin() + firstRead, entries.end(), [all](const Entry &a, const Entry &b) {
        return std::string_view(all + a.offset, a.size) < std::string_view(all + b.offset, b.size);
    });
}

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
            const int sub = safe ? openSubFolder(fd, bytes.constData()) : -1;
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
    Folder folder;
    folder.read(folderFd, !driveRoot);
    Lister_Entrees(path, folder);
    if (depth >= kMaxDepth)
        return;
    NameWriter writer;
    for (const Folder::Entry &entry : folder.entries) {
        if (!entry.isFolder || entry.size == 0 || folder.cName(entry)[0] == '.')
            continue;
        if (!running_)
            return;
        Fd sub(openSubFolder(folderFd, folder.cName(entry)));
        if (sub.get() < 0)
            continue;
        struct stat st;
        if (::fstat(sub.get(), &st) != 0 || st.st_dev != device_)
            continue;
        Explorer_Dossier(joinedPath(path, folder.name(entry), writer, QLatin1Char('\\')), sub.get(), false,
                         depth + 1);
    }
}

void mvtcls1::Lister_Entrees(const QString &path, const Folder &folder)
{
    const QString pattern = criteres_;
    const bool everyName = matchesEveryName(pattern);
    NameWriter writer;
    QString name; // the name alone, for the pattern; its buffer serves every entry
    for (const Folder::Entry &entry : folder.entries) {
        const QByteArrayView bytes = folder.name(entry);
        QString recorded;
        if (everyName) {
            recorded = joinedPath(path, bytes, writer);
        } else {
            name.resize(writer.room(bytes));
            name.truncate(writer.write(name.data(), bytes) - name.constData());
            if (!matchesPattern(name, pattern))
                continue;
            recorded = path + name;
        }
        pump_.beforeStep();
        if (!running_)
            return;
        // No reserve ahead: QList::reserve copies every string into the new
        // block, while append's own geometric growth just moves the bytes.
        found_.append(std::move(recorded));
    }
}

} // namespace mvt
