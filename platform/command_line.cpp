#include "platform/command_line.h"

#include <QProcess>
#include <QStandardPaths>

namespace mvt {

namespace {
Command displaySettingsProgram()
{
    const Command candidates[] = {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("display")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_kscreen")}},
        {QStringLiteral("xfce4-display-settings"), {}},
    };
    for (const Command &c : candidates) {
        const QString found = QStandardPaths::findExecutable(c.program);
        if (!found.isEmpty())
            return {found, c.args};
    }
    return {};
}
} // namespace

Command commandFor(const QString &commandLine)
{
    if (commandLine.contains(QLatin1String("desk.cpl"), Qt::CaseInsensitive))
        return displaySettingsProgram();
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return {};
    Command c;
    c.program = parts.takeFirst();
    c.args = parts;
    return c;
}

} // namespace mvt
