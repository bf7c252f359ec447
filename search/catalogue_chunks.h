#pragma once

#include "search/folded_text.h"

#include <QString>
#include <QtGlobal>

#include <cstring>
#include <memory>

// A catalogue file read in large chunks of whole lines, with a buffer of a
// fixed size whatever the size of the file or of its lines, and the walks
// over its lines that the search rules build on: every line, the lines that
// hold a text (name, substring, and a rule that takes a text anywhere in the
// path, as a theme search does), the lines that end with a text (extension).
namespace mvt {

class CatalogueChunks {
public:
    // A line longer than this is skipped whole: no recorded path is that
    // long (a path of the platform is at most 4096 bytes), so such a line
    // can only come from a file that is no catalogue, and testing a cut part
    // of it would report a path that is not on the medium.
    static constexpr qsizetype BufferSize = qsizetype(1) << 18;   // 256 KiB: read in large chunks that stay in the cache

    // Opens only a regular file (after following links): a pipe or a device
    // named like a catalogue is never opened for reading, so it cannot block
    // or feed a search without end.
    explicit CatalogueChunks(const QString &filePath);
    ~CatalogueChunks();
    CatalogueChunks(const CatalogueChunks &) = delete;
    CatalogueChunks &operator=(const CatalogueChunks &) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // Reads on to the next run of whole lines: every line of
    // [data(), data() + size()) ends in '\n' except, at the end of the file,
    // a last line without a line end. False once the file is read, or when
    // the rest cannot be read (the unread rest then gives no lines).
    bool next();
    const unsigned char *data() const { return buffer_.get(); }
    qsizetype size() const { return linesEnd_; }

private:
    bool fill();

    int fd_ = -1;
    std::unique_ptr<unsigned char[]> buffer_;
    qsizetype filled_ = 0;     // bytes held in the buffer
    qsizetype linesEnd_ = 0;   // end of the run handed out by next()
    bool atEnd_ = false;
    bool failed_ = false;
    bool skipping_ = false;    // inside a line too long for the buffer
};

// A line as stored, without its line end: the bytes up to '\n', less a CR
// just before it.
inline qsizetype lineLength(const unsigned char *line, qsizetype toNewline)
{
    return toNewline > 0 && line[toNewline - 1] == '\r' ? toNewline - 1 : toNewline;
}

// Calls onLine(bytes, length) for every line of the file, in order; stops as
// soon as onLine returns false. Returns false when stopped.
template <class OnLine>
bool forEachLine(CatalogueChunks &file, OnLine &&onLine)
{
    while (file.next()) {
        const unsigned char *data = file.data();
        const qsizetype size = file.size();
        qsizetype pos = 0;
        while (pos < size) {
            const void *nl = std::memchr(data + pos, '\n', size_t(size - pos));
            const qsizetype end = nl ? static_cast<const unsigned char *>(nl) - data : size;
            if (!onLine(data + pos, lineLength(data + pos, end - pos)))
                return false;
            pos = end + 1;
        }
    }
    return true;
}

// Calls onLine(bytes, length) for every line that holds `text` without
// regard to case, in order, skipping the others without looking at each of
// their ends. `text` must hold no '\n'. Returns false when stopped.
template <class OnLine>
bool forEachLineHolding(CatalogueChunks &file, const FoldedText &text, OnLine &&onLine)
{
    while (file.next()) {
        const unsigned char *data = file.data();
        const qsizetype size = file.size();
        qsizetype pos = 0;   // always the start of a line
        for (;;) {
            const qsizetype hit = text.find(data, pos, size);
            if (hit < 0)
                break;
            const void *before = memrchr(data + pos, '\n', size_t(hit - pos));
            const qsizetype start = before ? static_cast<const unsigned char *>(before) - data + 1 : pos;
            const void *nl = std::memchr(data + hit, '\n', size_t(size - hit));
            const qsizetype end = nl ? static_cast<const unsigned char *>(nl) - data : size;
            if (!onLine(data + start, lineLength(data + start, end - start)))
                return false;
            pos = end + 1;
            if (pos >= size)
                break;
        }
    }
    return true;
}

// Calls onLine(bytes, length) for every line in which `text` (without regard
// to case) stands just before the line's last byte with at least one byte
// before it: a quoted line whose unquoted text ends with `text`. Found by
// searching for the text, not by visiting every line. `text` must hold no
// '\n'. Returns false when stopped.
template <class OnLine>
bool forEachLineEndingWith(CatalogueChunks &file, const FoldedText &text, OnLine &&onLine)
{
    const qsizetype m = text.size();
    while (file.next()) {
        const unsigned char *data = file.data();
        const qsizetype size = file.size();
        qsizetype pos = 0;   // the search goes on from here; the start of a line or inside one
        for (;;) {
            const qsizetype hit = text.find(data, pos, size);
            if (hit < 0)
                break;
            pos = hit + 1;
            // The line's end as lineLength() finds it must be 1 byte after the text.
            const qsizetype last = hit + m, end = last + 1;
            if (hit == 0 || data[hit - 1] == '\n' || last >= size || data[last] == '\n')
                continue;
            const bool ends = end == size ? data[last] != '\r'
                              : data[end] == '\n' ? data[last] != '\r'
                              : data[end] == '\r' && (end + 1 == size || data[end + 1] == '\n');
            if (!ends)
                continue;
            const void *before = memrchr(data, '\n', size_t(hit));
            const qsizetype start = before ? static_cast<const unsigned char *>(before) - data + 1 : 0;
            if (!onLine(data + start, end - start))
                return false;
            pos = end;
        }
    }
    return true;
}

} // namespace mvt
