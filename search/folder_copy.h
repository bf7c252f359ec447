#pragma once

#include "platform/services/services.h"

#include <QList>
#include <QString>

namespace mvt {

class Form;
class Label;

// The "Copier" of the search windows and the viewers: the user chooses a
// folder, confirms, and the file of the last pressed row (or the one shown)
// is copied there under its own name. `lbldir` holds the chosen folder and
// `Label14` the target path, both hidden labels of the owning window.
class FolderCopy {
public:
    FolderCopy(Form &owner, Label &lbldir, Label &label14);

    // The folder choice alone (also that of the icon viewer's "Tout copier"):
    // the folder chooser of the window; on a cancel `lbldir` is emptied,
    // "<Annuler> a été activé" is shown and the result is false; otherwise
    // `lbldir` takes the folder with its separator (see folderWithSeparator).
    bool chooseFolder();

    // The whole copy. `shownFile` is what the question names (the window's
    // Label2 as it stands); `recordedSource` the recorded path of the file,
    // which alone says what is copied. After the question is answered Yes,
    // `Label14` takes the target (copyTarget), the file is copied (copyMediumFile,
    // with the busy pointer) and `lbldir` is emptied. No message follows the
    // copy. True when a file was copied.
    bool run(const QString &shownFile, const QString &recordedSource);

private:
    Form &owner_;
    Label &lbldir_;
    Label &label14_;
};

// FolderCopy::chooseFolder for a window with no target label of its own
// (the icon viewer's "Tout copier").
bool chooseCopyFolder(Form &owner, Label &lbldir);

// The chosen folder as `lbldir` holds it: one "/" appended, except to a
// folder that already ends in "/" (the root "/"), so that the file name can
// follow.
QString folderWithSeparator(const QString &folder);

// The target of a copy into `folder` (`lbldir`'s text): the folder followed by
// the part of the recorded path after its last "\", or the whole recorded
// path when it holds none.
QString copyTarget(const QString &folder, const QString &recordedSource);

// Copies the medium's file named by `recordedSource` into `folder` under its
// own name, whole or not at all (copyFileWhole). Nothing is copied when that
// name is no single file name (empty, ".", ".." or holding "/") or is one of
// the program's temporary names (a later save would clear it), or when the
// recorded path names no regular file inside its medium (mediumFile): the
// medium is not in its drive, or a link leads off it.
bool copyMediumFile(const QList<Drive> &drives, const QString &recordedSource, const QString &folder);

// The same copy under the name `targetName` (the icon viewer's "Tout copier"
// copies each row under the file name the row shows), held to the same rules.
bool copyMediumFileAs(const QList<Drive> &drives, const QString &recordedSource, const QString &folder,
                      const QString &targetName);

} // namespace mvt
