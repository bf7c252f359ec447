#pragma once

#include <QCheckBox>

namespace mvt {

// Value 0 or 1. Setting a new value raises `click` at once; a user's click
// changes the value first, then raises `click`.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(const QString &name, QWidget *parent, const QString &caption = {});

    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value);

signals:
    void click();
};

} // namespace mvt
