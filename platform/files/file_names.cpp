#include "platform/files/file_names.h"

#include "platform/files/cp1252.h"
#include "platform/files/folder_listings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace mvt {

namespace {

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(u'/') && !name.contains(QChar(0));
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool equalNoCase(const QString &a, const QString &wantedUpper)
{
    return a.size() == wantedUpper.size() && cp1252::toUpper(a) == wantedUpper;
}

} // namespace

QStringList sortedEntries(const QString &folder)
{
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
    const QString found = findNameNoCase(path.left(slash + 1), path.mid(slash + 1));
    return found.isEmpty() ? path : path.left(slash + 1) + found;
}

QString withoutTrailingBlanksAndDots(const QString &typed)
{
    qsizetype end = typed.size();
    while (end > 0 && (typed[end - 1] == u' ' || typed[end - 1] == u'.'))
        --end;
    return typed.left(end);
}

QString saveTempPrefix() { return QStringLiteral(".mavetro-save-"); }

bool isSaveTempName(QStringView fileName) { return fileName.startsWith(saveTempPrefix()); }

} // namespace mvt
