// Shared main of every test program: a real QApplication without a display,
// the program's font, French dialogs, and a scripted outside world that fails
// the running test on any dialog the test did not expect.
#include "platform/controls/program_font.h"
#include "platform/services/french_dialogs.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());

    QApplication app(argc, argv);
    mvt::useProgramFont(); // the windows are measured in the program's own font
    mvt::useFrenchDialogs();

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
