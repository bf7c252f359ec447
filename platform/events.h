#pragma once

namespace mvt {

// Lets the window system handle pending events from inside a handler: queued
// clicks, timer ticks and paints run nested in the caller before it goes on.
void doEvents();

} // namespace mvt
