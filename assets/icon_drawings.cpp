/*
 * Draws the program's icons with QPainter, with a function for each pictogram. drawIcon finds the
 * function by file name in the table held by drawings, scales a painter over a transparent image
 * and runs the function on it. The pictograms are put together from shared helpers: some build
 * paths, shape fills and outlines them, and others add rules, text or whole parts such as a sheet
 * or a wheel. Parts are painted from back to front, so the order of calls decides what hides what.
 * Pen and brush stay set from one call to the next, while clips and local transforms are undone
 * with save and restore.
 */
#include "assets/icon_drawings.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <map>

namespace mvt::assets {
namespace {

// Every pictogram is drawn on a 32 x 32 grid and scaled to the size asked.
using Drawing = void (*)(QPainter &);

// The default line colour of outline, and so the colour of each contour that shape draws.
const QColor ink(35, 35, 60);

// Widths are in grid units and grow with the painter's scale: 1.4 is 1.4 pixels in a 32 pixel icon
// and 2.8 in a 64 pixel one.
QPen outline(qreal width = 1.4, const QColor &color = ink)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its pen and brush on the painter, so code that then draws directly must set its own. The
// contour is centred on the path, with half its width outside: a box starting at x = 2 with width
// 1.4 is painted from 1.3.
void shape(QPainter &p, const QPainterPath &path, const QBrush &fill, qreal width = 1.4)
{
    p.setPen(outline(width));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Joins the last point to the first, so callers list each corner once.
    path.closeSubpath();
    return path;
}

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    // The radius is in grid units, not a percentage of the sides.
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry)
{
    QPainterPath path;
    // Takes a centre and two radii, not a box: ellipse(16, 16, 13.5, 13.5) spans 2.5 to 29.5 both
    // ways.
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

void lines(QPainter &p, qreal x1, qreal x2, qreal y, qreal step, int count, const QColor &color, qreal width = 1.2)
{
    p.setPen(outline(width, color));
    // For y = 16, step = 3.5 and count = 4 the rules lie at 16, 19.5, 23 and 26.5. Callers wanting
    // a single rule pass a step of 0 and a count of 1.
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x1, y + i * step), QPointF(x2, y + i * step));
}

void text(QPainter &p, const QRectF &box, const QString &s, int pixelSize, const QColor &color,
          const char *family = "DejaVu Sans")
{
    QFont font(QString::fromLatin1(family));
    // The size is in grid units too, as the painter's scale applies to text: 13 comes out as 26
    // pixels in a 64 pixel icon.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, s);
}

// A sheet of paper with its top right corner folded down.
void page(QPainter &p, qreal x, qreal y, qreal w, qreal h)
{
    const qreal f = 5;
    // The sheet leaves out its corner, and the flap shares the slanted edge. For page(p, 4, 3, 17,
    // 22) that edge runs from (16, 3) to (21, 8).
    shape(p, polygon({{x, y}, {x + w - f, y}, {x + w, y + f}, {x + w, y + h}, {x, y + h}}), Qt::white);
    shape(p, polygon({{x + w - f, y}, {x + w - f, y + f}, {x + w, y + f}}), QColor(200, 205, 220));
}

// Archive file, and copy of a file: two sheets, one over the other.
void drawFiles(QPainter &p)
{
    page(p, 4, 3, 17, 22);
    // Painted second so that it covers part of the first sheet; the rules that follow lie on this
    // front sheet only.
    page(p, 11, 8, 17, 22);
    lines(p, 14, 25, 16, 3.5, 4, QColor(70, 110, 190));
}

void drawCross(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    // Both strokes are painted dark and 8 wide, then again in red and 5 wide, which leaves a dark
    // border of 1.5 on each side. The two dark strokes come first, or the second would cut across
    // the red of the first.
    p.setPen(QPen(QColor(120, 0, 0), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
    p.setPen(QPen(QColor(225, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
}

void lens(QPainter &p, qreal cx, qreal cy, qreal r)
{
    // The bright spot sits a third of the radius up and to the left. The farthest point of the rim
    // is about 1.47 r from it, so a gradient radius of 1.4 r reaches the dark colour just inside
    // that rim.
    QRadialGradient glass(QPointF(cx - r / 3, cy - r / 3), r * 1.4);
    glass.setColorAt(0, QColor(230, 245, 255));
    glass.setColorAt(1, QColor(80, 150, 220));
    shape(p, ellipse(cx, cy, r, r), glass, 1.6);
}

void drawBinoculars(QPainter &p)
{
    const QColor body(55, 55, 70);
    shape(p, roundedRect(6, 5, 8, 14, 2), body);
    shape(p, roundedRect(18, 5, 8, 14, 2), body);
    // The bridge spans x = 13 to 19 and overlaps each tube by one unit, so no gap shows between
    // them.
    shape(p, roundedRect(13, 9, 6, 6, 1), QColor(90, 90, 110));
    shape(p, ellipse(10, 21, 8, 8), body);
    shape(p, ellipse(22, 21, 8, 8), body);
    p.setPen(Qt::NoPen);
    lens(p, 10, 21, 5.5);
    lens(p, 22, 21, 5.5);
}

// Search by theme: index cards standing in their box.
void drawCardFile(QPainter &p)
{
    const QColor tabs[] = {QColor(230, 60, 60), QColor(60, 170, 80), QColor(60, 110, 220)};
    // Cards go from back to front, with tops at y = 5, 8.5 and 12 and tabs starting at x = 8, 13.5
    // and 19. Each tab is drawn before its own card, which hides the tab's lower edge.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 5 + i * 3.5;
        shape(p, roundedRect(8 + i * 5.5, y - 3, 6, 4, 1), tabs[i], 1.1);
        shape(p, roundedRect(6, y, 20, 14, 1), Qt::white, 1.1);
    }
    lines(p, 9, 23, 15.5, 0, 1, QColor(150, 160, 190), 1);
    // Equal x values make the shading run straight down, over the same y range as the box. The box
    // is painted after the cards and hides them below y = 17.
    QLinearGradient wood(0, 17, 0, 29);
    wood.setColorAt(0, QColor(200, 140, 70));
    wood.setColorAt(1, QColor(140, 85, 35));
    shape(p, polygon({{3, 17}, {29, 17}, {27, 29}, {5, 29}}), wood);
    shape(p, roundedRect(12, 21, 8, 3, 1), QColor(230, 210, 160), 1);
}

// The extension table: a tag with letters on it.
void drawWords(QPainter &p)
{
    QLinearGradient tag(0, 6, 0, 26);
    tag.setColorAt(0, QColor(255, 245, 170));
    tag.setColorAt(1, QColor(240, 200, 80));
    shape(p, roundedRect(2, 7, 28, 18, 4), tag);
    // Uses the same rectangle as the tag, which centres the letters on it.
    text(p, QRectF(2, 7, 28, 18), QStringLiteral("Abc"), 13, QColor(30, 40, 120), "DejaVu Serif");
}

void folder(QPainter &p, qreal x, qreal y, const QColor &back, const QColor &front)
{
    // The back carries the tab and fills the full 20 by 16 units. The front starts 6 units lower,
    // leaving a strip of the back in view.
    shape(p, polygon({{x, y + 3}, {x, y}, {x + 7, y}, {x + 9, y + 3}, {x + 20, y + 3}, {x + 20, y + 16}, {x, y + 16}}), back);
    shape(p, polygon({{x, y + 6}, {x + 20, y + 6}, {x + 20, y + 16}, {x, y + 16}}), front);
}

void drawFolders(QPainter &p)
{
    folder(p, 9, 4, QColor(220, 160, 40), QColor(250, 200, 80));
    folder(p, 3, 12, QColor(220, 160, 40), QColor(255, 215, 100));
}

// The theme table: a pinned yellow note.
void drawNote(QPainter &p)
{
    // The sheet lacks its lower right corner; the darker triangle after it is the fold and shares
    // the edge from (21, 28) to (27, 21). The rules end at y = 20, just above that fold.
    shape(p, polygon({{5, 6}, {27, 6}, {27, 21}, {21, 28}, {5, 28}}), QColor(255, 235, 110));
    shape(p, polygon({{21, 28}, {21, 21}, {27, 21}}), QColor(225, 195, 70));
    lines(p, 9, 23, 12, 4, 3, QColor(150, 120, 40));
    shape(p, ellipse(16, 6, 3, 3), QColor(220, 40, 40), 1.2);
}

// Display settings: a screen showing colour bars.
void drawDisplay(QPainter &p)
{
    // The stand is painted before the screen, whose lower edge at y = 23 covers the top of the
    // neck.
    shape(p, polygon({{13, 22}, {19, 22}, {20, 26}, {12, 26}}), QColor(120, 120, 130));
    shape(p, roundedRect(8, 26, 16, 3, 1), QColor(120, 120, 130));
    shape(p, roundedRect(2, 3, 28, 20, 2), QColor(70, 70, 85));
    const QColor bars[] = {Qt::white, QColor(250, 220, 0), QColor(0, 210, 220), QColor(0, 200, 0),
                           QColor(220, 0, 220), QColor(230, 0, 0), QColor(0, 0, 230)};
    p.setPen(Qt::NoPen);
    // Seven bars share 22 units, about 3.14 each, from x = 5 to 27. The extra 0.2 makes each one
    // overlap the next, so antialiasing leaves no thin seam between them.
    for (int i = 0; i < 7; ++i) {
        p.setBrush(bars[i]);
        p.drawRect(QRectF(5 + i * 22.0 / 7, 6, 22.0 / 7 + 0.2, 14));
    }
}

void drawHelp(QPainter &p)
{
    QRadialGradient ball(QPointF(12, 10), 18);
    ball.setColorAt(0, QColor(110, 170, 255));
    ball.setColorAt(1, QColor(20, 70, 180));
    shape(p, ellipse(16, 16, 13.5, 13.5), ball);
    // The box is centred at y = 16.5, half a unit below the middle of the ball.
    text(p, QRectF(2, 2, 28, 29), QStringLiteral("?"), 22, Qt::white);
}

// The association's help file: a bound book with its initial.
void drawBook(QPainter &p)
{
    // The pages go first: the cover ends at y = 28 and leaves only their last two units in view.
    shape(p, polygon({{9, 27}, {27, 27}, {27, 30}, {9, 30}}), Qt::white, 1.1);
    QLinearGradient cover(6, 0, 27, 0);
    cover.setColorAt(0, QColor(120, 20, 30));
    cover.setColorAt(1, QColor(190, 40, 50));
    shape(p, roundedRect(7, 2, 20, 26, 1.5), cover);
    shape(p, roundedRect(5, 2, 4, 28, 1.5), QColor(90, 10, 20));
    // The box starts at x = 9, where the spine ends, so the letter is centred on the visible part
    // of the cover.
    text(p, QRectF(9, 5, 18, 20), QStringLiteral("U"), 16, QColor(255, 210, 80), "DejaVu Serif");
}

void drawGlobe(QPainter &p)
{
    QRadialGradient sea(QPointF(12, 11), 18);
    sea.setColorAt(0, QColor(120, 190, 255));
    sea.setColorAt(1, QColor(20, 80, 170));
    const QPainterPath globe = ellipse(16, 16, 13.5, 13.5);
    shape(p, globe, sea);
    p.save();
    // The land and the grid lines run past the disc and need the clip: (19, 30) is about 14.3 from
    // the centre, while the radius is 13.5.
    p.setClipPath(globe);
    p.setPen(outline(0.8, QColor(20, 90, 30)));
    p.setBrush(QColor(70, 180, 70));
    p.drawPath(polygon({{6, 7}, {13, 5}, {16, 9}, {13, 14}, {14, 19}, {10, 22}, {7, 16}, {3, 13}}));
    p.drawPath(polygon({{19, 5}, {27, 8}, {29, 14}, {24, 16}, {21, 12}}));
    p.drawPath(polygon({{19, 19}, {25, 20}, {24, 27}, {19, 30}, {17, 24}}));
    p.setPen(outline(0.7, QColor(255, 255, 255, 150)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 6, 13.5);
    p.drawLine(QPointF(16, 2), QPointF(16, 30));
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
    p.drawLine(QPointF(4, 9.5), QPointF(28, 9.5));
    p.drawLine(QPointF(4, 22.5), QPointF(28, 22.5));
    p.restore();
    p.setBrush(Qt::NoBrush);
    // Drawn again once the clip is gone, because the land and the lines have covered the inner
    // half of the first contour.
    shape(p, globe, Qt::NoBrush);
}

void drawPrinter(QPainter &p)
{
    shape(p, polygon({{9, 3}, {23, 3}, {23, 14}, {9, 14}}), Qt::white, 1.2);
    QLinearGradient body(0, 12, 0, 25);
    body.setColorAt(0, QColor(200, 200, 210));
    body.setColorAt(1, QColor(120, 120, 135));
    shape(p, roundedRect(2, 12, 28, 13, 2.5), body);
    shape(p, roundedRect(6, 20, 20, 3, 1), QColor(60, 60, 70), 1);
    // Starts at y = 22, inside the slot, and is painted over it, so the sheet seems to come out of
    // the printer.
    shape(p, polygon({{8, 22}, {24, 22}, {25, 30}, {7, 30}}), Qt::white, 1.2);
    lines(p, 10, 22, 25, 2.5, 2, QColor(60, 60, 60), 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 220, 60));
    p.drawEllipse(QPointF(25.5, 16), 1.5, 1.5);
}

void magnifier(QPainter &p, qreal cx, qreal cy, qreal r, qreal length)
{
    // Sine and cosine of 45 degrees: the handle leaves the rim towards the lower right. With
    // centre 13, radius 9 and length 13 it runs from about 19.4 to 28.6 on both axes, and its
    // round end stays within the grid. The glass is painted afterwards, over the handle's inner
    // end.
    const qreal k = 0.7071;
    p.setPen(QPen(QColor(110, 60, 20), r * 0.65, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx + r * k, cy + r * k), QPointF(cx + (r + length) * k, cy + (r + length) * k));
    p.setPen(QPen(QColor(60, 60, 75), r * 0.35));
    QRadialGradient glass(QPointF(cx - r / 3, cy - r / 3), r * 1.5);
    glass.setColorAt(0, QColor(240, 250, 255, 230));
    glass.setColorAt(1, QColor(130, 190, 240, 230));
    p.setBrush(glass);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

void drawMagnifier(QPainter &p)
{
    magnifier(p, 13, 13, 9, 13);
}

// Search by part of a name: a computer showing a typed string.
void drawComputer(QPainter &p)
{
    shape(p, roundedRect(3, 2, 26, 19, 2), QColor(190, 190, 200));
    shape(p, roundedRect(6, 5, 20, 13, 1), Qt::white, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 60));
    // The coloured block behind the letters has the same centre as their text box, (14, 11.5).
    p.drawRect(QRectF(7.5, 7.5, 13, 8));
    text(p, QRectF(7.5, 7, 13, 9), QStringLiteral("abc"), 8, ink);
    p.setPen(outline(1.2));
    p.drawLine(QPointF(22.5, 7.5), QPointF(22.5, 15.5));
    shape(p, polygon({{5, 23}, {27, 23}, {30, 29}, {2, 29}}), QColor(210, 210, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 105));
    // Keys 1.8 wide stand 2.6 apart. The second row starts 1.2 further left, at 4.8, as the
    // keyboard widens towards the bottom.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 8; ++col)
            p.drawRect(QRectF(6 + col * 2.6 - row * 1.2, 24.5 + row * 2.2, 1.8, 1.2));
}

void drawLandscape(QPainter &p)
{
    shape(p, roundedRect(2, 5, 28, 22, 1), QColor(140, 90, 40), 1.2);
    QLinearGradient sky(0, 8, 0, 24);
    sky.setColorAt(0, QColor(90, 160, 240));
    sky.setColorAt(1, QColor(200, 230, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    const QRectF view(4.5, 7.5, 23, 17);
    p.drawRect(view);
    p.save();
    // The hills are drawn from x = 3 to 29, wider than the view, and the clip trims them so that
    // they meet the frame without a gap. The sun, the mountains and the field are painted in that
    // order, the nearest last.
    p.setClipRect(view);
    p.setBrush(QColor(255, 210, 30));
    p.drawEllipse(QPointF(22, 12), 3, 3);
    p.setBrush(QColor(110, 120, 140));
    p.drawPath(polygon({{3, 25}, {12, 12}, {17, 19}, {20, 16}, {29, 25}}));
    p.setBrush(QColor(60, 160, 60));
    p.drawPath(polygon({{3, 25}, {3, 21}, {10, 19}, {18, 22}, {29, 20}, {29, 25}}));
    p.restore();
}

// Icon files: a sheet of four small icons.
void drawIconSheet(QPainter &p)
{
    const QColor tiles[] = {QColor(230, 60, 60), QColor(60, 170, 80), QColor(60, 110, 220), QColor(240, 190, 40)};
    for (int i = 0; i < 4; ++i) {
        // The remainder gives the column and the whole division the row: tile 2 lands at (3, 17)
        // and tile 3 at (17, 17). Tiles of 12 every 14 units leave a gap of 2.
        const qreal x = 3 + (i % 2) * 14, y = 3 + (i / 2) * 14;
        shape(p, roundedRect(x, y, 12, 12, 2.5), tiles[i], 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        switch (i) {
        case 0: p.drawEllipse(QPointF(x + 6, y + 6), 3, 3); break;
        case 1: p.drawPath(polygon({{x + 6, y + 2.5}, {x + 9.5, y + 9.5}, {x + 2.5, y + 9.5}})); break;
        case 2: p.drawRect(QRectF(x + 3, y + 3, 6, 6)); break;
        default: p.drawPath(polygon({{x + 6, y + 2}, {x + 10, y + 6}, {x + 6, y + 10}, {x + 2, y + 6}})); break;
        }
    }
}

// Sounds and music: two beamed quavers.
void drawMusic(QPainter &p)
{
    const QColor note(60, 30, 130);
    p.setPen(QPen(note, 2));
    p.drawLine(QPointF(12.5, 24), QPointF(12.5, 6));
    p.drawLine(QPointF(26.5, 21), QPointF(26.5, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(note);
    p.drawPath(polygon({{11.5, 5}, {27.5, 2}, {27.5, 7}, {11.5, 10}}));
    p.save();
    // Moving first and turning second tilts the note head about its own centre. Without the
    // restore, the second move would add to the first.
    p.translate(9, 25);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 4.5, 3.2);
    p.restore();
    p.save();
    p.translate(23, 22);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 4.5, 3.2);
    p.restore();
}

// Text files: a page full of lines.
void drawTextPage(QPainter &p)
{
    shape(p, roundedRect(6, 2, 20, 28, 1), Qt::white);
    // Uneven right ends make the lines look like text. The loop below counts to 7 and needs as
    // many entries here.
    const qreal ends[] = {23, 21, 23, 16, 23, 22, 19};
    p.setPen(outline(1.3, QColor(40, 40, 40)));
    for (int i = 0; i < 7; ++i)
        p.drawLine(QPointF(9, 6 + i * 3.4), QPointF(ends[i], 6 + i * 3.4));
}

void drawCamera(QPainter &p)
{
    const QColor body(60, 60, 75);
    shape(p, ellipse(8, 8, 5, 5), QColor(140, 140, 155));
    shape(p, ellipse(18, 7, 5.5, 5.5), QColor(140, 140, 155));
    // shape leaves its contour pen set, so it is turned off for the plain discs of the hubs.
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
    p.drawEllipse(QPointF(18, 7), 1.5, 1.5);
    shape(p, roundedRect(2, 13, 20, 13, 2), body);
    shape(p, polygon({{22, 17}, {30, 12}, {30, 27}, {22, 22}}), QColor(100, 100, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(QPointF(6, 17), 1.5, 1.5);
}

// Description files: a spiral notepad marked DIZ.
void drawDizNote(QPainter &p)
{
    shape(p, roundedRect(5, 5, 22, 25, 1.5), Qt::white);
    lines(p, 8, 24, 24, 3, 2, QColor(150, 170, 210), 1);
    text(p, QRectF(5, 8, 22, 14), QStringLiteral("DIZ"), 10, QColor(20, 60, 170));
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(1.3, QColor(90, 90, 100)));
    // drawArc counts in sixteenths of a degree, so this is half a turn from the right-hand side
    // over the top. Each ring therefore ends at y = 5, the upper edge of the pad.
    for (int i = 0; i < 5; ++i)
        p.drawArc(QRectF(7 + i * 4, 2, 3, 6), 0, 180 * 16);
}

// Programs: a window with a start arrow.
void drawProgram(QPainter &p)
{
    shape(p, roundedRect(2, 4, 28, 24, 1.5), QColor(240, 240, 245));
    QLinearGradient bar(2, 0, 30, 0);
    bar.setColorAt(0, QColor(10, 40, 140));
    bar.setColorAt(1, QColor(70, 130, 230));
    // Shares the left side, width and corner radius of the window, so the upper corners of both
    // coincide.
    shape(p, roundedRect(2, 4, 28, 6, 1.5), bar);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 220, 230));
    p.drawRect(QRectF(25, 5.5, 3, 3));
    p.setPen(outline(1.2, QColor(0, 110, 0)));
    p.setBrush(QColor(40, 190, 40));
    p.drawPath(polygon({{12, 13}, {22, 19}, {12, 25}}));
}

void wheel(QPainter &p, qreal cx, qreal cy)
{
    shape(p, ellipse(cx, cy, 3.5, 3.5), QColor(40, 40, 45));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 200));
    p.drawEllipse(QPointF(cx, cy), 1.4, 1.4);
}

// Compressed files: a loaded truck.
void drawTruck(QPainter &p)
{
    QLinearGradient cargo(0, 7, 0, 23);
    cargo.setColorAt(0, QColor(250, 150, 50));
    cargo.setColorAt(1, QColor(210, 90, 20));
    shape(p, roundedRect(1, 8, 19, 15, 1), cargo);
    shape(p, polygon({{20, 12}, {26, 12}, {30, 18}, {30, 24}, {20, 24}}), QColor(50, 100, 200));
    shape(p, polygon({{22, 14}, {25.5, 14}, {28, 18}, {22, 18}}), QColor(200, 230, 255), 1);
    // The chassis covers the lower edges of the cargo and the cab, and the wheels are painted
    // last, over it.
    shape(p, roundedRect(1, 22, 29, 3, 1), QColor(80, 80, 90), 1);
    wheel(p, 7, 25);
    wheel(p, 24, 25);
}

// Miscellaneous: a key.
void drawKey(QPainter &p)
{
    p.save();
    // The key is laid out along the x axis around the origin; this puts the origin at the middle
    // of the grid and the rotation then slants the whole key.
    p.translate(16, 16);
    p.rotate(45);
    QPainterPath key;
    key.addEllipse(QPointF(-9, 0), 6, 6);
    key.addRect(QRectF(-3.5, -2, 17, 4));
    key.addRect(QRectF(7, 2, 2.5, 4));
    key.addRect(QRectF(11, 2, 2.5, 3));
    // Merges the overlapping pieces into one contour. Without it their inner edges would be
    // stroked, and the default odd-even rule would leave the overlaps unfilled.
    key = key.simplified();
    QPainterPath hole;
    hole.addEllipse(QPointF(-10.5, 0), 2.2, 2.2);
    QLinearGradient gold(-15, -6, 13, 6);
    gold.setColorAt(0, QColor(255, 225, 110));
    gold.setColorAt(1, QColor(200, 140, 20));
    // Subtracting the hole really opens it, so the icon is transparent there.
    shape(p, key.subtracted(hole), gold, 1.3);
    p.restore();
}

// Theme search: a ruled index card.
void drawIndexCard(QPainter &p)
{
    shape(p, roundedRect(2, 6, 28, 20, 1.5), QColor(255, 253, 240));
    lines(p, 4, 28, 11, 0, 1, QColor(220, 50, 50), 1.3);
    // Three rules at y = 15, 18.5 and 22, below the single red one at 11.
    lines(p, 4, 28, 15, 3.5, 3, QColor(110, 150, 220), 1);
}

const std::map<QString, Drawing> &drawings()
{
    // Built at the first call and kept, so the returned reference stays valid. Keys must be in
    // lower case, as drawIcon lowers the name before looking: "Gtico000.ico" is found under
    // "gtico000.ico".
    static const std::map<QString, Drawing> table = {
        {QStringLiteral("file005.ico"), drawFiles},      {QStringLiteral("cross003.ico"), drawCross},
        {QStringLiteral("binoculr.ico"), drawBinoculars}, {QStringLiteral("crdfle10.ico"), drawCardFile},
        {QStringLiteral("words003.ico"), drawWords},     {QStringLiteral("foldrs01.ico"), drawFolders},
        {QStringLiteral("note14.ico"), drawNote},        {QStringLiteral("gtico000.ico"), drawDisplay},
        {QStringLiteral("hlp.ico"), drawHelp},           {QStringLiteral("ukar.ico"), drawBook},
        {QStringLiteral("webber.ico"), drawGlobe},       {QStringLiteral("inkjet.ico"), drawPrinter},
        {QStringLiteral("magni001.ico"), drawMagnifier}, {QStringLiteral("compu008.ico"), drawComputer},
        {QStringLiteral("land002.ico"), drawLandscape},  {QStringLiteral("chart009.ico"), drawIconSheet},
        {QStringLiteral("misc24.ico"), drawMusic},       {QStringLiteral("drag1pg.ico"), drawTextPage},
        {QStringLiteral("camer002.ico"), drawCamera},    {QStringLiteral("note02.ico"), drawDizNote},
        {QStringLiteral("beide.ico"), drawProgram},      {QStringLiteral("truck.ico"), drawTruck},
        {QStringLiteral("keys03.ico"), drawKey},         {QStringLiteral("card002.ico"), drawIndexCard},
    };
    return table;
}

} // namespace

QImage drawIcon(const QString &fileName, int size)
{
    const auto found = drawings().find(fileName.toLower());
    // A name without a drawing gives a null image, which callers can test with isNull.
    if (found == drawings().end())
        return {};
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Dividing by 32.0 keeps the fraction: size 48 gives 1.5, where whole division would give 1.
    p.scale(size / 32.0, size / 32.0);
    found->second(p);
    return image;
}

} // namespace mvt::assets
