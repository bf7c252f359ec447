#pragma once

#include "platform/files/drive.h"

#include <QList>
#include <QString>
#include <functional>

namespace mvt {

// The machine's drives in letter order, standing in for a drive list and its
// drive-type query:
// - "c:" is "/" (type 3, DriveFixed);
// - floppies (/dev/fdN) take "a:" and "b:" (type 2);
// - optical volumes (source /dev/srN, or file system iso9660 or udf) are
//   type 5 and take letters from "d:" on;
// - other removable volumes (mounted under /media or /run/media, or whose
//   block device reports removable) follow them, type 2.
// Each group is ordered by mount point, so letters stay the same while the
// same volumes stay mounted. Volumes beyond "z:" are left out.
//
// The environment variable MAVETRO_DRIVES, when set (even empty), replaces
// this table:
//     MAVETRO_DRIVES="d=5:/media/cd;e=2:/mnt/stick"
// Entries are joined by ';'; each is LETTER '=' TYPE ':' FOLDER, where LETTER
// is one letter a-z (any case), TYPE a drive type 0..6 in decimal (2
// removable, 3 fixed, 4 remote, 5 CD-ROM) and FOLDER an absolute local
// folder (it may itself hold ':' or '='; a trailing '/' is dropped). Blanks
// around an entry are ignored; empty and malformed entries are skipped; of
// two entries for one letter the first counts. "c:" is "/" (type 3) unless
// an entry names c.
QList<Drive> systemDrives();

// Parses an override text as above; malformed entries are skipped. Returns
// only the drives the text names (no implied "c:"), in letter order.
QList<Drive> parseDriveOverride(const QString &text);

// Builds the drive table from the text of /proc/self/mountinfo.
// `isRemovable` is asked with a mount's source device ("/dev/sdb1") when the
// mount is neither optical nor a floppy nor under /media or /run/media.
// Pseudo, network and bind mounts are ignored, as is "/" itself.
QList<Drive> drivesFromMountInfo(const QString &mountinfo,
                                 const std::function<bool(const QString &device)> &isRemovable);

// True when the block device (or the disk a partition belongs to) reports
// itself removable in /sys.
bool blockDeviceIsRemovable(const QString &device);

// The drive whose letter is `letter` (any case), or nullptr.
const Drive *findDrive(const QList<Drive> &drives, QChar letter);

// Type of the drive named by a root such as "d:\", "d:" or "D:" (a '/' in
// place of '\' also does); DriveUnknown when the text names no drive.
int driveType(const QList<Drive> &drives, const QString &root);

// The drive that holds a local path (longest root that contains it; "/"
// contains every absolute path), or nullptr. The path is cleaned first, so
// "/media/cd/../x" is not on "/media/cd".
const Drive *driveOfLocalPath(const QList<Drive> &drives, const QString &localPath);

} // namespace mvt
