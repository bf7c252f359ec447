/*
 * Reads a printed PDF back by running poppler's command line tools and parsing what they write.
 * Text lines come from pdftotext's XML, font names from the pdffonts table, and a page image from
 * the PNG that pdftoppm leaves in a temporary directory. A tool that fails yields no bytes or no
 * file, so the readers answer with an empty list or a null image, not an error.
 */
#include "tests/printing/pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>

namespace mvt::test {

namespace {
// Gives the same empty bytes for a tool that can't start, runs over 60 seconds, crashes or exits
// non-zero.
QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

double attr(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name)).toDouble();
}
} // namespace

std::vector<PdfPage> readPdfPages(const QString &path)
{
    std::vector<PdfPage> pages;
    const QByteArray out = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path,
                                                             QStringLiteral("-")});
    QXmlStreamReader xml(out);
    // Points into the last page's lines, where a push_back may move them; it is set again right
    // after each one and cleared at the line's end tag.
    PdfLine *line = nullptr;
    QStringList words;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("page")) {
                pages.push_back(PdfPage{attr(xml, "width"), attr(xml, "height"), {}});
            } else if (xml.name() == QLatin1String("line") && !pages.empty()) {
                pages.back().lines.push_back(PdfLine{{}, attr(xml, "xMin"), attr(xml, "yMin"),
                                                     attr(xml, "xMax"), attr(xml, "yMax")});
                line = &pages.back().lines.back();
                words.clear();
            } else if (xml.name() == QLatin1String("word") && line) {
                words << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("line") && line) {
            line->text = words.join(QLatin1Char(' '));
            line = nullptr;
        }
    }
    // The sort is stable, so pieces with equal yMin keep the order in which the tool gave them.
    for (PdfPage &page : pages)
        std::stable_sort(page.lines.begin(), page.lines.end(),
                         [](const PdfLine &a, const PdfLine &b) { return a.yMin < b.yMin; });
    return pages;
}

QStringList readPdfFonts(const QString &path)
{
    QStringList fonts;
    const QStringList rows = QString::fromUtf8(run(QStringLiteral("pdffonts"), {path})).split(QLatin1Char('\n'));
    // Turns ABCDEF+DejaVuSans into DejaVuSans.
    static const QRegularExpression subset(QStringLiteral("^[A-Z]{6}\\+"));
    for (qsizetype i = 2; i < rows.size(); ++i) {   // two header rows
        QString name = rows[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            fonts << name.remove(subset);
    }
    return fonts;
}

QImage renderPdfPage(const QString &path, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool writes exactly prefix.png; otherwise the page number would become
    // part of the name and the load below would miss it.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                     QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace mvt::test
