#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace mvt {

// A picture box: a loaded picture shown at its own size in the top-left
// corner, and a drawing surface that keeps what was drawn on it.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString &name, QWidget *parent);

    // A file that cannot be loaded leaves the picture as it was.
    bool loadPicture(const QString &path);
    void setPicture(const QImage &image);
    const QImage &picture() const { return picture_; }
    // Clears the picture and everything drawn.
    void clear();
    // Clears what was drawn on the box; its loaded picture stays.
    void clearDrawing();
    // A box that takes the size of every picture it receives.
    void setAutoSize(bool autoSize);
    // The picture's own size in twips (0 when there is none).
    int pictureWidthTwips() const;
    int pictureHeightTwips() const;
    // Draws `image` scaled into a rectangle given in twips.
    void paintPicture(const QImage &image, int x, int y, int width, int height);
    // Inner size in twips.
    int scaleWidth() const;
    int scaleHeight() const;
    // What the box shows now (picture and drawings).
    QImage snapshot() const;

signals:
    void click();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    QImage picture_;
    QImage canvas_;
    bool autoSize_ = false;   // drawings, transparent where nothing was drawn
};

// An image control: its picture stretched to the control's size.
class Image : public QLabel {
    Q_OBJECT
public:
    Image(const QString &name, QWidget *parent, bool stretch = true);
    bool loadPicture(const QString &path);
    bool hasPicture() const { return !pixmap().isNull(); }

signals:
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *) override;
};

} // namespace mvt
