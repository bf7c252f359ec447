#pragma once

#include <QSlider>

namespace mvt {

// A horizontal slider; `change` follows every change of its value.
class Slider : public QSlider {
    Q_OBJECT
public:
    Slider(const QString &name, QWidget *parent, int min = 0, int max = 10);

signals:
    void change();
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

} // namespace mvt
