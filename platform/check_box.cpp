/*
 * A check box that raises its own click signal for user clicks and for changes made through
 * setValue.
 */
#include "platform/check_box.h"

namespace mvt {

CheckBox::CheckBox(const QString &name, QWidget *parent, const QString &caption)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    connect(this, &QCheckBox::clicked, this, &CheckBox::click);
}

void CheckBox::setValue(int value)
{
    const bool on = value != 0;
    if (on == isChecked())
        return;
    // setChecked does not emit clicked, so click is raised by hand below.
    setChecked(on);
    emit click();
}

} // namespace mvt
