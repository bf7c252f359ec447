/*
 * Prints a text as one document, starting at a position derived from the page width.
 */
#include "slideshow/text_printout.h"

#include "platform/services/print_settings.h"
#include "platform/services/printer.h"
#include "platform/services/services.h"

namespace mvt {

namespace {
constexpr double TopTwips = 10;
} // namespace

void placeTextPrintout(Printer &printer)
{
    printer.setCurrentX((printer.pageWidth() - TextBoxWidthTwips) / 2);
    printer.setCurrentY(TopTwips);
}

void printText(Services &services, CommonDialog &dialog, const QString &text, QWidget *owner)
{
    Printer printer(services.printer());
    choosePrintSettings(dialog, printer, owner);
    // Follows the dialogs, so x comes from the page width as the chosen settings leave it: 12000
    // twips gives 172.5.
    placeTextPrintout(printer);
    printer.printLine(text);
    printer.endDoc();
}

} // namespace mvt
