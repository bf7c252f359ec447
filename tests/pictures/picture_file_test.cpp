// Reading pictures by content: one small sample of every kind the windows
// show, and damaged ones of every kind, which must read as nothing, quickly.

#include "platform/controls/picture_box.h"
#include "platform/pictures/metafile_kind.h"
#include "platform/pictures/picture_file.h"
#include "tests/pictures/picture_samples.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mvt;
using namespace mvt::test;

namespace {

// One picture file with what a correct reading of it must show: its size and the colour at two
// points. The points lie well inside flat areas, away from edges that a codec or a renderer may
// blur.
struct Sample {
    // Also goes into the file names that the first test builds.
    const char *kind;
    QByteArray bytes;
    QSize size;
    QPoint leftPoint;    // where `left` shows
    QColor left;
    QPoint rightPoint;
    QColor right;
};

// Compares channel by channel, since JPEG is lossy and drawn metafiles may be smoothed. A
// difference of 23 passes and 24 fails. Alpha counts too, so a transparent pixel never passes for
// an opaque one.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24
           && qAbs(a.blue() - b.blue()) < 24 && qAbs(a.alpha() - b.alpha()) < 24;
}

// Builds each sample in memory, so the tests need no picture files beside them.
QList<Sample> samples()
{
    // Red on the left half and blue on the right, so a mirrored picture fails as well as an
    // unreadable one.
    const QImage raster = twoColourImage(QSize(40, 30), Qt::red, Qt::blue);
    const QImage icon = twoColourImage(QSize(32, 32), Qt::red, Qt::blue);
    const QByteArray ico = rasterFile(icon, "ICO");
    const QByteArray bmp = rasterFile(raster, "BMP");
    // Palette indices row by row, 8 x 4 = 32 of them: columns 0 to 3 take entry 1, red, and
    // columns 4 to 7 entry 2, blue. Entry 0, white, is not used, so a reading shifted by one entry
    // shows.
    QList<int> gifPixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            gifPixels << (x < 4 ? 1 : 2);
    // Fully transparent, expected where a metafile draws nothing: the EMF rectangle starts at 10,
    // 10, so the point 2, 2 stays empty.
    const QColor none(0, 0, 0, 0);
    // BMP and DIB share the same bytes and differ only in the names made from them. The WMF
    // rectangle fills its whole frame, so both of its points are the centre.
    return {
        {"BMP", bmp, {40, 30}, {5, 15}, Qt::red, {35, 15}, Qt::blue},
        {"DIB", bmp, {40, 30}, {5, 15}, Qt::red, {35, 15}, Qt::blue},
        {"JPG", rasterFile(raster, "JPG"), {40, 30}, {5, 15}, Qt::red, {35, 15}, Qt::blue},
        {"GIF", gifFile({8, 4}, {Qt::white, Qt::red, Qt::blue}, gifPixels), {8, 4},
         {1, 2}, Qt::red, {6, 2}, Qt::blue},
        {"ICO", ico, {32, 32}, {5, 16}, Qt::red, {27, 16}, Qt::blue},
        {"CUR", cursorFromIcon(ico, 3, 4), {32, 32}, {5, 16}, Qt::red, {27, 16}, Qt::blue},
        {"WMF", wmfRectangle(200, 100, Qt::red), {200, 100}, {100, 50}, Qt::red, {100, 50}, Qt::red},
        {"EMF", emfRectangle(100, 50, QRect(10, 10, 80, 30), Qt::green), {100, 50},
         {50, 25}, Qt::green, {2, 2}, none},
    };
}

} // namespace

TEST(PictureFile, EveryKindIsReadByItsContentWhateverItsName)
{
    QTemporaryDir dir;
    for (const Sample &s : samples()) {
        // For BMP these are sample.bmp, sample-BMP.txt and SAMPLEBMP. All three must give the same
        // picture, which holds only if the bytes decide and not the extension.
        const QString kind = QString::fromLatin1(s.kind);
        // Its own extension, a misleading one, and none at all.
        const QStringList names{QStringLiteral("sample.") + kind.toLower(),
                                QStringLiteral("sample-%1.txt").arg(kind),
                                QStringLiteral("SAMPLE%1").arg(kind)};
        for (const QString &name : names) {
            const QString path = dir.filePath(name);
            ASSERT_TRUE(writeBytes(path, s.bytes));
            const QImage image = readPicture(path);
            // Stops here on a null image, as the pixel checks below need a real one.
            ASSERT_FALSE(image.isNull()) << s.kind << " " << name.toStdString();
            EXPECT_EQ(image.size(), s.size) << s.kind;
            EXPECT_TRUE(near(image.pixelColor(s.leftPoint), s.left))
                << s.kind << " " << image.pixelColor(s.leftPoint).name(QColor::HexArgb).toStdString();
            EXPECT_TRUE(near(image.pixelColor(s.rightPoint), s.right))
                << s.kind << " " << image.pixelColor(s.rightPoint).name(QColor::HexArgb).toStdString();
        }
    }

    // A WMF without its placeable header: the library finds a size of its own.
    const QString bare = dir.filePath(QStringLiteral("bare"));
    // The placeable header is the first 22 bytes. Without it the size is not fixed by the file, so
    // only the centre pixel is checked, at a position taken from the image itself.
    ASSERT_TRUE(writeBytes(bare, wmfRectangle(200, 100, Qt::red).mid(22)));
    const QImage image = readPicture(bare);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(near(image.pixelColor(image.width() / 2, image.height() / 2), Qt::red));
}

TEST(PictureFile, AMetafileIsDrawnInItsOwnFrameNotInWhatItDraws)
{
    // One shape in the top-left quarter of its frame: the rest of the frame
    // stays empty, the shape keeps its proportions.
    const QColor none(0, 0, 0, 0);
    // Every case must come out as the same picture, so one table of pixels serves them all. In the
    // first, 800 x 300 units at 192 to the inch, drawn at 96 pixels to the inch, give 400 x 150
    // pixels, and the shape of 400 x 150 units gives 200 x 75.
    const struct {
        const char *what;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"placeable WMF, 800 x 300 units at 192 an inch",
         wmfInFrame(QRect(0, 0, 800, 300), 192, QRect(0, 0, 400, 150), Qt::red), {400, 150}},
        {"placeable WMF whose frame does not start at 0, 0",
         wmfInFrame(QRect(1000, 500, 800, 300), 192, QRect(1000, 500, 400, 150), Qt::red), {400, 150}},
        {"placeable WMF setting the anisotropic mapping",
         wmfInFrame(QRect(0, 0, 800, 300), 192, QRect(0, 0, 400, 150), Qt::red, true, 8), {400, 150}},
        {"WMF without placeable header: its window, one unit a pixel",
         wmfInFrame(QRect(0, 0, 400, 150), 96, QRect(0, 0, 200, 75), Qt::red, false), {400, 150}},
        {"EMF whose bounds are what it draws", emfInFrame({400, 150}, QRect(0, 0, 200, 75), Qt::red), {400, 150}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("framed"));
    for (const auto &c : cases) {
        ASSERT_TRUE(writeBytes(path, c.bytes));
        const QImage image = readPicture(path);
        // The size has to be right before pixels are read: 395, 145 lies inside only if the image
        // is 400 x 150.
        ASSERT_EQ(image.size(), c.size) << c.what;
        // The shape ends at x = 200 and y = 75. The points at 190 and 65 fall just inside, those
        // at 210 and 85 just outside, and the others near the far edges. If the drawing were
        // stretched to fill the frame, 395, 145 would turn red.
        const struct {
            QPoint at;
            QColor colour;
        } pixels[] = {
            {{10, 10}, Qt::red},   {{190, 10}, Qt::red},  {{10, 65}, Qt::red},
            {{190, 65}, Qt::red},  {{210, 10}, none},     {{10, 85}, none},
            {{210, 85}, none},     {{395, 145}, none},    {{395, 5}, none},
            {{5, 145}, none},
        };
        for (const auto &p : pixels)
            EXPECT_TRUE(near(image.pixelColor(p.at), p.colour))
                << c.what << " at " << p.at.x() << "," << p.at.y() << ": "
                << image.pixelColor(p.at).name(QColor::HexArgb).toStdString();
    }
}

TEST(PictureFile, AnIconOfSeveralSizesGivesTheEntryNearestTheSizeWanted)
{
    // Each size has its own colour, so a single pixel tells which entry was taken and reveals one
    // entry scaled to the other's size.
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QImage large(32, 32, QImage::Format_ARGB32);
    large.fill(Qt::blue);
    QTemporaryDir dir;
    const QString ico = dir.filePath(QStringLiteral("two.ico"));
    const QString cur = dir.filePath(QStringLiteral("two.cur"));
    ASSERT_TRUE(writeBytes(ico, iconFile({small, large})));
    ASSERT_TRUE(writeBytes(cur, cursorFromIcon(iconFile({small, large}), 1, 1)));
    // Nearness goes by the difference in size: 20 is 4 from 16 and 12 from 32, so the small entry
    // wins, while 24 is 8 from both. The entry comes back at its stored size and is never scaled,
    // so asking for 256 still gives 32.
    const struct {
        QSize wanted;
        QSize size;
        QColor colour;
    } cases[] = {
        {{}, {16, 16}, Qt::red},   // no size wanted: the first entry
        {{16, 16}, {16, 16}, Qt::red},
        {{33, 34}, {32, 32}, Qt::blue},
        {{24, 24}, {32, 32}, Qt::blue},   // as near to both: the larger
        {{20, 20}, {16, 16}, Qt::red},
        {{256, 256}, {32, 32}, Qt::blue},
    };
    // Cursors hold the same kind of directory and must follow the same rule.
    for (const QString &path : {ico, cur}) {
        for (const auto &c : cases) {
            const QImage image = readPicture(path, c.wanted);
            EXPECT_EQ(image.size(), c.size) << path.toStdString() << " " << c.wanted.width();
            // The point 4, 4 lies within both sizes.
            EXPECT_EQ(image.pixelColor(4, 4), c.colour) << path.toStdString() << " " << c.wanted.width();
        }
    }
}

TEST(PictureFile, DamagedFilesOfEveryKindReadAsNothingAndQuickly)
{
    QByteArray hugeBmp = rasterFile(twoColourImage(QSize(4, 4), Qt::red, Qt::blue), "BMP");
    // Bytes 18 and 22 of a BMP hold its width and height. At four bytes a pixel the claimed size
    // would need about 40 GB, so the reader has to give up without trying to hold it.
    qToLittleEndian(qint32(100000), hugeBmp.data() + 18);   // width
    qToLittleEndian(qint32(100000), hugeBmp.data() + 22);   // height

    QByteArray icoPastEnd = rasterFile(twoColourImage(QSize(32, 32), Qt::red, Qt::blue), "ICO");
    // The directory header takes 6 bytes, and the image offset lies 12 bytes into the first entry.
    // It now points 1 GB into a file of a few kilobytes.
    qToLittleEndian(quint32(1u << 30), icoPastEnd.data() + 6 + 12);   // image offset

    const QByteArray wmf = wmfRectangle(200, 100, Qt::red);
    const QByteArray emf = emfRectangle(100, 50, QRect(10, 10, 80, 30), Qt::green);
    // A sound record placed before the broken ones, so that the walk has to get past a good record
    // before it meets the bad one.
    const QByteArray brush = wmfRecord(0x02FC, {0, 0xFF, 0, 0});
    QByteArray wmfZeroRecord = wmfRecord(0x041B, {10, 10, 0, 0});
    // A WMF record starts with its size, counted in 16-bit words. With a size of zero, a walk that
    // trusts it would stay on the same record for ever.
    qToLittleEndian(quint32(0), wmfZeroRecord.data());
    QByteArray wmfPastEnd = wmfRecord(0x041B, {10, 10, 0, 0});
    // 40000 words are 80000 bytes, far beyond the end of this small file.
    qToLittleEndian(quint32(40000), wmfPastEnd.data());
    QByteArray emfZeroRecord = emfRecord(43, {0, 0, 10, 10});
    // An EMF record has its type first and its size, in bytes, at offset 4.
    qToLittleEndian(quint32(0), emfZeroRecord.data() + 4);
    QByteArray emfOddRecord = emfRecord(43, {0, 0, 10, 10});
    qToLittleEndian(quint32(22), emfOddRecord.data() + 4);
    QByteArray emfPastEnd = emfRecord(43, {0, 0, 10, 10});
    // 2^31 does not fit a signed 32-bit number, so this also catches a size that turns negative or
    // wraps when added to a position.
    qToLittleEndian(quint32(1u << 31), emfPastEnd.data() + 4);
    QByteArray emfShortHeader = emf;
    // The header is itself the first record. Its claimed 16 bytes are less than the 88 that its
    // fixed part takes here.
    qToLittleEndian(quint32(16), emfShortHeader.data() + 4);

    // The cuts fall on or inside known structures. For the WMF, 40 bytes are the 22 of the
    // placeable header and the 18 of the standard one, with no record after them. For the cursor,
    // 22 bytes are the 6 of the directory header and one entry of 16, with no image.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"text", QByteArray("Ceci n'est pas une image.\r\n")},
        {"BMP cut in its header", rasterFile(twoColourImage(QSize(40, 30), Qt::red, Qt::blue), "BMP").left(20)},
        {"BMP claiming 100000 x 100000 pixels", hugeBmp},
        {"JPG cut in its header", rasterFile(twoColourImage(QSize(40, 30), Qt::red, Qt::blue), "JPG").left(40)},
        {"GIF cut after its palette", gifFile({8, 4}, {Qt::red}, QList<int>(32, 0)).left(25)},
        {"ICO cut in its directory", icoPastEnd.left(12)},
        {"ICO whose image lies past the end", icoPastEnd},
        {"CUR cut after its directory", cursorFromIcon(icoPastEnd, 1, 1).left(22)},
        {"WMF cut in half", wmf.left(wmf.size() / 2)},
        {"WMF header alone", wmf.left(40)},
        {"WMF without its end record", wmfWithRecords(brush, false)},
        {"WMF with a record of size zero", wmfWithRecords(brush + wmfZeroRecord, true)},
        {"WMF with a record running past the end", wmfWithRecords(brush + wmfPastEnd, true)},
        {"EMF cut in half", emf.left(emf.size() / 2)},
        {"EMF header alone", emf.left(88)},
        {"EMF without its end record", emfWithRecords(emfRecord(43, {0, 0, 10, 10}), false)},
        {"EMF with a record of size zero", emfWithRecords(emfZeroRecord, true)},
        {"EMF with a record size not a multiple of 4", emfWithRecords(emfOddRecord, true)},
        {"EMF with a record running past the end", emfWithRecords(emfPastEnd, true)},
        {"EMF header record shorter than a header", emfShortHeader},
        {"metafile signature then noise", QByteArray::fromHex("d7cdc69a") + QByteArray(200, '\xff')},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        // One neutral name for all cases, rewritten each time, so the extension gives no hint of
        // the kind.
        const QString path = dir.filePath(QStringLiteral("damaged.dat"));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(readPicture(path).isNull()) << c.what;
        // Catches an endless walk or a huge allocation that ends in a null image all the same.
        EXPECT_LT(clock.elapsed(), 3000) << c.what;
    }
}

TEST(PictureFile, EmfRecordsPointingOutsideThemselvesAreRefusedBeforeTheyAreDrawn)
{
    // Takes the length from the string rather than from its first zero, so zeros inside the text
    // are kept. Each UTF-16 unit gives two bytes.
    auto utf16 = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    const QByteArray emf = emfRectangle(100, 50, QRect(10, 10, 80, 30), Qt::green);
    const QByteArray description = utf16(QStringLiteral("Dessin\0Plan\0\0")); // 14 units
    // Follows each brush, so that a sound file has something to draw and a refused one is not
    // refused for being empty.
    const QByteArray rectangle = emfRecord(43, {0, 0, 10, 10});
    // For the descriptions, the last two numbers are the claimed length in UTF-16 units and the
    // offset in the file. Offset 88 is the first byte after the fixed part of the header, and 40
    // lies inside that part. A length of 60 units claims 120 bytes, more than the header has room
    // for.
    const struct {
        const char *what;
        QByteArray bytes;
        // Expected both of the record check alone and of a full reading.
        bool whole;
    } cases[] = {
        {"a description within the header", emfDescribed(emf, description, 14, 88), true},
        {"a description running past the header", emfDescribed(emf, description, 60, 88), false},
        {"a description after the header", emfDescribed(emf, description, 14, 88 + 28 + 8), false},
        {"a description inside the header's fixed part", emfDescribed(emf, description, 14, 40), false},
        {"a description whose first string never ends", emfDescribed(emf, utf16(QStringLiteral("DessinPlan")), 10, 88),
         false},
        {"a mono brush holding its bitmap", emfWithRecords(emfMonoBrush(32, 32) + rectangle, true), true},
        {"a mono brush shorter than its bitmap", emfWithRecords(emfMonoBrush(8, 32) + rectangle, true), false},
        {"a mono brush with fewer bits than its bitmap's size",
         emfWithRecords(emfMonoBrush(8, 8) + rectangle, true), false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.emf"));
    for (const auto &c : cases) {
        // The file must still be recognised as an EMF. Otherwise a refusal below could come from
        // an unknown kind and prove nothing about the records.
        ASSERT_EQ(metafileKind(c.bytes.left(MetafileHeadBytes)), MetafileKind::Emf) << c.what;
        EXPECT_EQ(metafileRecordsWhole(c.bytes, MetafileKind::Emf), c.whole) << c.what;
        // The helper refuses the others without handing them to the library.
        ASSERT_TRUE(writeBytes(path, c.bytes));
        // The same verdict through the whole reading path, so the check is shown to be applied
        // there and not only to exist.
        EXPECT_EQ(!readPicture(path).isNull(), c.whole) << c.what;
    }
}

TEST(PictureFile, ReadsOnlyPlainFiles)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.bmp"));
    // If the pipe could not be made, the reading below would return null merely because the file
    // is missing, so the test stops here instead.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A folder with a picture's extension: the name alone must not get it opened as a file.
    QDir(dir.path()).mkdir(QStringLiteral("folder.bmp"));

    // A named pipe nobody writes to would block a reader for ever.
    EXPECT_TRUE(readPicture(fifo).isNull());
    EXPECT_TRUE(readPicture(dir.filePath(QStringLiteral("folder.bmp"))).isNull());
    EXPECT_TRUE(readPicture(dir.filePath(QStringLiteral("missing.bmp"))).isNull());
    EXPECT_TRUE(readPicture(QString()).isNull());
}

TEST(PictureFile, PictureBoxKeepsItsPictureWhenAFileCannotBeRead)
{
    QTemporaryDir dir;
    const QString emf = dir.filePath(QStringLiteral("A.EMF"));
    const QString broken = dir.filePath(QStringLiteral("B.WMF"));
    const QString bmp = dir.filePath(QStringLiteral("C.BMP"));
    ASSERT_TRUE(writeBytes(emf, emfRectangle(100, 50, QRect(10, 10, 80, 30), Qt::green)));
    // 60 bytes keep both headers whole and cut into the records, so the file still looks like a
    // WMF at its start.
    ASSERT_TRUE(writeBytes(broken, wmfRectangle(200, 100, Qt::red).left(60)));
    ASSERT_TRUE(writeBytes(bmp, rasterFile(twoColourImage(QSize(40, 30), Qt::red, Qt::blue), "BMP")));

    PictureBox box(QStringLiteral("Picture2"), nullptr);
    ASSERT_TRUE(box.loadPicture(emf));
    EXPECT_EQ(box.picture().size(), QSize(100, 50));
    // A failed load returns false and leaves the earlier picture in place, neither cleared nor
    // half replaced.
    EXPECT_FALSE(box.loadPicture(broken));
    EXPECT_EQ(box.picture().size(), QSize(100, 50));
    // A good file after the failure still replaces the picture, so the failure leaves nothing
    // behind that blocks later loads.
    ASSERT_TRUE(box.loadPicture(bmp));
    EXPECT_EQ(box.picture().size(), QSize(40, 30));

    // The Image control has to keep the same rule as the picture box.
    Image image(QStringLiteral("Image1"), nullptr);
    ASSERT_TRUE(image.loadPicture(emf));
    EXPECT_FALSE(image.loadPicture(broken));
    EXPECT_TRUE(image.hasPicture());
}
