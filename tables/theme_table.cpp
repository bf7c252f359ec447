#include "tables/theme_table.h"

#include "platform/files/cp1252.h"

namespace mvt {

QString themeFromTyped(QStringView typed)
{
    // Composed first: a theme pasted with decomposed accents (e + U+0301)
    // is the theme the catalogues' composed names hold.
    return cp1252::toLower(typed.toString().normalized(QString::NormalizationForm_C));
}

int ThemeTable::addTheme(const QString &typed, QString *error)
{
    return insert(themeFromTyped(typed), error);
}

} // namespace mvt
