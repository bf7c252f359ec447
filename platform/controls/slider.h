#pragma once

#include <QSlider>

namespace mvt {

// A horizontal slider; `change` follows every change of its value, `scroll`
// only the moves the user makes (drag, click on the groove, keys, wheel):
// setting the value from the program raises no `scroll`. Small change 1,
// large change 5. A selection range, given by its start and length, is
// drawn as a band along the groove.
class Slider : public QSlider {
    Q_OBJECT
public:
    Slider(const QString &name, QWidget *parent, int min = 0, int max = 10);

    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int start);
    void setSelLength(int length);

signals:
    void change();
    void click();
    void scroll();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    int selStart_ = 0;
    int selLength_ = 0;
    bool userMove_ = false;   // the value about to change comes from the user
};

} // namespace mvt
