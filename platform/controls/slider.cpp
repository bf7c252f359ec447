/*
 * Turns Qt's slider signals into change, scroll and click, and paints a highlighted band over the
 * groove. The action handler runs before the value moves and notes in userMove_ whether it is
 * about to; the value handler then uses up that note to decide on scroll.
 */
#include "platform/controls/slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace mvt {

Slider::Slider(const QString &name, QWidget *parent, int min, int max) : QSlider(Qt::Horizontal, parent)
{
    setObjectName(name);
    setRange(min, max);
    setTickPosition(QSlider::TicksBelow);
    setSingleStep(1);
    setPageStep(5);
    connect(this, &QSlider::valueChanged, this, [this] {
        // Read and cleared before change is raised, so a handler that sets the value again does
        // not pass for the user.
        const bool user = userMove_;
        userMove_ = false;
        emit change();
        if (user)
            emit scroll();
    });
    // Every move of the user goes through an action; the value follows it
    // at once, and only when the action moved the thumb does it change.
    connect(this, &QAbstractSlider::actionTriggered, this,
            [this] { userMove_ = sliderPosition() != value(); });
}

void Slider::setSelStart(int start)
{
    selStart_ = start;
    update();
}

void Slider::setSelLength(int length)
{
    selLength_ = length;
    update();
}

void Slider::mouseReleaseEvent(QMouseEvent *e)
{
    QSlider::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit click();
}

void Slider::paintEvent(QPaintEvent *e)
{
    QSlider::paintEvent(e);
    if (selLength_ <= 0 || maximum() <= minimum())
        return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // The handle's centre travels the groove less one handle width: with a groove of 110, a handle
    // of 10 and a range of 0 to 10, value 3 lies 5 + 30 pixels from the groove's left.
    const int span = groove.width() - handle.width();
    auto xOf = [&](int v) {
        return groove.left() + handle.width() / 2
               + QStyle::sliderPositionFromValue(minimum(), maximum(), v, span);
    };
    const int from = qBound(minimum(), selStart_, maximum());
    const int to = qBound(minimum(), selStart_ + selLength_, maximum());
    QPainter p(this);
    p.fillRect(QRect(QPoint(xOf(from), groove.center().y() - 2), QPoint(xOf(to), groove.center().y() + 2)),
               palette().color(QPalette::Highlight));
}

} // namespace mvt
