#pragma once

#include <QByteArray>
#include <QRect>
#include <QSizeF>

#include <optional>

namespace mvt {

// A WMF's own frame: the placeable header's bounds (`logical`, in the file's
// logical units) at its units an inch or, without that header, the window its
// records set, one unit a pixel (the default mapping's device unit).
// `mapping` holds the records that map logical units to the device before
// anything is drawn.
struct WmfFrame {
    QRect logical;
    QSizeF pixels;
    QByteArray mapping;
};

// The frame of a WMF whose records are known whole (metafileRecordsWhole);
// none without a placeable header or a window, or when it is empty.
std::optional<WmfFrame> wmfFrame(const QByteArray &data);

// A small WMF of the same headers and mapping records whose only drawing is
// two points at the frame's corners: what a player's scan of it finds is
// where its own mapping puts the frame.
QByteArray wmfFrameProbe(const QByteArray &data, const WmfFrame &frame);

} // namespace mvt
