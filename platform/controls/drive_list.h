#pragma once

#include "platform/services/services.h"

#include <QComboBox>
#include <functional>

namespace mvt {

// The drives of the machine in letter order. Each item's text begins with
// the drive's lower-case letter; the value is that letter and ":" ("d:").
class DriveList : public QComboBox {
    Q_OBJECT
public:
    // Built selecting the drive that holds `currentFolder`.
    DriveList(const QString &name, QWidget *parent, const QList<Drive> &drives, const QString &currentFolder);

    QString value() const;
    // Selects the drive named "x:" (either case); anything else fails and
    // leaves the selection as it was.
    bool setValue(const QString &value);
    // Where the list reads the drives again each time it is opened, so a
    // medium mounted meanwhile shows; the chosen letter stays chosen.
    void setDriveSource(std::function<QList<Drive>()> source) { source_ = std::move(source); }
    void refresh(const QList<Drive> &drives);
    void showPopup() override;
    QString itemText(int index) const { return QComboBox::itemText(index); }
    const QList<Drive> &drives() const { return drives_; }
    // The selected drive, or nullptr.
    const Drive *drive() const;

private:
    QList<Drive> drives_;
    QString currentFolder_;
    std::function<QList<Drive>()> source_;
};

} // namespace mvt
