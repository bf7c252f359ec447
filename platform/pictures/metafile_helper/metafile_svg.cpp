#include "platform/pictures/metafile_helper/metafile_svg.h"

#include <QRect>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace mvt {
namespace {

constexpr double PixelsPerInch = 96.0;
constexpr double HundredthMmPerInch = 2540.0;

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableHeaderBytes = 22;
constexpr int WmfHeaderBytes = 18;
constexpr quint16 WmfEof = 0x0000;
constexpr quint16 WmfSetWindowOrg = 0x020B;
constexpr quint16 WmfSetWindowExt = 0x020C;
constexpr quint16 WmfExtFloodFill = 0x0548;
// Records that set how logical units map to the device.
constexpr quint16 WmfMappingRecords[] = {0x0103, 0x020B, 0x020C, 0x020D, 0x020E,
                                         0x020F, 0x0211, 0x0410, 0x0412};
// Records that draw: the mapping in force at the first of them places the frame.
constexpr quint16 WmfDrawingRecords[] = {
    0x0213, 0x0418, 0x0419, 0x041B, 0x041F, 0x0521, 0x0548, 0x061C, 0x061D, 0x0817, 0x081A, 0x0830,
    0x0324, 0x0325, 0x0538, 0x0A32, 0x0922, 0x0940, 0x0B23, 0x0B41, 0x0D33, 0x0F43, 0x0228, 0x0429,
    0x012A, 0x012B};

quint16 u16(const QByteArray &d, qsizetype at) { return qFromLittleEndian<quint16>(d.constData() + at); }
qint16 s16(const QByteArray &d, qsizetype at) { return qFromLittleEndian<qint16>(d.constData() + at); }
quint32 u32(const QByteArray &d, qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); }
qint32 s32(const QByteArray &d, qsizetype at) { return qFromLittleEndian<qint32>(d.constData() + at); }

// Width and height of a RECTL (left, top, right, bottom) at `at`.
double rectWidth(const QByteArray &d, qsizetype at) { return double(s32(d, at + 8)) - s32(d, at); }
double rectHeight(const QByteArray &d, qsizetype at) { return double(s32(d, at + 12)) - s32(d, at + 4); }

void put16(QByteArray &out, int v)
{
    const quint16 le = qToLittleEndian(quint16(v));
    out.append(reinterpret_cast<const char *>(&le), 2);
}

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

// A WMF's own frame: the placeable header's bounds at its units an inch or,
// without that header, the window its records set, one unit a pixel (the
// default mapping's device unit). `mapping` holds the records that map
// logical units to the device before anything is drawn.
struct WmfFrame {
    QRect logical;
    QSizeF pixels;
    QByteArray mapping;
};

// The records of `data` are known whole (metafileRecordsWhole).
std::optional<WmfFrame> wmfFrame(const QByteArray &data)
{
    WmfFrame frame;
    const bool placeable = u32(data, 0) == PlaceableKey;
    const qsizetype header = placeable ? PlaceableHeaderBytes : 0;
    std::optional<QPoint> windowOrigin;
    std::optional<QSize> windowExtent;
    for (qsizetype at = header + WmfHeaderBytes; data.size() - at >= 6;) {
        const qsizetype bytes = qsizetype(u32(data, at)) * 2;
        const quint16 function = u16(data, at + 4);
        if (function == WmfEof
            || std::find(std::begin(WmfDrawingRecords), std::end(WmfDrawingRecords), function)
                   != std::end(WmfDrawingRecords))
            break;
        if (std::find(std::begin(WmfMappingRecords), std::end(WmfMappingRecords), function)
            != std::end(WmfMappingRecords)) {
            frame.mapping += data.mid(at, bytes);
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
        frame.logical = QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                              std::abs(bottom - top));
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

wmfAPI *openWmf(QByteArray &input)
{
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI *api = nullptr;
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return nullptr;
    }
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(input.data()), long(input.size())) != wmf_E_None) {
        wmf_api_destroy(api);
        return nullptr;
    }
    return api;
}

// Where the library's own mapping puts `frame` on its device: a small
// metafile of the same headers and mapping records whose only drawing is two
// points at the frame's corners, measured by the library's scan.
std::optional<wmfD_Rect> deviceFrame(const QByteArray &data, const WmfFrame &frame)
{
    const qsizetype headers = (u32(data, 0) == PlaceableKey ? PlaceableHeaderBytes : 0) + WmfHeaderBytes;
    const QRect &r = frame.logical;
    QByteArray probe = data.left(headers) + frame.mapping
                       + wmfRecord(WmfExtFloodFill, {0, 0, 0, r.top(), r.left()})
                       + wmfRecord(WmfExtFloodFill, {0, 0, 0, r.top() + r.height(), r.left() + r.width()})
                       + wmfRecord(WmfEof, {});
    const qsizetype header = headers - WmfHeaderBytes;
    qToLittleEndian(quint32((probe.size() - header) / 2), probe.data() + header + 6);
    qToLittleEndian(std::max<quint32>(u32(probe, header + 12), 8), probe.data() + header + 12);
    wmfAPI *api = openWmf(probe);
    if (!api)
        return std::nullopt;
    wmfD_Rect box{};
    const bool scanned = wmf_scan(api, 0, &box) == wmf_E_None;
    wmf_api_destroy(api);
    if (!scanned || !(box.BR.x > box.TL.x) || !(box.BR.y > box.TL.y))
        return std::nullopt;
    return box;
}

} // namespace

QSize boundedSize(double width, double height)
{
    if (!(width >= 1.0) || !std::isfinite(width))
        width = 1.0;
    if (!(height >= 1.0) || !std::isfinite(height))
        height = 1.0;
    const double longer = std::max(width, height);
    if (longer > MetafileMaxSide) {
        width = width * MetafileMaxSide / longer;
        height = height * MetafileMaxSide / longer;
    }
    return QSize(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height))));
}

bool wmfToSvg(const QByteArray &data, MetafileSvg *out)
{
    // The picture is the file's own frame, as a metafile viewer shows it:
    // what lies outside is cut off, what does not fill it leaves it empty.
    const std::optional<WmfFrame> frame = wmfFrame(data);
    const std::optional<wmfD_Rect> frameOnDevice = frame ? deviceFrame(data, *frame) : std::nullopt;

    QByteArray input = data;   // the library wants a writable buffer
    wmfAPI *api = openWmf(input);
    if (!api)
        return false;
    wmfD_Rect bbox{};
    bool ok = wmf_scan(api, 0, &bbox) == wmf_E_None;
    if (ok && frameOnDevice) {
        out->size = boundedSize(frame->pixels.width(), frame->pixels.height());
        bbox = *frameOnDevice;
    } else if (ok) {
        // No frame of its own: what it draws, at the library's estimate.
        unsigned int width = 0;
        unsigned int height = 0;
        ok = wmf_display_size(api, &width, &height, PixelsPerInch, PixelsPerInch) == wmf_E_None;
        out->size = boundedSize(width, height);
    }
    if (ok) {
        wmf_svg_t *device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);   // into memory
        static char description[] = "";
        device->Description = description;
        device->bbox = bbox;
        device->width = unsigned(out->size.width());
        device->height = unsigned(out->size.height());
        // Pictures inside the metafile go into the SVG itself, never into files.
        device->flags |= WMF_SVG_INLINE_IMAGES;
        ok = device->out && wmf_play(api, 0, &bbox) == wmf_E_None;
        if (device->out) {
            char *text = nullptr;
            unsigned long length = 0;
            wmf_stream_destroy(api, device->out, &text, &length);
            if (ok && text)
                out->svg = QByteArray(text, qsizetype(length));
        }
    }
    wmf_api_destroy(api);
    return ok && !out->svg.isEmpty();
}

bool emfToSvg(const QByteArray &data, MetafileSvg *out)
{
    // The header's frame is in hundredths of a millimetre; its bounds, in
    // device pixels, stand in when the frame is empty.
    double width = rectWidth(data, 24) * PixelsPerInch / HundredthMmPerInch;
    double height = rectHeight(data, 24) * PixelsPerInch / HundredthMmPerInch;
    const bool framed = width >= 1.0 && height >= 1.0;
    if (!framed) {
        width = rectWidth(data, 8) + 1;
        height = rectHeight(data, 8) + 1;
    }
    out->size = boundedSize(width, height);

    QByteArray input = data;
    // The library draws the bounds (what the writer drew) as the picture; a
    // viewer shows the frame. The frame goes in as the bounds, in the
    // reference device's pixels.
    const double devicePxX = u32(data, 72);
    const double devicePxY = u32(data, 76);
    const double deviceMmX = u32(data, 80);
    const double deviceMmY = u32(data, 84);
    if (framed && devicePxX > 0 && devicePxY > 0 && deviceMmX > 0 && deviceMmY > 0) {
        const double perX = devicePxX / (deviceMmX * 100);
        const double perY = devicePxY / (deviceMmY * 100);
        const double bounds[] = {s32(data, 24) * perX, s32(data, 28) * perY, s32(data, 32) * perX,
                                 s32(data, 36) * perY};
        if (bounds[2] - bounds[0] >= 1 && bounds[3] - bounds[1] >= 1) {
            for (int i = 0; i < 4; ++i)
                qToLittleEndian(qint32(std::clamp(std::round(bounds[i]), -1e9, 1e9)), input.data() + 8 + 4 * i);
        }
    }

    static char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = out->size.width();
    options.imgHeight = out->size.height();
    char *text = nullptr;
    size_t length = 0;
    const int done = emf2svg(input.data(), size_t(input.size()), &text, &length, &options);
    if (text) {
        out->svg = QByteArray(text, qsizetype(length));
        free(text);
    }
    return done && !out->svg.isEmpty();
}

} // namespace mvt
