#include "platform/services/events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <cmath>

namespace mvt {

void doEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitForEvents(double maxSeconds)
{
    // The wake-up is an event of its own: the sleep below ends with it at the
    // latest. Timers come about a thousandth late, so a long sleep asks for a
    // little less and the caller's clock check sleeps the rest; a short one
    // is rounded up to the millisecond, so that it never spins.
    QTimer wake;
    if (maxSeconds >= 0) {
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        const double wanted = maxSeconds * 1000.0;
        const double ms = wanted > 50 ? std::floor(wanted * 0.99) : std::ceil(wanted);
        wake.start(int(std::min(ms, 24.0 * 3600 * 1000)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void EventPump::beforeStep()
{
    constexpr qint64 IdleCheckNs = 1'000'000;
    constexpr int StepsPerClockReading = 8;
    if (!busy_ && sinceLastPass_.isValid()) {
        if (++idleSteps_ < StepsPerClockReading)
            return;
        idleSteps_ = 0;
        if (sinceLastPass_.nsecsElapsed() < IdleCheckNs)
            return;
    }
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    busy_ = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    sinceLastPass_.start();
}

} // namespace mvt
