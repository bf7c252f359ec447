#include "platform/pictures/picture_file.h"

#include "platform/pictures/metafile_drawer.h"
#include "platform/pictures/metafile_kind.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace mvt {
namespace {

QImage readRaster(QIODevice *device)
{
    QImageReader reader(device);
    // Never from the file's name: a BMP named .dib would go to the reader of
    // bare DIB data, a picture under a wrong name would not be read.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // Readers that know the size up front are refused before decoding; for
    // the others Qt's own allocation limit stands.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        return {};
    return reader.read();
}

} // namespace

QImage readPicture(const QString &path)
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
        return readRaster(&file);
    if (file.size() > MaxMetafileBytes)
        return {};
    return MetafileDrawer().draw(file.read(MaxMetafileBytes));
}

} // namespace mvt
