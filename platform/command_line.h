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

} // namespace mvt
