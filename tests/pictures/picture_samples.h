#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

// Small pictures of every kind the loader reads, written by the tests
// themselves: raster ones through Qt's writers (GIF and CUR by hand, Qt
// writes neither), metafiles record by record.
namespace mvt::test {

// A picture whose left half is `left` and right half `right`.
QImage twoColourImage(QSize size, QColor left, QColor right);

// The file bytes of `image` as Qt writes `format` ("BMP", "JPG", "ICO").
QByteArray rasterFile(const QImage &image, const char *format);

// An icon file holding every one of `entries`, in that order.
QByteArray iconFile(const QList<QImage> &entries);

// An icon file turned into a cursor file: resource type 2 and a hot spot.
QByteArray cursorFromIcon(const QByteArray &ico, int hotX, int hotY);

// A GIF of at most four colours; `pixels` holds one palette index a pixel,
// row after row.
QByteArray gifFile(QSize size, const QList<QColor> &palette, const QList<int> &pixels);

// One WMF record: its size in 16-bit words (from `params`), `function`,
// then `params`.
QByteArray wmfRecord(int function, const QList<int> &params);

// One EMF record: `type`, its size in bytes (from `params`), then `params`.
QByteArray emfRecord(quint32 type, const QList<qint64> &params);

// A placeable WMF `widthPx` x `heightPx` at 96 dpi whose window is filled by
// one rectangle in `fill`.
QByteArray wmfRectangle(int widthPx, int heightPx, QColor fill);

// A WMF in records: header plus `records` (each already sized), then the
// end record when `withEnd`.
QByteArray wmfWithRecords(const QByteArray &records, bool withEnd);

// An EMF whose frame is `widthPx` x `heightPx` (96 dpi) with one rectangle
// in `fill` from `rect` (device pixels).
QByteArray emfRectangle(int widthPx, int heightPx, const QRect &rect, QColor fill);

// A WMF whose frame (window, and placeable header unless `placeable` is
// false) is `frame` in logical units at `unitsPerInch`, with one rectangle
// in `fill` covering `rect` of it; its records set `mapMode` first unless 0.
QByteArray wmfInFrame(const QRect &frame, int unitsPerInch, const QRect &rect, QColor fill, bool placeable = true,
                      int mapMode = 0);

// An EMF whose frame is `framePx` (96 dpi) with one rectangle in `fill` over
// `rect`, its bounds the rectangle's own as a writer records them.
QByteArray emfInFrame(QSize framePx, const QRect &rect, QColor fill);

// `emf` with `description` (UTF-16 bytes) placed at the end of its header
// record, and the header's count and offset of it set to `units`, `offset`.
QByteArray emfDescribed(const QByteArray &emf, const QByteArray &description, quint32 units, quint32 offset);

// An EMR_CREATEMONOBRUSH record of an 8 x 8 bitmap (32 bytes of bits)
// holding `bitsKept` bytes of bits and stating `bitsStated`.
QByteArray emfMonoBrush(int bitsKept, quint32 bitsStated);

// An EMF in records: header plus `records`, then the end record when `withEnd`.
QByteArray emfWithRecords(const QByteArray &records, bool withEnd);

} // namespace mvt::test
