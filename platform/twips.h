#pragma once

#include <QColor>
#include <QWidget>

namespace mvt {

// Window geometry is given in twips, 1/1440 inch: 15 twips a pixel at 96 dpi.
constexpr int TwipsPerPixel = 15;

constexpr int toPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }

// Places a control by twips within its parent.
inline void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

// Colours are stored &H00BBGGRR: red in the low byte.
inline QColor bgrColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 toBgr(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

void setBackColor(QWidget *w, quint32 bgr);
void setForeColor(QWidget *w, quint32 bgr);

} // namespace mvt
