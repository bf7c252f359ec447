/*
 * Reads the archive root from the label, or builds it from programFolder when the pointer is null.
 */
#include "platform/controls/context.h"

#include "platform/controls/label.h"

namespace mvt {

QString Context::archiveRoot() const
{
    return archiveRootLabel ? archiveRootLabel->caption() : programFolder + QLatin1Char('/');
}

} // namespace mvt
