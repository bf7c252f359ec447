#pragma once

#include <QImage>

namespace mvt::assets {

// The main window's picture: a CD and a floppy under the program's title.
QImage drawTitlePicture();
// The program's icon for the desktop: the picture's CD over its floppy, on a
// transparent square of size x size pixels.
QImage drawProgramIcon(int size);

} // namespace mvt::assets
