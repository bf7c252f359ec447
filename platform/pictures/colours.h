#pragma once

#include <QColor>

class QWidget;

namespace mvt {

// Colours are held as &H00BBGGRR: red in the low byte.
QColor colorFromBgr(quint32 bgr);
quint32 bgrFromColor(const QColor &color);

// The pale blue the program's windows are painted in.
constexpr quint32 BackColour = 0x00FFC0C0;

// A control's background and text colours (a window's own background is
// Form::setBackColor, which leaves its lists and boxes as they are).
void setBackColor(QWidget *w, quint32 bgr);
void setForeColor(QWidget *w, quint32 bgr);

} // namespace mvt
