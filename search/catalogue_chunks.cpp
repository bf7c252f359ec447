#include "search/catalogue_chunks.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvt {

CatalogueChunks::CatalogueChunks(const QString &filePath)
{
    const QByteArray name = QFile::encodeName(filePath);
    struct stat st {};
    // Checked before opening (opening some devices acts on them) and again on
    // the open file, in case the name was replaced in between. O_NONBLOCK
    // keeps the open itself from waiting on a pipe.
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    fd_ = fd;
    buffer_.reset(new unsigned char[size_t(BufferSize)]);
}

CatalogueChunks::~CatalogueChunks()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Reads once more after what the buffer holds; false at the end of the file
// or on a read error.
bool CatalogueChunks::fill()
{
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get() + filled_, size_t(BufferSize - filled_));
        if (got > 0) {
            filled_ += got;
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        atEnd_ = true;
        failed_ = got < 0;
        return false;
    }
}

bool CatalogueChunks::next()
{
    if (fd_ < 0)
        return false;
    unsigned char *buffer = buffer_.get();
    // Keep the unfinished line that followed the last run.
    if (linesEnd_ > 0) {
        std::memmove(buffer, buffer + linesEnd_, size_t(filled_ - linesEnd_));
        filled_ -= linesEnd_;
        linesEnd_ = 0;
    }
    while (!atEnd_) {
        qsizetype from = filled_;   // only the bytes read now can end the last line
        if (!fill())
            break;
        if (skipping_) {
            // The rest of the line too long for the buffer is dropped, up to
            // and with its CR LF, whose CR may have been dropped already.
            const qsizetype rest = skippedCr_ && buffer[0] == '\n' ? 1 : lineEndFrom(buffer, 0, filled_) + 2;
            if (rest > filled_) {
                skippedCr_ = buffer[filled_ - 1] == '\r';
                filled_ = 0;
                continue;
            }
            std::memmove(buffer, buffer + rest, size_t(filled_ - rest));
            filled_ -= rest;
            skipping_ = skippedCr_ = false;
            from = 0;
        }
        // The last CR LF whose LF came in now; its CR may be the byte before.
        for (qsizetype hi = filled_; hi > from;) {
            const void *nl = memrchr(buffer + from, '\n', size_t(hi - from));
            if (!nl)
                break;
            const qsizetype i = static_cast<const unsigned char *>(nl) - buffer;
            if (i > 0 && buffer[i - 1] == '\r') {
                linesEnd_ = i + 1;
                return true;
            }
            hi = i;
        }
        if (filled_ == BufferSize) {   // a line longer than the buffer
            skipping_ = true;
            skippedCr_ = buffer[filled_ - 1] == '\r';
            filled_ = 0;
        }
    }
    // The end of the file: a last line without a line end is a line, unless
    // reading failed part way.
    if (failed_ || skipping_ || filled_ == 0) {
        filled_ = 0;
        return false;
    }
    linesEnd_ = filled_;
    return true;
}

} // namespace mvt
