#pragma once

#include <QString>

namespace mvt {

// Where the program's data lives: $MAVETRO_HOME when set, otherwise the
// per-user application data folder. Absolute, without trailing '/'.
QString programFolderPath();

// A data file or picture opened by bare name: the program folder's copy
// (found without regard to case) when there is one, otherwise the copy built
// into the program (":/assets/<name>"), otherwise empty.
QString assetPath(const QString &programFolder, const QString &bareName);

} // namespace mvt
