#include "slideshow/text_reader.h"

#include "platform/files/cp1252.h"
#include "platform/files/fd.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvt {

QString Lire_Texte(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A NUL would end the name early and name another file.
    if (name.isEmpty() || name.contains('\0'))
        return {};

    // Opening a pipe or a device can act on it (a waiting writer goes on, a
    // tape rewinds): only a regular file is opened. O_NONBLOCK: one that
    // became a pipe since must not hang the show; fstat checks it again.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    Fd in{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);

    QByteArray bytes;
    // One byte more than the file holds: the read that finds its end needs no
    // larger buffer.
    bytes.resize(qsizetype(std::min<qint64>(std::max<qint64>(st.st_size, 0) + 1, TextReadLimit)));
    qsizetype got = 0;
    // The length may change while reading: read until the end or the limit.
    for (;;) {
        if (got == bytes.size()) {
            if (got >= TextReadLimit)
                break;
            bytes.resize(std::min<qsizetype>(got + 64 * 1024, TextReadLimit));
        }
        const ssize_t n = ::read(in.fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the end, or a read error: what was read so far stands
        got += n;
    }
    bytes.truncate(got);
    return cp1252::decode(bytes);
}

} // namespace mvt
