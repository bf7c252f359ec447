#pragma once

#include <QProgressBar>

namespace mvt {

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
