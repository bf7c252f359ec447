#pragma once

#include <QImage>

namespace mvt::assets {

// The main window's picture: a CD and a floppy under the program's title.
QImage drawTitlePicture();

} // namespace mvt::assets
