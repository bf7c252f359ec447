/*
 * Paints text lines and pictures on a QPrinter, converting twips to device units at the moment of
 * drawing. Font, colour and position are plain values that can be set before a document is open;
 * printLine applies them to the painter each time. Both printLine and drawPicture go through
 * beginIfNeeded, which opens the document on first use, and endDoc closes it and clears the
 * position and any failure.
 */
#include "platform/services/printer.h"

#include "platform/pictures/colours.h"
#include "platform/pictures/twips.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>

namespace mvt {

namespace {
constexpr double MaxFontSize = 2160;

bool isPlaceholderFontName(const QString &name)
{
    // Blanks are ignored only for this test; printFont passes a real family name on untrimmed.
    const QString n = name.trimmed();
    return n.isEmpty() || n.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0;
}
} // namespace

QString currentDateText(const QDate &date)
{
    return QString::asprintf("%02d-%02d-%04d", date.month(), date.day(), date.year());
}

QFont printFont(const QString &name, double points, bool italic)
{
    QFont font;
    if (isPlaceholderFontName(name)) {
        font.setFamily(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    } else {
        font.setFamily(name);
    }
    font.setPointSizeF(points);
    font.setItalic(italic);
    return font;
}

// Keeps only a reference: the device must outlive this object, whose destructor may still end a
// document on it.
Printer::Printer(QPrinter &device) : device_(device) {}

Printer::~Printer()
{
    endDoc();
}

bool Printer::setFontName(const QString &name)
{
    // Any name is accepted; placeholders are replaced later, in printFont, so fontName() gives
    // back what was set.
    fontName_ = name;
    return true;
}

bool Printer::setFontSize(double points)
{
    // NaN needs the isfinite test, since both comparisons are false for it.
    if (!std::isfinite(points) || points <= 0 || points > MaxFontSize)
        return false;
    fontSize_ = points;
    return true;
}

bool Printer::setForeColor(quint32 bgr)
{
    // The high byte marks system colours, which a printer has none of.
    if (bgr > 0x00FFFFFF)
        return false;
    foreColor_ = bgr;
    return true;
}

double Printer::pageWidth() const
{
    return device_.pageLayout().paintRect(QPageLayout::Point).width() * TwipsPerPoint;
}

double Printer::pageHeight() const
{
    return device_.pageLayout().paintRect(QPageLayout::Point).height() * TwipsPerPoint;
}

double Printer::lineHeight() const
{
    // Metrics taken on the device are in its units: at 1200 dpi, a spacing of 200 units gives 240
    // twips.
    return QFontMetricsF(currentFont(), &device_).lineSpacing() / deviceUnitsPerTwip();
}

bool Printer::setCurrentX(double twips)
{
    // Negative positions and positions beyond the page are accepted.
    if (!std::isfinite(twips))
        return false;
    x_ = twips;
    return true;
}

bool Printer::setCurrentY(double twips)
{
    if (!std::isfinite(twips))
        return false;
    y_ = twips;
    return true;
}

void Printer::printLine(const QString &text)
{
    if (!beginIfNeeded())
        return;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(lineBreak);
    const QFont font = currentFont();
    const QFontMetricsF metrics(font, &device_);
    const double unit = deviceUnitsPerTwip();
    const double height = metrics.lineSpacing() / unit;
    painter_->setFont(font);
    painter_->setPen(colorFromBgr(foreColor_));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            x_ = 0;
        // A line already at the top goes out as it is, even if taller than the page.
        if (y_ > 0 && y_ + height > pageHeight()) {
            device_.newPage();
            y_ = 0;
        }
        // An empty line draws nothing but still moves y down. drawText places the baseline, so the
        // ascent is added to make y_ the top of the line.
        if (!lines[i].isEmpty())
            painter_->drawText(QPointF(x_ * unit, y_ * unit + metrics.ascent()), lines[i]);
        y_ += height;
    }
    x_ = 0;
}

void Printer::drawPicture(const QImage &picture, double x, double y)
{
    // beginIfNeeded comes last, so a refused picture does not open a document.
    if (picture.isNull() || !std::isfinite(x) || !std::isfinite(y) || !beginIfNeeded())
        return;
    const double unit = deviceUnitsPerTwip();
    // A 96 pixel wide picture is 1440 twips, one inch, whatever the device's resolution.
    const QRectF target(x * unit, y * unit, picture.width() * TwipsPerPixel * unit,
                        picture.height() * TwipsPerPixel * unit);
    painter_->drawImage(target, picture);
}

void Printer::drawPicture(const QPixmap &picture, double x, double y)
{
    if (picture.isNull())
        return;
    drawPicture(picture.toImage(), x, y);
}

void Printer::endDoc()
{
    // There is no painter when nothing was printed or begin failed; the resets below still apply.
    if (painter_)
        painter_->end();
    painter_.reset();
    failed_ = false;
    x_ = 0;
    y_ = 0;
}

bool Printer::beginIfNeeded()
{
    if (painter_)
        return true;
    if (failed_)
        return false;
    // Held locally until begin succeeds, so a non-null painter_ means an open document.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device_)) {
        failed_ = true;
        return false;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The device's engine outlives the painter and keeps the last document's
    // pen, while a new painter takes its default (black) as already sent:
    // starting from no pen makes every colour, black included, go out anew.
    painter->setPen(Qt::NoPen);
    painter_ = std::move(painter);
    return true;
}

QFont Printer::currentFont() const
{
    return printFont(fontName_, fontSize_, fontItalic_);
}

double Printer::deviceUnitsPerTwip() const
{
    // The division is done in double: 1200 dpi gives about 0.83, which integers would cut to 0.
    return device_.resolution() / double(TwipsPerInch);
}

} // namespace mvt
