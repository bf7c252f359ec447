#include "platform/picture_file.h"

#include <QImageReader>

namespace mvt {

QImage readPicture(const QString &path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() && reader.format().isEmpty()) {
        // Some formats (ICO) are only known by their extension.
        QImageReader byName(path);
        image = byName.read();
    }
    return image;
}

} // namespace mvt
