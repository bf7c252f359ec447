#pragma once

#include <QString>

// What the archive-folder and catalogue windows change on disk. Typed names
// are single names: nothing is ever made, removed or renamed outside the
// folder it is named in, nothing is replaced, and nothing is removed that
// still holds anything.
namespace mvt {

struct ArchiveChange {
    bool done = false;
    // French, for a message: the name itself is refused, or the folder to
    // remove still holds something.
    QString refusal;
};

// A path in `folder` (absolute, with or without a final '/') named `name`.
QString pathInFolder(const QString &folder, const QString &name);

// Makes the archive folder `typed` under `archiveRoot`, less its trailing
// blanks and dots. Nothing is made for a name that is then empty or blank, a
// name already used there in any case, or a folder the system refuses; none
// of these is a refusal.
ArchiveChange makeArchiveFolder(const QString &archiveRoot, const QString &typed);

// Removes the archive folder `name` under `archiveRoot` when it is empty,
// once the copies interrupted saves left in it are cleared; one that still
// holds anything stays, with a refusal that says so. An empty name removes
// nothing (never the archive root itself).
ArchiveChange removeArchiveFolder(const QString &archiveRoot, const QString &name);

// Gives the catalogue file `filePath` the name `typedName` (less its trailing
// blanks and dots; then empty, nothing is done) + ".lst" in the archive
// folder `folder` (which may be another folder than the file's own). A name
// already used in that folder, in any case, is left alone and nothing is
// renamed.
ArchiveChange renameCatalogue(const QString &filePath, const QString &folder, const QString &typedName);

// Deletes the catalogue file `filePath` (an absolute path; never a folder).
bool deleteCatalogue(const QString &filePath);

} // namespace mvt
