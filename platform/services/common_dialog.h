#pragma once

#include "platform/services/services.h"

class QWidget;

namespace mvt {

// The printer, font and colour dialogs of one window that prints. It keeps
// the values of its last use, so a window holding it as a member carries the
// choices from one print-out to the next and starts from the defaults (no
// font name, colour 0) each time it is built. A cancelled dialog changes
// nothing.
class CommonDialog {
public:
    explicit CommonDialog(Services &services) : services_(services) {}

    // Each returns false when the dialog was cancelled.
    bool showPrinter(QWidget *owner);
    bool showFont(QWidget *owner);
    bool showColor(QWidget *owner);

    int flags() const { return values_.flags; }
    void setFlags(int flags) { values_.flags = flags; }
    QString fontName() const { return values_.fontName; }
    double fontSize() const { return values_.fontSize; }
    bool fontItalic() const { return values_.fontItalic; }
    quint32 color() const { return values_.color; }
    const DialogValues &values() const { return values_; }

private:
    Services &services_;
    DialogValues values_;
};

} // namespace mvt
