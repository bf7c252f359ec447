/*
 * A check box that can look and react like a push button while its checked state and click signal
 * work as before. The button_ flag decides: painting, hit testing and the size hint each test it
 * and fall back to QCheckBox when it is off.
 */
#include "platform/controls/check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace mvt {

CheckBox::CheckBox(const QString &name, QWidget *parent, const QString &caption)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    connect(this, &QCheckBox::clicked, this, &CheckBox::click);
}

void CheckBox::setValue(int value)
{
    // Any non-zero value counts as ticked, so setValue(5) on a ticked box changes nothing and
    // raises no click.
    const bool on = value != 0;
    if (on == isChecked())
        return;
    setChecked(on);
    emit click();
}

void CheckBox::setDrawnAsButton(bool button)
{
    button_ = button;
    // The size hint depends on the mode, so the layout has to ask for it again before the new look
    // fits.
    updateGeometry();
    update();
}

void CheckBox::paintEvent(QPaintEvent *e)
{
    if (!button_) {
        QCheckBox::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.text = text();
    opt.features = QStyleOptionButton::None;
    if (isChecked())
        opt.state |= QStyle::State_On | QStyle::State_Sunken;
    else
        opt.state |= QStyle::State_Off | QStyle::State_Raised;
    // Shows the press while the mouse button is still held, before the checked state changes.
    if (isDown())
        opt.state |= QStyle::State_Sunken;
    p.drawControl(QStyle::CE_PushButton, opt);
}

bool CheckBox::hitButton(const QPoint &pos) const
{
    // A toggle button takes a click anywhere on it.
    return button_ ? rect().contains(pos) : QCheckBox::hitButton(pos);
}

QSize CheckBox::sizeHint() const
{
    if (!button_)
        return QCheckBox::sizeHint();
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.text = text();
    // Measures the caption with "&" taken as a mnemonic mark, not as a character that needs room.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, opt.text);
    return style()->sizeFromContents(QStyle::CT_PushButton, &opt, text, this);
}

} // namespace mvt
