#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace mvt {

// What loading a table file found.
enum class TableStatus {
    Loaded,     // the file was read; it may hold no line at all
    Missing,    // there is no such file: an empty table, the first save creates it
    Unreadable, // the file is there but could not be read: an empty table that refuses every change
};

// A table kept in a text file of the program folder: one item per whole line
// (a comma is part of its item), Windows-1252, every line ending in CR LF.
// The file is found without regard to case, so an existing EXTENS.TXT is read
// and rewritten in place; a file created anew gets `fileName()`.
class TableFile {
public:
    // Sorted: the order of the windows that keep the table (a sorted list box,
    // equal items in the order read). FileOrder: as the lines stand.
    enum Order { Sorted, FileOrder };

    explicit TableFile(QString fileName);

    const QString &fileName() const { return fileName_; }

    // Reads the whole file, replacing the items. Missing and unreadable files
    // both leave no item; only the status tells them apart.
    TableStatus load(const QString &folder, Order order = Sorted);
    TableStatus status() const { return status_; }

    const QStringList &items() const { return items_; }
    int count() const { return int(items_.size()); }

    // Puts `item` in its sorted place, after the items equal to it without
    // regard to case, and returns its row. Refused (-1, `error` set) on an
    // unreadable table and for an item that cannot be stored as one line.
    int insert(const QString &item, QString *error = nullptr);
    // False when there is no such row (nothing is removed).
    bool removeAt(int row);

    // Rewrites the whole file from the items, atomically: on failure the file
    // is left as it was. Refused on an unreadable table so that the empty list
    // it produced never replaces the file. `error` gets a French text.
    bool save(const QString &folder, QString *error = nullptr) const;

    // Why `item` cannot be stored as one line of this file, in French; empty
    // when it can.
    QString storageProblem(const QString &item) const;

private:
    QString nameOnDisk(const QString &folder) const;
    QString unreadableText() const;

    QString fileName_;
    QString shownName_; // the name found at load, for messages
    QStringList items_;
    TableStatus status_ = TableStatus::Missing;
    bool sorted_ = true;
};

// The extension table: one extension entry per line.
class ExtensionTable : public TableFile {
public:
    ExtensionTable() : TableFile(QStringLiteral("extens.txt")) {}
};

// An extension entry: the extension in positions 1-3 (upper case, a shorter
// one padded with blanks), nine blanks, "&" in position 13, the category code
// in position 14 and the opening program from position 15 to the end.
struct ExtensionEntry {
    // Always three characters, as the searches compare extensions: "JS " for
    // JS. It never equals the last three characters of a name ending in ".JS",
    // exactly as an entry of fewer than three letters never matches there.
    QString extension;
    int category = 0; // 1-9; 0 (no category) when position 14 holds no digit
    QString program;
};

inline constexpr int kCategoryCount = 9;

// The category names in code order, "Images" (1) to "Divers" (9).
QStringList categoryNames();
// The name of a category code; empty for a code that is no category.
QString categoryName(int code);

// The entry for an extension as typed (1 to 3 characters, checked by the
// caller; upper-cased here and padded to three positions), a category code
// from 1 to 9 and a stored opening program (see storedProgram).
QString formatExtensionEntry(QStringView typedExtension, int category, QStringView program);

// Takes an entry apart by its fixed positions. A line written without padding
// a short extension ("JS", nine blanks, "&"...) is recognised by its nine
// blanks and "&" and read as if it had been padded.
ExtensionEntry parseExtensionEntry(QStringView entry);

// The opening program as stored for a program file chosen in the window: the
// path as given, less ".exe", ".bat" or ".com" (any case) at its end, so that
// C:\WINDOWS\NOTEPAD.EXE is stored as C:\WINDOWS\NOTEPAD; any other name,
// such as /usr/bin/gedit, is stored whole. A drive root joined to a file name
// with a doubled separator (C:\\SETUP.EXE) loses one of them.
QString storedProgram(QStringView programFile);

} // namespace mvt
