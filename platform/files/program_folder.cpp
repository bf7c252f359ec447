/*
 * Decides where the program's data lives and which copy of a named asset is used. Both functions
 * only work out paths; assetPath takes the folder from its caller and falls back from that folder
 * to the built-in resources.
 */
#include "platform/files/program_folder.h"

#include "platform/files/file_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mvt {

QString programFolderPath()
{
    const QString home = qEnvironmentVariable("MAVETRO_HOME");
    // A relative value is resolved against the working directory at each call, so a change of
    // directory between calls changes the result.
    if (!home.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(home));

    // With no organization and the application named "Mavetro" the
    // application data folder is <data home>/Mavetro; any other naming (a
    // test program, say) must still land in the same place.
    if (QCoreApplication::organizationName().isEmpty()
        && QCoreApplication::applicationName() == QStringLiteral("Mavetro")) {
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!appData.isEmpty())
            return QDir::cleanPath(appData);
    }
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/Mavetro"));
}

QString assetPath(const QString &programFolder, const QString &bareName)
{
    // findNameNoCase refuses the other names that are not bare, but lets a backslash through.
    if (bareName.contains(u'\\'))
        return {};
    if (!programFolder.isEmpty()) {
        const QString own = findNameNoCase(programFolder, bareName);
        if (!own.isEmpty()) {
            const QString path = QDir(programFolder).filePath(own);
            // A folder of that name does not hide the built-in copy.
            if (!QFileInfo(path).isDir())
                return path;
        }
    }
    const QString builtIn = findNameNoCase(QStringLiteral(":/assets"), bareName);
    if (!builtIn.isEmpty())
        return QStringLiteral(":/assets/") + builtIn;
    return {};
}

} // namespace mvt
