#pragma once

#include "platform/services/services.h"

#include <QList>
#include <QString>

namespace mvt {

// What the chosen drive offers when a scan is about to start.
enum class MediumState {
    Ready,         // its folder opens
    NoMedium,      // no such drive, or its folder is missing: the scan finds nothing
    Unavailable,   // the folder is there but the system refuses to open it as one
};

// The state of the drive a drive-list value ("d:") names. A drive without a
// medium is not an error: on Linux its folder is simply missing (nothing is
// mounted) and the scan ends with no entry. Only a folder that exists and
// still cannot be opened (not a folder, no permission, an I/O error on a
// failing disc or a dead mount) counts as a device that is not available.
MediumState mediumState(const QList<Drive> &drives, const QString &driveValue);

// The message for a drive that is not available: the floppy wording for
// "a:", the CD-ROM wording for any other drive.
QString driveUnavailableMessage(const QString &driveValue);

} // namespace mvt
