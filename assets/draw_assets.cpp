// Build-time tool that draws the program's icons and window picture.
//
//   draw_assets <output folder> <file name>...   writes each named file
//   draw_assets --sheet <folder> <png>          lays the files of a folder,
//                                               read back, on one sheet
//   draw_assets --program-icon <size> <png>     the program's desktop icon
#include "assets/icon_drawings.h"
#include "assets/title_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool save(const QImage &image, const QString &path, const char *format)
{
    QImageWriter writer(path, format);
    if (format == QByteArrayLiteral("jpg"))
        writer.setQuality(90);
    if (image.isNull() || !writer.write(image)) {
        std::fprintf(stderr, "draw_assets: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

bool drawOne(const QDir &out, const QString &name)
{
    if (name.compare(QStringLiteral("mavetro.jpg"), Qt::CaseInsensitive) == 0)
        return save(mvt::assets::drawTitlePicture(), out.filePath(name), "jpg");
    if (name.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive)) {
        const QImage icon = mvt::assets::drawIcon(name, 32);
        if (icon.isNull()) {
            std::fprintf(stderr, "draw_assets: no drawing for %s\n", qPrintable(name));
            return false;
        }
        return save(icon, out.filePath(name), "ico");
    }
    std::fprintf(stderr, "draw_assets: no drawing for %s\n", qPrintable(name));
    return false;
}

// Each icon at its own size and three times larger, with its name, then the
// window picture: a quick way to look the whole set over.
int contactSheet(const QString &folder, const QString &png)
{
    const QDir dir(folder);
    const QStringList icons = dir.entryList({QStringLiteral("*.ico")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const int cell = 150, columns = 6;
    const int rows = (int(icons.size()) + columns - 1) / columns;
    const QImage picture = QImageReader(dir.filePath(QStringLiteral("mavetro.jpg"))).read();
    QImage sheet(cell * columns, rows * cell + picture.height() + 20, QImage::Format_RGB32);
    sheet.fill(QColor(192, 192, 255));
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    for (int i = 0; i < icons.size(); ++i) {
        const QImage icon = QImageReader(dir.filePath(icons[i])).read();
        const int x = (i % columns) * cell, y = (i / columns) * cell;
        p.drawImage(x + 10, y + 10, icon);
        p.drawImage(QRect(x + 50, y + 10, 96, 96), icon);
        p.setPen(icon.isNull() ? Qt::red : Qt::black);
        p.drawText(QRect(x, y + 115, cell, 20), Qt::AlignCenter, icon.isNull() ? icons[i] + QStringLiteral(" ?") : icons[i]);
    }
    p.drawImage((sheet.width() - picture.width()) / 2, rows * cell + 10, picture);
    p.end();
    return save(sheet, png, "png") ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text needs a GUI application, but this runs in a build without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 3 && args[0] == QStringLiteral("--sheet"))
        return contactSheet(args[1], args[2]);
    if (args.size() == 3 && args[0] == QStringLiteral("--program-icon")) {
        const int size = args[1].toInt();
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "draw_assets: no icon size %s\n", qPrintable(args[1]));
            return 2;
        }
        const QString png = args[2];
        QDir().mkpath(QFileInfo(png).absolutePath());
        return save(mvt::assets::drawProgramIcon(size), png, "png") ? 0 : 1;
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: draw_assets <output folder> <file name>...\n"
                             "       draw_assets --sheet <folder> <png>\n"
                             "       draw_assets --program-icon <size> <png>\n");
        return 2;
    }
    QDir out(args[0]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "draw_assets: cannot make %s\n", qPrintable(args[0]));
        return 1;
    }
    bool ok = true;
    for (const QString &name : args.mid(1))
        ok = drawOne(out, name) && ok;
    return ok ? 0 : 1;
}
