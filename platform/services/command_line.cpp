/*
 * Turns command lines, documents and addresses into a program with separate arguments, without
 * starting anything. The display settings and the document opener are looked up on PATH and come
 * back as full paths, while an ordinary command line keeps its program name as written. An empty
 * Command tells the caller that there is nothing to start.
 */
#include "platform/services/command_line.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace mvt {

namespace {
Command displaySettingsProgram()
{
    // In order of preference: the first one found on PATH wins, even when several are installed.
    const Command candidates[] = {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("display")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_kscreen")}},
        {QStringLiteral("xfce4-display-settings"), {}},
    };
    for (const Command &c : candidates) {
        const QString found = findProgramOnPath(c.program);
        if (!found.isEmpty())
            return {found, c.args};
    }
    return {};
}
} // namespace

QString findProgramOnPath(const QString &bareName, const QString &searchPath)
{
    // A slash would let the name lead out of the searched folder, and the two dot names are
    // folders themselves.
    if (bareName.isEmpty() || bareName == u"." || bareName == u".." || bareName.contains(u'/'))
        return {};
    for (const QString &folder : searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo file(QDir(folder).filePath(bareName));
        if (file.isFile() && file.isExecutable())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return {};
}

QString findProgramOnPath(const QString &bareName)
{
    return findProgramOnPath(bareName, qEnvironmentVariable("PATH"));
}

Command documentOpener(const QString &pathOrUrl)
{
    if (pathOrUrl.trimmed().isEmpty())
        return {};
    // An absolute path goes as it is; anything else as a full address, which
    // never begins with '-', so the opener cannot take it for an option.
    const QString what = QDir::isAbsolutePath(pathOrUrl)
                             ? pathOrUrl
                             : QUrl::fromUserInput(pathOrUrl).toString(QUrl::FullyEncoded);
    const QString opener = findProgramOnPath(QStringLiteral("xdg-open"));
    // An address that cannot be parsed comes out as an empty string and is refused here.
    if (opener.isEmpty() || what.isEmpty() || what.startsWith(u'-'))
        return {};
    return {opener, {what}};
}

Command commandFor(const QString &commandLine)
{
    // Matched anywhere in the line and before splitting, so whatever program and arguments
    // surround it are dropped.
    if (commandLine.contains(QLatin1String("desk.cpl"), Qt::CaseInsensitive))
        return displaySettingsProgram();
    // Quotes group words: view "my file.txt" gives the program view and the single argument my
    // file.txt.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return {};
    Command c;
    c.program = parts.takeFirst();
    c.args = parts;
    return c;
}

} // namespace mvt
