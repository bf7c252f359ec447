#include "platform/pictures/metafile_helper/metafile_svg.h"

#include "platform/pictures/metafile_bytes.h"
#include "platform/pictures/metafile_helper/wmf_frame.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace mvt {
namespace {

using namespace metafile;

constexpr double HundredthMmPerInch = 2540.0;

// Width and height of a RECTL (left, top, right, bottom) at `at`.
double rectWidth(const QByteArray &d, qsizetype at) { return double(s32(d, at + 8)) - s32(d, at); }
double rectHeight(const QByteArray &d, qsizetype at) { return double(s32(d, at + 12)) - s32(d, at + 4); }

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

// Where the library's own mapping puts `frame` on its device, measured by its
// scan of the frame's probe.
std::optional<wmfD_Rect> deviceFrame(const QByteArray &data, const WmfFrame &frame)
{
    QByteArray probe = wmfFrameProbe(data, frame);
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
