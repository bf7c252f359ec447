#pragma once

#include <QFont>

namespace mvt {

// The windows' twips layouts were drawn for a narrow 8-point sans. The
// program's font is a sans of the same widths (Arial's metrics), so every
// caption keeps the room it was given; a wider desktop default would cut
// captions off.
QFont programFont();

// Makes programFont() the font of every window and control of the program.
// Called once, right after the application object is made.
void useProgramFont();

} // namespace mvt
