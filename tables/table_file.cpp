/*
 * Keeps a text file as a list of lines in memory and writes it back whole. load decodes and splits
 * the file, insert and removeAt change only the list, and save encodes all of it again. The status
 * set by load governs what follows: after an unreadable file, insert and save refuse until another
 * load succeeds in reading or finds no file. sorted_ tells insert whether the items are already in
 * the order its search needs.
 */
#include "tables/table_file.h"

#include "platform/files/atomic_save.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_names.h"
#include "platform/controls/list_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace mvt {

namespace {

// Whole lines; CR LF, LF or a lone CR ends one. A last line without its line
// end still counts, and an empty line is an empty item.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            // CR LF must count as one line end, or each line of a saved table would be followed by
            // an empty item.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    // Text that ends in a line end adds nothing here, so a table that is saved and loaded again
    // keeps its number of items.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

TableFile::TableFile(QString fileName) : fileName_(std::move(fileName)), shownName_(fileName_) {}

QString TableFile::nameOnDisk(const QString &folder) const
{
    const QString found = findNameNoCase(folder, fileName_);
    return found.isEmpty() ? fileName_ : found;
}

TableStatus TableFile::load(const QString &folder, Order order)
{
    // Cleared before anything can fail, so every early return below leaves an empty table and not
    // the items of an earlier load.
    items_.clear();
    sorted_ = true;
    shownName_ = nameOnDisk(folder);

    const QString path = QDir(folder).filePath(shownName_);
    const QFileInfo info(path);
    // A link planted under the table's name would have a file outside the
    // program folder read and then replaced: it is never followed.
    if (info.isSymLink()) {
        status_ = TableStatus::Unreadable;
        return status_;
    }
    if (!info.exists()) {
        // A folder that cannot be listed may hide the file under another case.
        const QFileInfo dir(folder);
        // A folder that does not exist counts as Missing, not as Unreadable.
        status_ = dir.isDir() && !QDir(folder).isReadable() ? TableStatus::Unreadable
                                                            : TableStatus::Missing;
        return status_;
    }

    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        status_ = TableStatus::Unreadable;
        return status_;
    }
    const QByteArray bytes = file.readAll();
    // readAll reports a failure only through error(). Without this check, a file read in part
    // would pass for the whole table, and the next save would drop the rest.
    if (file.error() != QFileDevice::NoError) {
        status_ = TableStatus::Unreadable;
        return status_;
    }

    items_ = splitLines(cp1252::decode(bytes));
    if (order == Sorted)
        std::stable_sort(items_.begin(), items_.end(), lessNoCase);
    else
        sorted_ = false;
    status_ = TableStatus::Loaded;
    return status_;
}

QString TableFile::unreadableText() const
{
    return QStringLiteral("Le fichier %1 existe mais ne peut pas être lu : aucune modification n'est enregistrée.")
        .arg(shownName_);
}

// Reports the first character that cannot be stored and looks no further. Line ends are refused
// because load would read the item back as two.
QString TableFile::storageProblem(const QString &item) const
{
    for (qsizetype i = 0; i < item.size(); ++i) {
        const QChar c = item[i];
        if (c == u'\r' || c == u'\n')
            return QStringLiteral("Un saut de ligne ne peut pas être enregistré dans le fichier %1.")
                .arg(shownName_);
        if (!cp1252::representable(c)) {
            // A character beyond the first plane is shown whole, not by its first half.
            const qsizetype length = c.isHighSurrogate() && i + 1 < item.size() ? 2 : 1;
            return QStringLiteral("Le caractère « %1 » ne peut pas être enregistré dans le fichier %2.")
                .arg(item.mid(i, length), shownName_);
        }
    }
    return {};
}

int TableFile::insert(const QString &item, QString *error)
{
    const QString problem = status_ == TableStatus::Unreadable ? unreadableText() : storageProblem(item);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return -1;
    }

    // upper_bound needs sorted items. For a table loaded in file order this moves the lines, so
    // row numbers taken before the call no longer hold.
    if (!sorted_) {
        std::stable_sort(items_.begin(), items_.end(), lessNoCase);
        sorted_ = true;
    }
    // In "a", "B", "b", "c" a new "B" goes to row 3, after both of its equals.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item, lessNoCase);
    const int row = int(at - items_.begin());
    items_.insert(row, item);
    return row;
}

bool TableFile::removeAt(int row)
{
    if (row < 0 || row >= items_.size())
        return false;
    items_.removeAt(row);
    return true;
}

bool TableFile::save(const QString &folder, QString *error) const
{
    if (status_ == TableStatus::Unreadable) {
        if (error)
            *error = unreadableText();
        return false;
    }

    // The content is complete before the file is opened. A table without items gives an empty
    // file, which loads again as an empty table.
    QByteArray bytes;
    for (const QString &item : items_) {
        bytes += cp1252::encode(item);
        bytes += "\r\n";
    }

    // Looked up again and not taken from shownName_, since the file may have appeared or changed
    // its case since the load.
    const QString name = nameOnDisk(folder);
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo(path).isSymLink()) {   // planted since the load
        if (error)
            *error = unreadableText();
        return false;
    }
    AtomicSave file(path);
    // The steps stop at the first failure, so commit is reached only once all the bytes have been
    // written.
    if (!(file.open() && file.write(bytes) && file.commit())) {
        if (error)
            *error = QStringLiteral("Le fichier %1 n'a pas pu être enregistré : il reste tel qu'il était.")
                         .arg(name);
        return false;
    }
    return true;
}

} // namespace mvt
