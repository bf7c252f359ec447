#include "catalogue/archive_folder_window.h"
#include "catalogue/catalogue_window.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/services/printer.h"
#include "tables/extension_window.h"
#include "tables/theme_window.h"
#include "tests/printing/pdf_reader.h"
#include "tests/support/test_env.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace mvt::test {
namespace {

// Every list window's print button prints the date, then its list as the
// window shows it, one item a line.
struct PrintCase {
    const char *window;
    std::function<void(const TempHome &)> prepare;
    std::function<std::unique_ptr<Form>(Context &)> make;
    QStringList printed; // the list's items as they print (blank runs become one blank)
};

template <class W>
std::unique_ptr<Form> make(Context &context)
{
    return std::make_unique<W>(context);
}

const PrintCase Cases[] = {
    {"Form10",
     [](const TempHome &home) {
         writeBytes(home.file("extens.txt"), "TXT         &4/usr/bin/gedit\r\nBMP         &1/x/pv\r\n");
     },
     make<Form10>, {"BMP &1/x/pv", "TXT &4/usr/bin/gedit"}},
    {"Form13",
     [](const TempHome &home) { writeBytes(home.file("themes.txt"), "vacances\r\nmer\r\n"); },
     make<Form13>, {"mer", "vacances"}},
    {"form6",
     [](const TempHome &home) {
         QDir(home.path()).mkdir("Vacances");
         QDir(home.path()).mkdir("Divers");
     },
     make<form6>, {"Divers", "Vacances"}},
    {"form3",
     [](const TempHome &home) {
         writeBytes(home.file("Divers/PCMAX.lst"), "\"d:\\A.TXT\"\r\n");
         writeBytes(home.file("Divers/INFOPC2.lst"), "\"e:\\B.TXT\"\r\n");
     },
     make<form3>, {"INFOPC2.lst", "PCMAX.lst"}},
};

TEST(PrintButton, PrintsTheDateThenTheWindowsList)
{
    for (const PrintCase &c : Cases) {
        SCOPED_TRACE(c.window);
        TempHome home;
        ScriptedServices services;
        Context context{services, home.path()};
        c.prepare(home);
        auto w = c.make(context);
        w->load();
        w->show();
        ASSERT_EQ(w->objectName(), QString::fromLatin1(c.window));
        ASSERT_EQ(child<ListBox>(w.get(), "List1")->items().size(), c.printed.size());

        services.answerPrintOut();
        QTest::mouseClick(child<PictureButton>(w.get(), "Picture1"), Qt::LeftButton);
        const auto pages = readPdfPages(services.pdfPath);
        ASSERT_EQ(pages.size(), 1u);
        // Words far apart on one line (the extension table's blank run) come
        // back as pieces of the same height: join them again.
        QStringList lines;
        double lastY = -100;
        for (const PdfLine &l : pages[0].lines) {
            if (std::abs(l.yMin - lastY) < 1 && !lines.isEmpty())
                lines.back() += u' ' + l.text;
            else
                lines << l.text;
            lastY = l.yMin;
        }
        ASSERT_FALSE(lines.isEmpty());
        const QDate today = QDate::currentDate(); // either side of a midnight passing
        EXPECT_TRUE(lines[0] == currentDateText(today) || lines[0] == currentDateText(today.addDays(-1)))
            << lines[0].toStdString();
        EXPECT_EQ(lines.mid(1).join(u'|'), c.printed.join(u'|'));
        QFile::remove(services.pdfPath);
    }
}

// The ink of a printed page: how many pixels are red ink and how many dark
// grey or black ink (anti-aliased edges included).
struct Ink {
    int red = 0;
    int black = 0;
};

Ink inkOf(const QString &pdf)
{
    Ink ink;
    const QImage page = renderPdfPage(pdf, 1, 72);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 120 && c.red() - c.green() > 60 && c.red() - c.blue() > 60)
                ++ink.red;
            else if (c.red() < 160 && std::abs(c.red() - c.green()) < 24 && std::abs(c.red() - c.blue()) < 24)
                ++ink.black;
        }
    return ink;
}

// The printer stays for the whole session; each print-out still uses the
// colour and font its own window's dialogs hold (black and the default font
// in a freshly opened window), whatever an earlier print-out used.
TEST(PrintButton, EachPrintOutUsesItsOwnWindowsColourAndFontWhateverWasPrintedBefore)
{
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};
    writeBytes(home.file("themes.txt"), "vacances\r\nmer\r\n");
    QDir(home.path()).mkdir("Divers");
    const ScriptedServices::Font serif{QStringLiteral("DejaVu Serif"), 16, true};
    struct PrintOut {
        const char *name;
        std::function<std::unique_ptr<Form>(Context &)> make;
        std::optional<ScriptedServices::Font> font;
        std::optional<quint32> colour;
        bool red;
        bool serif;
    };
    const PrintOut printOuts[] = {
        {"red serif", make<Form13>, serif, 0x000000FFu, true, true},
        {"black confirmed", make<form6>, std::nullopt, 0u, false, false},
        {"red again", make<Form13>, serif, 0x000000FFu, true, true},
        {"all cancelled", make<form6>, std::nullopt, std::nullopt, false, false},
    };
    QTemporaryDir out;
    for (const PrintOut &p : printOuts) {
        SCOPED_TRACE(p.name);
        auto w = p.make(context);
        w->load();
        w->show();
        services.pdfPath = out.filePath(QString::fromLatin1(p.name) + ".pdf");
        services.answerPrintOut(p.font, p.colour);
        QTest::mouseClick(child<PictureButton>(w.get(), "Picture1"), Qt::LeftButton);
        w->unload();

        const Ink ink = inkOf(services.pdfPath);
        if (p.red) {
            EXPECT_GT(ink.red, 20);
        } else {
            EXPECT_GT(ink.black, 20);
            EXPECT_EQ(ink.red, 0);
        }
        const QStringList fonts = readPdfFonts(services.pdfPath);
        ASSERT_EQ(fonts.size(), 1) << fonts.join(u' ').toStdString();
        EXPECT_EQ(fonts[0].contains("Serif"), p.serif) << fonts[0].toStdString();
        EXPECT_EQ(fonts[0].contains("Italic") || fonts[0].contains("Oblique"), p.serif) << fonts[0].toStdString();
        const auto pages = readPdfPages(services.pdfPath);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_FALSE(pages[0].lines.empty());
        const double height = pages[0].lines[0].yMax - pages[0].lines[0].yMin;   // about the font's size
        EXPECT_NEAR(height, p.serif ? 16 * 1.2 : 8.25 * 1.2, 3) << height;
    }
}
} // namespace
} // namespace mvt::test
