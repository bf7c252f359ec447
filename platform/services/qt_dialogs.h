#pragma once

#include "platform/services/services.h"

#include <memory>

class QPrinter;
class QWidget;

namespace mvt {

// The real common dialogs behind QtServices. Each returns false when
// cancelled and then leaves its argument as it was.
bool runPrinterDialog(QPrinter &printer, QWidget *owner);
// Starts from the values' font; sets font name, size and italic. Bold,
// underline and strikeout have no place in the values and are dropped.
bool runFontDialog(DialogValues &values, QWidget *owner);
// Starts from the values' colour; sets it (&H00BBGGRR).
bool runColorDialog(DialogValues &values, QWidget *owner);

// The folder chooser over `owner`: the chosen folder, empty when cancelled.
QString runFolderChooser(QWidget *owner, const QString &prompt);

// The system's default printer at high resolution. With no printer
// installed, printing on it fails (silently for the print-outs).
std::unique_ptr<QPrinter> makeDefaultPrinter();

} // namespace mvt
