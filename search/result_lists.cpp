/*
 * Fills, empties and aligns the lists that show a search's rows. One index means one row in the
 * four result lists; the sorted view has its own order, so each of its items carries its row
 * number as a value.
 */
#include "search/result_lists.h"

#include "platform/controls/list_box.h"
#include "search/catalogue_search.h"
#include "search/result_columns.h"

namespace mvt {

void ResultLists::clear()
{
    for (ListBox *list : {&List3, &List4, &List7, &List8, &sortedView})
        list->clear();
}

void ResultLists::show(ResultColumns &rows)
{
    List3.addItems(rows.fileNames);
    List4.addItems(rows.extensions);
    List7.addItems(rows.media);
    List8.addItems(rows.paths);
    // Leaves `rows` empty and without a limit.
    rows = ResultColumns();
}

void ResultLists::fillSortedView()
{
    const int count = List3.count();
    QStringList items, values;
    items.reserve(count);
    values.reserve(count);
    for (int row = 0; row < count; ++row) {
        items << sortedViewItem(List3.itemText(row), row);
        // The item sorted to the top may hold "7": that leads back to row 7.
        values << QString::number(row);
    }
    sortedView.clear();
    sortedView.addItems(items, values);
}

void alignRows(const ListBox &source, std::initializer_list<ListBox *> followers)
{
    for (ListBox *follower : followers)
        follower->setListIndex(source.listIndex());
}

} // namespace mvt
