/*
 * Turns command lines into a program with its arguments, and looks programs up by bare name.
 * commandFor sends a line that mentions desk.cpl to displaySettingsProgram and has QProcess split
 * any other; findProgram hands the process's PATH to findInPathList. A failed lookup comes back as
 * an empty Command or string.
 */
#include "platform/command_line.h"

#include <QDir>
#include <QFileInfo>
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
    // The array order is the order of preference, and the full path found replaces the bare name.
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
    // Double quotes hold words together: "my tool" -x gives the program my tool and the one
    // argument -x.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return {};
    Command c;
    c.program = parts.takeFirst();
    c.args = parts;
    return c;
}

QString findInPathList(const QString &name, const QString &pathList)
{
    // "." and ".." hold no slash, so they have to be refused by name.
    if (name.isEmpty() || name.contains(u'/') || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {};
    for (const QString &folder : pathList.split(u':', Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo candidate(QDir(folder).filePath(name));
        // Folders usually carry the execute bit too, hence the isFile test.
        if (candidate.isFile() && candidate.isExecutable())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return {};
}

QString findProgram(const QString &name)
{
    return findInPathList(name, qEnvironmentVariable("PATH"));
}

} // namespace mvt
