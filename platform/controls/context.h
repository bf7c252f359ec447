#pragma once

#include <QString>

namespace mvt {

class Services;
class Label;

// What every window is built with: the outside world, the program folder,
// and the main window's hidden label that holds the archive root.
struct Context {
    Services &services;
    QString programFolder;              // absolute, no trailing '/'
    const Label *archiveRootLabel = nullptr;

    // The archive root as the main window's Label5 holds it (program folder + "/").
    QString archiveRoot() const;
};

} // namespace mvt
