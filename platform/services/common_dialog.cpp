#include "platform/services/common_dialog.h"

namespace mvt {

bool CommonDialog::showPrinter(QWidget *owner)
{
    return services_.printerDialog(services_.printer(), owner);
}

// The dialogs work on a copy so that a cancel can never leave half-changed values.
bool CommonDialog::showFont(QWidget *owner)
{
    DialogValues v = values_;
    if (!services_.fontDialog(v, owner))
        return false;
    values_ = v;
    return true;
}

bool CommonDialog::showColor(QWidget *owner)
{
    DialogValues v = values_;
    if (!services_.colorDialog(v, owner))
        return false;
    values_ = v;
    return true;
}

} // namespace mvt
