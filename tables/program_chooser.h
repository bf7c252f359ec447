#pragma once

#include "platform/services/services.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mvt {

class DirList;

// The file pattern of the program chooser: the programs a category entry can open with.
inline QString programPattern() { return QStringLiteral("*.exe; *.bat;*.com"); }

// The folders from `root` down to `folder`, both included; just `folder` when
// it does not lie under `root`.
QStringList folderChain(const QString &root, const QString &folder);

// The root the folder list climbs to: the chosen drive's root when `folder`
// lies under it, otherwise the root of the drive that holds it ("/" for none).
QString chooserRoot(const QList<Drive> &drives, const Drive *chosen, const QString &folder);

// Points the folder list at `folder` and puts the folders above it, from the
// drive's root, before its sub-folders, so that a double click can go up as
// well as down. Rows are indented by depth; path(row) gives each row's folder.
void showFolderWithParents(DirList &list, const QString &root, const QString &folder);

// The folder a drive shows when it is chosen: the current folder when it lies
// on that drive, otherwise the drive's root.
QString driveFolder(const QList<Drive> &drives, const Drive &drive, const QString &currentFolder);

// True when a folder can be listed (a drive without its medium cannot).
bool folderListable(const QString &folder);

} // namespace mvt
