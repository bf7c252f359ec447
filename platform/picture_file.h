#pragma once

#include <QImage>
#include <QString>

namespace mvt {

// Reads a picture file (BMP, GIF, JPG, ICO, CUR...) by its content; a null
// image when it cannot be read.
QImage readPicture(const QString &path);

} // namespace mvt
