#pragma once

#include <QString>

class QWidget;

namespace mvt {

class CommonDialog;
class Printer;
class Services;

// Width of the text viewer's text box, which the print-out centres on the
// page whatever the text's own width.
inline constexpr double TextBoxWidthTwips = 11655;

// Puts the printer's current position where a text print-out starts:
// x = (page width - text box width) / 2, fraction kept (negative on a page
// narrower than the box), y = 10 twips.
void placeTextPrintout(Printer &printer);

// The text viewer's print-out: printer, font and colour dialogs on the
// viewer's dialog component, then the whole text as one item. Only its first
// line starts at the centred x; each line break goes on at the left edge,
// and the printer breaks the pages. Cancelled dialogs and printer failures
// never stop it or show a message.
void printText(Services &services, CommonDialog &dialog, const QString &text, QWidget *owner);

} // namespace mvt
