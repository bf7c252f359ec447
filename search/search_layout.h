#pragma once

#include "platform/controls/label.h"

#include <Qt>

namespace mvt {

class ListBox;
class PictureButton;

// Building blocks of the two search windows' layouts, placed in twips.
namespace layout {

// A caption that frames the control placed inside it: the text keeps clear
// of the control at its left, the frame goes round the whole caption.
class FrameLabel : public Label {
public:
    FrameLabel(const QString &name, QWidget *parent, const QString &caption, int textIndent);

protected:
    void paintEvent(QPaintEvent *e) override;
};

Label *frameLabel(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                  int height, int textIndentTwips = 0, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

PictureButton *button(QWidget *parent, const char *name, const QString &tip, int left, int top, int size);

void setBold(QWidget *w);

// A list one row high: exactly its current row shows.
void showOneRow(ListBox *list);

} // namespace layout
} // namespace mvt
