/*
 * Colours a widget through its own palette, setting together the roles that different kinds of
 * control draw with.
 */
#include "platform/twips.h"

#include <QPalette>

namespace mvt {

void setBackColor(QWidget *w, quint32 bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, bgrColor(bgr));
    p.setColor(QPalette::Base, bgrColor(bgr));
    p.setColor(QPalette::Button, bgrColor(bgr));
    w->setPalette(p);
    // Without this a plain child widget would not paint its Window colour.
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget *w, quint32 bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, bgrColor(bgr));
    p.setColor(QPalette::Text, bgrColor(bgr));
    p.setColor(QPalette::ButtonText, bgrColor(bgr));
    w->setPalette(p);
}

} // namespace mvt
