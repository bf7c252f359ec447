#pragma once

#include "tables/table_file.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace mvt {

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

inline constexpr int CategoryCount = 9;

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
