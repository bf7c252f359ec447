#pragma once

#include <QString>

namespace mvt {

// Where the program's data lives: $MAVETRO_HOME when set and not empty (made
// absolute and cleaned), otherwise the per-user application data folder
// ~/.local/share/Mavetro (following XDG_DATA_HOME). Absolute, without
// trailing '/' (except for "/" itself). The folder is not created here.
QString programFolderPath();

// A data file or picture opened by bare name: the program folder's copy
// (found without regard to case) when there is one, otherwise the copy built
// into the program (":/assets/<name>", also found without regard to case),
// otherwise empty. A name that is not a bare name (empty, ".", "..", holding
// '/' or '\') gives empty.
QString assetPath(const QString &programFolder, const QString &bareName);

} // namespace mvt
