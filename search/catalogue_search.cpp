#include "search/catalogue_search.h"

#include "platform/files/cp1252.h"
#include "search/catalogue_chunks.h"
#include "search/theme_pass.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace mvt {

namespace {

const QString ThreeBlanks = QStringLiteral("   ");

// A catalogue line as the searches test it: its bytes upper-cased and, when
// it is longer than 2 bytes, without its first and last (the quotes). The
// code page is one byte per character, so byte positions are positions.
struct SearchedLine {
    const unsigned char *bytes = nullptr;
    qsizetype size = 0;
    qsizetype lastSlash = -1;   // -1: none
    qsizetype lastDot = -1;

    QString text() const { return rowText(view(0, size)); }
    QString fileName() const { return rowText(view(lastSlash + 1, nameLength())); }
    qsizetype nameLength() const { return size - lastSlash - 1; }
    bool nameTooLong() const { return nameLength() > MaxNameLength; }
    // The last three characters (the whole line when it is shorter).
    QString lastThree() const
    {
        const qsizetype n = qMin<qsizetype>(3, size);
        return rowText(view(size - n, n));
    }
    QByteArrayView view(qsizetype from, qsizetype n) const
    {
        return QByteArrayView(reinterpret_cast<const char *>(bytes) + from, n);
    }
};

// Upper-cases a stored line into `scratch` and finds its last '\' and '.'.
SearchedLine searchedLine(const unsigned char *line, qsizetype length, QByteArray &scratch)
{
    if (length > 2) {
        ++line;
        length -= 2;
    }
    scratch.resize(length);
    auto *out = reinterpret_cast<unsigned char *>(scratch.data());
    const ByteTable &upper = upperBytes();
    SearchedLine l;
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned char c = upper[line[i]];
        out[i] = c;
        if (c == '\\')
            l.lastSlash = i;
        else if (c == '.')
            l.lastDot = i;
    }
    l.bytes = out;
    l.size = length;
    return l;
}

// The search text as bytes of the code page, upper-cased by the same rule as
// the lines. A character the code page cannot hold can be in no line, so such
// a text matches nothing (it must not become a '?' that would match a stored
// '?'); nor can a text holding a CR or a LF (a row shows them as '?').
bool searchBytes(const QString &upperText, QByteArray &out)
{
    out = cp1252::encode(upperText, '\0');
    for (QChar c : upperText)
        if (!cp1252::representable(c) || c == u'\n' || c == u'\r')
            return false;
    return true;
}

} // namespace

CatalogueSearch::CatalogueSearch(SearchKind kind, const QString &text) : kind_(kind)
{
    QByteArray bytes;
    if (kind == SearchKind::Extension) {
        // The entry's first three positions, compared as the entry holds them.
        text_ = text.left(3).leftJustified(3, u' ');
        // A short extension padded with blanks is never the end of a line:
        // entries of one or two letters find nothing, as in the table's own rule.
        matchable_ = searchBytes(text_, bytes) && !text_.endsWith(u' ');
    } else {
        text_ = cp1252::toUpper(text);
        matchable_ = searchBytes(text_, bytes) && !bytes.isEmpty();
    }
    if (matchable_)
        folded_ = FoldedText(bytes);
}

CatalogueSearch::Outcome CatalogueSearch::searchCatalogue(const QString &filePath, const QString &mediumName,
                                                          RowSink &sink) const
{
    CatalogueChunks file(filePath);
    if (!file.isOpen())
        return Outcome::Unopened;
    if (!matchable_)
        return Outcome::Read;
    if (kind_ == SearchKind::Theme)
        return searchThemeLines(file, folded_, mediumName, sink) ? Outcome::Read : Outcome::Stopped;

    QByteArray scratch;
    const auto row = [&](const SearchedLine &l, QString extension) {
        return ResultRow{l.fileName(), std::move(extension), mediumName, l.text()};
    };
    bool completed = true;
    switch (kind_) {
    case SearchKind::Name:
        completed = forEachLineHolding(file, folded_, [&](const unsigned char *line, qsizetype length) {
            const SearchedLine l = searchedLine(line, length, scratch);
            if (l.nameTooLong())
                return true;
            const qsizetype start = l.lastSlash + 1;
            const qsizetype end = l.lastDot > l.lastSlash ? l.lastDot : l.size;
            if (end - start != folded_.size() || std::memcmp(l.bytes + start, folded_.bytes(), size_t(end - start)))
                return true;
            return sink.addRow(row(l, l.lastDot > l.lastSlash ? l.lastThree() : ThreeBlanks));
        });
        break;
    case SearchKind::Substring:
        completed = forEachLineHolding(file, folded_, [&](const unsigned char *line, qsizetype length) {
            const SearchedLine l = searchedLine(line, length, scratch);
            if (l.nameTooLong())
                return true;
            const qsizetype m = folded_.size();
            // Every start position in the file name, overlapping ones too: each
            // occurrence is a row of its own. The rows of one line share its
            // texts, so a name holding the text many times costs a row each,
            // not a copy of the path each.
            ResultRow found;
            for (qsizetype p = l.lastSlash + 1; p + m <= l.size; ++p) {
                if (std::memcmp(l.bytes + p, folded_.bytes(), size_t(m)) != 0)
                    continue;
                if (found.path.isNull())
                    found = row(l, l.lastDot > l.lastSlash ? l.lastThree() : ThreeBlanks);
                if (!sink.addRow(ResultRow(found)))
                    return false;
            }
            return true;
        });
        break;
    case SearchKind::Extension:
        // The last three characters of the line without its quotes are the
        // three before its last byte; a line shorter than 5 bytes has none.
        completed = forEachLineEndingWith(file, folded_, [&](const unsigned char *line, qsizetype length) {
            const SearchedLine l = searchedLine(line, length, scratch);
            if (l.nameTooLong())
                return true;
            // The line ends with the extension, so its last three characters
            // are the extension's own text, shared rather than decoded again.
            return sink.addRow(row(l, l.lastDot >= 0 ? text_ : ThreeBlanks));
        });
        break;
    }
    return completed ? Outcome::Read : Outcome::Stopped;
}

QString rowText(QByteArrayView bytes)
{
    // One table for both steps, so a row costs one pass over its bytes.
    static const std::array<char16_t, 256> shown = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            t[size_t(b)] = b < 0x20 || b == 0x7F ? u'?' : cp1252::decode(QByteArrayView(&byte, 1)).at(0).unicode();
        }
        return t;
    }();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        out[i] = shown[in[i]];
    return text;
}

QString mediumNameOf(const QString &catalogueFileName, SearchKind kind)
{
    // The catalogue list holds only "*.lst" files: the medium name is the name
    // less those four characters; the extension search keeps a name of four
    // characters or fewer (".lst" alone) whole. The theme search lists every
    // file of the folder and shows each name whole.
    if (kind == SearchKind::Theme)
        return catalogueFileName;
    const qsizetype n = catalogueFileName.size();
    if (kind == SearchKind::Extension && n <= 4)
        return catalogueFileName;
    return catalogueFileName.left(qMax<qsizetype>(0, n - 4));
}

QString sortedViewItem(const QString &fileName, qsizetype row)
{
    constexpr qsizetype Blanks = 61;   // 60, then the one before the number
    char16_t digits[24];
    qsizetype n = 0;
    for (qsizetype r = row < 0 ? -row : row; n == 0 || r > 0; r /= 10)
        digits[n++] = char16_t(u'0' + r % 10);
    if (row < 0)
        digits[n++] = u'-';
    QString item(fileName.size() + Blanks + n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(item.data());
    std::copy_n(reinterpret_cast<const char16_t *>(fileName.constData()), fileName.size(), out);
    out = std::fill_n(out + fileName.size(), Blanks, u' ');
    while (n > 0)
        *out++ = digits[--n];
    return item;
}

} // namespace mvt
