/*
 * Builds the fixed-column lines of the extension table, takes them apart again and names their
 * category codes. An entry is made by formatExtensionEntry from a program that storedProgram has
 * shortened, and parseExtensionEntry splits such a line into the same three parts. The functions
 * share no state, only the column layout.
 */
#include "tables/extension_table.h"

#include "platform/files/cp1252.h"

#include <algorithm>

namespace mvt {

namespace {

bool allBlanks(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// Must stay equal to 3 + BlankRun: formatExtensionEntry pads the extension to three characters and
// adds BlankRun blanks, and parseExtensionEntry looks for "&" at this index.
constexpr qsizetype AmpersandIndex = 12; // "&" in position 13
constexpr qsizetype BlankRun = 9;

} // namespace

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
    if (code < 1 || code > CategoryCount)
        return {};
    return categoryNames().at(code - 1);
}

// "js", 4 and "C:\EDIT" give "JS ", nine blanks, then "&4C:\EDIT". The code must be a single
// digit, as a second one would be read back as the start of the program.
QString formatExtensionEntry(QStringView typedExtension, int category, QStringView program)
{
    // Padding keeps "&", the code and the program where every reader takes them.
    return cp1252::toUpper(typedExtension).leftJustified(3, u' ') + QString(BlankRun, u' ') + u'&'
           + QString::number(category) + program.toString();
}

ExtensionEntry parseExtensionEntry(QStringView entry)
{
    qsizetype ampersand = AmpersandIndex;
    if (entry.size() <= ampersand || entry[ampersand] != u'&') {
        // For "JS", nine blanks and "&4", the "&" stands at index 11, so width 2 matches and the
        // extension is the first 11 - 9 = 2 characters. When no width matches, the entry is still
        // cut at the fixed positions.
        for (qsizetype width = 1; width < 3; ++width) {
            if (entry.size() > width + BlankRun && entry[width + BlankRun] == u'&'
                && allBlanks(entry.mid(width, BlankRun))) {
                ampersand = width + BlankRun;
                break;
            }
        }
    }

    ExtensionEntry parsed;
    parsed.extension = entry.left(ampersand - BlankRun).toString().leftJustified(3, u' ');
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
    // At most one suffix goes: RUN.BAT.EXE becomes RUN.BAT, where going on without the break would
    // leave RUN.
    for (const auto suffix : {u".exe", u".bat", u".com"}) {
        if (program.endsWith(QStringView(suffix), Qt::CaseInsensitive)) {
            program.chop(4);
            break;
        }
    }
    return program;
}

} // namespace mvt
