#pragma once

#include <initializer_list>

namespace mvt {

class ListBox;
class ResultColumns;

// A search window's result rows: four lists that hold one row at one index,
// and the sorted view beside them, whose items end with their row's number.
struct ResultLists {
    ListBox &List3;      // file names
    ListBox &List4;      // extensions
    ListBox &List7;      // media
    ListBox &List8;      // recorded paths
    ListBox &sortedView;

    void clear();
    // Appends the rows found, column by column, and empties `rows`.
    void show(ResultColumns &rows);
    // The sorted view afresh: one item per row, its row number as its value.
    void fillSortedView();
};

// Moves each follower, in order, to the source's current row (none when the
// source has none); a follower's click runs, nested, when its row changes.
void alignRows(const ListBox &source, std::initializer_list<ListBox *> followers);

} // namespace mvt
