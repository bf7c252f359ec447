/*
 * Prints through Printer into a PDF in a temporary folder, then reads that PDF back to check where
 * text and pictures landed. Positions given to Printer are in twentieths of a point, while the PDF
 * is measured in points, so the expected values are divided by 20 and counted from the edge of the
 * printable area. The fixture's services supply both the printer and the output path. Further
 * tests cover refused settings, a document that cannot be written, date text and colour
 * conversion.
 */
#include "platform/pictures/colours.h"
#include "platform/services/printer.h"
#include "tests/printing/pdf_reader.h"
#include "tests/support/scripted_services.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mvt::test {
namespace {

constexpr double Tolerance = 3;   // points

class PrinterTest : public ::testing::Test {
protected:
    // The path has to be set before a test calls services.printer(), which is what points the
    // printer at it.
    void SetUp() override { services.pdfPath = dir.filePath(QStringLiteral("page.pdf")); }
    QRectF printable() { return services.printer().pageLayout().paintRect(QPageLayout::Point); }

    QTemporaryDir dir;
    ScriptedServices services;
};

TEST_F(PrinterTest, LineBreaksInsideATextGoOnAtTheLeftEdge)
{
    Printer printer(services.printer());
    printer.setCurrentX(2000);
    printer.setCurrentY(1000);
    printer.printLine(QStringLiteral("one\r\ntwo\nthree"));
    EXPECT_EQ(printer.currentX(), 0);
    // The text holds two breaks and printLine ends the last line, which makes three line heights.
    // A CR LF counts as one break; taken as two it would make four.
    EXPECT_NEAR(printer.currentY(), 1000 + 3 * printer.lineHeight(), 0.01);
    printer.printLine(QStringLiteral("four"));
    printer.endDoc();

    const auto pages = readPdfPages(services.pdfPath);
    ASSERT_EQ(pages.size(), 1u);
    const auto &l = pages[0].lines;
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].text, QStringLiteral("one"));
    EXPECT_EQ(l[1].text, QStringLiteral("two"));
    EXPECT_EQ(l[2].text, QStringLiteral("three"));
    EXPECT_EQ(l[3].text, QStringLiteral("four"));
    const QRectF area = printable();
    // 2000 units / 20 = 100 points from the edge. Only the first line keeps this offset, as the
    // lines after a break start at 0.
    EXPECT_NEAR(l[0].xMin, area.left() + 100, Tolerance);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(l[i].xMin, area.left(), Tolerance) << i;
    // The line height is in twentieths of a point too, so this is the distance between lines in
    // points.
    const double step = printer.lineHeight() / 20;
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(l[i].yMin - l[i - 1].yMin, step, 0.5) << i;
}

TEST_F(PrinterTest, PictureIsDrawnAtItsOwnSizeAtTheGivenCorner)
{
    QImage picture(96, 48, QImage::Format_RGB32);   // one inch by half an inch at 96 dpi
    picture.fill(Qt::red);
    Printer printer(services.printer());
    printer.setCurrentY(500);
    // The corner is at 1440 / 20 = 72 points across and 720 / 20 = 36 points down.
    printer.drawPicture(picture, 1440, 720);
    EXPECT_EQ(printer.currentY(), 500);             // the position does not move
    printer.endDoc();

    // At 72 dpi one pixel is one point, so pixel positions compare directly with the page layout.
    const QImage page = renderPdfPage(services.pdfPath, 1, 72);
    ASSERT_FALSE(page.isNull());
    // Starts as a null rectangle. Uniting it with each red pixel grows it into the bounding box of
    // the picture.
    QRect red;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The limits accept a red that is slightly off but reject an edge pixel half blended
            // with the white page, whose green and blue would be near 128.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                red |= QRect(x, y, 1, 1);
        }
    const QRectF area = printable();
    EXPECT_NEAR(red.left(), area.left() + 72, 2);
    EXPECT_NEAR(red.top(), area.top() + 36, 2);
    EXPECT_NEAR(red.width(), 72, 2);
    EXPECT_NEAR(red.height(), 36, 2);
}

TEST_F(PrinterTest, DocumentWithNothingPrintedSendsNothing)
{
    Printer printer(services.printer());
    printer.setFontName(QStringLiteral("DejaVu Serif"));
    printer.setCurrentX(2000);
    // Neither a change of settings nor a null picture counts as printing, so endDoc has no
    // document to send.
    printer.drawPicture(QImage(), 0, 0);
    printer.endDoc();
    EXPECT_FALSE(QFile::exists(services.pdfPath));
}

TEST_F(PrinterTest, RefusedValuesKeepTheSettingAsItWas)
{
    Printer printer(services.printer());
    ASSERT_TRUE(printer.setFontSize(12));
    ASSERT_TRUE(printer.setForeColor(0x00C0C0FF));
    ASSERT_TRUE(printer.setCurrentX(125.5));       // fractions are kept
    for (double size : {0.0, -3.0, 1e6, std::nan("")})
        EXPECT_FALSE(printer.setFontSize(size)) << size;
    EXPECT_EQ(printer.fontSize(), 12);
    // Both values have bits set above the low 24, which hold the three colour bytes.
    for (quint32 color : {0x80000005u, 0x01000000u})
        EXPECT_FALSE(printer.setForeColor(color)) << color;
    EXPECT_EQ(printer.foreColor(), 0x00C0C0FFu);
    EXPECT_FALSE(printer.setCurrentX(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(printer.currentX(), 125.5);
    EXPECT_TRUE(printer.setCurrentX(-500));        // off the left edge is allowed
}

TEST_F(PrinterTest, FailingPrinterDoesNothingAndTheNextDocumentPrints)
{
    // The folder "missing" is never created, so the PDF cannot be opened for writing.
    services.pdfPath = dir.filePath(QStringLiteral("missing/page.pdf"));
    Printer printer(services.printer());
    printer.printLine(QStringLiteral("lost"));
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    printer.drawPicture(picture, 0, 0);
    printer.printLine(QStringLiteral("lost too"));
    printer.endDoc();
    EXPECT_FALSE(QFile::exists(services.pdfPath));

    services.pdfPath = dir.filePath(QStringLiteral("page.pdf"));
    services.printer();                            // points the printer at the new file
    printer.printLine(QStringLiteral("kept"));
    printer.endDoc();
    const auto pages = readPdfPages(services.pdfPath);
    // One page with one line shows that nothing from the failed document was carried over into
    // this one.
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].lines.size(), 1u);
    EXPECT_EQ(pages[0].lines[0].text, QStringLiteral("kept"));
}

TEST(CurrentDateText, MonthDayYearWithLeadingZerosWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that run later.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(currentDateText(QDate(2024, 3, 9)), QStringLiteral("03-09-2024"));
    EXPECT_EQ(currentDateText(QDate(1999, 12, 31)), QStringLiteral("12-31-1999"));
    QLocale::setDefault(before);
}

TEST(BgrColor, LowByteIsRed)
{
    // From the high end the bytes are 00, blue FF (255), green C0 (192) and red C0 (192).
    const QColor c = colorFromBgr(0x00FFC0C0);
    EXPECT_EQ(c.red(), 192);
    EXPECT_EQ(c.green(), 192);
    EXPECT_EQ(c.blue(), 255);
    EXPECT_EQ(bgrFromColor(c), 0x00FFC0C0u);
}

} // namespace
} // namespace mvt::test
