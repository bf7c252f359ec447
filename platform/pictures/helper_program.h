#pragma once

#include <QString>

namespace mvt {

// The full path of one of the program's own helper programs, which live in
// the same folder as the running program (the build puts them beside the
// program and beside the test programs too); empty when it is not there or
// cannot be run.
QString helperProgramPath(const QString &name);

// The metafile drawer used by the picture loader.
inline constexpr char MetafileHelperName[] = "mavetro_metafile";

} // namespace mvt
