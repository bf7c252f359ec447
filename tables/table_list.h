#pragma once

#include <QString>

namespace mvt {

class ListBox;
class Form;
class TableFile;

// The steps a table window shares with every other: the table file and the
// sorted list box that shows it are kept row for row.

// Rewrites the table; a failure is told in a message box over `window`.
void saveTable(const TableFile &table, const QString &folder, Form &window);

// Removes the list's chosen row from both, then rewrites the table whatever
// was chosen.
void removeChosenRow(TableFile &table, ListBox &list, const QString &folder, Form &window);

} // namespace mvt
