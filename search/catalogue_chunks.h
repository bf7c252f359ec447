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
    // [data(), data() + size()) ends with CR LF except, at the end of the
    // file, a last line without a line end. False once the file is read, or when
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
    bool skippedCr_ = false;   // the last byte dropped while skipping was a CR
};

// A line is the bytes up to the next CR LF: a CR or a LF alone is a byte of
// the line like any other (the program never writes one, but a catalogue
// from elsewhere may hold them).

// Where the line holding `from` ends: the position of the CR of the first
// CR LF whose LF lies in (from, size), else `size`. `from` is the start of a
// line or a position inside one, never the LF of a line end.
inline qsizetype lineEndFrom(const unsigned char *data, qsizetype from, qsizetype size)
{
    for (qsizetype p = from; p < size;) {
        const void *nl = std::memchr(data + p, '\n', size_t(size - p));
        if (!nl)
            break;
        const qsizetype at = static_cast<const unsigned char *>(nl) - data;
        if (at > from && data[at - 1] == '\r')
            return at - 1;
        p = at + 1;
    }
    return size;
}

// Where the line holding `at` starts: just after the last CR LF that ends
// before `at` and at or after `from` (a line start), else `from`.
inline qsizetype lineStartBefore(const unsigned char *data, qsizetype from, qsizetype at)
{
    for (qsizetype p = at; p > from;) {
        const void *nl = memrchr(data + from, '\n', size_t(p - from));
        if (!nl)
            break;
        const qsizetype i = static_cast<const unsigned char *>(nl) - data;
        if (i > from && data[i - 1] == '\r')
            return i + 1;
        p = i;
    }
    return from;
}

// Calls onLine(bytes, length) for every line of the file, in order; stops as
// soon as onLine returns false. Returns false when stopped.
template <class OnLine>
bool forEachLine(CatalogueChunks &file, OnLine &&onLine)
{
    while (file.next()) {
        const unsigned char *data = file.data();
        const qsizetype size = file.size();
        for (qsizetype pos = 0; pos < size;) {
            const qsizetype end = lineEndFrom(data, pos, size);
            if (!onLine(data + pos, end - pos))
                return false;
            pos = end + 2;
        }
    }
    return true;
}

// Calls onLine(bytes, length) for every line that holds `text` without
// regard to case, in order, skipping the others without looking at each of
// their ends. `text` must hold no CR and no LF, so that a place where it
// stands lies inside one line. Returns false when stopped.
template <class OnLine>
bool forEachLineHolding(CatalogueChunks &file, const FoldedText &text, OnLine &&onLine)
{
    while (file.next()) {
        const unsigned char *data = file.data();
        const qsizetype size = file.size();
        qsizetype pos = 0;   // always the start of a line
        while (pos < size) {
            const qsizetype hit = text.find(data, pos, size);
            if (hit < 0)
                break;
            const qsizetype start = lineStartBefore(data, pos, hit);
            const qsizetype end = lineEndFrom(data, hit, size);
            if (!onLine(data + start, end - start))
                return false;
            pos = end + 2;
        }
    }
    return true;
}

// Calls onLine(bytes, length) for every line in which `text` (without regard
// to case) stands just before the line's last byte with at least one byte
// before it: a quoted line whose unquoted text ends with `text`. Found by
// searching for the text, not by visiting every line. `text` must hold no CR
// and no LF. Returns false when stopped.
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
            // `last`, the byte after the text, must be the line's last one:
            // followed by CR LF, or the last byte of the file (a run that
            // does not end with CR LF ends the file). The text holds no CR,
            // so `last` cannot be the LF of a line end.
            const qsizetype last = hit + m;
            const bool lineStart = hit == 0 || (hit >= 2 && data[hit - 1] == '\n' && data[hit - 2] == '\r');
            if (lineStart || last >= size)
                continue;
            const bool ends = last + 1 == size
                              || (last + 2 < size && data[last + 1] == '\r' && data[last + 2] == '\n');
            if (!ends)
                continue;
            const qsizetype start = lineStartBefore(data, 0, hit);
            if (!onLine(data + start, last + 1 - start))
                return false;
            pos = last + 3;
        }
    }
    return true;
}

} // namespace mvt
