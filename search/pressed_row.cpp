/*
 * Pure text functions that turn a recorded path into the captions of a pressed row.
 */
#include "search/pressed_row.h"

namespace mvt {

QString pathLineText(const QString &recordedPath)
{
    return u'"' + recordedPath + u'"';
}

std::optional<QString> pressedExtension(const QString &recordedPath)
{
    const qsizetype dot = recordedPath.lastIndexOf(u'.');
    if (dot < 1) // none, or only in the first position
        return std::nullopt;
    // For "D:\A.HTML" the dot is at index 4, so mid(5, 3) gives "HTM".
    return recordedPath.mid(dot + 1, 3);
}

QString insertMediumPrompt(const QString &recordedPath, const QString &medium)
{
    return QStringLiteral("Mettez dans le lecteur ") + u'"' + recordedPath.left(1) + u'"'
           + QStringLiteral(" : ") + medium;
}

} // namespace mvt
