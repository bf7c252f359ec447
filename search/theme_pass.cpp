#include "search/theme_pass.h"

#include "search/catalogue_chunks.h"
#include "search/catalogue_search.h"

namespace mvt {

namespace {
const QString FourBlanks = QStringLiteral("    ");

QString decoded(const QByteArray &bytes, qsizetype from, qsizetype n)
{
    return rowText(QByteArrayView(bytes.constData() + from, n));
}
} // namespace

bool searchThemeLines(CatalogueChunks &file, const FoldedText &theme, const QString &catalogueName, RowSink &sink)
{
    const ByteTable &upper = upperBytes();
    QByteArray scratch;
    return forEachLineHolding(file, theme, [&](const unsigned char *line, qsizetype length) {
        // The theme was found in the stored line; it counts only in the path
        // as searched, which a line longer than 2 holds without its first and
        // last character (the quotes).
        if (length > 2) {
            ++line;
            length -= 2;
        }
        if (theme.find(line, 0, length) < 0)
            return true;
        scratch.resize(length);
        char *out = scratch.data();
        qsizetype lastSlash = -1;
        bool dot = false;
        for (qsizetype i = 0; i < length; ++i) {
            const unsigned char c = upper[line[i]];
            out[i] = char(c);
            if (c == '\\')
                lastSlash = i;
            else if (c == '.')
                dot = true;
        }
        if (length - lastSlash - 1 > MaxNameLength)
            return true;   // no recorded path has such a file name
        const qsizetype lastThree = qMin<qsizetype>(3, length);
        return sink.addRow(ResultRow{decoded(scratch, lastSlash + 1, length - lastSlash - 1),
                                     dot ? decoded(scratch, length - lastThree, lastThree) : FourBlanks,
                                     catalogueName, rowText(scratch)});
    });
}

} // namespace mvt
