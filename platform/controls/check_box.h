#pragma once

#include <QCheckBox>

namespace mvt {

// Value 0 or 1. Setting a new value raises `click` at once; a user's click
// changes the value first, then raises `click`. Drawn as a check box, or as
// a toggle button that stays pressed while ticked.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(const QString &name, QWidget *parent, const QString &caption = {});

    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value);

    void setDrawnAsButton(bool button);
    bool drawnAsButton() const { return button_; }

signals:
    void click();

protected:
    void paintEvent(QPaintEvent *e) override;
    bool hitButton(const QPoint &pos) const override;
    QSize sizeHint() const override;

private:
    bool button_ = false;
};

} // namespace mvt
