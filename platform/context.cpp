/*
 * Prefers the label's caption; without a label, builds the root from the program folder.
 */
#include "platform/context.h"

#include "platform/label.h"

namespace mvt {

QString Context::archiveRoot() const
{
    return archiveRootLabel ? archiveRootLabel->caption() : programFolder + QLatin1Char('/');
}

} // namespace mvt
