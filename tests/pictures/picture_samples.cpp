/*
 * Builds picture files as byte arrays in memory, so a test can state every field of a file. Two
 * little-endian writers feed the WMF and EMF record builders; callers join the records, and one
 * wrapper per format puts a header in front. The wrappers finish the body first, because the
 * header holds sizes and counts worked out from it. GIF data is encoded here by hand, while icon
 * entries come from Qt's writer and are then regrouped or patched at fixed offsets. The functions
 * share no state, only layout constants that have to agree.
 */
#include "tests/pictures/picture_samples.h"

#include <QBuffer>
#include <QPainter>
#include <QRect>
#include <QtEndian>

namespace mvt::test {
namespace {

// Keeps the low 16 bits, so a negative coordinate goes out in two's complement: -1 becomes FF FF.
void put16(QByteArray &out, int v)
{
    const quint16 le = qToLittleEndian(quint16(v));
    out.append(reinterpret_cast<const char *>(&le), 2);
}

// Takes 64 bits so that negative coordinates and unsigned values above 0x7FFFFFFF can both be
// passed; only the low 32 bits are written.
void put32(QByteArray &out, qint64 v)
{
    const quint32 le = qToLittleEndian(quint32(v));
    out.append(reinterpret_cast<const char *>(&le), 4);
}

// Red goes in the lowest byte, the reverse of QRgb, and alpha is dropped: QColor(255, 128, 0)
// gives 0x000080FF.
quint32 colorRef(QColor c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

constexpr int WmfEof = 0x0000;
constexpr int WmfSetMapMode = 0x0103;
constexpr int WmfSetWindowOrg = 0x020B;
constexpr int WmfSetWindowExt = 0x020C;
constexpr int WmfCreateBrushIndirect = 0x02FC;
constexpr int WmfSelectObject = 0x012D;
constexpr int WmfRectangle = 0x041B;

constexpr quint32 EmrEof = 14;
constexpr quint32 EmrSelectObject = 37;
constexpr quint32 EmrCreateBrushIndirect = 39;
constexpr quint32 EmrRectangle = 43;

// WMF placeable header geometry, set by wmfRectangle for wmfWithRecords.
struct WmfBox {
    // The callers fill these fields by position, so swapping two of the same type would still
    // compile and exchange their values. The defaults describe a square of one inch.
    int width = 96;
    int height = 96;
    int unitsPerInch = 96;
    QPoint origin;
    bool placeable = true;
};

QByteArray wmfFile(const QByteArray &records, bool withEnd, WmfBox box)
{
    QByteArray body = records;
    if (withEnd)
        body += wmfRecord(WmfEof, {});

    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    put16(placeable, 0);            // handle
    put16(placeable, box.origin.x()); // left, top, right, bottom
    put16(placeable, box.origin.y());
    put16(placeable, box.origin.x() + box.width);
    put16(placeable, box.origin.y() + box.height);
    put16(placeable, box.unitsPerInch);
    put32(placeable, 0);
    quint16 sum = 0;
    // The checksum is the XOR of the ten words before it, so it has to follow every other field.
    // For the default box the key gives 0xCDD7 ^ 0x9AC6 = 0x5711, and the three values of 96
    // (0x60) turn that into 0x5771.
    for (int i = 0; i < 20; i += 2)
        sum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    put16(placeable, sum);

    QByteArray header;
    put16(header, 1);               // in memory
    put16(header, 9);               // header words
    put16(header, 0x0300);
    // Counted in words over the 18 header bytes and the body, without the placeable part. A body
    // of just the 6-byte end record gives (18 + 6) / 2 = 12.
    put32(header, (18 + body.size()) / 2);
    put16(header, 1);               // objects
    put32(header, 16);              // largest record, words
    put16(header, 0);
    return box.placeable ? placeable + header + body : header + body;
}

// Records of a well-formed EMF body (a size of zero or past the end stops).
int recordCount(const QByteArray &body)
{
    int n = 0;
    // Eight bytes are needed to hold a type and a size. The subtraction is signed, so a record
    // that claims to run past the end is still counted, then makes the difference negative and
    // ends the loop.
    for (qsizetype at = 0; body.size() - at >= 8; ++n) {
        const quint32 bytes = qFromLittleEndian<quint32>(body.constData() + at + 4);
        // A size of zero would leave `at` in place for ever; breaking here also skips the
        // increment, so that record is not counted.
        if (bytes == 0)
            break;
        at += bytes;
    }
    return n;
}

// `bounds`: what is drawn, in device pixels; empty: the whole frame.
QByteArray emfFile(const QByteArray &records, bool withEnd, QSize sizePx, QRect bounds = {})
{
    // QRect's right and bottom are already inclusive, as the header wants them: a 32 x 32 frame
    // gives 0, 0, 31, 31.
    if (bounds.isEmpty())
        bounds = QRect(QPoint(0, 0), sizePx);
    QByteArray body = records;
    // No palette entries, their offset, and the record's own size again as its last field: 8 + 3 *
    // 4 = 20.
    if (withEnd)
        body += emfRecord(EmrEof, {0, 16, 20});
    // Must equal the sum of the fields written below. emfDescribed patches some of them by offset
    // (4, 48, 60 and 64), so moving or adding a field here means changing it too.
    constexpr int HeaderBytes = 88;
    QByteArray header;
    put32(header, 1);               // header record
    put32(header, HeaderBytes);
    put32(header, bounds.left());   // bounds, device pixels (inclusive)
    put32(header, bounds.top());
    put32(header, bounds.right());
    put32(header, bounds.bottom());
    put32(header, 0);               // frame, hundredths of a millimetre
    put32(header, 0);
    // An inch is 2540 hundredths of a millimetre. Multiplying first keeps the precision, and the
    // division rounds down: 32 pixels give 846.
    put32(header, sizePx.width() * 2540 / 96);
    put32(header, sizePx.height() * 2540 / 96);
    put32(header, 0x464D4520);      // " EMF"
    put32(header, 0x10000);
    put32(header, HeaderBytes + body.size());
    // The header is itself a record, hence the extra one.
    put32(header, 1 + recordCount(body));
    // Handle 0 is reserved in an EMF, so a single brush at index 1 needs a table of two.
    put16(header, 2);               // handles
    put16(header, 0);
    put32(header, 0);               // description
    put32(header, 0);
    put32(header, 0);               // palette entries
    put32(header, 1024);            // reference device, pixels then millimetres
    put32(header, 768);
    put32(header, 271);
    put32(header, 203);
    return header + body;
}

} // namespace

QByteArray wmfRecord(int function, const QList<int> &params)
{
    QByteArray r;
    // Three words cover the size field (two) and the function (one); a rectangle with four
    // parameters states 7.
    put32(r, 3 + params.size());
    put16(r, function);
    for (int p : params)
        put16(r, p);
    return r;
}

QByteArray emfRecord(quint32 type, const QList<qint64> &params)
{
    QByteArray r;
    put32(r, type);
    // EMF sizes count bytes, unlike WMF ones: 8 for type and size, then 4 for each parameter.
    put32(r, 8 + 4 * params.size());
    for (qint64 p : params)
        put32(r, p);
    return r;
}

QImage twoColourImage(QSize size, QColor left, QColor right)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, size.width() / 2, size.height()), left);
    // Takes what the halving left over, so an odd width is fully covered: 5 pixels split into 2
    // and 3. A new QImage is uninitialised, so a gap would show random pixels.
    p.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), right);
    return image;
}

QByteArray rasterFile(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file suffix for Qt to go by, so the format has to be named.
    image.save(&buffer, format);
    return bytes;
}

QByteArray cursorFromIcon(const QByteArray &ico, int hotX, int hotY)
{
    QByteArray cur = ico;
    // A 6-byte header and one 16-byte directory entry make 22; anything shorter comes back
    // unchanged.
    if (cur.size() < 22)
        return cur;
    qToLittleEndian(quint16(2), cur.data() + 2);
    // The first directory entry's planes and bit count hold the hot spot.
    qToLittleEndian(quint16(hotX), cur.data() + 6 + 4);
    qToLittleEndian(quint16(hotY), cur.data() + 6 + 6);
    return cur;
}

QByteArray gifFile(QSize size, const QList<QColor> &palette, const QList<int> &pixels)
{
    QByteArray gif("GIF89a");
    put16(gif, size.width());
    put16(gif, size.height());
    gif.append(char(0x81));         // global table of 4 entries
    gif.append(char(0));
    gif.append(char(0));
    // The flags above promise four entries, so a shorter palette is filled up with black and
    // colours after the fourth are ignored.
    for (int i = 0; i < 4; ++i) {
        const QColor c = i < palette.size() ? palette[i] : QColor(Qt::black);
        gif.append(char(c.red()));
        gif.append(char(c.green()));
        gif.append(char(c.blue()));
    }
    gif.append(char(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, size.width());
    put16(gif, size.height());
    gif.append(char(0));
    gif.append(char(2));            // LZW minimum code size

    // Codes of 3 bits: a clear code before every second pixel keeps the
    // table, and so the code width, from growing.
    constexpr int Clear = 4;
    // Both follow from the minimum code size of 2: clear is 1 << 2 and end is the next code. Pixel
    // values must therefore stay within 0 to 3.
    constexpr int End = 5;
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Packs codes from the low bit up. Pixels 1, 2 become the codes 4, 1, 2, 5: the first three
    // fill 0x8C with one bit left over, and the last ends up in 0x0A.
    auto putCode = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (qsizetype i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            putCode(Clear);
        putCode(pixels[i]);
    }
    putCode(End);
    if (count > 0)
        data.append(char(bits & 0xFF));
    // A block's length is a single byte, so the data is cut at 255; the zero length after the loop
    // ends the chain.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append(char(0));
    gif.append(char(0x3B));
    return gif;
}

QByteArray wmfRectangle(int widthPx, int heightPx, QColor fill)
{
    const quint32 ref = colorRef(fill);
    QByteArray records;
    records += wmfRecord(WmfSetWindowOrg, {0, 0});
    // WMF stores parameters in reverse of the drawing call, so height comes before width, and the
    // rectangle below reads bottom, right, top, left.
    records += wmfRecord(WmfSetWindowExt, {heightPx, widthPx});
    // The colour takes two words, the low one first: 0x000080FF is written as 0x80FF, then 0.
    records += wmfRecord(WmfCreateBrushIndirect, {0, int(ref & 0xFFFF), int(ref >> 16), 0});
    // Objects are numbered in order of creation from 0, so this selects the brush just made.
    records += wmfRecord(WmfSelectObject, {0});
    records += wmfRecord(WmfRectangle, {heightPx, widthPx, 0, 0});
    return wmfFile(records, true, WmfBox{widthPx, heightPx});
}

QByteArray wmfWithRecords(const QByteArray &records, bool withEnd)
{
    return wmfFile(records, withEnd, WmfBox{});
}

QByteArray wmfInFrame(const QRect &frame, int unitsPerInch, const QRect &rect, QColor fill, bool placeable,
                      int mapMode)
{
    const quint32 ref = colorRef(fill);
    QByteArray records;
    if (mapMode != 0)
        records += wmfRecord(WmfSetMapMode, {mapMode});
    records += wmfRecord(WmfSetWindowOrg, {frame.top(), frame.left()});
    records += wmfRecord(WmfSetWindowExt, {frame.height(), frame.width()});
    records += wmfRecord(WmfCreateBrushIndirect, {0, int(ref & 0xFFFF), int(ref >> 16), 0});
    records += wmfRecord(WmfSelectObject, {0});
    // QRect's bottom and right lie on the last pixel, while the record wants the edge after it:
    // QRect(10, 20, 30, 40) is written as 60, 40, 20, 10.
    records += wmfRecord(WmfRectangle, {rect.bottom() + 1, rect.right() + 1, rect.top(), rect.left()});
    return wmfFile(records, true, WmfBox{frame.width(), frame.height(), unitsPerInch, frame.topLeft(), placeable});
}

QByteArray emfRectangle(int widthPx, int heightPx, const QRect &rect, QColor fill)
{
    QByteArray records;
    records += emfRecord(EmrCreateBrushIndirect, {1, 0, colorRef(fill), 0});
    records += emfRecord(EmrSelectObject, {1});
    // EMF keeps the natural order of left, top, right, bottom, unlike the WMF records.
    records += emfRecord(EmrRectangle, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
    return emfFile(records, true, QSize(widthPx, heightPx));
}

QByteArray emfInFrame(QSize framePx, const QRect &rect, QColor fill)
{
    QByteArray records;
    records += emfRecord(EmrCreateBrushIndirect, {1, 0, colorRef(fill), 0});
    records += emfRecord(EmrSelectObject, {1});
    records += emfRecord(EmrRectangle, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
    // An empty `rect` makes emfFile fall back to the whole frame as bounds.
    return emfFile(records, true, framePx, rect);
}

QByteArray emfWithRecords(const QByteArray &records, bool withEnd)
{
    return emfFile(records, withEnd, QSize(32, 32));
}

} // namespace mvt::test

namespace mvt::test {

// Needs an `emf` that starts with the 88-byte header emfFile writes. `units` and `offset` are
// stored unchecked, so a test can state values that disagree with the text.
QByteArray emfDescribed(const QByteArray &emf, const QByteArray &description, quint32 units, quint32 offset)
{
    constexpr int HeaderBytes = 88;
    QByteArray padded = description;
    // Records are kept to multiples of 4 bytes: 10 bytes of text are padded to 12 and the header
    // record becomes 100. The record count stays, as only the header grows.
    while (padded.size() % 4 != 0)
        padded.append('\0');
    QByteArray out = emf.left(HeaderBytes) + padded + emf.mid(HeaderBytes);
    qToLittleEndian(quint32(HeaderBytes + padded.size()), out.data() + 4);
    qToLittleEndian(quint32(out.size()), out.data() + 48);
    qToLittleEndian(units, out.data() + 60);
    qToLittleEndian(offset, out.data() + 64);
    return out;
}

QByteArray emfMonoBrush(int bitsKept, quint32 bitsStated)
{
    // An 8 x 8 one-bit bitmap: its info (header and two colours), then rows
    // of 4 bytes.
    QList<qint64> params{1, 0, 32, 48, 80, bitsStated};
    params += {40, 8, 8, 1 | (1 << 16), 0, 0, 0, 0, 0, 0, 0x000000, 0xFFFFFF};
    // Whole 4-byte rows only, so 10 bytes asked for give 8. The record's own size follows the rows
    // kept, whatever `bitsStated` says.
    for (int i = 0; i < bitsKept / 4; ++i)
        params << 0x55AA55AA;
    return emfRecord(93, params);
}

} // namespace mvt::test

namespace mvt::test {

QByteArray iconFile(const QList<QImage> &entries)
{
    // Each entry as Qt writes a one-entry icon file: its directory entry
    // (16 bytes after the 6-byte header) and its image data.
    constexpr int HeaderBytes = 6;
    constexpr int EntryBytes = 16;
    QList<QByteArray> directory;
    QList<QByteArray> data;
    for (const QImage &image : entries) {
        const QByteArray one = rasterFile(image, "ICO");
        const quint32 offset = qFromLittleEndian<quint32>(one.constData() + HeaderBytes + 12);
        directory << one.mid(HeaderBytes, EntryBytes);
        data << one.mid(offset);
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, int(entries.size()));
    // Image data starts after the whole directory: with two entries the first image lies at 6 + 32
    // = 38.
    qint64 offset = HeaderBytes + EntryBytes * entries.size();
    for (qsizetype i = 0; i < directory.size(); ++i) {
        QByteArray entry = directory[i];
        // Qt's entry was written for a file of its own, so its offset no longer holds here; the
        // size at byte 8 and the offset at byte 12 are set anew.
        qToLittleEndian(quint32(data[i].size()), entry.data() + 8);
        qToLittleEndian(quint32(offset), entry.data() + 12);
        out += entry;
        offset += data[i].size();
    }
    for (const QByteArray &d : data)
        out += d;
    return out;
}

} // namespace mvt::test
