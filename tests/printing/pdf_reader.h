#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace mvt::test {

// One text line of a printed PDF, in points from the page's top-left corner.
struct PdfLine {
    QString text;            // its words joined by one blank
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfLine> lines;   // top to bottom
};

// The pages of a PDF as poppler's text extraction sees them; empty when the
// file is missing or unreadable.
std::vector<PdfPage> readPdfPages(const QString &path);
// The names of the fonts the PDF uses, subset prefixes removed ("DejaVuSans-Oblique").
QStringList readPdfFonts(const QString &path);
// One page (1-based) rendered at `dpi`; null on failure.
QImage renderPdfPage(const QString &path, int page, int dpi);

} // namespace mvt::test
