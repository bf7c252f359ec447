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

// Finds a program by its bare name in a PATH-style list of folders joined by
// ':'. Only absolute entries are searched: an empty or relative entry (".",
// "bin") would let the current folder, or a medium, supply the program.
// The full path of the first executable file found, or empty; empty too for
// a name that is empty or holds '/'.
QString findInPathList(const QString &name, const QString &pathList);

// The same over this process's PATH.
QString findProgram(const QString &name);

} // namespace mvt
