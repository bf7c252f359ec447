/*
 * Repeats event waits for the time still left on the clock, since a single wait may end early with
 * an event.
 */
#include "platform/services/clock_wait.h"

#include "platform/services/services.h"

namespace mvt {

void waitOnClock(Services &services, double seconds)
{
    const double start = services.clockSeconds();
    for (;;) {
        const double left = seconds - (services.clockSeconds() - start);
        if (!(left > 0))
            return;
        services.waitForEvents(left);
    }
}

} // namespace mvt
