/*
 * Runs pending events from within a running handler, in one call or paced by an EventPump.
 */
#include "platform/events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace mvt {

void doEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EventPump::beforeStep()
{
    constexpr qint64 IdleCheckNs = 1'000'000;
    constexpr int StepsPerClockReading = 8;
    // The first call always makes a pass, as busy_ starts out true.
    if (!busy_ && sinceLastPass_.isValid()) {
        if (++idleSteps_ < StepsPerClockReading)
            return;
        idleSteps_ = 0;
        if (sinceLastPass_.nsecsElapsed() < IdleCheckNs)
            return;
    }
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    // True when the pass handled something; a thread without a dispatcher counts as idle.
    busy_ = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    sinceLastPass_.start();
}

} // namespace mvt
