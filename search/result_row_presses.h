#pragma once

#include "search/result_lists.h"
#include "search/row_press.h"

namespace mvt {

class Form;
class Label;
class PictureBox;
class Services;

// The mouse on a search window's result rows. A left press on the file
// names, the recorded paths or the sorted view moves the four lists to that
// row and makes it the last pressed row (its labels); a right press launches
// the last pressed row's file. Any other button does nothing. "Copier"
// copies the last pressed row's file into a folder.
struct ResultRowPresses {
    enum class Source { Names, Paths, SortedView };

    ResultLists lists;
    PressedRowLabels labels;
    const ListBox &lookup;  // the extension entries the launch looks in
    PictureBox &preview;    // the icon preview box
    Services &services;

    void mouseDown(Source source, int button);

    // The folder copy of `owner` (its hidden `lbldir` and `Label14`): the
    // question names the path line as it stands, which may hold a launch's
    // command; the file copied is the last pressed row's recorded path, and
    // none once a search has emptied the path line.
    void copyToFolder(Form &owner, Label &lbldir, Label &label14);

private:
    void leftPress(Source source);
    void launch();
};

} // namespace mvt
