#pragma once

#include "app/main_window.h"
#include "search/search_window.h"

namespace mvt {

// The windows the main window opens, each built afresh at every opening.
mavetro2::Factories programWindows(Context &context);

// The slideshow viewers the search window opens over its result rows.
form11::Viewers slideshowViewers(Context &context);

} // namespace mvt
