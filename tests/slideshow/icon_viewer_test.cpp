/*
 * Runs the icon viewer over result rows and checks which picture and name land in its seventy
 * slots, when a sheet waits, and what its copy-all button writes. A temporary folder serves as
 * drive D: each test saves pictures there, adds the matching rows, queues actions with at() and
 * then opens the viewer. Those actions fire while a sheet waits, so they have to be queued before
 * open() runs the show. A picture's colour carries its row number, so sheet() can tell when a
 * slot's picture and name come from different rows.
 */
#include "platform/pictures/colours.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "platform/pictures/twips.h"
#include "slideshow/icon_viewer.h"
#include "tests/pictures/picture_samples.h"
#include "tests/slideshow/viewer_fixture.h"

#include <QDir>
#include <QFile>

namespace mvt::test {
namespace {

struct IconViewer : ViewerFixture<quilde17> {
    QTemporaryDir medium;

    void SetUp() override
    {
        ViewerFixture::SetUp();
        services.driveTable.push_back(Drive{QChar('d'), DriveCdRom, medium.path(), {}});
    }
    // A picture on the medium whose red says which row it is, and its row.
    void icon(const QString &name, int row, const QString &shown = {})
    {
        QImage image(8, 8, QImage::Format_RGB32);
        // Red holds the low byte of the row and green the rest: row 70 is (70, 0), row 300 would
        // be (44, 1), and pictureRow() gets 44 + 256 * 1 = 300 back. This needs a format that
        // keeps colours exactly, as PNG does.
        image.fill(QColor(row % 256, row / 256, 200));
        // The file name is in lower case and the row's path in upper case, so each load also has
        // to find the file in spite of its case. The content is PNG even under an ICO name.
        ASSERT_TRUE(image.save(medium.filePath(name.toLower()), "PNG"));
        addRow(shown.isEmpty() ? name : shown, QStringLiteral("D:\\") + name.toUpper());
    }
    void icons(int from, int to)
    {
        for (int i = from; i < to; ++i)
            icon(QStringLiteral("I%1.ICO").arg(i), i);
    }
    // The row whose picture slot k shows, -1 for none.
    int pictureRow(int k) const
    {
        const QPixmap p = viewer->slotImage(k)->pixmap();
        if (p.isNull())
            return -1;
        const QColor c = p.toImage().pixelColor(0, 0);
        return c.red() + 256 * c.green();
    }
    QString name(int k) const { return viewer->slotName(k)->caption(); }
    // "row:name" of every slot.
    QStringList sheet() const
    {
        QStringList out;
        for (int k = 1; k <= quilde17::Slots; ++k)
            out << QStringLiteral("%1:%2").arg(pictureRow(k)).arg(name(k));
        return out;
    }
    static QStringList sheetOf(int firstRow, int rows, const QStringList &rest = {})
    {
        QStringList out;
        // Both %1 take the same number, so row 70 gives 70:I70, the name from icons() without its
        // extension. The rest is appended for the slots after these rows.
        for (int i = firstRow; i < firstRow + rows; ++i)
            out << QStringLiteral("%1:I%1").arg(i);
        return out + rest;
    }
    QStringList copied(const QString &folder) const
    {
        // Hidden and system entries are listed too, so that a stray file of those kinds also makes
        // a comparison fail.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
};

TEST_F(IconViewer, LoadsAsItsWindowSays)
{
    open([&] {
        EXPECT_EQ(viewer->objectName(), QStringLiteral("quilde17"));
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Visualisation des Icônes "));
        EXPECT_EQ(viewer->palette().color(QPalette::Window), colorFromBgr(0x00C0FFFF));
        EXPECT_EQ(viewer->leftTwips(), 0);
        EXPECT_EQ(viewer->topTwips(), 0);
        EXPECT_EQ(viewer->scaleWidthTwips(), 11880);
        EXPECT_EQ(viewer->scaleHeightTwips(), 8595);
        struct Slot {
            int k, left, imageTop, nameTop;
        };
        // Four slots pin down a grid of ten columns and seven rows: columns are 1080 twips apart
        // (360 + 9 * 1080 = 10080), rows 990 (165 + 6 * 990 = 6105), and slot 11 starts the second
        // row at the left again.
        for (const Slot s : {Slot{1, 360, 165, 660}, Slot{10, 10080, 165, 660}, Slot{11, 360, 1155, 1650},
                             Slot{70, 10080, 6105, 6600}}) {
            Image *image = viewer->findChild<Image *>(QStringLiteral("Image%1").arg(s.k));
            // Name labels are numbered two ahead of their slots: slot 1 has Label3 and slot 70 has
            // Label72, which leaves Label73 and Label74 for the captions checked below.
            Label *label = viewer->findChild<Label *>(QStringLiteral("Label%1").arg(s.k + 2));
            ASSERT_EQ(image, viewer->slotImage(s.k));
            ASSERT_EQ(label, viewer->slotName(s.k));
            EXPECT_EQ(image->geometry(), QRect(toPixels(s.left), toPixels(s.imageTop), toPixels(500), toPixels(510)));
            EXPECT_EQ(label->geometry(), QRect(toPixels(s.left), toPixels(s.nameTop), toPixels(1095), toPixels(345)));
            EXPECT_TRUE(image->hasScaledContents());
            EXPECT_EQ(label->palette().color(QPalette::Window), colorFromBgr(0x00C0FFFF));
        }
        EXPECT_EQ(sheet(), QStringList(70, QStringLiteral("-1:")));
        EXPECT_TRUE(viewer->Label1->isVisible());
        EXPECT_EQ(viewer->Label1->caption(), QStringLiteral("2"));
        EXPECT_FALSE(viewer->Label2->isVisible());
        EXPECT_FALSE(viewer->lbldir->isVisible());
        EXPECT_EQ(viewer->Label73->caption(), QStringLiteral("Temps de défilement : 1 à 20 secondes "));
        EXPECT_EQ(viewer->Label74->caption(), QStringLiteral("Tout copier"));
        EXPECT_TRUE(viewer->Picture1->hasPicture()); // file005.ico
        EXPECT_EQ(QDir::currentPath(), QDir(home.path()).canonicalPath());
    });
}

TEST_F(IconViewer, APartSheetHasNoWaitAndLeavesTheSlotsAboveIt)
{
    icons(0, 69);
    open([&] {
        go();
        go(); // again from slot 1, over what the first run left
    });
    // Sixty-nine rows are one short of a full sheet, so the clock still reads 0 after both runs,
    // and slot 70 has neither picture nor name.
    EXPECT_DOUBLE_EQ(returnedAt, 0);
    EXPECT_EQ(sheet(), sheetOf(0, 69, {QStringLiteral("-1:")}));
}

TEST_F(IconViewer, AFullSheetIsShownDuringItsWaitAndStays)
{
    icons(0, 70);
    QStringList during;
    at(1, [&] { during = sheet(); });
    open([&] { go(); });
    EXPECT_EQ(during, sheetOf(0, 70));
    EXPECT_DOUBLE_EQ(returnedAt, 2);
    EXPECT_EQ(sheet(), sheetOf(0, 70));
}

TEST_F(IconViewer, TheSeventyFirstRowTakesSlotOneOverTheSheetBefore)
{
    // The name shown is the row's text less its last four characters, and it is set only if there
    // are at least four: A.ICO gives A, ABCD gives an empty name, AB sets none.
    icon(QStringLiteral("A.ICO"), 0);
    icon(QStringLiteral("ABCD"), 1);    // exactly four: an empty name
    icons(2, 70);
    icon(QStringLiteral("AB"), 70);     // under four: the name stays
    QStringList during;
    at(1, [&] { during = sheet(); });
    open([&] { go(); });
    const QStringList first = QStringList{QStringLiteral("0:A"), QStringLiteral("1:")} + sheetOf(2, 68);
    EXPECT_EQ(during, first);
    EXPECT_DOUBLE_EQ(returnedAt, 2); // no wait for the last, part sheet
    QStringList last = first;
    last[0] = QStringLiteral("70:A"); // AB's picture under the name before it
    EXPECT_EQ(sheet(), last);
}

TEST_F(IconViewer, PauseInTheFirstWaitHoldsTheSecondSheet)
{
    icons(0, 140);
    QStringList held, second;
    // The first wait would end at 2. Paused at 1 and released at 6, it holds the first sheet until
    // then; the second sheet follows at once and has its own two seconds, from 6 to 8.
    at(1, [&] { clickPause(); });
    at(5, [&] { held = sheet(); });
    at(6, [&] { clickPause(); });
    at(7, [&] { second = sheet(); });
    open([&] { go(); });
    EXPECT_EQ(held, sheetOf(0, 70));
    EXPECT_EQ(second, sheetOf(70, 70));
    EXPECT_DOUBLE_EQ(returnedAt, 8);
}

TEST_F(IconViewer, FinInASheetsWaitEndsTheShowBeforeTheNextSheet)
{
    icons(0, 140);
    // FIN does not cut the wait short: clicked at 1, it takes effect at 2, when the second sheet
    // would have been filled.
    at(1, [&] { clickFin(); });
    open([&] { go(); });
    EXPECT_DOUBLE_EQ(hiddenAt, 2);
    EXPECT_DOUBLE_EQ(returnedAt, 2);
    EXPECT_EQ(sheet(), sheetOf(0, 70));
}

TEST_F(IconViewer, AMediumNotInItsDriveShowsTheNamesWithoutPictures)
{
    // The drive is known but its folder does not exist, while the pictures lie one level above it.
    // The rows' names must appear all the same.
    services.driveTable = {Drive{QChar('d'), DriveCdRom, medium.filePath(QStringLiteral("absent")), {}}};
    icons(0, 3);
    open([&] { go(); });
    EXPECT_EQ(sheet().mid(0, 4), (QStringList{"-1:I0", "-1:I1", "-1:I2", "-1:"}));
}

TEST_F(IconViewer, AnIconOfSeveralSizesShowsTheEntryNearestItsSlot)
{
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QImage large(32, 32, QImage::Format_ARGB32);
    large.fill(Qt::blue);
    // The small entry comes first in the file, so a loader that took the first one would show red.
    ASSERT_TRUE(writeBytes(medium.filePath(QStringLiteral("deux.ico")), iconFile({small, large})));
    addRow(QStringLiteral("DEUX.ICO"), QStringLiteral("D:\\DEUX.ICO"));
    open([&] { go(); });
    // The slot is 33 x 34 pixels: the 32 x 32 entry, not the first one stretched.
    const QPixmap shown = viewer->slotImage(1)->pixmap();
    EXPECT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(viewer->slotImage(1)->grab().toImage().pixelColor(16, 16), QColor(Qt::blue));
}

TEST_F(IconViewer, AFileThatCannotBeLoadedLeavesItsSlotsPictureButTakesItsName)
{
    icons(0, 70);
    ASSERT_TRUE(writeBytes(medium.filePath(QStringLiteral("bad.ico")), "no picture"));
    addRow(QStringLiteral("BAD.ICO"), QStringLiteral("D:\\BAD.ICO"));
    icon(QStringLiteral("I71.ICO"), 71);
    // The row is already listed when its file goes, so this load fails only if files are read when
    // their sheet is filled, not when the show starts.
    at(1, [&] { QFile::remove(medium.filePath(QStringLiteral("i71.ico"))); }); // gone before its sheet
    open([&] { go(); });
    EXPECT_EQ(sheet(), QStringList({QStringLiteral("0:BAD"), QStringLiteral("1:I71")}) + sheetOf(2, 68));
}

TEST_F(IconViewer, CopiesEveryRowUnderItsShownNameBeforeAnyShow)
{
    icon(QStringLiteral("ICONE.ICO"), 0, QStringLiteral("Montre.ico")); // copied as the row shows it
    addRow(QStringLiteral("GONE.ICO"), QStringLiteral("D:\\GONE.ICO"));  // not on the medium: skipped
    icon(QStringLiteral("X.ICO"), 2, QStringLiteral(".."));             // no file name: skipped
    icon(QStringLiteral("Y.ICO"), 3, QStringLiteral("sous/y.ico"));     // would leave the folder
    // The path names a picture that is on the medium, so only the shown name can be the reason why
    // these rows are skipped.
    for (const char *shown : {"", "."})                                 // no file name either
        addRow(QString::fromLatin1(shown), QStringLiteral("D:\\X.ICO"));
    ASSERT_TRUE(QDir(medium.path()).mkdir(QStringLiteral("dir.ico")));
    addRow(QStringLiteral("DIR.ICO"), QStringLiteral("D:\\DIR.ICO"));    // a folder
    // Comes after all the skipped rows: its copy shows that none of them ends the run, and that an
    // older file of the same name is overwritten.
    icon(QStringLiteral("LAST.CUR"), 5);
    QTemporaryDir target;
    // The subfolder exists so that writing sous/y.ico would succeed if the row were not skipped.
    ASSERT_TRUE(QDir(target.path()).mkdir(QStringLiteral("sous")));
    ASSERT_TRUE(writeBytes(target.filePath(QStringLiteral("LAST.CUR")), "older"));
    open([&] {
        services.answerFolder(target.path());
        services.answerQuestion(AnswerYes);
        viewer->Picture1->click();
        EXPECT_TRUE(viewer->lbldir->caption().isEmpty());
        EXPECT_EQ(viewer->cursor().shape(), Qt::ArrowCursor);
    });
    ASSERT_EQ(services.allMessages.size(), 1u);
    ScriptedServices::expectConfirmation(
        services.allMessages[0],
        QStringLiteral("Etes-vous sûr de vouloir copier tous les icônes dans le répertoire ") + target.path()
            + QStringLiteral("/ ?"),
        QStringLiteral("Copie d'un fichier"));
    EXPECT_EQ(copied(target.path()), (QStringList{"LAST.CUR", "Montre.ico", "sous"}));
    EXPECT_TRUE(copied(target.filePath(QStringLiteral("sous"))).isEmpty());
    EXPECT_EQ(readBytes(target.filePath(QStringLiteral("Montre.ico"))), readBytes(medium.filePath(QStringLiteral("icone.ico"))));
    EXPECT_EQ(readBytes(target.filePath(QStringLiteral("LAST.CUR"))), readBytes(medium.filePath(QStringLiteral("last.cur"))));
    EXPECT_EQ(sheet(), QStringList(70, QStringLiteral("-1:"))); // no show ran
}

TEST_F(IconViewer, CopiesNothingOnNoOrACancelledFolder)
{
    icons(0, 2);
    QTemporaryDir target;
    open([&] {
        services.answerFolder(target.path());
        services.answerQuestion(AnswerNo);
        viewer->Picture1->click();
        // The empty folder name is the answer of a cancelled dialog. No question follows it, so
        // there are two messages in all: the confirmation answered No and the notice of the
        // cancel.
        services.answerFolder(QString());
        viewer->Picture1->click();
        EXPECT_TRUE(viewer->lbldir->caption().isEmpty());
    });
    ASSERT_EQ(services.allMessages.size(), 2u);
    EXPECT_EQ(services.allMessages[0].buttons, 276);
    EXPECT_EQ(services.takeMessages(), QStringList{QStringLiteral("<Annuler> a été activé")});
    EXPECT_TRUE(copied(target.path()).isEmpty());
}

TEST_F(IconViewer, CopyingDuringAWaitEndsTheShowAfterItsSheet)
{
    icons(0, 210);
    QTemporaryDir target;
    at(1, [&] { // answered No: the show goes on
        services.answerFolder(target.path());
        services.answerQuestion(AnswerNo);
        viewer->Picture1->click();
    });
    // The second sheet waits from 2 to 4. The copy takes all 210 rows, also the seventy not yet
    // shown, and the show ends with this wait.
    at(3, [&] { // answered Yes in the second sheet's wait
        services.answerFolder(target.path());
        services.answerQuestion(AnswerYes);
        viewer->Picture1->click();
    });
    open([&] { go(); });
    EXPECT_EQ(copied(target.path()).size(), 210);
    EXPECT_DOUBLE_EQ(returnedAt, 4); // the third sheet was never filled
    EXPECT_EQ(sheet(), sheetOf(70, 70));
}

} // namespace
} // namespace mvt::test
