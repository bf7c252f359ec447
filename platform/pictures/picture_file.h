#pragma once

#include <QImage>
#include <QString>

namespace mvt {

// Larger raster pictures are not read (about 128 MB once decoded).
constexpr qint64 MaxPicturePixels = qint64(32) * 1024 * 1024;

// Reads a picture file by its content, whatever its name: BMP (DIB), GIF,
// JPG, ICO and CUR through Qt's readers, WMF and EMF through the metafile
// helper (see MetafileDrawer). A null image when it cannot be read: no plain
// file, no picture, damaged, or too large.
//
// An icon or cursor file holding several sizes gives the entry nearest
// `wanted` (the size it is to be shown at), the larger of two as near; with
// no wanted size, its first entry.
QImage readPicture(const QString &path, QSize wanted = {});

} // namespace mvt
