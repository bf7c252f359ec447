#pragma once

#include <QImage>
#include <QString>

namespace mvt::assets {

// The icon of that file name (any case) drawn at size x size pixels, or a
// null image when no drawing goes by that name.
QImage drawIcon(const QString &fileName, int size);

} // namespace mvt::assets
