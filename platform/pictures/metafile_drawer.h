#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace mvt {

// Draws a Windows metafile (WMF or EMF) through the helper program, a child
// process started with no shell and no arguments, the metafile on its
// standard input and a PNG expected on its standard output. A helper that
// runs past its time, writes more than the output limit, fails, or answers
// with anything but a picture within the size limit gives a null image; the
// child is killed, never left behind.
class MetafileDrawer {
public:
    // Real metafiles are drawn in a few hundredths of a second; the window
    // waits no longer than this for a hostile one.
    static constexpr int DefaultTimeLimitMs = 1000;
    static constexpr qint64 MaxOutputBytes = 64 * 1024 * 1024;
    static constexpr int MaxPictureSide = 4096;

    // `helper` empty: the program's own metafile helper, found beside it.
    explicit MetafileDrawer(QString helper = {}, int timeLimitMs = DefaultTimeLimitMs);

    QImage draw(const QByteArray &metafile) const;

private:
    QString helper_;
    int timeLimitMs_;
};

} // namespace mvt
