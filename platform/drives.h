#pragma once

#include "platform/services.h"

#include <QList>
#include <QString>

namespace mvt {

// The machine's drives: "c:" is "/", mounted optical volumes are type 5 from
// "d:" on, floppies "a:"/"b:", other removable volumes after the optical ones.
// MAVETRO_DRIVES overrides the whole table: "d=5:/media/cd;e=2:/mnt/stick"
// (letter, '=', type, ':', folder; entries joined by ';').
QList<Drive> systemDrives();

// Parses an override text as above; malformed entries are skipped.
QList<Drive> parseDriveOverride(const QString &text);

// The drive whose letter is `letter` (any case), or nullptr.
const Drive *findDrive(const QList<Drive> &drives, QChar letter);

// Type of the drive named by a root such as "d:\" or "d:"; DriveUnknown when none.
int driveType(const QList<Drive> &drives, const QString &root);

// The drive that holds a local path (longest root that contains it), or nullptr.
const Drive *driveOfLocalPath(const QList<Drive> &drives, const QString &localPath);

} // namespace mvt
