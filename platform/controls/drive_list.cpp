/*
 * Keeps a combo box in step with a sorted list of drives. refresh fills both together so that row
 * i stands for drives_[i], and value, setValue and drive rely on that match. When a source is set,
 * showPopup refreshes from it before the list opens.
 */
#include "platform/controls/drive_list.h"

#include "platform/files/drives.h"

#include <algorithm>

namespace mvt {

DriveList::DriveList(const QString &name, QWidget *parent, const QList<Drive> &drives, const QString &currentFolder)
    : QComboBox(parent), currentFolder_(currentFolder)
{
    setObjectName(name);
    refresh(drives);
}

void DriveList::refresh(const QList<Drive> &drives)
{
    // Must be read before drives_ is replaced, since value() looks the current row up in it.
    const QString chosen = value();
    drives_ = drives;
    std::sort(drives_.begin(), drives_.end(), [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
    // Blocks this box's signals until refresh returns, so neither the refill nor the selection
    // below is reported as a change.
    const QSignalBlocker quiet(this);
    clear();
    for (const Drive &d : drives_) {
        const QString shown = d.label.isEmpty() ? d.root : d.label;
        addItem(QString(d.letter) + QStringLiteral(": [") + shown + QLatin1Char(']'));
    }
    // If the chosen letter is gone, the drive that holds currentFolder_ is tried instead.
    if (!chosen.isEmpty() && setValue(chosen))
        return;
    if (const Drive *cur = driveOfLocalPath(drives_, currentFolder_))
        setValue(QString(cur->letter) + QLatin1Char(':'));
}

void DriveList::showPopup()
{
    if (source_)
        refresh(source_());
    QComboBox::showPopup();
}

QString DriveList::value() const
{
    const int i = currentIndex();
    if (i < 0 || i >= drives_.size())
        return {};
    return QString(drives_[i].letter) + QLatin1Char(':');
}

bool DriveList::setValue(const QString &value)
{
    if (value.size() != 2 || value[1] != QLatin1Char(':'))
        return false;
    // "D:" selects the drive whose letter is 'd'; the stored letters are compared as they are.
    const QChar letter = value[0].toLower();
    for (int i = 0; i < drives_.size(); ++i) {
        if (drives_[i].letter == letter) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// The pointer leads into drives_, so it must not be kept across a refresh.
const Drive *DriveList::drive() const
{
    const int i = currentIndex();
    return i >= 0 && i < drives_.size() ? &drives_[i] : nullptr;
}

} // namespace mvt
