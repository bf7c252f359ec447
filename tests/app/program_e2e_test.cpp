// The real program under a virtual X display: it starts, makes its archive
// folders, shows its main window, and closes cleanly when asked to stop.
#include "tests/support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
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

TEST(Program, StartsShowsItsMainWindowAndStopsCleanly)
{
    mvt::test::TempHome home;
    // A folder inside the temporary home, handed over through MAVETRO_HOME below.
    const QString programFolder = home.file(QStringLiteral("Mavetro"));

    QProcess xvfb;
    // With -displayfd 1 the server picks a free display number itself and writes it to standard
    // output.
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted(5000)) << "Xvfb is missing";
    QString display;
    // The number may arrive in pieces; the line feed marks it complete. An output of 99 and a line
    // feed becomes :99.
    ASSERT_TRUE(waitFor([&] {
        xvfb.waitForReadyRead(100);
        display += QString::fromLatin1(xvfb.readAllStandardOutput());
        return display.contains(QLatin1Char('\n'));
    }, 10000));
    display = QLatin1Char(':') + display.trimmed();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited platform choice such as offscreen would keep the window off the X display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("MAVETRO_HOME"), programFolder);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(MAVETRO_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(5000));

    // Only Photos is waited for; the loop then checks all five once, so the others must exist by
    // then.
    EXPECT_TRUE(waitFor([&] { return QDir(programFolder).exists(QStringLiteral("Photos")); }, 20000));
    for (const char *f : {"Divers", "Images", "Musique", "Internet", "Photos"})
        EXPECT_TRUE(QDir(programFolder).exists(QString::fromLatin1(f))) << f;

    // The main window is mapped on the display under its caption.
    bool shown = waitFor([&] {
        // xwininfo prints the tree once and ends, so each poll starts a new one.
        QProcess info;
        info.setProcessEnvironment(env);
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        info.waitForFinished(5000);
        return QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("\"Mavetro2   \""));
    }, 20000);
    EXPECT_TRUE(shown);

    ::kill(pid_t(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(10000));
    // A process killed by SIGTERM itself would not report a normal exit; the program has to catch
    // the signal and leave with 0.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_FALSE(errors.contains(QLatin1String("QObject")) || errors.contains(QLatin1String("Segmentation")))
        << errors.toStdString();

    xvfb.terminate();
    xvfb.waitForFinished(5000);
}

} // namespace
