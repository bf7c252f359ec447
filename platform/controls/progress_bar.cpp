#include "platform/controls/progress_bar.h"

#include <QMouseEvent>

namespace mvt {

ProgressBar::ProgressBar(const QString &name, QWidget *parent) : QProgressBar(parent)
{
    setObjectName(name);
    setTextVisible(false);
    apply();
}

void ProgressBar::setMax(int max)
{
    max_ = max;
    apply();
}

void ProgressBar::setValue(int value)
{
    value_ = value;
    apply();
}

void ProgressBar::apply()
{
    // Qt shows a busy indicator for a 0..0 range; keep a real range instead.
    const int top = max_ > 0 ? max_ : 1;
    setRange(0, top);
    QProgressBar::setValue(qBound(0, max_ > 0 ? value_ : 0, top));
}

void ProgressBar::mouseReleaseEvent(QMouseEvent *e)
{
    QProgressBar::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit click();
}

} // namespace mvt
