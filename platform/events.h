#pragma once

#include <QElapsedTimer>

namespace mvt {

// Lets the window system handle pending events from inside a handler: queued
// clicks, timer ticks and paints run nested in the caller before it goes on.
void doEvents();

// Pending events for a long loop that asks before each of its steps. While
// the window system has work, every step lets it run; once a pass finds
// nothing to do, the next passes wait until a millisecond has gone by, so an
// idle check costs a clock reading instead of a trip through the window
// system. Nothing the user does waits more than that millisecond.
class EventPump {
public:
    void beforeStep();

private:
    QElapsedTimer sinceLastPass_;
    bool busy_ = true;
};

} // namespace mvt
