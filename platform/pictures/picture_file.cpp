#include "platform/pictures/picture_file.h"

#include "platform/pictures/metafile_drawer.h"
#include "platform/pictures/metafile_kind.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace mvt {
namespace {

// Moves `reader` to the entry of an icon file nearest `wanted`.
void jumpToNearestEntry(QImageReader &reader, QSize wanted)
{
    const QByteArray format = reader.format();
    if (!wanted.isValid() || (format != "ico" && format != "cur") || reader.imageCount() < 2)
        return;
    int best = 0;
    qint64 bestDistance = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            return;
        const QSize size = reader.size();
        if (!size.isValid())
            continue;
        const qint64 distance = qAbs(size.width() - wanted.width()) + qAbs(size.height() - wanted.height());
        const qint64 area = qint64(size.width()) * size.height();
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && area > bestArea)) {
            best = i;
            bestDistance = distance;
            bestArea = area;
        }
    }
    reader.jumpToImage(best);
}

QImage readRaster(QIODevice *device, QSize wanted)
{
    QImageReader reader(device);
    // Never from the file's name: a BMP named .dib would go to the reader of
    // bare DIB data, a picture under a wrong name would not be read.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    jumpToNearestEntry(reader, wanted);
    // Readers that know the size up front are refused before decoding; for
    // the others Qt's own allocation limit stands.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        return {};
    return reader.read();
}

} // namespace

QImage readPicture(const QString &path, QSize wanted)
{
    if (path.isEmpty())
        return {};
    // Only a plain file: a device or a named pipe on a medium could block for ever.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const MetafileKind kind = metafileKind(file.peek(MetafileHeadBytes));
    if (kind == MetafileKind::None)
        return readRaster(&file, wanted);
    if (file.size() > MaxMetafileBytes)
        return {};
    return MetafileDrawer().draw(file.read(MaxMetafileBytes));
}

} // namespace mvt
