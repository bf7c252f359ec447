#pragma once

#include "search/result_lists.h"
#include "search/row_press.h"

namespace mvt {

class PictureBox;
class Services;

// The mouse on a search window's result rows. A left press on the file
// names, the recorded paths or the sorted view moves the four lists to that
// row and makes it the last pressed row (its labels); a right press launches
// the last pressed row's file. Any other button does nothing.
struct ResultRowPresses {
    enum class Source { Names, Paths, SortedView };

    ResultLists lists;
    PressedRowLabels labels;
    const ListBox &lookup;  // the extension entries the launch looks in
    PictureBox &preview;    // the icon preview box
    Services &services;

    void mouseDown(Source source, int button);

private:
    void leftPress(Source source);
    void launch();
};

} // namespace mvt
