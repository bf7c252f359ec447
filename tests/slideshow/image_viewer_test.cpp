/*
 * Checks the arithmetic that fits a picture into the display box, then the picture viewer built on
 * it: slides, pictures that cannot be loaded, printing and copying. Each viewer test puts files on
 * a temporary drive D with one result row per file and queues its probes with at() before open()
 * starts the show. A slide lasts two seconds, so probes at odd times fall in the middle of one.
 * What the user sees is read back from a snapshot of the display box or from the printed PDF.
 */
#include "platform/pictures/colours.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "slideshow/image_viewer.h"
#include "slideshow/picture_fit.h"
#include "tests/printing/pdf_reader.h"
#include "tests/slideshow/viewer_fixture.h"

#include <QDir>
#include <QPrinter>

namespace mvt::test {
namespace {

TEST(PictureFit, FollowsTheStepsWithHalvesToEven)
{
    struct Case {
        long long w, h;
        FitRect at;
    };
    // Sizes are in twips. A picture larger than the box is scaled by its tighter side, a smaller
    // one is not enlarged, and both are centred. For 14190 x 7095 the height is 7095 / 2 = 3547.5,
    // rounded to 3548, and y is (7095 - 3548) / 2 = 1773.5, rounded to 1774. For 45000 x 600000
    // the width is 532.125, rounded to 532, and x is 3281.5, rounded to 3282.
    const Case cases[] = {
        {7095, 7095, {0, 0, 7095, 7095}},          // as large as the box
        {7094, 7094, {0, 0, 7094, 7094}},          // the half twip of centring rounds to 0
        {3000, 1500, {2048, 2798, 3000, 1500}},    // smaller: own size, centred
        {7095, 3000, {0, 2048, 7095, 3000}},       // as wide as the box, less high
        {14190, 7095, {0, 1774, 7095, 3548}},      // twice as wide as the box
        {21285, 7095, {0, 2365, 7095, 2365}},      // three times as wide as high
        {7095, 21285, {2365, 0, 2365, 7095}},      // the portrait
        {10000, 10000, {0, 0, 7095, 7095}},        // square and larger: fills the box
        {100, 7095, {3498, 0, 100, 7095}},         // as high as the box
        {20000, 1000, {0, 3370, 7095, 355}},       // the panorama: 354.75 gives 355
        {60000, 45000, {0, 887, 7095, 5321}},      // 4000 x 3000 pixels, past 16 bits
        {45000, 600000, {3282, 0, 532, 7095}},     // 40000 pixels high
        {0, 0, {3548, 3548, 0, 0}},                // nothing loaded: nothing drawn
    };
    for (const Case &c : cases) {
        const FitRect r = fitPicture(c.w, c.h, 7095, 7095);
        EXPECT_EQ(r, c.at) << c.w << " x " << c.h << " gives " << r.x << "," << r.y << " " << r.width << " x "
                           << r.height;
        // Position and size are rounded separately, so their sum could pass the edge even where
        // each is right; the far edges are therefore checked as well.
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, 7095);
        EXPECT_LE(r.y + r.height, 7095);
    }
    // The first two halves go opposite ways, 7.5 up and 6.5 down, which neither rounding up nor
    // cutting off would give.
    EXPECT_EQ(roundHalfEven(7.5), 8);
    EXPECT_EQ(roundHalfEven(6.5), 6);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
}

struct ImageViewer : ViewerFixture<quilde16> {
    QTemporaryDir medium;

    void SetUp() override
    {
        ViewerFixture::SetUp();
        services.driveTable.push_back(Drive{QChar('d'), DriveCdRom, medium.path(), {}});
    }
    // A picture of one colour on the medium, and its result row.
    void picture(const QString &name, int w, int h, QColor colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        // ASSERT_TRUE returns from the function it stands in, which is why these helpers return
        // void. The row keeps the name as given while the file is stored in lower case.
        ASSERT_TRUE(image.save(medium.filePath(name.toLower()), "PNG"));
        addRow(name, QStringLiteral("D:\\") + name);
    }
    void file(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(writeBytes(medium.filePath(name.toLower()), bytes));
        addRow(name, QStringLiteral("D:\\") + name);
    }
    // The colour the display box shows at its centre.
    QColor shownAtCentre() const
    {
        // The picture is centred whatever its size, so the middle pixel belongs to it as soon as
        // one is drawn; with none it shows the box's background.
        const QImage shot = viewer->Picture1->snapshot();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }
};

TEST_F(ImageViewer, LoadsAsItsWindowSays)
{
    open([&] {
        EXPECT_EQ(viewer->objectName(), QStringLiteral("quilde16"));
        EXPECT_EQ(viewer->windowTitle(),
                  QStringLiteral("Visualisation des images:BMP,GIF,JPG,ICO,WMF,DIB,CUR ou EMF "));
        EXPECT_EQ(viewer->palette().color(QPalette::Window), colorFromBgr(0x00C0FFFF));
        EXPECT_EQ(viewer->leftTwips(), 0);
        EXPECT_EQ(viewer->topTwips(), 0);
        EXPECT_EQ(viewer->scaleWidthTwips(), 11880);
        EXPECT_EQ(viewer->scaleHeightTwips(), 8595);
        // The same 7095 twips the fit cases use, 473 pixels at 15 twips each.
        EXPECT_EQ(viewer->Picture1->scaleWidth(), 7095);
        EXPECT_EQ(viewer->Picture1->scaleHeight(), 7095);
        // PctDim stays hidden: it holds the loaded picture at its own size, from which the size in
        // twips is read, while Picture1 shows the fitted one.
        EXPECT_FALSE(viewer->PctDim->isVisible());
        EXPECT_FALSE(viewer->Label1->isVisible());
        EXPECT_FALSE(viewer->lbldir->isVisible());
        EXPECT_FALSE(viewer->Label14->isVisible());
        EXPECT_TRUE(viewer->Label2->isVisible());
        EXPECT_TRUE(viewer->Label2->font().bold());
        EXPECT_EQ(viewer->Label3->caption(), QStringLiteral("Temps de défilement : 1 à 10 secondes "));
        EXPECT_EQ(viewer->Label4->caption(), QStringLiteral("Copier"));
        EXPECT_TRUE(viewer->Picture2->hasPicture()); // file005.ico, built in
        EXPECT_TRUE(viewer->Picture3->hasPicture()); // Inkjet.ico
        EXPECT_EQ(viewer->Label1->caption(), QStringLiteral("2"));
        EXPECT_EQ(QDir::currentPath(), QDir(home.path()).canonicalPath());
    });
}

TEST_F(ImageViewer, FitsEachPictureAndLabelsItsPath)
{
    // The position follows from the fit: (7095 - 1500) / 2 = 2797.5 goes to 2798 and (7095 - 750)
    // / 2 = 3172.5 goes to 3172, both to the even neighbour. In pixels that is 186 and 211.
    picture(QStringLiteral("A.PNG"), 100, 50, Qt::red); // 1500 x 750 twips
    QRect drawn;
    at(1, [&] {
        const QImage shot = viewer->Picture1->snapshot();
        // Unites all pure red pixels into one rectangle, so both the place and the size of the
        // drawn picture can be compared exactly.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == QColor(Qt::red))
                    drawn |= QRect(x, y, 1, 1);
        EXPECT_EQ(viewer->PctDim->pictureWidthTwips(), 1500);
        EXPECT_EQ(viewer->PctDim->pictureHeightTwips(), 750);
        EXPECT_EQ(viewer->Label2->caption(), QStringLiteral("D:\\A.PNG"));
        EXPECT_EQ(viewer->Label2->width(), viewer->Label2->sizeHint().width()); // sized to its text
    });
    open([&] { go(); });
    // At its own size, centred: 2798, 3172 twips.
    EXPECT_EQ(drawn, QRect(2798 / 15, 3172 / 15, 100, 50));
}

// A PNG whose header claims 60000 x 60000 pixels, valid checksums and all.
QByteArray hugePngHeader()
{
    // The checksum PNG puts after each chunk, worked out bit by bit. 0u - (c & 1u) is all ones
    // when the lowest bit is set and zero otherwise, so the polynomial is mixed in only for a set
    // bit.
    auto crc32 = [](const QByteArray &data) {
        quint32 c = 0xFFFFFFFFu;
        for (char ch : data) {
            c ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG stores its numbers with the highest byte first, whatever the order of the machine.
    auto be32 = [](quint32 v) {
        const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // The checksum covers the chunk's type and data, but the length of 13 counts the data alone: 4
    // + 4 + 5 bytes. The explicit 5 is needed because the literal holds NUL bytes, at which a
    // plain conversion would stop.
    const QByteArray ihdr = QByteArray("IHDR") + be32(60000) + be32(60000) + QByteArray("\x08\x02\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += be32(13) + ihdr + be32(crc32(ihdr));
    const QByteArray idat = QByteArray("IDAT") + QByteArray(64, '\x00');
    png += be32(64) + idat + be32(crc32(idat));
    return png;
}

TEST_F(ImageViewer, ANonPictureShowsThePictureBeforeIt)
{
    picture(QStringLiteral("A.PNG"), 40, 40, Qt::red);
    file(QStringLiteral("B.JPG"), "this is no picture");
    picture(QStringLiteral("C.PNG"), 40, 40, Qt::blue);
    file(QStringLiteral("D.JPG"), QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(64, '\0')); // a damaged JPEG
    file(QStringLiteral("E.GIF"), hugePngHeader()); // would decode to 14 GB
    std::vector<QColor> seen;
    std::vector<QString> paths;
    // Five slides of two seconds, each probed in its middle. The label must move on to each new
    // path even where the picture stays the one before.
    for (double t : {1, 3, 5, 7, 9})
        at(t, [&] {
            seen.push_back(shownAtCentre());
            paths.push_back(viewer->Label2->caption());
        });
    open([&] { go(); });
    EXPECT_EQ(seen, (std::vector<QColor>{Qt::red, Qt::red, Qt::blue, Qt::blue, Qt::blue}));
    EXPECT_EQ(paths, (std::vector<QString>{"D:\\A.PNG", "D:\\B.JPG", "D:\\C.PNG", "D:\\D.JPG", "D:\\E.GIF"}));
    EXPECT_DOUBLE_EQ(returnedAt, 10); // every slide had its wait
}

TEST_F(ImageViewer, AFirstSlideThatCannotBeLoadedLeavesTheBoxEmpty)
{
    file(QStringLiteral("B.JPG"), "this is no picture");
    addRow(QStringLiteral("GONE.JPG"), QStringLiteral("D:\\GONE.JPG"));    // the medium lacks it
    ASSERT_TRUE(QDir(medium.path()).mkdir(QStringLiteral("dir.jpg")));
    addRow(QStringLiteral("DIR.JPG"), QStringLiteral("D:\\DIR.JPG"));      // a folder
    picture(QStringLiteral("C.PNG"), 40, 40, Qt::blue);
    std::vector<bool> empty;
    for (double t : {1, 3, 5})
        at(t, [&] {
            const QImage shot = viewer->Picture1->snapshot();
            // The hidden box must hold no picture, a second snapshot must equal the first, and the
            // centre must have the background colour.
            empty.push_back(viewer->PctDim->picture().isNull() && shot == viewer->Picture1->snapshot()
                            && shownAtCentre() == viewer->Picture1->palette().color(QPalette::Window));
        });
    // The fourth slide: three failures in a row do not keep a good picture from being shown.
    at(7, [&] { EXPECT_EQ(shownAtCentre(), QColor(Qt::blue)); });
    open([&] { go(); });
    EXPECT_EQ(empty, (std::vector<bool>{true, true, true}));
}

TEST_F(ImageViewer, PrintsTheShownPictureAtItsOwnSizeDuringAWait)
{
    picture(QStringLiteral("A.PNG"), 200, 100, Qt::red);
    // The first picture is red and this one blue, so red on the page would mean that the wrong
    // slide was printed.
    picture(QStringLiteral("B.PNG"), 3000, 300, Qt::blue); // drawn 473 pixels wide on screen
    at(3, [&] {
        services.answerPrinterDialog(false); // a cancel prints all the same
        viewer->Picture3->click();
    });
    open([&] { go(); });
    // At 96 dots an inch one picture pixel, 15 twips, becomes one pixel of the rendered page, so
    // the picture's pixel sizes can be compared directly.
    const QImage page = renderPdfPage(services.pdfPath, 1, 96);
    ASSERT_FALSE(page.isNull());
    QRect blue;
    bool red = false;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The limits leave room for colours that rendering has shifted slightly.
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                blue |= QRect(x, y, 1, 1);
            red |= c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_FALSE(red);
    const QRectF area = services.printer().pageLayout().paintRectPixels(96);
    EXPECT_NEAR(blue.left(), area.left(), 2);
    EXPECT_NEAR(blue.top(), area.top(), 2);
    EXPECT_NEAR(blue.height(), 100 * 3, 3);          // 300 pixels: its own size
    EXPECT_GT(blue.right(), area.right());           // 3000 pixels: cut at the page's edge
    EXPECT_NEAR(blue.right(), page.width() - 1, 2);
}

TEST_F(ImageViewer, PrintsNothingBeforeAnyPicture)
{
    open([&] {
        services.answerPrinterDialog(true);
        viewer->Picture3->click();
    });
    // The dialog was confirmed, so only the lack of a picture can have kept the PDF from being
    // written.
    EXPECT_FALSE(QFile::exists(services.pdfPath));
}

TEST_F(ImageViewer, CopiesTheFileShownDuringAWait)
{
    picture(QStringLiteral("A.PNG"), 10, 10, Qt::red);
    picture(QStringLiteral("B.PNG"), 10, 10, Qt::blue);
    QTemporaryDir target;
    at(3, [&] {
        services.answerFolder(target.path());
        services.answerQuestion(AnswerYes);
        viewer->Picture2->click();
    });
    open([&] { go(); });
    ASSERT_EQ(services.allMessages.size(), 1u);
    ScriptedServices::expectConfirmation(services.allMessages[0],
                                         QStringLiteral("Etes-vous sûr de vouloir copier  D:\\B.PNG dans le répertoire ")
                                             + target.path() + QStringLiteral("/ ?"),
                                         QStringLiteral("Copie d'un fichier"));
    // The copy has the name from the row, in upper case, and not that of the file on the medium.
    EXPECT_EQ(readBytes(target.filePath(QStringLiteral("B.PNG"))), readBytes(medium.filePath(QStringLiteral("b.png"))));
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("A.PNG"))));
    EXPECT_DOUBLE_EQ(returnedAt, 4); // the show went on after the copy
}

} // namespace
} // namespace mvt::test
