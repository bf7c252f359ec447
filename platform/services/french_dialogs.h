#pragma once

class QAbstractProxyModel;
class QObject;

namespace mvt {

// Makes every Qt dialog the program shows read in French whatever the
// machine's locale: Qt's own French translation, the few texts of the file
// views that translation lacks, and French numbers and dates. Call once the
// application object exists; calling again does nothing.
void useFrenchDialogs();

// A view over a file-system model for the folder chooser that writes the
// modification dates in French: the model itself writes them in the
// machine's locale.
QAbstractProxyModel *frenchFileDates(QObject *parent);

} // namespace mvt
