#pragma once

#include <QByteArray>
#include <QSize>

namespace mvt {

// The largest side, in pixels, a metafile is drawn at; a larger one is
// scaled down to it, keeping its proportions. Windows hold a picture's size
// in 16-bit twips (2184 pixels), and a larger picture would take most of the
// helper's time to encode.
constexpr int MetafileMaxSide = 2048;

// A metafile turned into SVG text by its library, and the size in pixels
// (96 to the inch) it is to be drawn at.
struct MetafileSvg {
    QByteArray svg;
    QSize size;
};

// Both return false when the library refuses the file.
bool wmfToSvg(const QByteArray &data, MetafileSvg *out);
bool emfToSvg(const QByteArray &data, MetafileSvg *out);

// Width and height (any values, even absurd ones) brought to at least one
// pixel each and at most MetafileMaxSide on the longer side.
QSize boundedSize(double width, double height);

} // namespace mvt
