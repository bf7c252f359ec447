#pragma once

#include "platform/files/atomic_save.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>

// Catalogue files NAME.lst: one line per recorded path, stored as '"', the
// path in Windows-1252, '"', CR LF; no byte-order mark, header or trailer.
namespace mvt {

// The stored bytes of one catalogue line. A character the code page cannot
// hold, and a control character (a name may hold CR, LF or TAB), is stored
// as '?', so a name can never split a line.
QByteArray catalogueLineBytes(QStringView recordedPath);
// The same rule for a piece of a path: `text` appended to `out` as a
// catalogue line stores it, without the quotes and the line end.
void appendCatalogueText(QByteArray &out, QStringView text);

struct CatalogueWrite {
    bool ok = false;
    QString error;       // French, for a message; empty on success
};

// Writes a whole catalogue, replacing any file of that name in any case (the
// file keeps the name it has on disk). The file is replaced only once every
// line is on disk: after a failure an earlier catalogue of that name is left
// as it was. A symbolic link under the name is refused. The folder must exist.
CatalogueWrite writeCatalogue(const QString &filePath, const QStringList &recordedPaths);
// The same for lines already in their stored form (catalogueLineBytes one
// after another), written as they stand.
CatalogueWrite writeCatalogue(const QString &filePath, QByteArrayView lines);

// The same save a piece at a time: lines in their stored form are written
// as they come, and finish() puts the file in place once they are all on
// disk. An unfinished save is dropped when the object goes, leaving an
// earlier catalogue as it was.
class CatalogueSave {
public:
    explicit CatalogueSave(const QString &filePath);
    CatalogueSave(const CatalogueSave &) = delete;
    CatalogueSave &operator=(const CatalogueSave &) = delete;

    // False once the opening or a write has failed; later writes then write
    // nothing.
    bool write(QByteArrayView bytes);
    bool failed() const { return !opened_ || failed_; }
    CatalogueWrite finish();

private:
    QString target_;
    AtomicSave file_;
    bool opened_ = false;
    bool failed_ = false;
};

// Reads a catalogue one line at a time: Windows-1252 decoded, without its line
// end (CR LF; a CR or a LF alone is part of the line; the last line may have
// none). Only regular files are
// opened, so a stray pipe or device in an archive folder cannot block a search.
class CatalogueReader {
public:
    explicit CatalogueReader(const QString &filePath);
    bool isOpen() const { return open_; }
    // False at the end of the file, or when the rest cannot be read.
    bool readLine(QString &line);

private:
    QFile file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool open_ = false;
    bool atEnd_ = false;
};

// Every line of a catalogue as stored, quotes included; empty when the file
// cannot be opened (`opened` tells which).
QStringList readCatalogueLines(const QString &filePath, bool *opened = nullptr);

// A catalogue line as the searches test it: upper-cased within the code page,
// then its first and last characters (the quotes) dropped when it is longer
// than 2 characters; a shorter line stays as it is.
QString searchLine(QStringView line);
// Every line of a catalogue in the searches' form.
QStringList readSearchLines(const QString &filePath, bool *opened = nullptr);

// Why a typed name cannot be one entry of a folder — a medium name (its
// catalogue file) or an archive folder's name: a French sentence for a
// message box, or empty when it can. Refused: separators, ':', control
// characters, "." and "..", and a leading dot (a hidden entry). Only file-name
// safety: the length and emptiness checks belong to the windows.
QString mediumNameError(const QString &mediumName);

// The catalogue file of a medium: archive folder + "/" + medium name + ".lst".
// Empty when the folder is empty or the name is refused by mediumNameError.
QString cataloguePath(const QString &archiveFolder, const QString &mediumName);

} // namespace mvt
