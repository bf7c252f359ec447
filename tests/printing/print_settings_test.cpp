/*
 * Drives choosePrintSettings with scripted dialog answers and reads the outcome back from the
 * Printer. One ScriptedServices and one CommonDialog serve all the calls, so a choice made in one
 * print-out can reach the next. The order counts: the defaults are checked before any font or
 * colour has been chosen.
 */
#include "platform/services/print_settings.h"

#include "platform/services/common_dialog.h"
#include "platform/services/printer.h"
#include "tests/support/scripted_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mvt::test {
namespace {

// What a print-out chose lands on its printer before anything is printed,
// and a later print-out with every dialog cancelled gets the same again.
TEST(PrintSettings, ThePrinterTakesTheDialogsChoicesAndNothingIsPrinted)
{
    QTemporaryDir dir;
    ScriptedServices services;
    services.pdfPath = dir.filePath(QStringLiteral("out.pdf"));
    CommonDialog dialog{services};
    {
        Printer fresh(services.printer());
        services.answerPrinterDialog(true);
        services.answerFontDialog(std::nullopt);
        services.answerColorDialog(std::nullopt);
        choosePrintSettings(dialog, fresh, nullptr);
        EXPECT_EQ(fresh.fontName(), QStringLiteral("MS Sans Serif")); // the usual default
        EXPECT_EQ(fresh.foreColor(), 0u);
        EXPECT_EQ(dialog.flags(), 3);                                   // screen and printer fonts
    }
    services.answerPrintOut(ScriptedServices::Font{QStringLiteral("DejaVu Serif"), 14, true}, 0x000000FFu);
    // The second pass has only cancelled dialogs, so its font and colour can come only from what
    // the first pass left behind.
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "every dialog cancelled" : "chosen");
        if (cancelled) {
            services.answerPrinterDialog(false);
            services.answerFontDialog(std::nullopt);
            services.answerColorDialog(std::nullopt);
        }
        // The Printer is new in each pass, so the second cannot simply read the first one's
        // fields.
        Printer printer(services.printer());
        choosePrintSettings(dialog, printer, nullptr);
        EXPECT_EQ(printer.fontName(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(printer.fontSize(), 14);
        EXPECT_TRUE(printer.fontItalic());
        EXPECT_EQ(printer.foreColor(), 0x000000FFu);
    }
    // Holds because no text, picture or endDoc follows the choices.
    EXPECT_FALSE(QFile::exists(services.pdfPath));
}

} // namespace
} // namespace mvt::test
