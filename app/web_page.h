#pragma once

#include <QString>

namespace mvt {

// The author's web page opened from the "Internet" entry.
inline QString webPageAddress() { return QStringLiteral("https://mavetro.example.net/"); }

} // namespace mvt
