#include "platform/files/atomic_save.h"

#include "platform/files/file_names.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvt {

namespace {

constexpr int TempLetters = 6;

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// ".mavetro-save-<pid>-<6 letters>": the id tells a live save from a stale one.
QString newTempName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = saveTempPrefix() + QString::number(::getpid()) + u'-';
    for (int i = 0; i < TempLetters; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name;
}

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The saving process of a name made by newTempName(); 0 for any other name.
pid_t saverOf(const char *name)
{
    const QByteArray prefix = saveTempPrefix().toLatin1();
    if (std::strncmp(name, prefix.constData(), size_t(prefix.size())) != 0)
        return 0;
    const char *p = name + prefix.size();
    if (*p < '1' || *p > '9')
        return 0;
    qint64 pid = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        pid = pid * 10 + (*p - '0');
        if (pid > INT_MAX)
            return 0;
    }
    if (*p++ != '-')
        return 0;
    for (int i = 0; i < TempLetters; ++i, ++p)
        if (!isAsciiAlnum(*p))
            return 0;
    return *p == '\0' ? pid_t(pid) : 0;
}

// Whether a temporary copy's saving process has gone. Copies under our own
// id are live (this process removes them itself) unless `ownAreStale`.
bool isGone(pid_t pid, bool ownAreStale)
{
    if (pid == ::getpid())
        return ownAreStale;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Calls `f` with each entry of the open folder `dir` but "." and "..".
template <class F>
void forEachEntry(int dir, F f)
{
    const int listing = ::dup(dir);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    ::rewinddir(entries);   // the copy shares the folder's position with `dir`
    while (const dirent *entry = ::readdir(entries))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            f(*entry);
    ::closedir(entries);
}

// Removes the stale copies in the open folder `dir`.
int removeStaleIn(int dir, bool ownAreStale)
{
    int removed = 0;
    forEachEntry(dir, [&](const dirent &entry) {
        const pid_t pid = saverOf(entry.d_name);
        if (pid == 0 || !isGone(pid, ownAreStale))
            return;
        struct stat st {};
        if (::fstatat(dir, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            return;
        // Without AT_REMOVEDIR a folder put there since is refused, and a
        // link would go itself, never its target.
        if (::unlinkat(dir, entry.d_name, 0) == 0)
            ++removed;
    });
    return removed;
}

void syncFolder(const QString &folder)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);   // some file systems cannot sync a folder; the rename stands anyway
    ::close(dir);
}

} // namespace

AtomicSave::AtomicSave(QString targetPath, SaveTemp temp) : target_(std::move(targetPath)), tempKind_(temp) {}

AtomicSave::~AtomicSave() { discard(); }

bool AtomicSave::fail()
{
    if (error_ == 0)
        error_ = errno ? errno : EIO;
    discard();
    return false;
}

bool AtomicSave::open()
{
    discard();
    error_ = 0;
    const QByteArray target = QFile::encodeName(target_);
    struct stat old {};
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        error_ = ELOOP;
        return false;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        error_ = EISDIR;
        return false;
    }
    const QString folder = folderOf(target_);
    removeStaleSaveTemps(folder);
    if (tempKind_ == SaveTemp::UnnamedWhereAllowed)
        fd_ = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // Where the file system refuses a nameless file (EOPNOTSUPP, or EISDIR
    // and EINVAL from older systems), a named copy does; any other refusal
    // comes back from it too, with its own reason.
    if (fd_ < 0 && !openNamed(folder))
        return fail();
    if (exists && S_ISREG(old.st_mode))
        ::fchmod(fd_, old.st_mode & 07777);
    return true;
}

bool AtomicSave::openNamed(const QString &folder)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = folder + u'/' + newTempName();
        errno = 0;
        fd_ = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     0666);
        if (fd_ >= 0) {
            temp_ = temp;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Gives the nameless copy, now complete, a temporary name beside the target.
bool AtomicSave::nameUnnamed()
{
    const QString folder = folderOf(target_);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = folder + u'/' + newTempName();
        const QByteArray name = QFile::encodeName(temp);
        errno = 0;
        int done = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
        // Without /proc, the descriptor itself (which needs more rights).
        if (done != 0 && errno == ENOENT)
            done = ::linkat(fd_, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
        if (done == 0) {
            temp_ = temp;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool AtomicSave::write(QByteArrayView bytes)
{
    if (fd_ < 0)
        return false;
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        errno = 0;
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail();
        data += n;
        left -= n;
        written_ += n;
    }
    // Starts the write-back without waiting for it; commit's fsync then
    // waits only for what is still on its way.
    constexpr qint64 HandOnEvery = 8 << 20;
    if (written_ - handedOn_ >= HandOnEvery) {
        ::sync_file_range(fd_, handedOn_, written_ - handedOn_, SYNC_FILE_RANGE_WRITE);
        handedOn_ = written_;
    }
    return true;
}

bool AtomicSave::commit()
{
    if (fd_ < 0)
        return false;
    errno = 0;
    if (::fsync(fd_) != 0)
        return fail();
    if (temp_.isEmpty() && !nameUnnamed())
        return fail();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail();
    // The name may have become a link since open(): rename would replace the
    // link itself, never its target, but the refusal stays the same.
    struct stat now {};
    if (::lstat(QFile::encodeName(target_).constData(), &now) == 0 && S_ISLNK(now.st_mode)) {
        error_ = ELOOP;
        return fail();
    }
    errno = 0;
    if (::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0)
        return fail();
    temp_.clear();
    syncFolder(folderOf(target_));
    return true;
}

void AtomicSave::discard()
{
    const int saved = errno;
    if (fd_ >= 0) {
        ::close(fd_);   // a nameless copy goes with its descriptor
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(QFile::encodeName(temp_).constData());
        temp_.clear();
    }
    errno = saved;
}

int removeStaleSaveTemps(const QString &folder)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return 0;
    const int removed = removeStaleIn(dir, false);
    ::close(dir);
    return removed;
}

int removeStaleSaveTempsOfProgram(const QString &programFolder)
{
    const int root = ::open(QFile::encodeName(programFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return 0;
    // Nothing of this process saves yet: a copy under its id is a former
    // run's that had the same id (a sandbox gives its program the same one).
    int removed = removeStaleIn(root, true);
    forEachEntry(root, [&](const dirent &entry) {
        if (entry.d_type != DT_DIR && entry.d_type != DT_UNKNOWN)
            return;
        // O_NOFOLLOW: a link to a folder elsewhere is no archive folder.
        // O_DIRECTORY refuses anything else before it is opened.
        const int sub = ::openat(root, entry.d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (sub < 0)
            return;
        removed += removeStaleIn(sub, true);
        ::close(sub);
    });
    ::close(root);
    return removed;
}

} // namespace mvt
