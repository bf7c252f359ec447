#include "catalogue/file_finder.h"

#include "catalogue/catalogue_file.h"
#include "platform/files/cp1252.h"
#include "platform/files/drives.h"
#include "platform/services/events.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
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

// A name on disk as a recorded path stores it, in catalogue bytes. The name
// is decoded as QFile::decodeName does (the decoder is reset for every name,
// so each one is decoded on its own, as by a fresh call), composed to NFC,
// then stored as catalogue text. A backslash would read back as a separator
// and make the path name another entry, so it is stored as '?'.
//
// Names made only of ASCII and of two-byte UTF-8 characters below U+0300
// (Latin-1 and the Latin Extended letters) are already composed and decode
// one character per sequence: they are encoded byte by byte, which is the
// same result without the decoder.
class NameEncoder {
public:
    // Replaces `out` with the recorded bytes of `name`.
    void encode(QByteArrayView name, QByteArray &out)
    {
        out.resize(name.size());
        char *dst = out.data();
        const auto *src = reinterpret_cast<const unsigned char *>(name.data());
        const qsizetype n = name.size();
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char b = src[i];
            if (b < 0x80) {
                *dst++ = b < 0x20 || b == 0x7F || b == '\\' ? '?' : char(b);
                continue;
            }
            if (b < 0xC2 || b > 0xCB || i + 1 == n || (src[i + 1] & 0xC0) != 0x80)
                return encodeDecoded(name, out);
            const char16_t u = char16_t(((b & 0x1F) << 6) | (src[++i] & 0x3F));
            if (u < 0xA0) {
                *dst++ = '?';   // a C1 control character
            } else if (u <= 0xFF) {
                *dst++ = char(u);
            } else {
                const qsizetype at = dst - out.data();
                out.truncate(at);
                cp1252::encodeAppend(out, QStringView(&u, 1));
                out.resize(at + 1 + (n - i - 1));   // room for the rest, never more than one byte each
                dst = out.data() + at + 1;
            }
        }
        out.truncate(dst - out.constData());
    }

private:
    void encodeDecoded(QByteArrayView name, QByteArray &out)
    {
        decoder_.resetState();
        const QString text = QString(decoder_.decode(name)).normalized(QString::NormalizationForm_C);
        out.resize(0);
        appendCatalogueText(out, text);
        out.replace('\\', '?');
    }

    QStringDecoder decoder_{QStringDecoder::System, QStringDecoder::Flag::Stateless};
};

// Folders deeper than this below the start folder are recorded but not
// walked: each level holds a descriptor and a stack frame, and no medium the
// program is made for comes near it (ISO 9660 allows 8).
constexpr int MaxDepth = 256;

// Above the largest block the C library serves from its heap (32 MiB).
constexpr qsizetype ReservedBytes = qsizetype(64) << 20;

// The recorded lines are held in blocks of this size, each a good size for
// one write. A block is a mapping of its own whose pages are all made when
// it is: one call instead of a fault per page as the walk fills it, which
// the walk of a medium of long names would otherwise spend a tenth of its
// time on. The last block is whole in memory, so blocks stay small.
constexpr qsizetype BlockBytes = qsizetype(256) << 10;

char *newBlock()
{
    void *block = ::mmap(nullptr, std::size_t(BlockBytes), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<char *>(block);
}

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

namespace {

// a < b as unsigned bytes, shorter first on a common start, for names
// followed by at least 8 readable bytes. Words are loaded whole and compared
// from their first byte (big-endian order), the bytes past the shorter name
// masked off.
bool nameLess(const char *a, std::uint32_t sizeA, const char *b, std::uint32_t sizeB)
{
    const std::uint32_t common = std::min(sizeA, sizeB);
    for (std::uint32_t i = 0; i < common; i += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a + i, 8);
        std::memcpy(&wb, b + i, 8);
        const std::uint32_t keep = std::min<std::uint32_t>(8, common - i);
        if (keep < 8) {
            // The first `keep` bytes in memory.
            const std::uint64_t mask = std::endian::native == std::endian::little
                                           ? (std::uint64_t(1) << (8 * keep)) - 1
                                           : ~std::uint64_t(0) << (8 * (8 - keep));
            wa &= mask;
            wb &= mask;
        }
        if (wa != wb) {
            if constexpr (std::endian::native == std::endian::little)
                return __builtin_bswap64(wa) < __builtin_bswap64(wb);
            else
                return wa < wb;
        }
    }
    return sizeA < sizeB;
}

} // namespace

// Reads the entries of an open folder, sorted by byte name so that every walk
// of the same medium gives the same order; "." and ".." lead when asked for.
// An unreadable folder gives nothing (not even the dot entries); one that
// fails part way gives what was read.
void mvtcls1::Folder::read(int folderFd, bool withDotEntries)
{
    // The records straight from the system, a block at a time, into a buffer
    // on the stack: no directory stream to allocate, duplicate and close for
    // each of the thousands of folders of a medium.
    alignas(dirent64) char block[32768];
    if (::lseek(folderFd, 0, SEEK_SET) != 0)
        return;
    ssize_t got = ::getdents64(folderFd, block, sizeof block);
    if (got < 0)
        return;
    // Room for a usual folder, so that it grows once or not at all.
    names.reserve(4096);
    entries.reserve(128);
    if (withDotEntries) {
        add(".", 1, true);
        add("..", 2, true);
    }
    const std::size_t firstRead = entries.size();
    for (; got > 0; got = ::getdents64(folderFd, block, sizeof block)) {
        for (ssize_t at = 0; at < got;) {
            const auto *e = reinterpret_cast<const dirent64 *>(block + at);
            at += e->d_reclen;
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
    }

    // Byte order, shorter first on a common start. Names are compared eight
    // bytes at a time, so the buffer gets room to read a whole word past the
    // last one.
    names.resize(names.size() + 8, '\0');
    const char *const all = names.data();
    std::sort(entries.begin() + firstRead, entries.end(), [all](const Entry &a, const Entry &b) {
        return nameLess(all + a.offset, a.size, all + b.offset, b.size);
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

void mvtcls1::BlockRelease::operator()(char *block) const
{
    ::munmap(block, std::size_t(BlockBytes));
}

mvtcls1::mvtcls1(DriveRoots driveRoots) : driveRoots_(std::move(driveRoots)) {}

void mvtcls1::Annuler()
{
    if (running_)
        running_ = false;
}

QString mvtcls1::Lire_Fichiers(qsizetype NumFichier) const
{
    if (NumFichier < 1 || NumFichier > lineStarts_.size())
        return QStringLiteral("-1");
    // The line less its quotes and its CR LF.
    const qsizetype start = lineStart(NumFichier - 1) + 1;
    const qsizetype end = catalogueSize(NumFichier) - 3;
    if (start / BlockBytes == (end - 1) / BlockBytes)
        return cp1252::decode(QByteArrayView(blocks_[start / BlockBytes].get() + start % BlockBytes, end - start));
    QByteArray line;
    line.reserve(end - start);
    for (QByteArrayView piece : catalogueBytes(start, end))
        line += piece;
    return cp1252::decode(line);
}

qsizetype mvtcls1::lineStart(qsizetype index) const
{
    // The 4 GiB steps passed before this line: as many wraps as begin at it or before.
    const qsizetype high = std::upper_bound(wraps_.cbegin(), wraps_.cend(), index) - wraps_.cbegin();
    return (high << 32) | qsizetype(lineStarts_[index]);
}

qsizetype mvtcls1::catalogueSize(qsizetype count) const
{
    if (count < lineStarts_.size())
        return count > 0 ? lineStart(count) : 0;
    return size_;
}

QList<QByteArrayView> mvtcls1::catalogueBytes(qsizetype from, qsizetype to) const
{
    QList<QByteArrayView> pieces;
    to = std::min(to, size_);
    while (from < to) {
        const qsizetype at = from % BlockBytes;
        const qsizetype n = std::min(to - from, BlockBytes - at);
        pieces.append(QByteArrayView(blocks_[from / BlockBytes].get() + at, n));
        from += n;
    }
    return pieces;
}

QString mvtcls1::NbFichiers() const
{
    return QString::number(lineStarts_.size());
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
    // Assigned, not cleared, so that the memory of the last walk goes back.
    blocks_.clear();
    size_ = 0;
    lineStarts_ = QList<quint32>();
    wraps_ = QList<qsizetype>();
    // Room for a large medium from the start: an allocation of this size is
    // a mapping of its own, whose untouched pages cost no memory and which
    // grows by remapping, never by copying what the walk has recorded.
    lineStarts_.reserve(ReservedBytes / qsizetype(sizeof(quint32)));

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
            QByteArray path;
            appendCatalogueText(path, start);
            Explorer_Dossier(path, fd, start.size() == 3, 0);
        }
    }

    state_ = false;
    running_ = false;
}

void mvtcls1::Explorer_Dossier(const QByteArray &path, int folderFd, bool driveRoot, int depth)
{
    if (!running_)
        return;
    Folder folder;
    folder.read(folderFd, !driveRoot);
    Lister_Entrees(path, folder);
    if (depth >= MaxDepth)
        return;
    NameEncoder encoder;
    QByteArray name;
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
        encoder.encode(folder.name(entry), name);
        Explorer_Dossier(path + name + '\\', sub.get(), false, depth + 1);
    }
}

void mvtcls1::Lister_Entrees(const QByteArray &path, const Folder &folder)
{
    const QString pattern = criteres_;
    const bool everyName = matchesEveryName(pattern);
    NameEncoder encoder;
    QByteArray name; // its buffer serves every entry
    for (const Folder::Entry &entry : folder.entries) {
        encoder.encode(folder.name(entry), name);
        // The pattern sees the name as it is recorded.
        if (!everyName && !matchesPattern(cp1252::decode(name), pattern))
            continue;
        pump_.beforeStep();
        if (!running_)
            return;
        record(path, name);
    }
}

void mvtcls1::record(QByteArrayView folderPath, QByteArrayView name)
{
    if (quint64(size_) >> 32 != quint64(wraps_.size()))
        wraps_.append(lineStarts_.size());   // this line begins past the next 4 GiB
    lineStarts_.append(quint32(size_));
    const qsizetype length = 1 + folderPath.size() + name.size() + 3;
    const qsizetype at = size_ % BlockBytes;
    if (size_ < qsizetype(blocks_.size()) * BlockBytes && at + length <= BlockBytes) {
        // The usual case: the line fits in the block being filled.
        char *out = blocks_.back().get() + at;
        *out++ = '"';
        out = std::copy_n(folderPath.data(), folderPath.size(), out);
        out = std::copy_n(name.data(), name.size(), out);
        std::copy_n("\"\r\n", 3, out);
        size_ += length;
        return;
    }
    appendBytes("\"");
    appendBytes(folderPath);
    appendBytes(name);
    appendBytes("\"\r\n");
}

void mvtcls1::appendBytes(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        if (size_ == qsizetype(blocks_.size()) * BlockBytes)
            blocks_.emplace_back(newBlock());
        const qsizetype at = size_ % BlockBytes;
        const qsizetype n = std::min(bytes.size(), BlockBytes - at);
        std::copy_n(bytes.data(), n, blocks_.back().get() + at);
        size_ += n;
        bytes = bytes.sliced(n);
    }
}

} // namespace mvt
