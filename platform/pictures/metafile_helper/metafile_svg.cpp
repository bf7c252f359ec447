#include "platform/pictures/metafile_helper/metafile_svg.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace mvt {
namespace {

constexpr double PixelsPerInch = 96.0;
constexpr double HundredthMmPerInch = 2540.0;

qint32 s32(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<qint32>(d.constData() + at);
}

// Width and height of a RECTL (left, top, right, bottom) at `at`.
double rectWidth(const QByteArray &d, qsizetype at) { return double(s32(d, at + 8)) - s32(d, at); }
double rectHeight(const QByteArray &d, qsizetype at) { return double(s32(d, at + 12)) - s32(d, at + 4); }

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
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI *api = nullptr;
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return false;
    }
    QByteArray input = data;   // the library wants a writable buffer
    wmfD_Rect bbox{};
    bool ok = wmf_mem_open(api, reinterpret_cast<unsigned char *>(input.data()), long(input.size())) == wmf_E_None
              && wmf_scan(api, 0, &bbox) == wmf_E_None;
    unsigned int width = 0;
    unsigned int height = 0;
    ok = ok && wmf_display_size(api, &width, &height, PixelsPerInch, PixelsPerInch) == wmf_E_None;
    if (ok) {
        out->size = boundedSize(width, height);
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
    if (!(width >= 1.0 && height >= 1.0)) {
        width = rectWidth(data, 8) + 1;
        height = rectHeight(data, 8) + 1;
    }
    out->size = boundedSize(width, height);

    static char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = out->size.width();
    options.imgHeight = out->size.height();
    QByteArray input = data;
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
