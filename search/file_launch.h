#pragma once

#include "platform/services/command_line.h"
#include "platform/services/services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The right press on a result row: what it starts, for the last pressed row's
// recorded path (the unquoted path label's text, never the path line's).
namespace mvt {

enum class LaunchKind {
    Nothing,     // nothing is started or shown
    Program,     // the launcher starts `command`
    IconPreview, // the icon preview box is made visible and `localFile` loaded into it
};

struct FileLaunch {
    LaunchKind kind = LaunchKind::Nothing;
    Command command;                 // Program: program and arguments, no shell
    QString localFile;               // Program, IconPreview: the medium's file, links followed
    std::optional<QString> pathLine; // the path line's new text, when it changes
};

// Finds a program by bare name; empty when there is none. Without one the
// launch looks in PATH's absolute folders (findProgramOnPath).
using ProgramFinder = std::function<QString(const QString &name)>;

// Decides the launch for the extension label's text (upper-cased here, as the
// press does; the window upper-cases its label itself) and the recorded path:
// - "BAT", "COM", "EXE": a native executable file (an ELF program or a "#!"
//   script with execute permission) is started directly without arguments;
//   any other through "wine" when it is installed; else nothing.
// - "HLP": the help viewer "winhlp32" on the file, when it is installed.
// - "ICO", "CUR", "EMF": the icon preview of the file.
// - any other: the first item of `lookupItems` (extension entries) whose
//   first three characters equal the extension exactly. Its opening program
//   (from position 15 on, whole) is started with the file as its one
//   argument: an absolute path as it stands, a bare name found by
//   `findProgram`. The path line then shows the command: program, one blank,
//   the quoted recorded path, even when nothing starts. The file is the
//   medium's own (mediumFile) or, while nothing stands at its place (the
//   medium is out), where it would lie on the drive's folder
//   (absentMediumFile), so that the program reports it missing; a path that
//   maps to no drive's folder, names a folder or leads off the medium starts
//   nothing. An empty recorded path (no row pressed since the last search)
//   starts the program with no file, the path line showing the program and
//   one blank. An item without an opening program, or no matching item,
//   starts and shows nothing.
// The built-in extensions act only on a regular file inside its medium (see
// mediumFile); for any other path they start and show nothing.
FileLaunch planFileLaunch(const QString &extensionLabel, const QString &recordedPath,
                          const QStringList &lookupItems, const QList<Drive> &drives,
                          const ProgramFinder &findProgram = {});

// Starts a Program plan through the launcher; false when nothing started.
bool startFileLaunch(Services &services, const FileLaunch &plan);

} // namespace mvt
