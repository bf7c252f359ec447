/*
 * Builds one fixed font and installs it through QApplication as the default for the program's
 * widgets.
 */
#include "platform/controls/program_font.h"

#include <QApplication>

namespace mvt {

namespace {
const QString Family = QStringLiteral("Liberation Sans");
constexpr int PointSize = 8;
} // namespace

QFont programFont()
{
    return QFont(Family, PointSize);
}

void useProgramFont() { QApplication::setFont(programFont()); }

} // namespace mvt
