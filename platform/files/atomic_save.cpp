#include "platform/files/atomic_save.h"

#include "platform/files/file_names.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvt {

namespace {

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
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name;
}

// Whether a temporary copy's saving process has gone. Our own process saves
// one file at a time and removes its copies itself, so its own are live.
bool isStale(QStringView name)
{
    const QStringView rest = name.mid(saveTempPrefix().size());
    const qsizetype dash = rest.indexOf(u'-');
    bool ok = false;
    const qint64 pid = rest.left(dash < 0 ? rest.size() : dash).toLongLong(&ok);
    if (!ok || pid <= 0 || pid > INT_MAX)
        return true;
    if (pid == ::getpid())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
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

AtomicSave::AtomicSave(QString targetPath) : target_(std::move(targetPath)) {}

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
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = folder + u'/' + newTempName();
        errno = 0;
        fd_ = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     0666);
        if (fd_ >= 0) {
            temp_ = temp;
            break;
        }
        if (errno != EEXIST)
            return fail();
    }
    if (fd_ < 0)
        return fail();
    if (exists && S_ISREG(old.st_mode))
        ::fchmod(fd_, old.st_mode & 07777);
    return true;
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
        ::close(fd_);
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
    int removed = 0;
    const QStringList names =
        QDir(folder).entryList({saveTempPrefix() + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!isSaveTempName(name) || !isStale(name))
            continue;
        const QString path = folder + u'/' + name;
        if (::unlink(QFile::encodeName(path).constData()) == 0)   // a link goes itself, never its target
            ++removed;
    }
    return removed;
}

} // namespace mvt
