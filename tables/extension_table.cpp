#include "tables/extension_table.h"

#include "platform/cp1252.h"
#include "platform/list_box.h"
#include "platform/medium_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

bool allBlanks(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

constexpr qsizetype kAmpersandIndex = 12; // "&" in position 13
constexpr qsizetype kBlankRun = 9;

} // namespace

TableFile::TableFile(QString fileName) : fileName_(std::move(fileName)), shownName_(fileName_) {}

QString TableFile::nameOnDisk(const QString &folder) const
{
    const QString found = findNameNoCase(folder, fileName_);
    return found.isEmpty() ? fileName_ : found;
}

TableStatus TableFile::load(const QString &folder, Order order)
{
    items_.clear();
    sorted_ = true;
    shownName_ = nameOnDisk(folder);

    const QString path = QDir(folder).filePath(shownName_);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        // A folder that cannot be listed may hide the file under another case.
        const QFileInfo dir(folder);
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

    if (!sorted_) {
        std::stable_sort(items_.begin(), items_.end(), lessNoCase);
        sorted_ = true;
    }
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

    QByteArray bytes;
    for (const QString &item : items_) {
        bytes += cp1252::encode(item);
        bytes += "\r\n";
    }

    const QString name = nameOnDisk(folder);
    QSaveFile file(QDir(folder).filePath(name));
    // An explicit flush: commit() alone misses a write error at its final
    // flush (a full disk) and would put the short copy in place.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
                         && file.flush() && file.commit();
    if (!written) {
        if (error)
            *error = QStringLiteral("Le fichier %1 n'a pas pu être enregistré : il reste tel qu'il était.")
                         .arg(name);
        return false;
    }
    return true;
}

QStringList categoryNames()
{
    return {
        QStringLiteral("Images"),
        QStringLiteral("Icônes"),
        QStringLiteral("Sons et Musiques"),
        QStringLiteral("Textes"),
        QStringLiteral("Vidéos"),
        QStringLiteral("Fichiers DIZ"),
        QStringLiteral("Fichiers exécutables (BAT,COM,EXE)"),
        QStringLiteral("Fichiers compressés (ZIP,LHZ,ARC,...)"),
        QStringLiteral("Divers"),
    };
}

QString categoryName(int code)
{
    if (code < 1 || code > kCategoryCount)
        return {};
    return categoryNames().at(code - 1);
}

QString formatExtensionEntry(QStringView typedExtension, int category, QStringView program)
{
    // Padding keeps "&", the code and the program where every reader takes them.
    return cp1252::toUpper(typedExtension).leftJustified(3, u' ') + QString(kBlankRun, u' ') + u'&'
           + QString::number(category) + program.toString();
}

ExtensionEntry parseExtensionEntry(QStringView entry)
{
    qsizetype ampersand = kAmpersandIndex;
    if (entry.size() <= ampersand || entry[ampersand] != u'&') {
        for (qsizetype width = 1; width < 3; ++width) {
            if (entry.size() > width + kBlankRun && entry[width + kBlankRun] == u'&'
                && allBlanks(entry.mid(width, kBlankRun))) {
                ampersand = width + kBlankRun;
                break;
            }
        }
    }

    ExtensionEntry parsed;
    parsed.extension = entry.left(ampersand - kBlankRun).toString().leftJustified(3, u' ');
    const qsizetype codeIndex = ampersand + 1;
    if (codeIndex < entry.size() && entry[codeIndex] >= u'0' && entry[codeIndex] <= u'9')
        parsed.category = entry[codeIndex].unicode() - u'0';
    parsed.program = entry.mid(codeIndex + 1).toString();
    return parsed;
}

QString storedProgram(QStringView programFile)
{
    QString program = programFile.toString();
    if (program.size() > 3 && program[1] == u':' && program[2] == u'\\' && program[3] == u'\\')
        program.remove(3, 1);
    for (const auto suffix : {u".exe", u".bat", u".com"}) {
        if (program.endsWith(QStringView(suffix), Qt::CaseInsensitive)) {
            program.chop(4);
            break;
        }
    }
    return program;
}

} // namespace mvt
