#pragma once

#include <QToolButton>

namespace mvt {

// A picture box used as a button: a picture loaded by file, a tool tip, a click.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(const QString &name, QWidget *parent, const QString &toolTip = {});

    // A file that cannot be loaded leaves the picture as it was.
    bool loadPicture(const QString &path);
    bool hasPicture() const { return !icon().isNull(); }

signals:
    void click();
};

} // namespace mvt
