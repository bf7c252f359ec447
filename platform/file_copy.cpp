/*
 * Copies a regular file into a temporary file in the target's folder and renames that over the
 * target. The target's name therefore leads to the old file or the finished copy, never to a
 * half-written one.
 */
#include "platform/file_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvt {

namespace {

constexpr size_t kChunk = 1 << 16;

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const char *data, size_t size)
{
    // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool streamAll(int from, int to)
{
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
        const ssize_t n = ::read(from, buffer.get(), kChunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeAll(to, buffer.get(), size_t(n)))
            return false;
    }
}

// A new file of a name nobody else uses, in `folder`, with the usual mode for
// a new file (0666 less the umask).
int createBeside(const QByteArray &folder, QByteArray &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.mavetro-copy-"
               + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken earns another try; other errors would come back with any name.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool copyFileWhole(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (from.isEmpty() || to.isEmpty())
        return false;

    // O_NONBLOCK: a pipe put where a file was expected must not hang the
    // window; only a regular file goes on.
    Fd in{::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    // O_NOFOLLOW has already made the open fail for a source that is itself a symbolic link.
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);

    // A rename asks for rights on the folder, not on the file it replaces, so a target without any
    // write bit has to be refused here.
    struct stat old {};
    if (::lstat(to.constData(), &old) == 0 && S_ISREG(old.st_mode)
        && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;

    QByteArray temp;
    Fd out{createBeside(QFile::encodeName(QFileInfo(target).absolutePath()), temp)};
    if (out.fd < 0)
        return false;
    // Flushed before the rename, so the new name is not given to data still unwritten.
    const bool complete = streamAll(in.fd, out.fd) && ::fsync(out.fd) == 0;
    // Closed by hand because close can report a write error too; -1 then keeps the destructor from
    // closing the descriptor twice.
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (!complete || closed != 0 || ::rename(temp.constData(), to.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

} // namespace mvt
