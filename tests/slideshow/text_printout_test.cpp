/*
 * Prints texts to a PDF through scripted dialogs and reads the pages back to check where each line
 * stands, which font is used and how long texts go on over several pages. Tests that depend on the
 * sheet's width set it first with printableWidth(), then queue the dialog answers, then call
 * print(), which needs those answers. Positions are compared in points, while the print-out itself
 * reckons in twips.
 */
#include "slideshow/text_printout.h"
#include "platform/services/common_dialog.h"
#include "platform/services/printer.h"
#include "tests/printing/pdf_reader.h"
#include "tests/support/scripted_services.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace mvt::test {
namespace {

constexpr double Tolerance = 3;      // points
constexpr double TwipsPerPoint = 20;

class TextPrintout : public ::testing::Test {
protected:
    void SetUp() override { services.pdfPath = dir.filePath(QStringLiteral("text.pdf")); }

    // A printable area `widthTwips` wide, to the twentieth of a point: a
    // sheet of whole points with the rest in its right margin.
    void printableWidth(double widthTwips)
    {
        // For 2510 twips, 125.5 points, the sheet is 126 + 10 = 136 points wide and the right
        // margin 10.5, which leaves exactly 125.5 to print on. The added 10 keeps the margin from
        // coming out negative.
        const double sheet = std::ceil(widthTwips / TwipsPerPoint) + 10;
        // ExactMatch keeps Qt from replacing the sheet with a standard size that is only nearly as
        // large.
        const QPageSize size(QSizeF(sheet, 842), QPageSize::Point, QString(), QPageSize::ExactMatch);
        const QMarginsF margins(0, 0, sheet - widthTwips / TwipsPerPoint, 0);
        ASSERT_TRUE(services.printer().setPageLayout(
            QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point)));
    }
    QRectF printable() { return services.printer().pageLayout().paintRect(QPageLayout::Point); }

    std::vector<PdfPage> print(const QString &text)
    {
        printText(services, dialog, text, nullptr);
        return readPdfPages(services.pdfPath);
    }

    QTemporaryDir dir;
    ScriptedServices services;
    // Is built on services and so has to be declared after it.
    CommonDialog dialog{services};
};

TEST_F(TextPrintout, OnlyTheFirstLineIsIndentedTheOthersStartAtTheLeftEdge)
{
    printableWidth(TextBoxWidthTwips + 2000);
    services.answerPrintOut();
    const auto pages = print(QStringLiteral("FILE_ID.DIZ\r\nDeuxième\nTroisième\r\n\r\nCinquième"));

    ASSERT_EQ(pages.size(), 1u);
    const auto &lines = pages[0].lines;
    // The text has five lines, but the blank one puts nothing on the page, so lines[3] is the
    // fifth line. Both kinds of line break, with and without a carriage return, count as one.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, QStringLiteral("FILE_ID.DIZ"));
    EXPECT_EQ(lines[1].text, QStringLiteral("Deuxième"));
    EXPECT_EQ(lines[3].text, QStringLiteral("Cinquième"));

    const QRectF area = printable();
    // The box's width cancels out: the spare 2000 twips, halved, are 1000 twips or 50 points.
    const double indent = (area.width() * TwipsPerPoint - TextBoxWidthTwips) / 2 / TwipsPerPoint;
    EXPECT_NEAR(lines[0].xMin, area.left() + indent, Tolerance);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i].xMin, area.left(), Tolerance) << lines[i].text.toStdString();
    EXPECT_NEAR(lines[0].yMin, area.top() + 10 / TwipsPerPoint, Tolerance);
    // The blank line keeps its place: the fifth line stands two steps under the third.
    const double step = lines[2].yMin - lines[1].yMin;
    EXPECT_NEAR(lines[3].yMin - lines[2].yMin, 2 * step, 0.5);
}

TEST_F(TextPrintout, TheStartIsHalfTheSpareWidthWithItsFraction)
{
    printableWidth(TextBoxWidthTwips + 251);
    {
        Printer printer(services.printer());
        // The spare width is the odd 251 on purpose, as its half shows whether the fraction is
        // kept: 125.5, where whole numbers would give 125. The page width is asserted first
        // because that result depends on it.
        ASSERT_DOUBLE_EQ(printer.pageWidth(), 11906);
        placeTextPrintout(printer);
        EXPECT_EQ(printer.currentX(), 125.5);
        EXPECT_EQ(printer.currentY(), 10);
    }
    {
        printableWidth(TextBoxWidthTwips - 1000); // narrower than the box: off the left edge
        Printer printer(services.printer());
        placeTextPrintout(printer);
        // A spare width of -1000 gives a negative start, which is not raised to 0.
        EXPECT_EQ(printer.currentX(), -500);
    }

    // On paper the first line stands 125.5 twips (6.275 points) right of the second.
    printableWidth(TextBoxWidthTwips + 251);
    services.answerPrintOut();
    const auto pages = print(QStringLiteral("MMMM\nMMMM"));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].lines.size(), 2u);
    // Both lines hold the same letters, so the blank space beside the first letter drops out of
    // the difference.
    EXPECT_NEAR(pages[0].lines[0].xMin - pages[0].lines[1].xMin, 6.275, 0.05);
}

TEST_F(TextPrintout, TheDesignTextPrintsInTheSansFallbackWhenNoFontIsChosen)
{
    services.answerPrinterDialog(false); // cancelled dialogs print all the same
    services.answerFontDialog(std::nullopt);
    services.answerColorDialog(std::nullopt);
    const auto pages = print(QStringLiteral("Text1"));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].lines.size(), 1u);
    EXPECT_EQ(pages[0].lines[0].text, QStringLiteral("Text1"));
    EXPECT_EQ(readPdfFonts(services.pdfPath), QStringList{QStringLiteral("DejaVuSans")});
}

TEST_F(TextPrintout, ALongTextGoesOnOverThePagesAtTheLeftEdge)
{
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("LIGNE%1").arg(i, 3, 10, QLatin1Char('0'));
    services.answerPrintOut(ScriptedServices::Font{QStringLiteral("DejaVu Serif"), 20, false});
    const auto pages = print(lines.join(QStringLiteral("\r\n")));

    ASSERT_GE(pages.size(), 2u);
    const QRectF area = printable();
    QStringList printed;
    for (const PdfPage &page : pages)
        for (const PdfLine &l : page.lines) {
            printed << l.text;
            EXPECT_LE(l.yMax, area.bottom() + Tolerance) << l.text.toStdString();
        }
    // No line is lost or printed twice where one page ends and the next begins.
    EXPECT_EQ(printed, lines);
    // A following page starts right in the corner, without the indent and the 10 twips that the
    // first line of the text gets.
    EXPECT_NEAR(pages[1].lines[0].xMin, area.left(), Tolerance);
    EXPECT_NEAR(pages[1].lines[0].yMin, area.top(), Tolerance);
    EXPECT_EQ(readPdfFonts(services.pdfPath), QStringList{QStringLiteral("DejaVuSerif")});
}

} // namespace
} // namespace mvt::test
