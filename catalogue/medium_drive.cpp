/*
 * Finds out whether a drive's folder can be opened by opening it and closing it again, and words
 * the message for a drive that fails.
 */
#include "catalogue/medium_drive.h"

#include "platform/files/drives.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace mvt {

MediumState mediumState(const QList<Drive> &drives, const QString &driveValue)
{
    // "d:" passes, while "d" or "d:/" counts as having no medium.
    if (driveValue.size() != 2 || driveValue[1] != u':')
        return MediumState::NoMedium;
    const Drive *drive = findDrive(drives, driveValue[0]);
    if (!drive || drive->root.isEmpty())
        return MediumState::NoMedium;
    // O_DIRECTORY makes the open fail on a plain file, with an error other than ENOENT, so that
    // case ends as Unavailable.
    const int fd = ::open(QFile::encodeName(drive->root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return MediumState::Ready;
    }
    return errno == ENOENT ? MediumState::NoMedium : MediumState::Unavailable;
}

QString driveUnavailableMessage(const QString &driveValue)
{
    const QString what = driveValue == u"a:" ? QStringLiteral("la disquette") : QStringLiteral("le CD-ROM");
    return QStringLiteral(" Le lecteur ") + driveValue + QStringLiteral(" n'est pas disponible ou ne contient pas ")
           + what + QStringLiteral(" à archiver !");
}

} // namespace mvt
