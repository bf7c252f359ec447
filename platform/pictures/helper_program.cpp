/*
 * Finds a bare file name in the running program's folder; the QCoreApplication must exist first.
 */
#include "platform/pictures/helper_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace mvt {

QString helperProgramPath(const QString &name)
{
    // A slash could lead out of that folder.
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    const QFileInfo helper(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    if (!helper.isFile() || !helper.isExecutable())
        return {};
    return helper.absoluteFilePath();
}

} // namespace mvt
