/*
 * Checks what printList puts on paper by printing to a PDF in a temporary folder and reading back
 * its text lines, fonts and pixels. Each test queues the dialog answers in the scripted services,
 * prints through a CommonDialog and then inspects the file at pdfPath. The dialog component
 * carries the font and colour from one print-out to the next, so tests reuse it or build a new one
 * on purpose. Positions are compared in points, relative to the printable area.
 */
#include "catalogue/list_printout.h"
#include "platform/services/common_dialog.h"
#include "platform/services/printer.h"
#include "tests/printing/pdf_reader.h"
#include "tests/support/scripted_services.h"

#include <QDate>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mvt::test {
namespace {

constexpr double Tolerance = 3;     // points
// A twip is a twentieth of a point. Both offsets count from the printable area, not from the
// paper's edge.
constexpr double LeftPt = 100;      // 2000 twips
constexpr double TopPt = 50;        // 1000 twips

// Records the order of the dialogs and the flags each one was shown with.
class RecordingServices : public ScriptedServices {
public:
    QStringList shown;
    // Holds the font and colour flags only, as the printer dialog has none: three dialogs shown
    // leave two entries. They are noted before the scripted answer is applied, so they are the
    // values the caller passed in.
    std::vector<int> flagsSeen;
    bool printerDialog(QPrinter &printer, QWidget *owner) override
    {
        shown << QStringLiteral("printer");
        return ScriptedServices::printerDialog(printer, owner);
    }
    bool fontDialog(DialogValues &values, QWidget *owner) override
    {
        shown << QStringLiteral("font");
        flagsSeen.push_back(values.flags);
        return ScriptedServices::fontDialog(values, owner);
    }
    bool colorDialog(DialogValues &values, QWidget *owner) override
    {
        shown << QStringLiteral("color");
        flagsSeen.push_back(values.flags);
        return ScriptedServices::colorDialog(values, owner);
    }
};

bool isDateLine(const QString &text)
{
    // Either side of a midnight passing during the test.
    const QDate today = QDate::currentDate();
    // The date is read after printing: a page printed at 23:59 and checked at 00:00 carries
    // yesterday's date.
    return text == currentDateText(today) || text == currentDateText(today.addDays(-1));
}

struct Ink {
    int red = 0, blue = 0, dark = 0;
};

// Counts clearly coloured pixels only. White paper and pale edges fall in no class: (255, 128,
// 128) is not red. The limits of 180 and 90 keep the three classes apart, so the order of the
// tests does not matter.
Ink inkOf(const QImage &page)
{
    Ink ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                ++ink.red;
            else if (c.blue() > 180 && c.green() < 90 && c.red() < 90)
                ++ink.blue;
            else if (c.red() < 90 && c.green() < 90 && c.blue() < 90)
                ++ink.dark;
        }
    return ink;
}

class ListPrintout : public ::testing::Test {
protected:
    // Runs before each test with a fresh temporary folder, so no test can read another's PDF.
    void SetUp() override { services.pdfPath = dir.filePath(QStringLiteral("list.pdf")); }

    // Top-left corner of the printable area on the page, in points.
    QRectF printable() { return services.printer().pageLayout().paintRect(QPageLayout::Point); }

    // A missing or unreadable file gives an empty vector, so callers assert the page count before
    // they index into it.
    std::vector<PdfPage> print(CommonDialog &d, const QStringList &items)
    {
        printList(services, d, items, nullptr);
        return readPdfPages(services.pdfPath);
    }

    QTemporaryDir dir;
    RecordingServices services;
    // Holds on to `services`, so it must be declared after it: members are built in this order and
    // destroyed in reverse.
    CommonDialog dialog{services};
};

TEST_F(ListPrintout, PrintsDateBlankLineThenItemsInListOrderAtTheLeftMargin)
{
    // Deliberately unsorted and in mixed case, so sorting or changing case while printing would
    // show.
    const QStringList items{QStringLiteral("d:\\SUB\\B.TXT"), QStringLiteral("ZEBRA"),
                            QStringLiteral("alpha")};
    services.answerPrintOut();
    const auto pages = print(dialog, items);

    ASSERT_EQ(pages.size(), 1u);
    const auto &lines = pages[0].lines;
    // The blank line has no text for the reader to find, so one date and three items make four
    // lines; the gap is measured further down.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(isDateLine(lines[0].text)) << lines[0].text.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i + 1].text, items[i]);

    const QRectF area = printable();
    for (const PdfLine &l : lines)
        EXPECT_NEAR(l.xMin, area.left() + LeftPt, Tolerance) << l.text.toStdString();
    EXPECT_NEAR(lines[0].yMin, area.top() + TopPt, Tolerance);

    // The blank line: the first item stands two line steps under the date.
    const double step = lines[2].yMin - lines[1].yMin;
    // Guards the two comparisons after it, which would also hold if all lines lay on top of each
    // other.
    EXPECT_GT(step, 8);
    EXPECT_NEAR(lines[3].yMin - lines[2].yMin, step, 0.5);
    EXPECT_NEAR(lines[1].yMin - lines[0].yMin, 2 * step, 0.5);

    EXPECT_EQ(services.shown, (QStringList{"printer", "font", "color"}));
    EXPECT_EQ(services.flagsSeen, (std::vector<int>{3, 3}));
}

TEST_F(ListPrintout, EmptyListPrintsTheDateOnly)
{
    services.answerPrintOut();
    const auto pages = print(dialog, {});
    ASSERT_EQ(pages.size(), 1u);
    // No items must also mean no stray text after the date.
    ASSERT_EQ(pages[0].lines.size(), 1u);
    EXPECT_TRUE(isDateLine(pages[0].lines[0].text));
}

TEST_F(ListPrintout, LongListGoesOnAtTheTopOfTheNextPageAtTheSameLeft)
{
    QStringList items;
    // Zero-padded numbers, ITEM000 to ITEM119, make every line distinct, so a line lost or doubled
    // at a page break shows up.
    for (int i = 0; i < 120; ++i)
        items << QStringLiteral("ITEM%1").arg(i, 3, 10, QLatin1Char('0'));
    // At size 20 the items alone need some 2400 points of height, which forces a page break.
    services.answerPrintOut(ScriptedServices::Font{QStringLiteral("DejaVu Sans"), 20, false});
    const auto pages = print(dialog, items);

    ASSERT_GE(pages.size(), 2u);
    const QRectF area = printable();
    QStringList printed;
    for (const PdfPage &page : pages) {
        ASSERT_FALSE(page.lines.empty());
        for (const PdfLine &l : page.lines) {
            printed << l.text;
            EXPECT_NEAR(l.xMin, area.left() + LeftPt, Tolerance) << l.text.toStdString();
            // Without this a line running off the bottom could pass, since its text would still be
            // in the PDF.
            EXPECT_LE(l.yMax, area.bottom() + Tolerance) << l.text.toStdString();
        }
    }
    // Takes the date off the front, so the comparison that follows covers all pages in order and
    // also fails if a later page repeats the date.
    EXPECT_TRUE(isDateLine(printed.takeFirst()));
    EXPECT_EQ(printed, items);
    // Page 2 starts at the top of the printable area, not 1000 twips down.
    EXPECT_NEAR(pages[1].lines[0].yMin, area.top(), Tolerance);
    // Page 1 is filled: its last line leaves less than a line step free.
    const auto &first = pages[0].lines;
    // Measured between two items, because the gap from the date to the first item includes the
    // blank line.
    const double step = first[2].yMin - first[1].yMin;
    EXPECT_GT(first.back().yMax + step, area.bottom() - Tolerance);
}

TEST_F(ListPrintout, AllDialogsCancelledAtFirstUsePrintsBlackInTheSansFallback)
{
    services.answerPrinterDialog(false);   // a cancelled printer dialog prints all the same
    // A cancelled font dialog has no earlier choice to fall back on here, since the fixture's
    // dialog is new; the same goes for the colour below.
    services.answerFontDialog(std::nullopt);
    services.answerColorDialog(std::nullopt);
    const auto pages = print(dialog, {QStringLiteral("ALPHA")});

    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].lines.size(), 2u);
    EXPECT_EQ(pages[0].lines[1].text, QStringLiteral("ALPHA"));
    EXPECT_EQ(readPdfFonts(services.pdfPath), QStringList{QStringLiteral("DejaVuSans")});
    const Ink ink = inkOf(renderPdfPage(services.pdfPath, 1, 100));
    // Some dark pixels must be there, or an empty page would pass the check for no colour that
    // follows.
    EXPECT_GT(ink.dark, 20);
    EXPECT_EQ(ink.red + ink.blue, 0);
}

TEST_F(ListPrintout, ChoicesCarryOverToTheNextPrintOutUntilTheWindowIsRebuilt)
{
    const QStringList items{QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE")};
    services.answerPrintOut(ScriptedServices::Font{QStringLiteral("DejaVu Serif"), 20, true},
                            0x000000FFu);   // red: the low byte
    const auto first = print(dialog, items);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0].lines.size(), 4u);
    const double firstStep = first[0].lines[3].yMin - first[0].lines[2].yMin;
    EXPECT_EQ(readPdfFonts(services.pdfPath), QStringList{QStringLiteral("DejaVuSerif-Italic")});
    Ink ink = inkOf(renderPdfPage(services.pdfPath, 1, 100));
    EXPECT_GT(ink.red, 20);
    EXPECT_EQ(ink.blue, 0);

    // Same window, every dialog cancelled: the same font, size, style and colour.
    QFile::remove(services.pdfPath);
    services.answerPrinterDialog(false);
    services.answerFontDialog(std::nullopt);
    services.answerColorDialog(std::nullopt);
    const auto second = print(dialog, items);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(second[0].lines.size(), 4u);
    EXPECT_NEAR(second[0].lines[3].yMin - second[0].lines[2].yMin, firstStep, 0.5);
    EXPECT_EQ(readPdfFonts(services.pdfPath), QStringList{QStringLiteral("DejaVuSerif-Italic")});
    ink = inkOf(renderPdfPage(services.pdfPath, 1, 100));
    EXPECT_GT(ink.red, 20);
    // Black is the default colour, so any dark pixel would mean that the choice of red was lost.
    EXPECT_EQ(ink.dark, 0);

    // A window opened afresh has a fresh dialog component: defaults again.
    QFile::remove(services.pdfPath);
    // Uses the same services as before, so if the defaults return, the choices were held by the
    // dialog and not by the printer or the services.
    CommonDialog reopened{services};
    services.answerPrinterDialog(true);
    services.answerFontDialog(std::nullopt);
    services.answerColorDialog(std::nullopt);
    const auto third = print(reopened, items);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(readPdfFonts(services.pdfPath), QStringList{QStringLiteral("DejaVuSans")});
    // The default font is much smaller than 20: at about 8.25 the step is some 0.4 of the first
    // one, well under the limit of 0.6.
    EXPECT_LT(third[0].lines[3].yMin - third[0].lines[2].yMin, firstStep * 0.6);
}

TEST_F(ListPrintout, FailingPrinterEndsQuietly)
{
    // Replaces the path from SetUp with one in a folder that does not exist, so the printer cannot
    // create its file.
    services.pdfPath = dir.filePath(QStringLiteral("no-such-folder/list.pdf"));
    services.answerPrintOut();
    // Called directly, as the print helper would go on to read a PDF that is not there. Returning
    // at all is part of the test.
    printList(services, dialog, {QStringLiteral("ALPHA"), QStringLiteral("BETA")}, nullptr);
    EXPECT_FALSE(QFile::exists(services.pdfPath));
    // The failure must not raise a message box either, neither one still waiting nor one already
    // recorded.
    EXPECT_TRUE(services.takeMessages().isEmpty());
    EXPECT_TRUE(services.allMessages.empty());
}

} // namespace
} // namespace mvt::test
