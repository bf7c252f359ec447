#pragma once

#include "platform/services.h"

#include <QList>
#include <QString>
#include <optional>

namespace mvt {

// Turns a recorded medium path ("d:\SUB\B.TXT", any case) into a local path:
// the letter maps to its drive's folder, then each component is matched
// without regard to case against what is on disk. A component that does not
// exist is kept as written. Empty, "." and ".." components, and an unmapped
// drive, give nullopt; the result never leaves the drive's folder.
std::optional<QString> resolveRecordedPath(const QString &recorded, const QList<Drive> &drives);

// Finds `name` in `folder` without regard to case; the exact name wins.
// Returns the on-disk name, or empty when there is none.
QString findNameNoCase(const QString &folder, const QString &name);

} // namespace mvt
