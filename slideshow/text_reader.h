#pragma once

#include <QString>

namespace mvt {

// The largest part of a text file that is read: 4 MiB. The DIZ and TXT files
// of a medium are a few KiB; a bigger file (or one that is not text at all)
// shows its first 4 MiB, so it can neither use up memory nor hold the window
// for long.
inline constexpr qint64 TextReadLimit = 4 * 1024 * 1024;

// The whole text of a file as one string, every byte read in Windows-1252,
// line breaks and control characters kept (up to TextReadLimit bytes).
// Anything that is not a readable regular file (missing, no medium in its
// drive, a folder, a pipe or a device) gives the empty string and is not
// even opened. Only the file it opens itself is closed.
QString Lire_Texte(const QString &path);

} // namespace mvt
