/*
 * Shows a picture file as the icon of a flat tool button and passes Qt's clicked on as its own
 * click.
 */
#include "platform/controls/picture_button.h"

#include "platform/pictures/picture_file.h"

namespace mvt {

PictureButton::PictureButton(const QString &name, QWidget *parent, const QString &toolTip)
    : QToolButton(parent)
{
    setObjectName(name);
    setToolTip(toolTip);
    setAutoRaise(true);
    setIconSize(QSize(32, 32));
    connect(this, &QToolButton::clicked, this, &PictureButton::click);
}

bool PictureButton::loadPicture(const QString &path)
{
    const QImage image = readPicture(path, iconSize());
    // Leaving before setIcon keeps the icon already shown.
    if (image.isNull())
        return false;
    setIcon(QIcon(QPixmap::fromImage(image)));
    return true;
}

} // namespace mvt
