#pragma once

#include <QChar>
#include <QString>

namespace mvt {

// Drive types as the drive-type query reports them.
enum DriveType : int { DriveUnknown = 0, DriveRemovable = 2, DriveFixed = 3, DriveRemote = 4, DriveCdRom = 5 };

// One drive letter of the drive list and the folder it stands for.
struct Drive {
    QChar letter;        // lower case, 'a'..'z'
    int type = DriveFixed;
    QString root;        // local folder, without trailing '/' except for "/"
    QString label;       // volume name, may be empty
};

} // namespace mvt
