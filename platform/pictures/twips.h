#pragma once

#include <QWidget>

namespace mvt {

// Window geometry is given in twips, 1/1440 inch: 15 twips a pixel at 96 dpi.
constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;
constexpr int TwipsPerPixel = 15;

constexpr int toPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }

// Places a control by twips within its parent.
inline void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace mvt
