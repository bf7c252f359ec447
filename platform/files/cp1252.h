#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code page of every data file the program reads or writes.
namespace mvt::cp1252 {

// A character the code page cannot hold becomes `replacement`; a surrogate
// pair (one character outside the BMP) gives one replacement.
QByteArray encode(QStringView text, char replacement = '?');
// The same, appended to `out` (no allocation per call once `out` has room).
void encodeAppend(QByteArray &out, QStringView text, char replacement = '?');
// Every byte maps to one character (the five unassigned bytes 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D map to U+0081 etc., so they encode back unchanged).
QString decode(QByteArrayView bytes);
// True when `c` has a byte in the code page.
bool representable(QChar c);

// Case mapping one character for one, within the code page: é<->É, œ<->Œ,
// š<->Š, ž<->Ž, ÿ<->Ÿ; ß, µ and ƒ stay. Characters outside the code page are
// left unchanged. Never changes the length of a text.
QChar toUpper(QChar c);
QChar toLower(QChar c);
QString toUpper(QStringView text);
QString toLower(QStringView text);

} // namespace mvt::cp1252
