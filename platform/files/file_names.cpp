/*
 * Matches and reshapes the names of folder entries, comparing them in the code page's upper case.
 * A lookup first refuses what is not a plain name; findNameNoCase then tries the exact name on
 * disk before it asks this thread's shared listings, while nameUsedNoCase reads the folder anew.
 * Recorded and typed names are composed first and only then filtered or trimmed, since a separate
 * accent would otherwise be judged apart from its letter.
 */
#include "platform/files/file_names.h"

#include "platform/files/cp1252.h"
#include "platform/files/folder_listings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace mvt {

namespace {

// The caller upper-cases the wanted name once, ahead of its loop; names of another length are
// ruled out before any case mapping.
bool equalNoCase(const QString &a, const QString &wantedUpper)
{
    return a.size() == wantedUpper.size() && cp1252::toUpper(a) == wantedUpper;
}

// Whether a catalogue stores `c` as it stands.
bool recordedAsItIs(QChar c)
{
    const char16_t u = c.unicode();
    // U+0080 to U+009F are control characters in Unicode. The code page's printable characters at
    // those bytes have other code points (the euro sign is U+20AC), so this range costs none of
    // them.
    return u >= 0x20 && u != 0x7F && (u < 0x80 || u > 0x9F) && u != u'\\' && cp1252::representable(c);
}

bool isRecordedForm(QStringView name)
{
    return std::all_of(name.begin(), name.end(), recordedAsItIs);
}

bool isTrailingBlank(QChar c)
{
    return c == u' ' || c == u'.' || c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(u'/') && !name.contains(QChar(0));
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QStringList sortedEntries(const QString &folder)
{
    // QDir::System brings in dangling links too. The sort below goes by code unit, so the order
    // does not hang on the locale.
    QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

QString findNameNoCase(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return {};
    const QFileInfo exact(joinPath(folder, name));
    // exists() follows a link, so a dangling one needs the second test to count as an entry.
    if (exact.exists() || exact.isSymLink())
        return name;
    // Many lookups in one folder (a sheet of a medium's files) list it once.
    return recentListings().firstNoCase(folder, cp1252::toUpper(name));
}

bool nameUsedNoCase(const QString &folder, const QString &name, const QString &self)
{
    if (!isPlainName(name))
        return false;
    const QString wanted = cp1252::toUpper(name);
    // `self` is compared exactly: with self "a.txt", renaming to "A.TXT" is free unless another
    // entry matches.
    for (const QString &entry : sortedEntries(folder))
        if (entry != self && equalNoCase(entry, wanted))
            return true;
    return false;
}

QString pathOnDiskNoCase(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return path;
    // Only the last component is matched; the folder keeps its '/', so "/A" is looked up in "/".
    const QString found = findNameNoCase(path.left(slash + 1), path.mid(slash + 1));
    return found.isEmpty() ? path : path.left(slash + 1) + found;
}

QString recordedName(QStringView onDisk)
{
    // Code-page characters are composed already and compose with none of
    // their neighbours.
    if (isRecordedForm(onDisk))
        return onDisk.toString();
    const QString composed = onDisk.toString().normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    for (qsizetype i = 0, n = composed.size(); i < n; ++i) {
        const QChar c = composed[i];
        if (recordedAsItIs(c)) {
            out += c;
            continue;
        }
        // A surrogate pair is skipped as one character and gives one '?'; a lone surrogate gives
        // one as well.
        if (c.isHighSurrogate() && i + 1 < n && composed[i + 1].isLowSurrogate())
            ++i;
        out += u'?';
    }
    return out;
}

QString recordedNameUpper(QStringView onDisk)
{
    return isRecordedForm(onDisk) ? cp1252::toUpper(onDisk) : cp1252::toUpper(recordedName(onDisk));
}

QString withoutTrailingBlanksAndDots(const QString &typed)
{
    // "A. ." goes from 4 characters to 1 and leaves "A".
    qsizetype end = typed.size();
    while (end > 0 && isTrailingBlank(typed[end - 1]))
        --end;
    return typed.left(end);
}

QString typedFileName(const QString &typed)
{
    return withoutTrailingBlanksAndDots(typed.normalized(QString::NormalizationForm_C));
}

QString saveTempPrefix() { return QStringLiteral(".mavetro-save-"); }

bool isSaveTempName(QStringView fileName) { return fileName.startsWith(saveTempPrefix()); }

} // namespace mvt
