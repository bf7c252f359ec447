// mavetro_metafile: draws one Windows metafile (WMF or EMF), read from
// standard input, and writes it as a PNG picture to standard output; exit
// status 0 when a picture was written, 1 otherwise. The program runs it as a
// child process, so that a damaged metafile can only take this process down,
// and kills it when it takes too long.

#include "platform/pictures/metafile_helper/metafile_svg.h"
#include "platform/pictures/metafile_kind.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr rlim_t MaxCpuSeconds = 2;
// Real metafiles need a few tens of MB; a hostile one (many records, a huge
// polygon) is stopped here instead of taking the machine's memory.
constexpr rlim_t MaxMemoryBytes = rlim_t(512) * 1024 * 1024;
// A light PNG compression, quick to write: the picture only goes through a
// pipe.
constexpr int FastPng = 80;

// A second line of defence besides the caller's time limit and output cap.
void limitResources()
{
    const rlimit cpu{MaxCpuSeconds, MaxCpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit memory{MaxMemoryBytes, MaxMemoryBytes};
    setrlimit(RLIMIT_AS, &memory);
}

// All of standard input, or empty when it is larger than MaxMetafileBytes.
QByteArray readInput()
{
    QByteArray data;
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (data.size() + got > mvt::MaxMetafileBytes)
            return {};
        data.append(chunk, got);
    }
    return data;
}

bool writeOutput(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    limitResources();
    const QByteArray data = readInput();
    const mvt::MetafileKind kind = mvt::metafileKind(data.left(mvt::MetafileHeadBytes));
    if (kind == mvt::MetafileKind::None || !mvt::metafileRecordsWhole(data, kind))
        return 1;

    mvt::MetafileSvg drawing;
    const bool converted = kind == mvt::MetafileKind::Wmf ? mvt::wmfToSvg(data, &drawing)
                                                          : mvt::emfToSvg(data, &drawing);
    if (!converted)
        return 1;

    // Text needs the font database, which needs an application object; no
    // display is ever used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(drawing.svg);
    if (!renderer.isValid())
        return 1;
    QImage picture(drawing.size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return 1;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawing.size)));
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG", FastPng))
        return 1;
    return writeOutput(png) ? 0 : 1;
}
