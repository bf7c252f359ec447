/*
 * Shows the printer, font and colour dialogs in turn and copies the choices to the printer.
 * Cancelling one does not stop the others: the values kept from the last use are applied instead.
 */
#include "platform/services/print_settings.h"

#include "platform/services/common_dialog.h"
#include "platform/services/printer.h"

namespace mvt {

namespace {
constexpr int ScreenAndPrinterFonts = 3;
const char DefaultFontName[] = "MS Sans Serif";
} // namespace

void choosePrintSettings(CommonDialog &dialog, Printer &printer, QWidget *owner)
{
    dialog.showPrinter(owner);
    // Must precede showFont, which hands the flags to the font dialog.
    dialog.setFlags(ScreenAndPrinterFonts);
    dialog.showFont(owner);
    printer.setFontName(dialog.fontName().isEmpty() ? QString::fromLatin1(DefaultFontName) : dialog.fontName());
    printer.setFontSize(dialog.fontSize());
    printer.setFontItalic(dialog.fontItalic());
    dialog.showColor(owner);
    printer.setForeColor(dialog.color());
}

} // namespace mvt
