/*
 * Paints the title picture and the desktop icon from the same two drawings, a floppy and a compact
 * disc. The helpers draw on a painter supplied by the caller, and later shapes cover earlier ones,
 * so the order of calls decides what lies on top. Their offsets and line widths are partly fixed
 * pixel counts, which is why the icon scales the painter instead of passing smaller sizes.
 */
#include "assets/title_picture.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace mvt::assets {
namespace {

const QColor navy(25, 30, 90);

// The grid starts at 0 rather than at the area's corner, so the area must begin at the origin. At
// 720 x 400 this gives 23 vertical lines, the last at x = 704, and 13 horizontal ones, the last at
// y = 384.
void background(QPainter &p, const QRectF &area)
{
    // Matches the main window's light blue so the picture sits in it without a seam.
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(192, 192, 255));
    sky.setColorAt(1, QColor(110, 120, 215));
    p.fillRect(area, sky);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (qreal x = 0; x < area.width(); x += 32)
        p.drawLine(QPointF(x, 0), QPointF(x, area.height()));
    for (qreal y = 0; y < area.height(); y += 32)
        p.drawLine(QPointF(0, y), QPointF(area.width(), y));
}

// Draws around the origin after moving and turning the painter, so the coordinates run from -h to
// h; a size of 170 gives h = 85. The save and restore pair keeps the move and rotation from
// reaching whatever is drawn next.
void floppy(QPainter &p, const QPointF &centre, qreal size, qreal angle)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const qreal h = size / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow goes first so that the body covers all but its offset edge.
    p.drawRoundedRect(QRectF(-h + 8, -h + 10, size, size), 8, 8);

    QPainterPath body;
    body.moveTo(-h, -h + 8);
    body.quadTo(-h, -h, -h + 8, -h);
    // The top right corner is cut straight and the other three are rounded. With h = 85 the cut
    // runs from (67, -85) to (85, -67).
    body.lineTo(h - 18, -h);
    body.lineTo(h, -h + 18);
    body.lineTo(h, h - 8);
    body.quadTo(h, h, h - 8, h);
    body.lineTo(-h + 8, h);
    body.quadTo(-h, h, -h, h - 8);
    body.closeSubpath();
    QLinearGradient plastic(-h, -h, h, h);
    plastic.setColorAt(0, QColor(60, 80, 170));
    plastic.setColorAt(1, QColor(20, 30, 90));
    p.setPen(QPen(QColor(10, 15, 50), 2));
    p.setBrush(plastic);
    p.drawPath(body);

    // Metal shutter with its window.
    QLinearGradient metal(-h * 0.45, 0, h * 0.5, 0);
    metal.setColorAt(0, QColor(235, 235, 240));
    metal.setColorAt(0.5, QColor(170, 175, 185));
    metal.setColorAt(1, QColor(220, 222, 230));
    p.setPen(QPen(QColor(90, 90, 100), 1.5));
    p.setBrush(metal);
    // Spans -0.45h to 0.5h, the same range as the metal gradient above; change both together.
    p.drawRect(QRectF(-h * 0.45, -h, h * 0.95, size * 0.36));
    p.setBrush(QColor(50, 50, 60));
    p.drawRect(QRectF(h * 0.1, -h + size * 0.05, h * 0.2, size * 0.25));

    // Label with a few handwritten lines.
    p.setPen(QPen(QColor(140, 140, 150), 1.5));
    p.setBrush(QColor(250, 250, 245));
    // With size 170 the label is 85 high and ends 8.5 above the floppy's lower edge.
    const QRectF label(-h * 0.78, -h + size * 0.45, h * 1.56, size * 0.5);
    p.drawRoundedRect(label, 4, 4);
    p.setPen(QPen(QColor(200, 60, 60), 2));
    p.drawLine(QPointF(label.left() + 6, label.top() + 12), QPointF(label.right() - 6, label.top() + 12));
    p.setPen(QPen(QColor(120, 150, 210), 1.5));
    // The lines fall 28, 44 and 60 below the label's top, each ending 12 further from the right
    // edge than the one before.
    for (int i = 1; i <= 3; ++i)
        p.drawLine(QPointF(label.left() + 10, label.top() + 12 + i * 16),
                   QPointF(label.right() - 10 - i * 12, label.top() + 12 + i * 16));
    p.restore();
}

// The hole is painted, not cut out: holeColour must suit what lies behind, and the icon's hole is
// opaque too. The painter's pen and brush are left changed.
void compactDisc(QPainter &p, const QPointF &centre, qreal radius, const QColor &holeColour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(centre + QPointF(8, 10), radius, radius);

    QRadialGradient silver(centre, radius);
    silver.setColorAt(0, QColor(250, 250, 255));
    silver.setColorAt(1, QColor(175, 180, 195));
    p.setPen(QPen(QColor(110, 110, 130), 2));
    p.setBrush(silver);
    p.drawEllipse(centre, radius, radius);

    // The rainbow sheen of the recorded surface.
    QConicalGradient sheen(centre, 30);
    // The first and last hues are equal so that the sweep closes without a visible seam. The loop
    // below spreads the six over 0 to 1 in steps of 0.2, so its bounds must follow the array's
    // length.
    const QColor hues[] = {QColor(255, 80, 80, 110), QColor(255, 230, 80, 90), QColor(80, 230, 120, 110),
                           QColor(80, 160, 255, 120), QColor(200, 90, 255, 100), QColor(255, 80, 80, 110)};
    for (int i = 0; i < 6; ++i)
        sheen.setColorAt(i / 5.0, hues[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    QPainterPath surface;
    surface.addEllipse(centre, radius - 3, radius - 3);
    QPainterPath centreArea;
    centreArea.addEllipse(centre, radius * 0.34, radius * 0.34);
    // Cutting out the middle keeps the sheen off the hub, drawn later at 0.32 of the radius, just
    // inside the 0.34 cut.
    p.drawPath(surface.subtracted(centreArea));

    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(Qt::NoBrush);
    // For a radius of 108 the rings lie at 48.6, 61.56, 74.52, 87.48 and 100.44; the next would
    // pass the limit of 102.
    for (qreal r = radius * 0.45; r < radius - 6; r += radius * 0.12)
        p.drawEllipse(centre, r, r);

    p.setPen(QPen(QColor(150, 150, 170), 1.5));
    p.setBrush(QColor(225, 230, 240, 200));
    p.drawEllipse(centre, radius * 0.32, radius * 0.32);
    p.setBrush(holeColour);
    p.drawEllipse(centre, radius * 0.13, radius * 0.13);
}

// Draws the text twice, the translucent shadow first, moved right and down by the same amount.
void title(QPainter &p, const QRectF &box, const QString &text, const QFont &font, const QColor &colour,
           qreal shadow)
{
    p.setFont(font);
    p.setPen(QColor(0, 0, 40, 110));
    p.drawText(box.translated(shadow, shadow), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QImage drawTitlePicture()
{
    // As wide as the main window's menu bar needs, so the picture fills the
    // window from edge to edge; the drawing keeps to the middle 640 pixels.
    constexpr int Width = 720;
    // Comes to 40, which shifts the drawings to the right so that they stay centred in the wider
    // picture.
    constexpr qreal Inset = (Width - 640) / 2.0;
    QImage image(Width, 400, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Must come first: a new QImage holds undefined pixels, and this fill covers them all.
    background(p, image.rect());

    floppy(p, QPointF(Inset + 440, 270), 170, 9);
    compactDisc(p, QPointF(Inset + 230, 275), 108, QColor(140, 150, 225));

    QFont big(QStringLiteral("DejaVu Serif"));
    big.setPixelSize(78);
    big.setBold(true);
    title(p, QRectF(0, 18, Width, 96), QStringLiteral("Mavetro"), big, Qt::white, 4);

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(24);
    sub.setItalic(true);
    title(p, QRectF(0, 108, Width, 40), QStringLiteral("Catalogue de vos CD-ROM et disquettes"), sub, navy, 1.5);
    return image;
}

// The caller chooses a positive size; draw_assets accepts 16 to 1024.
QImage drawProgramIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // Needed because the image starts with undefined pixels and the drawings leave part of the
    // square uncovered.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn at the picture's own scale on a 300-pixel square, then fitted.
    p.scale(size / 300.0, size / 300.0);
    floppy(p, QPointF(190, 188), 170, 9);
    // Drawn after the floppy so that the disc covers it where they overlap. It spans 12 to 212 of
    // the 300 units both ways.
    compactDisc(p, QPointF(112, 112), 100, QColor(140, 150, 225));
    return image;
}

} // namespace mvt::assets
