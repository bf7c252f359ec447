#pragma once

#include <QString>
#include <QStringList>

namespace mvt {

// A program and its arguments, started without a shell.
struct Command {
    QString program;
    QStringList args;
    bool isEmpty() const { return program.isEmpty(); }
};

// Turns one of the program's own fixed command lines into what stands in for
// it here: the control panel's display settings become the desktop's display
// settings program (the first one installed, else nothing); any other line is
// split into a program and its arguments as written.
Command commandFor(const QString &commandLine);

// What opens a file (an absolute path) or a web address with the program the
// desktop associates with it: the desktop's opener (xdg-open) as found on
// PATH's absolute folders, with the file's path or the address as its one
// argument. Empty when there is no opener or nothing to open.
Command documentOpener(const QString &pathOrUrl);

// The program file a bare program name starts: the first executable file of
// that name in an absolute folder of `searchPath` (PATH's form, folders
// joined by ':'). Empty, relative and "." entries are skipped, so the current
// folder (the program folder) is never searched. Empty when none is found,
// or for a name that is not a bare name.
QString findProgramOnPath(const QString &bareName, const QString &searchPath);
// The same on the environment's PATH.
QString findProgramOnPath(const QString &bareName);

} // namespace mvt
