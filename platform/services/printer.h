#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QString>
#include <memory>

class QImage;
class QPainter;
class QPixmap;
class QPrinter;

namespace mvt {

// The date as the print-outs head their page: "MM-DD-YYYY", whatever the locale.
QString currentDateText(const QDate &date);

// The font a print-out name stands for. "MS Sans Serif" (the usual default
// name) and an empty name do not exist here, so they become the system's sans.
QFont printFont(const QString &name, double points, bool italic);

// A line printer over a QPrinter, in the manner the print-outs were written
// for: a font, a colour and a current position in twips (1/1440 inch) from
// the printable area's top-left corner.
//
// The document starts lazily: the painter begins at the first line or
// picture, so a document with nothing printed sends nothing (no page, no
// file). When the printer cannot begin (none installed, output not
// writable) every step of that document is silently a no-op; the next
// document after endDoc() tries again. Setters return false for a value the
// printer refuses and keep the previous one.
class Printer {
public:
    explicit Printer(QPrinter &device);
    ~Printer();                  // ends a document still open
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    QString fontName() const { return fontName_; }
    bool setFontName(const QString &name);
    double fontSize() const { return fontSize_; }
    bool setFontSize(double points);
    bool fontItalic() const { return fontItalic_; }
    void setFontItalic(bool italic) { fontItalic_ = italic; }
    quint32 foreColor() const { return foreColor_; }
    bool setForeColor(quint32 bgr);

    // Size of the printable area in twips.
    double pageWidth() const;
    double pageHeight() const;
    // Height of one printed line in the current font, in twips.
    double lineHeight() const;

    double currentX() const { return x_; }
    bool setCurrentX(double twips);
    double currentY() const { return y_; }
    bool setCurrentY(double twips);

    // Prints `text` at the current position, then breaks the line: x back to
    // 0, y one line lower. A line break inside the text (CR LF, LF or CR)
    // goes on at x 0 on the next line. A line that would pass the bottom of
    // the printable area goes to the top of a new page at the same x.
    void printLine(const QString &text = {});
    // Draws a picture at its own size (96 pixels to the inch) with its
    // top-left corner at x, y twips; the current position does not move.
    // What passes the page's edges is cut. A null picture prints nothing.
    void drawPicture(const QImage &picture, double x, double y);
    void drawPicture(const QPixmap &picture, double x, double y);
    // Ends the document, which sends it to the printer; the position goes
    // back to 0, 0 and the font and colour stay.
    void endDoc();

private:
    bool beginIfNeeded();
    QFont currentFont() const;
    double deviceUnitsPerTwip() const;

    QPrinter &device_;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;        // begin was refused for the current document
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 10;
    bool fontItalic_ = false;
    quint32 foreColor_ = 0;
    double x_ = 0;
    double y_ = 0;
};

} // namespace mvt
