#pragma once

#include <QString>
#include <QStringList>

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
// and rewritten in place; a file created anew gets `fileName()`. A symbolic
// link under its name is never followed: the table is then unreadable.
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

} // namespace mvt
