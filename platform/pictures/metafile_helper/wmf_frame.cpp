/*
 * Finds where a WMF's picture lies and how large it is by walking its records, without drawing
 * them. The walk gathers the mapping records that come before the first drawing record, noting the
 * last window they set. A placeable header, when present, decides the frame in place of that
 * window. The resulting frame feeds the probe builder, which replays the gathered records in a
 * tiny WMF ahead of its two corner points.
 */
#include "platform/pictures/metafile_helper/wmf_frame.h"

#include "platform/pictures/metafile_bytes.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace mvt {
namespace {

using namespace metafile;

constexpr quint16 WmfEof = 0x0000;
constexpr quint16 WmfSetWindowOrg = 0x020B;
constexpr quint16 WmfSetWindowExt = 0x020C;
constexpr quint16 WmfExtFloodFill = 0x0548;
// Records that set how logical units map to the device: SETMAPMODE,
// SETWINDOWORG, SETWINDOWEXT, SETVIEWPORTORG, SETVIEWPORTEXT, OFFSETWINDOWORG,
// OFFSETVIEWPORTORG, SCALEWINDOWEXT, SCALEVIEWPORTEXT.
constexpr quint16 WmfMappingRecords[] = {0x0103, 0x020B, 0x020C, 0x020D, 0x020E,
                                         0x020F, 0x0211, 0x0410, 0x0412};
// Records that draw (lines, shapes, fills, texts, bitmaps, regions): the
// mapping in force at the first of them places the frame.
constexpr quint16 WmfDrawingRecords[] = {
    0x0213, 0x0418, 0x0419, 0x041B, 0x041F, 0x0521, 0x0548, 0x061C, 0x061D, 0x0817, 0x081A, 0x0830,
    0x0324, 0x0325, 0x0538, 0x0A32, 0x0922, 0x0940, 0x0B23, 0x0B41, 0x0D33, 0x0F43, 0x0228, 0x0429,
    0x012A, 0x012B};


void put16(QByteArray &out, int v)
{
    const quint16 le = qToLittleEndian(quint16(v));
    out.append(reinterpret_cast<const char *>(&le), 2);
}

// The size field counts 16-bit words, itself included: two for the size, one for the function,
// then the parameters, so five parameters make 8 words.
QByteArray wmfRecord(quint16 function, std::initializer_list<int> params)
{
    QByteArray r;
    const quint32 words = qToLittleEndian(quint32(3 + params.size()));
    r.append(reinterpret_cast<const char *>(&words), 4);
    put16(r, function);
    for (int p : params)
        put16(r, p);
    return r;
}

} // namespace

std::optional<WmfFrame> wmfFrame(const QByteArray &data)
{
    WmfFrame frame;
    const bool placeable = u32(data, 0) == PlaceableKey;
    const qsizetype header = placeable ? PlaceableHeaderBytes : 0;
    std::optional<QPoint> windowOrigin;
    std::optional<QSize> windowExtent;
    // Steps by each record's own size without checking it; a size of zero would never end, which
    // is why whole records are a precondition.
    for (qsizetype at = header + WmfHeaderBytes; data.size() - at >= 6;) {
        const qsizetype bytes = qsizetype(u32(data, at)) * 2;
        const quint16 function = u16(data, at + 4);
        if (function == WmfEof
            || std::find(std::begin(WmfDrawingRecords), std::end(WmfDrawingRecords), function)
                   != std::end(WmfDrawingRecords))
            break;
        if (std::find(std::begin(WmfMappingRecords), std::end(WmfMappingRecords), function)
            != std::end(WmfMappingRecords)) {
            // Kept in file order, since an offset or scale record works on what earlier ones set.
            frame.mapping += data.mid(at, bytes);
            // Parameters are stored y before x; 10 bytes cover the 6-byte record header and both
            // values.
            if (function == WmfSetWindowOrg && bytes >= 10)
                windowOrigin = QPoint(s16(data, at + 8), s16(data, at + 6));
            if (function == WmfSetWindowExt && bytes >= 10)
                windowExtent = QSize(s16(data, at + 8), s16(data, at + 6));
        }
        at += bytes;
    }
    if (placeable) {
        const int unitsPerInch = u16(data, 14);
        if (unitsPerInch == 0)
            return std::nullopt;
        const int left = s16(data, 6);
        const int top = s16(data, 8);
        const int right = s16(data, 10);
        const int bottom = s16(data, 12);
        // The corners may come in either order: left 100 and right -50 give left -50 and width
        // 150.
        frame.logical = QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                              std::abs(bottom - top));
        // At 96 pixels to the inch, 2880 units at 1440 an inch make 192 pixels.
        frame.pixels = QSizeF(frame.logical.size()) * PixelsPerInch / unitsPerInch;
    } else {
        if (!windowExtent)
            return std::nullopt;
        const QSize extent(std::abs(windowExtent->width()), std::abs(windowExtent->height()));
        frame.logical = QRect(windowOrigin.value_or(QPoint()), extent);
        frame.pixels = QSizeF(extent);
    }
    if (frame.logical.isEmpty())
        return std::nullopt;
    return frame;
}

// The far corner is summed from origin and size because QRect's own right() and bottom() lie one
// unit short of it.
QByteArray wmfFrameProbe(const QByteArray &data, const WmfFrame &frame)
{
    const qsizetype headers = (u32(data, 0) == PlaceableKey ? PlaceableHeaderBytes : 0) + WmfHeaderBytes;
    const QRect &r = frame.logical;
    QByteArray probe = data.left(headers) + frame.mapping
                       + wmfRecord(WmfExtFloodFill, {0, 0, 0, r.top(), r.left()})
                       + wmfRecord(WmfExtFloodFill, {0, 0, 0, r.top() + r.height(), r.left() + r.width()})
                       + wmfRecord(WmfEof, {});
    // The metafile header's size in words and largest record, for the probe.
    const qsizetype header = headers - WmfHeaderBytes;
    // The placeable header is not counted: an 18-byte header, one 10-byte mapping record, two
    // 16-byte points and the 6-byte end make 66 bytes, or 33 words.
    qToLittleEndian(quint32((probe.size() - header) / 2), probe.data() + header + 6);
    // A corner record takes 8 words, which may exceed the largest record the copied header
    // declares.
    qToLittleEndian(std::max<quint32>(u32(probe, header + 12), 8), probe.data() + header + 12);
    return probe;
}

} // namespace mvt
