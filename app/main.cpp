// Mavetro: catalogues removable media and searches the catalogues offline.
#include "app/main_window.h"
#include "app/windows.h"
#include "platform/controls/program_font.h"
#include "platform/files/program_folder.h"
#include "platform/services/french_dialogs.h"
#include "platform/services/qt_services.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char c = 1;
    (void)!::write(signalPipe[1], &c, 1);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mavetro"));
    // The desktop shows the installed entry's name and icon for the windows.
    QApplication::setDesktopFileName(QStringLiteral("mavetro"));
    QApplication::setOrganizationName(QString());
    QApplication::setQuitOnLastWindowClosed(false);
    mvt::useProgramFont();
    mvt::useFrenchDialogs();

    const QString folder = mvt::programFolderPath();
    QDir().mkpath(folder);

    mvt::QtServices services;
    mvt::Context context{services, folder};
    mvt::mavetro2 main(context, mvt::programWindows(context));
    QObject::connect(&main, &mvt::Form::unloadedSignal, &app, [] { QCoreApplication::exit(0); });

    // A polite stop (logout, kill) closes the main window as the user would.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &main, [&main] {
            char c;
            (void)!::read(signalPipe[0], &c, 1);
            main.unload();
        });
        std::signal(SIGTERM, onTerminate);
        std::signal(SIGINT, onTerminate);
    }

    main.load();
    main.show();
    return app.exec();
}
