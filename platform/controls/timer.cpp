/*
 * A QTimer switched on and off by a flag; switching on a running timer does not restart its
 * interval.
 */
#include "platform/controls/timer.h"

namespace mvt {

Timer::Timer(const QString &name, QObject *parent, int intervalMs, bool enabled) : QTimer(parent)
{
    setObjectName(name);
    setInterval(intervalMs);
    setTimerType(Qt::PreciseTimer);
    setEnabled(enabled);
}

void Timer::setEnabled(bool on)
{
    if (on && !isActive())
        start();
    else if (!on)
        stop();
}

} // namespace mvt
