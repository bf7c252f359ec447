#include "tables/theme_table.h"

#include "platform/files/cp1252.h"

namespace mvt {

QString themeFromTyped(QStringView typed)
{
    return cp1252::toLower(typed);
}

int ThemeTable::addTheme(const QString &typed, QString *error)
{
    return insert(themeFromTyped(typed), error);
}

} // namespace mvt
