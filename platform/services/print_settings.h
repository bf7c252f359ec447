#pragma once

class QWidget;

namespace mvt {

class CommonDialog;
class Printer;

// The dialogs every print-out opens first, on the printing window's own
// dialog component: the printer dialog, the font dialog (screen and printer
// fonts), then the colour dialog; the printer takes the font and colour they
// hold. A cancelled dialog keeps the component's earlier choice, and the
// print-out goes to the designated printer whatever the answers. Nothing is
// printed yet.
void choosePrintSettings(CommonDialog &dialog, Printer &printer, QWidget *owner);

} // namespace mvt
