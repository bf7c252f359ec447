#include "platform/files/file_copy.h"

#include "platform/files/fd.h"

#include <QFile>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvt {

namespace {

constexpr size_t Chunk = 1 << 16;

} // namespace

bool copyFileWhole(const QString &source, const QString &target, SaveTemp temp)
{
    const QByteArray from = QFile::encodeName(source);
    if (from.isEmpty() || from.contains('\0') || target.isEmpty())
        return false;

    // Opening a pipe or a device can act on it (a waiting writer goes on, a
    // tape rewinds): only a regular file is opened. O_NONBLOCK: one that
    // became a pipe since must not hang the window; fstat checks it again.
    struct stat st {};
    if (::lstat(from.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    Fd in{::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);

    struct stat old {};
    if (::lstat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode)
        && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;

    AtomicSave save(target, temp); // an unfinished copy goes with it
    if (!save.open())
        return false;
    std::unique_ptr<char[]> buffer(new char[Chunk]);
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer.get(), Chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return save.commit();
        if (!save.write(QByteArrayView(buffer.get(), n)))
            return false;
    }
}

} // namespace mvt
