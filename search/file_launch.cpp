#include "search/file_launch.h"

#include "platform/files/cp1252.h"
#include "platform/files/medium_path.h"
#include "search/pressed_row.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mvt {

namespace {

// Position 15 (1-based) of an extension entry starts its opening program.
constexpr qsizetype ProgramColumn = 14;

std::optional<QString> regularMediumFile(const QString &recordedPath, const QList<Drive> &drives)
{
    const std::optional<QString> file = mediumFile(recordedPath, drives);
    // isFile() follows links and is false for a folder or a missing target, so both end as "no
    // file" here.
    if (!file || !QFileInfo(*file).isFile())
        return std::nullopt;
    return file;
}

// The file an opening program is started on: the medium's own file, or,
// while nothing is there (the medium is out), where it would lie on the
// drive's folder, so that the program itself says it is missing.
std::optional<QString> lookupLaunchFile(const QString &recordedPath, const QList<Drive> &drives)
{
    if (const auto file = regularMediumFile(recordedPath, drives))
        return file;
    return absentMediumFile(recordedPath, drives);
}

// A program the kernel runs by itself: execute permission and an ELF or "#!" start.
bool isNativeExecutable(const QString &file)
{
    if (!QFileInfo(file).isExecutable())
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    // The literal is in two pieces because E is a hex digit and would otherwise be read as part of
    // the \x7f escape. A file shorter than four bytes gives a shorter head, which cannot equal the
    // ELF mark.
    return head == QByteArrayLiteral("\x7f" "ELF") || head.startsWith("#!");
}

// Starts `programPath` with `args`; nothing when there is no such program.
FileLaunch program(const QString &programPath, const QString &file, const QStringList &args)
{
    FileLaunch plan;
    plan.localFile = file;
    // The file is already set at this point, so a plan of kind Nothing can still carry it.
    if (programPath.isEmpty())
        return plan;
    plan.kind = LaunchKind::Program;
    plan.command = Command{programPath, args};
    return plan;
}

QString openingProgram(const QString &text, const ProgramFinder &findProgram)
{
    if (QDir::isAbsolutePath(text))
        return text;
    return findProgram(text); // empty for a relative path, which names no installed program
}

} // namespace

FileLaunch planFileLaunch(const QString &extensionLabel, const QString &recordedPath,
                          const QStringList &lookupItems, const QList<Drive> &drives,
                          const ProgramFinder &finder)
{
    const ProgramFinder findProgram =
        finder ? finder : ProgramFinder([](const QString &name) { return findProgramOnPath(name); });
    const QString extension = cp1252::toUpper(extensionLabel);
    const auto is = [&](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (extension == QLatin1String(n))
                return true;
        return false;
    };

    if (is({"BAT", "COM", "EXE"})) {
        const auto file = regularMediumFile(recordedPath, drives);
        if (!file)
            return {};
        if (isNativeExecutable(*file))
            return program(*file, *file, {});
        return program(findProgram(QStringLiteral("wine")), *file, {*file});
    }
    if (is({"HLP"})) {
        const auto file = regularMediumFile(recordedPath, drives);
        return file ? program(findProgram(QStringLiteral("winhlp32")), *file, {*file}) : FileLaunch{};
    }
    if (is({"ICO", "CUR", "EMF"})) {
        const auto file = regularMediumFile(recordedPath, drives);
        if (!file)
            return {};
        FileLaunch plan;
        plan.kind = LaunchKind::IconPreview;
        plan.localFile = *file;
        return plan;
    }

    for (const QString &item : lookupItems) {
        if (item.left(3) != extension)
            continue;
        const QString programText = item.mid(ProgramColumn);
        if (programText.isEmpty())
            return {};
        const QString programPath = openingProgram(programText, findProgram);
        if (recordedPath.isEmpty()) { // no row pressed since the window opened or searched
            FileLaunch plan = program(programPath, QString(), {});
            plan.pathLine = programText + u' ';
            return plan;
        }
        FileLaunch plan;
        if (const auto file = lookupLaunchFile(recordedPath, drives))
            plan = program(programPath, *file, {*file});
        plan.pathLine = programText + u' ' + pathLineText(recordedPath);
        return plan;
    }
    return {};
}

bool startFileLaunch(Services &services, const FileLaunch &plan)
{
    if (plan.kind != LaunchKind::Program || plan.command.isEmpty())
        return false;
    return services.launch(plan.command.program, plan.command.args, {});
}

} // namespace mvt
