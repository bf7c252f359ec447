/*
 * Turns mouse presses on the result lists into a current row, a launch or a folder copy. A left
 * press aligns the lists and writes the row into the labels; a later right press or copy reads
 * those labels and not the lists.
 */
#include "search/result_row_presses.h"

#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_box.h"
#include "search/folder_copy.h"

namespace mvt {

void ResultRowPresses::mouseDown(Source source, int button)
{
    if (button == 1)
        leftPress(source);
    else if (button == 2)
        launch();
}

void ResultRowPresses::leftPress(Source source)
{
    switch (source) {
    case Source::Names:
        alignRows(lists.List3, {&lists.List7, &lists.List8, &lists.List4});
        break;
    case Source::Paths:
        alignRows(lists.List8, {&lists.List7, &lists.List3, &lists.List4});
        break;
    case Source::SortedView: {
        // The pressed item's own row (its value), even when other rows have
        // the same file name; no item: row 0.
        const int row = lists.sortedView.itemValue(lists.sortedView.listIndex()).toInt();
        // A value outside the rows leaves List3 where it was, and the others are then aligned to
        // that row.
        if (row >= 0 && row < lists.List3.count())
            lists.List3.setListIndex(row);
        alignRows(lists.List3, {&lists.List7, &lists.List8, &lists.List4});
        break;
    }
    }
    // Read after the alignment, so that path and medium belong to the same row.
    showPressedRow(labels, lists.List8.text(), lists.List7.text());
}

void ResultRowPresses::launch()
{
    const FileLaunch plan = launchPressedRow(services, labels, lookup.items());
    if (plan.kind == LaunchKind::IconPreview) {
        preview.show();
        preview.loadPicture(plan.localFile);
    }
}

void ResultRowPresses::copyToFolder(Form &owner, Label &lbldir, Label &label14)
{
    const QString shown = labels.pathLine.caption();
    // An empty source makes the copy end with no file, though the folder choice and the question
    // still come.
    const QString source = shown.isEmpty() ? QString() : labels.recorded.caption();
    FolderCopy(owner, lbldir, label14).run(shown, source);
}

} // namespace mvt
