#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// How the program names entries of its folders: names match without regard
// to case (the code page's case mapping), as on the file systems the
// catalogues and tables come from, and a typed name loses what those file
// systems drop from its end.
namespace mvt {

// Every name in `folder`, hidden ones included, in a fixed (sorted) order.
QStringList sortedEntries(const QString &folder);

// Finds `name` in `folder` without regard to case; the exact name wins, else
// the first match in sorted order. Returns the on-disk name, or empty when
// there is none (also for an empty name, ".", ".." or a name holding '/').
// The folder's listing is kept for the next lookups while it stays unchanged
// (see FolderListings).
QString findNameNoCase(const QString &folder, const QString &name);

// Whether `folder` holds an entry of any kind, hidden ones included, whose
// name equals `name` without regard to case, other than the entry `self`.
bool nameUsedNoCase(const QString &folder, const QString &name, const QString &self = {});

// `path` (folder + '/' + name) as it already stands on disk in another case,
// when it does; otherwise `path` itself.
QString pathOnDiskNoCase(const QString &path);

// A name on a medium as the file finder records it in a catalogue: composed
// (media written on other systems often hold accents decomposed, e + U+0301),
// then every character the code page cannot hold (a character beyond the
// first plane counting as one), every control character and '\' as '?'.
QString recordedName(QStringView onDisk);
// recordedName in the code page's upper case: the form in which a recorded
// name (itself upper-cased the same way) is looked up on its medium.
QString recordedNameUpper(QStringView onDisk);

// A name that stands for one entry of a folder: not empty, ".", "..", and
// holding no '/' or NUL.
bool isPlainName(const QString &name);
// `name` in `folder`, with one '/' between them.
QString joinPath(const QString &folder, const QString &name);

// A typed name without its trailing blanks and dots, which those file
// systems never keep: "PCMAX " and "vacances." name PCMAX and vacances; a
// name of blanks and dots alone becomes empty. Leading ones stay. No-break
// spaces (U+00A0, and the narrow one U+202F, both typed with AltGr on French
// keyboards) count as blanks: they would only make a look-alike name.
QString withoutTrailingBlanksAndDots(const QString &typed);

// A typed medium, folder or file name as the program takes it: composed
// (an accent typed or pasted apart from its letter joins it, as the finder
// records names), then without its trailing blanks and dots, so that it
// never makes a look-alike of a name already there.
QString typedFileName(const QString &typed);

// The temporary copy the program writes while it saves a file. Its name is
// its own ("." hides it, then a fixed prefix and the saving process's id) so
// that a copy left by an interrupted save is recognised, never listed and
// cleared later.
QString saveTempPrefix();
bool isSaveTempName(QStringView fileName);

} // namespace mvt
