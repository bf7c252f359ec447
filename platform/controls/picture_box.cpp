/*
 * Shows pictures in two kinds of control. PictureBox keeps two layers, the loaded picture and a
 * canvas of drawings; paintEvent() and snapshot() both draw them in that order, so drawings cover
 * the picture. A change to either layer ends in update(), which leaves the painting to the event
 * loop. Image leaves painting to QLabel, and either scales its pixmap to the control or takes the
 * pixmap's size.
 */
#include "platform/controls/picture_box.h"

#include "platform/pictures/picture_file.h"
#include "platform/pictures/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace mvt {

PictureBox::PictureBox(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
}

bool PictureBox::loadPicture(const QString &path)
{
    QImage image = readPicture(path);
    if (image.isNull())
        return false;
    setPicture(image);
    return true;
}

void PictureBox::setPicture(const QImage &image)
{
    picture_ = image;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    update();
}

void PictureBox::clearDrawing()
{
    canvas_ = QImage();
    update();
}

void PictureBox::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
}

int PictureBox::pictureWidthTwips() const { return picture_.isNull() ? 0 : toTwips(picture_.width()); }
int PictureBox::pictureHeightTwips() const { return picture_.isNull() ? 0 : toTwips(picture_.height()); }

void PictureBox::clear()
{
    picture_ = QImage();
    canvas_ = QImage();
    update();
}

void PictureBox::paintPicture(const QImage &image, int x, int y, int width, int height)
{
    if (image.isNull())
        return;
    // The canvas is made at the first drawing and remade at the first one after a size change.
    // Earlier drawings keep their scale and top-left origin: going from 200 x 100 to 150 x 100
    // pixels drops the right 50 columns.
    if (canvas_.size() != size()) {
        // At least 1 x 1, since a QImage without pixels is null and cannot be painted on.
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!canvas_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, canvas_);
        }
        canvas_ = grown;
    }
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(toPixels(x), toPixels(y), toPixels(width), toPixels(height)), image);
    update();
}

int PictureBox::scaleWidth() const { return toTwips(width()); }
int PictureBox::scaleHeight() const { return toTwips(height()); }

QImage PictureBox::snapshot() const
{
    QImage out(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // The window colour shows wherever neither layer covers the box.
    out.fill(palette().color(QPalette::Window));
    QPainter p(&out);
    if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
    if (!canvas_.isNull())
        p.drawImage(0, 0, canvas_);
    return out;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
    if (!canvas_.isNull())
        p.drawImage(0, 0, canvas_);
}

void PictureBox::resizeEvent(QResizeEvent *) { update(); }

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    // Qt sends the release to the widget that took the press, even when the pointer has since left
    // it; such a release is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit click();
}

Image::Image(const QString &name, QWidget *parent, bool stretch) : QLabel(parent)
{
    setObjectName(name);
    setScaledContents(stretch);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool Image::loadPicture(const QString &path)
{
    // A stretched picture is wanted at the control's size.
    const QImage image = readPicture(path, hasScaledContents() ? size() : QSize());
    if (image.isNull())
        return false;
    setPixmap(QPixmap::fromImage(image));
    if (!hasScaledContents())
        resize(pixmap().size());
    return true;
}

void Image::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit click();
}

} // namespace mvt
