/*
 * Makes the framed captions, square picture buttons and one-row lists from which the search
 * windows are laid out. Positions and sizes come in twips, while FrameLabel takes its indent in
 * pixels, already converted by frameLabel().
 */
#include "search/search_layout.h"

#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/pictures/twips.h"

#include <QPainter>

namespace mvt::layout {

FrameLabel::FrameLabel(const QString &name, QWidget *parent, const QString &caption, int textIndent)
    : Label(name, parent, caption)
{
    // The larger left margin keeps the text to the right of a control placed inside the frame.
    setContentsMargins(textIndent + 4, 3, 3, 3);
}

void FrameLabel::paintEvent(QPaintEvent *e)
{
    Label::paintEvent(e);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // A one-pixel outline reaches one pixel past the rectangle's width and height: a label of 100
    // by 40 needs 99 by 39, or its right and bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

Label *frameLabel(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                  int height, int textIndentTwips, Qt::Alignment align)
{
    auto *l = new FrameLabel(QString::fromLatin1(name), parent, caption, toPixels(textIndentTwips));
    placeTwips(l, left, top, width, height);
    l->setAlignment(align);
    return l;
}

PictureButton *button(QWidget *parent, const char *name, const QString &tip, int left, int top, int size)
{
    auto *b = new PictureButton(QString::fromLatin1(name), parent, tip);
    placeTwips(b, left, top, size, size);
    return b;
}

void setBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

void showOneRow(ListBox *list)
{
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFixedHeight(list->fontMetrics().height() + 2 * list->frameWidth() + 2);
}

} // namespace mvt::layout
