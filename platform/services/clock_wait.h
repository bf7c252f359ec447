#pragma once

namespace mvt {

class Services;

// Waits `seconds` measured on the services clock while the window system
// runs its events: handlers queued meanwhile run nested in the caller. The
// caller sleeps between events and goes on as soon as the time is over. A
// wait of 0 seconds or less returns at once without running any event.
void waitOnClock(Services &services, double seconds);

} // namespace mvt
