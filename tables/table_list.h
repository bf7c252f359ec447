#pragma once

#include <QString>

namespace mvt {

class ListBox;
class Services;
class TableFile;

// The steps a table window shares with every other: the table file and the
// sorted list box that shows it are kept row for row.

// Rewrites the table; a failure is told in a message box.
void saveTable(const TableFile &table, const QString &folder, Services &services);

// Removes the list's chosen row from both, then rewrites the table whatever
// was chosen.
void removeChosenRow(TableFile &table, ListBox &list, const QString &folder, Services &services);

} // namespace mvt
