#pragma once

#include "tests/support/test_env.h"

#include <memory>

namespace mvt::test {

// A window of type W over a private program folder and a scripted world,
// opened as the main window opens it (built afresh, loaded, shown).
template <class W>
struct WindowTest : ::testing::Test {
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};

    std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>(context);
        w->load();
        w->show();
        return w;
    }
};

} // namespace mvt::test
