/*
 * Sets up a horizontal slider and reports left-button releases as clicks.
 */
#include "platform/slider.h"

#include <QMouseEvent>

namespace mvt {

Slider::Slider(const QString &name, QWidget *parent, int min, int max) : QSlider(Qt::Horizontal, parent)
{
    setObjectName(name);
    setRange(min, max);
    setTickPosition(QSlider::TicksBelow);
    setPageStep(1);
    connect(this, &QSlider::valueChanged, this, &Slider::change);
}

void Slider::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class handles the release first, so click handlers run after the slider has
    // finished with it.
    QSlider::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit click();
}

} // namespace mvt
