#pragma once

#include "app/main_window.h"

namespace mvt {

// The windows the main window opens, each built afresh at every opening.
mavetro2::Factories programWindows(Context &context);

} // namespace mvt
