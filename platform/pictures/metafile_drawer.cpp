/*
 * Runs one child process per draw() call, feeds it the metafile and gathers its output under a
 * single deadline. The PNG is decoded only after a normal exit with status 0 and a check of its
 * size.
 */
#include "platform/pictures/metafile_drawer.h"

#include "platform/pictures/helper_program.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QImageReader>
#include <QProcess>

namespace mvt {
namespace {

QImage stop(QProcess &child)
{
    // The wait lets QProcess collect the killed child before draw() destroys it.
    child.kill();
    child.waitForFinished(1000);
    return {};
}

} // namespace

MetafileDrawer::MetafileDrawer(QString helper, int timeLimitMs)
    : helper_(std::move(helper)), timeLimitMs_(timeLimitMs)
{
}

QImage MetafileDrawer::draw(const QByteArray &metafile) const
{
    const QString program = helper_.isEmpty() ? helperProgramPath(QString::fromLatin1(MetafileHelperName)) : helper_;
    if (program.isEmpty() || metafile.isEmpty())
        return {};

    QProcess child;
    child.setProgram(program);
    child.setArguments({});
    child.setStandardErrorFile(QProcess::nullDevice());

    // Shared by starting and reading: if starting takes 300 of 1000 ms, 700 remain.
    const QDeadlineTimer deadline(timeLimitMs_);
    child.start();
    if (!child.waitForStarted(int(qMax<qint64>(1, deadline.remainingTime()))))
        return stop(child);
    child.write(metafile);
    // The child reads until end of input, so it would wait forever without this.
    child.closeWriteChannel();

    QByteArray png;
    for (;;) {
        // Reading comes before the state check, so the output left by a finished child is still
        // collected.
        png += child.readAllStandardOutput();
        if (png.size() > MaxOutputBytes)
            return stop(child);
        if (child.state() == QProcess::NotRunning)
            break;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return stop(child);
        // Once the child has closed its output, only its end is awaited.
        if (!child.waitForReadyRead(int(left)) && child.state() != QProcess::NotRunning)
            child.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};

    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size comes from the PNG header, so an oversized picture is refused before its pixels are
    // decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return {};
    return reader.read();
}

} // namespace mvt
