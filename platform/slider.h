#pragma once

#include <QProgressBar>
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

// A progress bar: value and maximum; a zero range shows an empty bar, never
// Qt's busy indicator.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    ProgressBar(const QString &name, QWidget *parent);

    int max() const { return max_; }
    void setMax(int max);
    int value() const { return value_; }
    void setValue(int value);

signals:
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void apply();
    int max_ = 100;
    int value_ = 0;
};

} // namespace mvt
