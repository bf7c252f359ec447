#pragma once

#include <QElapsedTimer>

namespace mvt {

// Lets the window system handle pending events from inside a handler: queued
// clicks, timer ticks and paints run nested in the caller before it goes on.
void doEvents();

// Runs the pending events; when there are none, sleeps in the window system
// until one comes or `maxSeconds` have gone by (no limit when negative).
void waitForEvents(double maxSeconds);

// Pending events for a long loop that asks before each of its steps. While
// the window system has work, every step lets it run; once a pass finds
// nothing to do, the next passes wait until a millisecond has gone by, so an
// idle check costs a clock reading instead of a trip through the window
// system; it reads the clock only every few steps, for loops whose steps
// take about a microsecond (the entries of a walk). Nothing the user does
// waits more than that millisecond and those few steps.
class EventPump {
public:
    void beforeStep();

private:
    QElapsedTimer sinceLastPass_;
    bool busy_ = true;
    int idleSteps_ = 0;   // since the clock was last read
};

} // namespace mvt
