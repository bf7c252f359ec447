#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code page of every data file the program reads or writes.
namespace mvt::cp1252 {

// A character the code page cannot hold becomes `replacement`.
QByteArray encode(QStringView text, char replacement = '?');
// Every byte maps to one character (the five unassigned bytes map to U+0081 etc.).
QString decode(QByteArrayView bytes);
// True when `c` has a byte in the code page.
bool representable(QChar c);

// Case mapping one character for one, within the code page (ß stays ß).
QChar toUpper(QChar c);
QChar toLower(QChar c);
QString toUpper(QStringView text);
QString toLower(QStringView text);

} // namespace mvt::cp1252
