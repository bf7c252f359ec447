/*
 * Converts between 0x00BBGGRR numbers and QColor, and colours a widget by changing a copy of its
 * palette and setting that back, so other roles keep their colours.
 */
#include "platform/pictures/colours.h"

#include <QPalette>
#include <QWidget>

namespace mvt {

QColor colorFromBgr(quint32 bgr)
{
    // The top byte is ignored: 0x00FFC0C0 gives red 192, green 192, blue 255.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 bgrFromColor(const QColor &color)
{
    const QColor c = color.toRgb();
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

void setBackColor(QWidget *w, quint32 bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colorFromBgr(bgr));
    p.setColor(QPalette::Base, colorFromBgr(bgr));
    p.setColor(QPalette::Button, colorFromBgr(bgr));
    w->setPalette(p);
    // Without this a plain child widget would not paint its Window colour.
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget *w, quint32 bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colorFromBgr(bgr));
    p.setColor(QPalette::Text, colorFromBgr(bgr));
    p.setColor(QPalette::ButtonText, colorFromBgr(bgr));
    w->setPalette(p);
}

} // namespace mvt
