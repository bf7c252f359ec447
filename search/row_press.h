#pragma once

#include "search/file_launch.h"

namespace mvt {

class Label;

// The labels of a search window that alone hold its last pressed row.
struct PressedRowLabels {
    Label &pathLine;  // Label2: the quoted recorded path, or the last lookup command
    Label &recorded;  // Label18: the recorded path, unquoted
    Label &extension; // Label4
    Label &prompt;    // Label24: the insert-medium prompt
};

// A left press on a row (after the row alignment): the path line, the
// unquoted path, the extension (when the path gives one) and, last, the
// prompt, so that a change handler of the extension label that empties the
// prompt runs before the prompt is written. A press with no current row
// passes an empty path and medium.
void showPressedRow(const PressedRowLabels &labels, const QString &recordedPath, const QString &medium);

// A search forgets the last pressed row: the path line, the unquoted path and
// the prompt are emptied (the extension label is the search's own), so that
// until the next left press a right press and "Copier" name no file.
void forgetPressedRow(const PressedRowLabels &labels);

// A right press: upper-cases the extension label, decides the launch for the
// unquoted label's recorded path (never the path line's text, which may hold
// an earlier command; empty once a search forgot the row, and emptied when
// the path line is, as at the window's opening), puts a lookup launch's
// command on the path line and starts what the plan names. Returns the plan; for IconPreview the window
// makes its preview box visible and loads `localFile`.
FileLaunch launchPressedRow(Services &services, const PressedRowLabels &labels, const QStringList &lookupItems,
                            const ProgramFinder &findProgram = {});

} // namespace mvt
