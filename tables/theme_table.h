#pragma once

#include "tables/table_file.h"

#include <QStringView>

namespace mvt {

// The theme table: one theme word per line, lower case, kept sorted; empty
// themes and equal themes are kept like any other line.
class ThemeTable : public TableFile {
public:
    ThemeTable() : TableFile(QStringLiteral("themes.txt")) {}

    // Adds the theme as typed, lower-cased, in its sorted place; see insert.
    int addTheme(const QString &typed, QString *error = nullptr);
};

// A typed theme as the table stores it: composed, in lower case, not trimmed.
QString themeFromTyped(QStringView typed);

} // namespace mvt
