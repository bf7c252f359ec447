// The real program under a virtual X display: it starts, makes its archive
// folders, shows its main window, and closes cleanly when asked to stop.
#include "tests/support/test_env.h"

#include <QDir>
#include <QPoint>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Checks the condition first and then about every 50 ms, so it is tried at least once even with ms
// at 0. Gives up only after a failed check past the limit.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The program's environment on `display`, over its own program folder.
QProcessEnvironment programEnvironment(const QString &display, const QString &programFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("MAVETRO_HOME"), programFolder);
    return env;
}

// A virtual X display of its own; its name, or empty when Xvfb cannot start.
QString startDisplay(QProcess &xvfb)
{
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return {};
    QString display;
    if (!waitFor([&] {
            xvfb.waitForReadyRead(100);
            display += QString::fromLatin1(xvfb.readAllStandardOutput());
            return display.contains(QLatin1Char('\n'));
        }, 10000))
        return {};
    return QLatin1Char(':') + display.trimmed();
}

TEST(Program, StartsShowsItsMainWindowAndStopsCleanly)
{
    mvt::test::TempHome home;
    const QString programFolder = home.file(QStringLiteral("Mavetro"));

    QProcess xvfb;
    const QString display = startDisplay(xvfb);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb is missing";

    const QProcessEnvironment env = programEnvironment(display, programFolder);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(MAVETRO_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(5000));

    EXPECT_TRUE(waitFor([&] { return QDir(programFolder).exists(QStringLiteral("Photos")); }, 20000));
    for (const char *f : {"Divers", "Images", "Musique", "Internet", "Photos"})
        EXPECT_TRUE(QDir(programFolder).exists(QString::fromLatin1(f))) << f;

    // The main window is mapped on the display under its caption.
    bool shown = waitFor([&] {
        QProcess info;
        info.setProcessEnvironment(env);
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        info.waitForFinished(5000);
        return QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("\"Mavetro2   \""));
    }, 20000);
    EXPECT_TRUE(shown);

    ::kill(pid_t(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_FALSE(errors.contains(QLatin1String("QObject")) || errors.contains(QLatin1String("Segmentation")))
        << errors.toStdString();

    xvfb.terminate();
    xvfb.waitForFinished(5000);
}

// The main window's title bar stays on the screen under a window manager:
// its frame, not its client area, is at the top left corner.
TEST(Program, MainWindowsFrameIsAtTheTopLeftUnderAWindowManager)
{
    mvt::test::TempHome home;
    QProcess xvfb;
    const QString display = startDisplay(xvfb);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb is missing";
    const QProcessEnvironment env = programEnvironment(display, home.file(QStringLiteral("Mavetro")));
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.start(QStringLiteral("openbox"), {});
    ASSERT_TRUE(manager.waitForStarted(5000)) << "openbox is missing";
    // The program starts on a desktop whose window manager is running.
    ASSERT_TRUE(waitFor([&] {
        QProcess prop;
        prop.setProcessEnvironment(env);
        prop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        prop.waitForFinished(5000);
        return prop.readAllStandardOutput().contains("window id");
    }, 10000));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MAVETRO_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(5000));

    // Where the frame is: the client's place on the screen less its place in the frame.
    auto frameAt = [&]() -> std::optional<std::pair<QPoint, QPoint>> {
        QProcess info;
        info.setProcessEnvironment(env);
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-name"), QStringLiteral("Mavetro2   ")});
        info.waitForFinished(5000);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        auto value = [&](const char *label) {
            const qsizetype at = out.indexOf(QLatin1String(label));
            return at < 0 ? -100000 : out.mid(at + qstrlen(label)).section(u'\n', 0, 0).trimmed().toInt();
        };
        const QPoint absolute(value("Absolute upper-left X:"), value("Absolute upper-left Y:"));
        const QPoint inFrame(value("Relative upper-left X:"), value("Relative upper-left Y:"));
        if (absolute.x() == -100000 || inFrame.x() == -100000)
            return std::nullopt;
        return std::make_pair(absolute - inFrame, inFrame);
    };
    std::optional<std::pair<QPoint, QPoint>> frame;
    // Framed (the title bar above the client area), then settled at 0,0.
    EXPECT_TRUE(waitFor([&] {
        frame = frameAt();
        return frame && frame->second.y() > 0 && frame->first == QPoint(0, 0);
    }, 20000)) << (frame ? QStringLiteral("frame at %1,%2").arg(frame->first.x()).arg(frame->first.y())
                         : QStringLiteral("no window")).toStdString();

    ::kill(pid_t(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(10000));
    manager.terminate();
    manager.waitForFinished(5000);


    xvfb.terminate();
    xvfb.waitForFinished(5000);
}

} // namespace
