/*
 * Applies a change to the table first, then to the list box, then to the file, and shows a message
 * if the write fails.
 */
#include "tables/table_list.h"

#include "platform/controls/form.h"
#include "platform/controls/list_box.h"
#include "platform/services/services.h"
#include "tables/table_file.h"

namespace mvt {

void saveTable(const TableFile &table, const QString &folder, Form &window)
{
    QString error;
    if (!table.save(folder, &error))
        window.services().msgBox(&window, error);
}

void removeChosenRow(TableFile &table, ListBox &list, const QString &folder, Form &window)
{
    const int row = list.listIndex();
    // A row the table does not have is removed from neither side, so the row numbers of both still
    // agree.
    if (table.removeAt(row))
        list.removeItem(row);
    saveTable(table, folder, window);
}

} // namespace mvt
