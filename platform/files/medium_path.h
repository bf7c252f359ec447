#pragma once

#include "platform/files/drive.h"

#include <QList>
#include <QString>
#include <optional>

namespace mvt {

// Turns a recorded medium path ("d:\SUB\B.TXT", any case) into a local path:
// the letter maps to its drive's folder, then each '\'-separated component is
// matched against what is on disk, in this order: the exact name; else the
// first name (in sorted order) that the file finder records as the component,
// both without regard to case (recordedNameUpper: composed, code-page case
// mapping, '?' for a character the code page cannot hold), a name stored in
// that very form before one stored decomposed or holding such characters.
// A component that is not found is kept as written, so the caller gets a
// path that simply does not exist.
//
// "d:\" alone is the drive's folder, and one trailing '\' ("d:\SUB\") names
// the folder before it. nullopt for: no "x:\" prefix, an unmapped drive, an
// empty component elsewhere ("d:\\A", "d:\A\\"), a "." or ".." component, a
// component holding '/' or NUL. These rules keep the result inside the
// drive's folder lexically; symbolic links on the medium are not examined.
std::optional<QString> resolveRecordedPath(const QString &recorded, const QList<Drive> &drives);

// The medium's own file for a recorded path, for whatever starts, loads or
// copies it: the resolved path with every link followed, given only when it
// exists and still lies inside the drive's folder (links followed there too).
// nullopt when the path does not resolve, names nothing (the medium is not in
// its drive) or a link leads off the medium (SETUP.EXE -> /usr/bin/...).
// The drive's folder itself ("d:\") counts as inside; callers that want a
// file check its type.
std::optional<QString> mediumFile(const QString &recorded, const QList<Drive> &drives);

// Where the medium's file for a recorded path would lie while nothing is
// there (its medium is out of the drive, or another medium is in), for an
// opening program that then says itself that the file is missing: the
// resolved path, given only when nothing at all stands at it (not even a
// link) and its deepest existing folder, links followed, lies inside the
// drive's folder; that folder is given in its canonical form. nullopt when
// the path does not resolve, the drive's folder is not there, something
// stands at the path (mediumFile decides on it) or a link leads off the drive.
std::optional<QString> absentMediumFile(const QString &recorded, const QList<Drive> &drives);

} // namespace mvt
