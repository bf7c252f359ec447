/*
 * Drives form5, the theme search window, with clicks, ticks and presses and checks its lists,
 * labels and calls to `services`. Choosing a theme in List6 puts it into Label4, the search key;
 * Picture3 then fills List3, List4, List7 and List8 with file name, extension, medium and path at
 * the same index, and List9 with a sorted view that carries the row number. A left press on a row
 * overwrites the key with that row's extension, so key and theme can differ. The fixtures build on
 * one another: helpers, then files, then a drive, and they write their files before open().
 */
#include "platform/files/file_names.h"
#include "platform/controls/picture_box.h"
#include "search/theme_search_window.h"
#include "tests/search/search_window_fixture.h"
#include "tests/support/pdf_text.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace mvt::test {
namespace {

// What Check1 shows until its click has run once; after that it shows one of the two texts below.
// A test can therefore tell from the caption whether the click ran.
const QString DesignCaption = QStringLiteral("Désélection de tous les fichiers d'archives");
const QString AllSelected = QStringLiteral("La Sélection de tous les fichiers d'archives est activèe");
const QString NoneSelected = QStringLiteral("La Sélection de tous les fichiers d'archives est desactivèe");
// What the extension column holds for a path without a "." in it.
const QString Blanks4(4, u' ');

// Its helpers use ASSERT, which leaves only the helper and not the calling test, so a test goes on
// after a failure in one of them.
struct ThemeWindowTest : SearchWindowFixture<form5> {
    void themes(const QString &fileName, const QByteArray &bytes)
    {
        ASSERT_TRUE(writeBytes(home.file(fileName), bytes));
    }
    void chooseTheme(const QString &theme)
    {
        // An exact, case-sensitive match; an absent theme gives -1 and the next line returns
        // before anything is clicked.
        const int row = int(w->List6->items().indexOf(theme));
        ASSERT_GE(row, 0) << theme.toStdString();
        // The user's click: a theme chosen already is chosen again.
        w->List6->scrollTo(w->List6->model()->index(row, 0));
        // The rectangle is asked for after the scrolling, because scrolling moves the row within
        // the viewport.
        QTest::mouseClick(w->List6->viewport(), Qt::LeftButton, {}, w->List6->itemRect(row).center());
    }
    // If the theme is missing, the button is still clicked and searches with whatever key Label4
    // holds.
    void themeSearch(const QString &theme)
    {
        chooseTheme(theme);
        w->Picture3->click();
    }
    // The sorted view's items as "file name=row".
    QStringList sortedView() const
    {
        QStringList out;
        for (int i = 0; i < w->List9->count(); ++i) {
            const QString item = w->List9->itemText(i);
            // The last five characters of an item are the row number, padded with blanks, and the
            // rest is the file name. An item ending in "    6" after PHOTO becomes "PHOTO=6".
            out << item.left(item.size() - 5).trimmed() + u'=' + item.right(5).trimmed();
        }
        return out;
    }
};

// A search for "photo" has a known yield here: 1 row from CD2.lst, 1 from notes.txt and 8 from
// PCFUN7.lst make 10 in Divers, ALBUM.lst adds 1 and SON.lst none. The row counts in the tests
// rest on these figures.
struct ThemeWindowLoaded : ThemeWindowTest {
    ThemeWindowLoaded()
    {
        folders({"Photos", "Divers", "Musique"});
        // Eight of the nine paths hold "photo", in a folder name, inside a file name or at the
        // very end; A.MP3 is the one that must not appear.
        catalogue("Divers", "PCFUN7.lst", {"d:\\PHOTOS", "d:\\PHOTOS\\.", "d:\\PHOTOS\\..", "d:\\PHOTOS\\IMG1.JPG",
                                           "d:\\ALBUM\\MAPHOTO.BMP", "d:\\ALBUM\\PHOTO", "d:\\PHOTO\\PHOTO.JPG",
                                           "d:\\PHOTOS\\README", "d:\\MUSIQUE\\A.MP3"});
        // Written partly in lower case, so that a hit shows the comparison ignores case. Each
        // catalogue but CD2's neighbours on "d:" has its own drive letter, which tells in the
        // results where a path came from.
        catalogue("Divers", "CD2.lst", {"e:\\VACANCES\\photo1.jpg", "e:\\VACANCES\\PLAGE.JPG"});
        // Not a catalogue, but a file of the folder all the same.
        catalogue("Divers", "notes.txt", {"f:\\NOTES\\Photo du jour.txt"});
        // Carries the prefix of temporary save files and holds a matching path, so listing or
        // reading it would show up as an extra row.
        EXPECT_TRUE(writeBytes(home.file("Divers/" + saveTempPrefix() + "77-1"), "\"d:\\PHOTO\\TEMP\"\r\n"));
        catalogue("Photos", "ALBUM.lst", {"g:\\PHOTO"});
        catalogue("Musique", "SON.lst", {"h:\\SON.MP3"});
        extensions({entry("TXT", 4), entry("JPG", 1), entry("BMP", 1)});
        // The table as the theme window writes it; a theme holding a comma is one theme.
        themes("THEMES.TXT", "vacances\r\nphoto\r\nvilles, ports\r\n");
    }
};

TEST_F(ThemeWindowLoaded, OpensWithItsControlsTheFirstFolderCurrentAndNoFolderChosen)
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // One file for each of the three picture buttons checked below; they have to be there before
    // open().
    for (const char *icon : {"CARD002.ICO", "inkjet.ico", "file005.ico"})
        ASSERT_TRUE(red.save(home.file(icon), "ICO"));
    open();
    EXPECT_EQ(w->objectName(), QStringLiteral("form5"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mavetro : Recherche à partir d'un thème sélectionné."));
    EXPECT_EQ(w->leftTwips(), 0);
    EXPECT_EQ(w->topTwips(), 0);
    EXPECT_EQ(w->scaleWidthTwips(), 11880);
    EXPECT_EQ(w->scaleHeightTwips(), 8310);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));
    EXPECT_FALSE(w->hasMenuBar());

    EXPECT_EQ(w->List6->items(), (QStringList{"vacances", "photo", "villes, ports"})); // file order
    EXPECT_EQ(w->List5->items(), (QStringList{"Divers", "Musique", "Photos"}));
    // No folder is chosen in the list, yet the first one is already current: Label51 names Divers
    // and List1 holds its files.
    EXPECT_EQ(w->List5->listIndex(), -1);
    EXPECT_EQ(w->Label51->caption(), root() + "Divers");
    // Every file of the folder is listed, not just *.lst. The order ignores case: by character
    // code "PCFUN7.lst" would come before "notes.txt".
    EXPECT_EQ(w->List1->items(), (QStringList{"CD2.lst", "notes.txt", "PCFUN7.lst"}));
    EXPECT_EQ(selectedCatalogues(), w->List1->items());
    EXPECT_EQ(w->Label6->caption(), QStringLiteral("Nbre de CD ou disquettes répertoriés :  3"));
    // List2 keeps the order of the table, unlike the sorted extension list of the other search
    // window.
    EXPECT_EQ(w->List2->items(), (QStringList{entry("TXT", 4), entry("JPG", 1), entry("BMP", 1)}));
    EXPECT_TRUE(w->Check1->isChecked());
    // The box starts ticked without its click having run, hence the design caption.
    EXPECT_EQ(w->Check1->text(), DesignCaption);
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_EQ(w->Check2->text(), QStringLiteral("Rechercher dans tous les dossiers"));
    for (ListBox *l : {w->List3, w->List4, w->List7, w->List8, w->List9})
        EXPECT_EQ(l->count(), 0) << l->objectName().toStdString();
    for (Label *l : {w->Label4, w->Label7, w->Label24, w->Label2, w->Label9})
        EXPECT_TRUE(l->caption().isEmpty()) << l->objectName().toStdString();
    EXPECT_TRUE(w->fload->isVisible());
    EXPECT_TRUE(w->Eload->isVisible());
    EXPECT_EQ(w->Eload->value(), 0);

    EXPECT_TRUE(w->List1->isMultiSelect());
    for (ListBox *sorted : {w->List5, w->List9})
        EXPECT_TRUE(sorted->isSorted()) << sorted->objectName().toStdString();
    for (ListBox *unsorted : {w->List6, w->List2, w->List3, w->List4, w->List7, w->List8})
        EXPECT_FALSE(unsorted->isSorted()) << unsorted->objectName().toStdString();

    const std::pair<const char *, const char *> captions[] = {
        {"Label3", "Dossiers d'archivage"},
        {"Label5", "L5"},
        {"fload", "Chargement"},
        {"Label21", "Liste des fichiers correspondant au thème sélectionné."},
        {"Label1", "Support--->"},
        {"Label8", "Extension--->"},
        {"Label20", "Classement ordre du support"},
        {"Label11", "Classement alphabétique"},
        {"Label13", "Copier"},
        {"Label12", "Espace ICO"},
        {"LblImp", "Imprimer"},
        {"Label18", "Label18"},
        {"Label15", "Label15"},
        {"lbldir", "lbldir"},
        {"Label14", "Label14"},
        {"Label16", "L16"},
        {"Label23", "L23"},
    };
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(child<Label>(w.get(), name)->caption(), QString::fromUtf8(caption)) << name;
    for (const char *hidden : {"List2", "Label9", "Label18", "Label15", "lbldir", "Label14", "Label16", "Label23",
                               "Dir1", "File1"})
        EXPECT_FALSE(child<QWidget>(w.get(), hidden)->isVisible()) << hidden;
    for (const char *bold : {"Label4", "Label6", "Label7", "Label24", "Label2"})
        EXPECT_TRUE(child<QWidget>(w.get(), bold)->font().bold()) << bold;
    EXPECT_EQ(w->Picture3->toolTip(), QStringLiteral("Liste des fichiers correspondant au thème sélectionné."));
    for (PictureButton *b : {w->Picture3, w->Picture4, w->Picture1})
        EXPECT_EQ(b->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red))
            << b->objectName().toStdString();
    for (PictureButton *b : {w->Picture4, w->Picture1})
        EXPECT_TRUE(b->toolTip().isEmpty()) << b->objectName().toStdString();
    EXPECT_TRUE(w->Picture2->picture().isNull());
    EXPECT_TRUE(w->Picture2->isVisible());
    // No pattern is set, which goes with notes.txt being listed and counted above.
    EXPECT_TRUE(w->File1->pattern().isEmpty());

    // The bar's click right after the opening reads nothing and changes nothing.
    w->Eload->click();
    // Still the three entries of the extension table, with no catalogue line added to them.
    EXPECT_EQ(w->List2->count(), 3);
    EXPECT_TRUE(w->Eload->isVisible());
    EXPECT_TRUE(w->fload->isVisible());
}

TEST_F(ThemeWindowTest, WithoutArchiveFoldersOrThemesTheProgramFolderIsListed)
{
    catalogue(".", "ROOT.lst", {"d:\\PHOTO"});
    extensions({entry("TXT", 4)});
    open();
    EXPECT_EQ(w->List5->count(), 0);
    EXPECT_EQ(w->List6->count(), 0);
    EXPECT_EQ(w->Label51->caption(), root());
    // The extension table itself lies in the program folder and is listed as well, since nothing
    // filters the files.
    EXPECT_EQ(w->List1->items(), (QStringList{"extens.txt", "ROOT.lst"}));
    EXPECT_EQ(selectedCatalogues(), w->List1->items());
}

// What the user does to the two boxes and the folder list, and what the
// catalogue choice then is.
struct BoxCase {
    const char *what;
    // Acts on a window that has just been opened; the fields below describe what must be left
    // afterwards.
    std::function<void(form5 &)> act;
    bool check1;
    QString caption;
    QStringList selected;
    // How many times Check1's click ran in all, counting the runs set off by Check2 or from within
    // another click.
    int check1Runs;
    // The default serves the cases that stay in the first folder, so only the one that moves has
    // to name another.
    QString folder = QStringLiteral("Divers");
};

TEST_F(ThemeWindowLoaded, SelectAllAndAllFoldersBoxesKeepTheirRules)
{
    const QStringList all{"CD2.lst", "notes.txt", "PCFUN7.lst"};
    const BoxCase cases[] = {
        {"untick select-all", [](form5 &f) { tick(f.Check1); }, false, NoneSelected, {}, 1},
        {"untick then tick", [](form5 &f) { tick(f.Check1); tick(f.Check1); }, true, AllSelected, all, 2},
        {"all folders ticked: unticking select-all ticks it again, nested",
         [](form5 &f) {
             // Ticking Check2 runs nothing, as Check1 is on already. The last tick then unticks
             // Check1 (run 1) and the box is ticked again from there (run 2), which also selects
             // CD2.lst again.
             tick(f.Check2);
             f.List1->setSelected(0, false);
             tick(f.Check1);
         },
         true, AllSelected, all, 2},
        {"ticking all folders ticks select-all and selects every catalogue",
         [](form5 &f) {
             // Run 1 unticks the box and empties the selection; ticking Check2 turns Check1 on
             // again as run 2, which selects all three files.
             tick(f.Check1);
             tick(f.Check2);
         },
         true, AllSelected, all, 2},
        {"ticking all folders leaves the user's own selection and the design caption",
         [](form5 &f) {
             // Row 1 is notes.txt. Check1 is on throughout, so its click never runs: the gap in
             // the selection and the design caption both stay.
             f.List1->setSelected(1, false);
             tick(f.Check2);
         },
         true, DesignCaption, {"CD2.lst", "PCFUN7.lst"}, 0},
        {"unticking all folders changes nothing",
         [](form5 &f) {
             tick(f.Check1);
             tick(f.Check2);
             // Made after the last run of Check1's click, so notes.txt would come back if
             // unticking Check2 selected anything.
             f.List1->setSelected(1, false);
             tick(f.Check2);
         },
         true, AllSelected, {"CD2.lst", "PCFUN7.lst"}, 2},
        {"another folder: every one of its files selected, the boxes as they were",
         [](form5 &f) {
             tick(f.Check1);
             // Index 2 is Photos. Its only file is selected although Check1 is off and says so:
             // here a change of folder does not touch the box.
             f.List5->setListIndex(2);
         },
         false, NoneSelected, {"ALBUM.lst"}, 1, "Photos"},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.what);
        open();
        int runs = 0;
        // Connected after open(), so that only the clicks caused by the case itself are counted.
        QObject::connect(w->Check1, &CheckBox::click, [&] { ++runs; });
        w->List3->addItem("KEPT"); // result lists are never touched here
        w->Label4->setCaption("photo");
        c.act(*w);
        EXPECT_EQ(w->Check1->isChecked(), c.check1);
        EXPECT_EQ(w->Check1->text(), c.caption);
        EXPECT_EQ(selectedCatalogues(), c.selected);
        EXPECT_EQ(runs, c.check1Runs);
        EXPECT_EQ(w->Label51->caption(), root() + c.folder);
        // The count follows the files listed for the current folder, not those selected: 3 in
        // Divers, 1 in Photos.
        EXPECT_EQ(w->Label6->caption(),
                  QStringLiteral("Nbre de CD ou disquettes répertoriés :  %1").arg(w->List1->count()));
        EXPECT_EQ(w->List3->items(), QStringList{"KEPT"});
        EXPECT_EQ(w->Label4->caption(), QStringLiteral("photo"));
    }
}

TEST_F(ThemeWindowLoaded, ChoosingAThemeReplacesTheSearchKeyAndEmptiesThePrompt)
{
    open();
    // As a left press on a row leaves them: the row's extension and its medium.
    w->Label4->setCaption("JPG");
    w->Label24->setCaption("Mettez dans le lecteur \"D\" : PCFUN7.lst");
    // The theme goes into the key whole, comma included, and in its own case; it is the search
    // that later turns the key into upper case.
    chooseTheme("villes, ports");
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("villes, ports"));
    EXPECT_TRUE(w->Label24->caption().isEmpty());
    w->Label4->setCaption("JPG");
    chooseTheme("photo");
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("photo"));
}

TEST_F(ThemeWindowLoaded, CurrentFolderSearchListsEveryPathHoldingTheThemeOnce)
{
    open();
    w->List1->setSelected(0, false); // CD2.lst
    // Old texts are planted so that the empty captions after the search prove that it cleared
    // them.
    for (Label *l : {w->Label2, w->Label9, w->Label24, w->Label7})
        l->setCaption("old");
    w->Label18->setCaption("D:\\OLD");
    themeSearch("photo");
    // Rows follow List1's order and, within a catalogue, the order of its lines. If the path holds
    // a ".", the extension is simply its last three characters, so "D:\PHOTOS\." gives "S\.".
    EXPECT_EQ(rows(), (QStringList{
                          "PHOTO DU JOUR.TXT|TXT|notes.txt|F:\\NOTES\\PHOTO DU JOUR.TXT",
                          "PHOTOS|" + Blanks4 + "|PCFUN7.lst|D:\\PHOTOS",
                          ".|S\\.|PCFUN7.lst|D:\\PHOTOS\\.",
                          "..|\\..|PCFUN7.lst|D:\\PHOTOS\\..",
                          "IMG1.JPG|JPG|PCFUN7.lst|D:\\PHOTOS\\IMG1.JPG",
                          "MAPHOTO.BMP|BMP|PCFUN7.lst|D:\\ALBUM\\MAPHOTO.BMP",
                          "PHOTO|" + Blanks4 + "|PCFUN7.lst|D:\\ALBUM\\PHOTO",
                          "PHOTO.JPG|JPG|PCFUN7.lst|D:\\PHOTO\\PHOTO.JPG",
                          "README|" + Blanks4 + "|PCFUN7.lst|D:\\PHOTOS\\README",
                      }));
    EXPECT_TRUE(services.takeMessages().isEmpty());
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("PHOTO"));
    EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  9"));
    EXPECT_EQ(w->List3->listIndex(), 0);
    // The number after "=" is the row in List3, not the place in this view. A blank sorts before
    // ".", which puts PHOTO DU JOUR.TXT ahead of PHOTO.JPG.
    EXPECT_EQ(sortedView(), (QStringList{".=2", "..=3", "IMG1.JPG=4", "MAPHOTO.BMP=5", "PHOTO=6",
                                         "PHOTO DU JOUR.TXT=0", "PHOTO.JPG=7", "PHOTOS=1", "README=8"}));
    for (Label *l : {w->Label2, w->Label9, w->Label24})
        EXPECT_TRUE(l->caption().isEmpty()) << l->objectName().toStdString();
    EXPECT_TRUE(w->Label18->caption().isEmpty()); // the last pressed row is forgotten
    // Three files are listed and two selected; the bar runs over the listed ones.
    EXPECT_EQ(w->Eload->max(), 3);
    EXPECT_EQ(w->Eload->value(), 3); // the unselected row counts too
    EXPECT_EQ(w->List1->listIndex(), 2); // the last catalogue read
    EXPECT_EQ(selectedCatalogues(), (QStringList{"notes.txt", "PCFUN7.lst"}));

    // The key upper-cased by the search is searched as it stands.
    w->Picture3->click();
    // Nine again and not eighteen: a new search replaces the earlier rows.
    EXPECT_EQ(w->List3->count(), 9);
    // A theme no line holds: no row, none selected, an empty view.
    themeSearch("villes, ports");
    EXPECT_TRUE(rows().isEmpty());
    // With no row to stand on, the first-row selection made after a successful search is left out.
    EXPECT_EQ(w->List3->listIndex(), -1);
    EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  0"));
}

// A catalogue from elsewhere: a line ends at CR LF only (a LF or a CR alone is
// shown as '?'), the last line counts without its line end, a line holding a
// name longer than any file system's gives no row, a line longer than any
// recorded path is skipped, and a deep path of ordinary names is found whole.
TEST_F(ThemeWindowTest, HostileCatalogueLinesGiveOnlyTheRowsOfRecordedPaths)
{
    folders({"Divers"});
    QByteArray deep = "d:";
    // 250 folder names of 250 letters: 2 + 250 x 251 + 10 for "\PHOTO.TXT" makes a path of 62,762
    // characters. Every single name is of ordinary length, so the row must be kept.
    for (int i = 0; i < 250; ++i)
        deep += '\\' + QByteArray(250, char('A' + i % 26));
    deep += "\\PHOTO.TXT";
    QByteArray abab;
    // Builds one name of 40,000 letters, longer than any file system allows.
    for (int i = 0; i < 10000; ++i)
        abab += "abab";
    // Six lines in all: a lone LF, a lone CR, the overlong name, a line of about 300,000
    // characters, the deep path, and a last line without CR LF.
    ASSERT_TRUE(writeBytes(home.file("Divers/CD1.lst"),
                           "\"d:\\LF\\A\nB.TXT\"\r\n\"d:\\CR\\C\rD.TXT\"\r\n\"d:\\H\\" + abab + ".TXT\"\r\n\"d:\\"
                               + QByteArray("TXT\\").repeated(75000) + "\"\r\n\"" + deep + "\"\r\n\"d:\\END\\E.TXT\""));
    // All six lines hold "txt", so the two that give no row are missing because of their length
    // and not for want of a match.
    themes("THEMES.TXT", "txt\r\n");
    open();
    themeSearch("txt");
    EXPECT_EQ(rows(), (QStringList{"A?B.TXT|TXT|CD1.lst|D:\\LF\\A?B.TXT", "C?D.TXT|TXT|CD1.lst|D:\\CR\\C?D.TXT",
                                   "PHOTO.TXT|TXT|CD1.lst|" + QString::fromLatin1(deep).toUpper(),
                                   "E.TXT|TXT|CD1.lst|D:\\END\\E.TXT"}));
    EXPECT_EQ(w->List9->count(), 4);
    EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  4"));
    EXPECT_TRUE(services.takeMessages().isEmpty());
}

TEST_F(ThemeWindowLoaded, AllFoldersSearchReadsEveryFileOfEveryFolderAndLeavesTheLastCurrent)
{
    // A matching path in a file without the .lst ending, in a folder that otherwise gives no row:
    // it must be read all the same.
    catalogue("Musique", "pochette.jpg", {"i:\\PHOTO.JPG"});
    open();
    w->List1->setSelected(2, false); // ignored: every file is read
    tick(w->Check2);
    themeSearch("photo");
    const QStringList found = rows();
    // CD2 1, notes 1, PCFUN7 8, pochette.jpg 1 and ALBUM 1. PCFUN7's eight rows are there although
    // it was unselected.
    ASSERT_EQ(found.size(), 12);
    EXPECT_EQ(found.first(), QStringLiteral("PHOTO1.JPG|JPG|CD2.lst|E:\\VACANCES\\PHOTO1.JPG"));
    // Folders are searched in List5's order, so Musique's row comes before that of Photos.
    EXPECT_EQ(found.mid(10), (QStringList{"PHOTO.JPG|JPG|pochette.jpg|I:\\PHOTO.JPG",
                                          "PHOTO|" + Blanks4 + "|ALBUM.lst|G:\\PHOTO"}));
    EXPECT_EQ(w->List5->listIndex(), 2);
    EXPECT_EQ(w->Label51->caption(), root() + "Photos");
    EXPECT_EQ(w->List1->items(), QStringList{"ALBUM.lst"});
    EXPECT_EQ(selectedCatalogues(), QStringList{"ALBUM.lst"});
    EXPECT_EQ(w->Label6->caption(), QStringLiteral("Nbre de CD ou disquettes répertoriés :  1"));
    // The bar is set anew for each folder and ends on the single file of Photos, while the row
    // count below runs over all folders.
    EXPECT_EQ(w->Eload->max(), 1);
    EXPECT_EQ(w->Eload->value(), 1);
    EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  12"));
    EXPECT_EQ(w->List9->count(), 12);
}

TEST_F(ThemeWindowLoaded, SearchWithoutAThemeIsRefusedWithTheResultsEmptiedAndTheBarShown)
{
    open();
    // Planted in all five lists, so that finding them empty shows the refused search still cleared
    // them.
    for (ListBox *l : {w->List3, w->List4, w->List7, w->List8, w->List9})
        l->addItem("OLD");
    for (Label *l : {w->Label2, w->Label7, w->Label9, w->Label24})
        l->setCaption("old");
    // Hidden first, because the bar is visible after opening and the check at the end would
    // otherwise prove nothing.
    w->Eload->hide();
    w->fload->hide();
    w->Picture3->click();
    EXPECT_EQ(services.takeMessages(), QStringList{"Vous devez choisir un thème !"});
    for (ListBox *l : {w->List3, w->List4, w->List7, w->List8, w->List9})
        EXPECT_EQ(l->count(), 0) << l->objectName().toStdString();
    for (Label *l : {w->Label2, w->Label7, w->Label9, w->Label24, w->Label4})
        EXPECT_TRUE(l->caption().isEmpty()) << l->objectName().toStdString();
    EXPECT_TRUE(w->Eload->isVisible());
    EXPECT_TRUE(w->fload->isVisible());
}

// `lines` matching lines in BIG.lst, then one more in the next catalogue.
struct LimitCase {
    const char *what;
    // How many matching lines BIG.lst gets; ZLATER.lst always adds one more after it.
    int lines;
    bool allFolders;
    const char *stoppedIn; // nullptr: the search completes
};

TEST_F(ThemeWindowTest, TheTwentyThousandAndFirstRowStopsTheSearchSilently)
{
    folders({"Divers", "Photos"});
    extensions({entry("TXT", 4)});
    // Written in lower case here and as THEMES.TXT elsewhere; the window must find the table under
    // either name.
    themes("themes.txt", "photo\r\n");
    const LimitCase cases[] = {
        {"20 000 rows complete", 19999, false, nullptr},
        {"the 20 001st row in the next catalogue", 20000, false, "ZLATER.lst"},
        {"more in one catalogue", 20005, false, "BIG.lst"},
        {"all folders: the folder stopped in stays current", 20003, true, "BIG.lst"},
    };
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList paths;
        // The paths repeat every hundred lines. That is harmless to the count, since each line
        // gives its own row, even when the path is the same.
        for (int i = 0; i < c.lines; ++i)
            paths << QStringLiteral("d:\\PHOTO%1\\A.JPG").arg(i % 100);
        // Holds no "photo", so it adds no row, but it leaves something unread in the catalogue
        // when the search stops before it.
        paths << "d:\\LAST\\OTHER.DOC"; // the rest of the catalogue
        catalogue("Divers", "BIG.lst", paths);
        catalogue("Divers", "ZLATER.lst", {"d:\\Z\\PHOTO.JPG"});
        catalogue("Photos", "ALBUM.lst", {"e:\\PHOTO.JPG"});
        open();
        if (c.allFolders)
            tick(w->Check2);
        themeSearch("photo");
        // A stopped search keeps the row that went over the limit, hence 20,001 whatever BIG.lst
        // still holds. A complete one has BIG's lines plus ZLATER's one: 19,999 + 1 = 20,000.
        // ALBUM.lst would add another with all folders.
        const int expected = c.stoppedIn ? 20001 : c.lines + 1 + (c.allFolders ? 1 : 0);
        for (ListBox *l : {w->List3, w->List4, w->List7, w->List8})
            EXPECT_EQ(l->count(), expected) << l->objectName().toStdString();
        EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  %1").arg(expected));
        // No message announces the stop; the row count is the only thing the user sees of it.
        EXPECT_TRUE(services.takeMessages().isEmpty());
        EXPECT_EQ(w->Label4->caption(), QStringLiteral("PHOTO"));
        // BIG.lst has been read in every case, so a count of 0 means it was closed again, also
        // when the search broke off in the middle.
        for (const char *name : {"Divers/BIG.lst", "Divers/ZLATER.lst"})
            EXPECT_EQ(openCount(home.file(name)), 0) << name;
        if (c.stoppedIn) {
            // After a stop the sorted view is left empty and no row is made current; both belong
            // to the end of a complete search.
            EXPECT_EQ(w->List9->count(), 0);
            EXPECT_EQ(w->List3->listIndex(), -1);
            // The current entry of List1 stays on the catalogue in which the search stopped.
            EXPECT_EQ(w->List1->text(), QString::fromLatin1(c.stoppedIn));
            EXPECT_EQ(w->Label51->caption(), root() + "Divers");
            // Nothing is left to read: the bar's click puts no catalogue line
            // into the file launch's lookup list.
            w->Eload->click();
            EXPECT_EQ(w->List2->items(), QStringList{entry("TXT", 4)});
            EXPECT_TRUE(w->Eload->isVisible());
        } else {
            EXPECT_EQ(w->List9->count(), expected);
            EXPECT_EQ(w->List3->listIndex(), 0);
            // The highest row, 19,999, comes from ZLATER.lst because List1 puts it after BIG.lst.
            EXPECT_EQ(w->List7->itemText(expected - 1), QStringLiteral("ZLATER.lst"));
        }
    }
}

TEST_F(ThemeWindowLoaded, OnlyTheFoldersOwnFilesAreListedAndNoneBlocksTheSearch)
{
    const QString fifo = home.file("Divers/PIPE.lst");
    // Opening a pipe for reading waits until something writes to it, so a search that opened this
    // one would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A folder with a catalogue's name: only its type keeps it out of List1.
    ASSERT_TRUE(QDir(home.path()).mkpath("Divers/SUB.lst"));
    open();
    EXPECT_EQ(w->List1->items(), (QStringList{"CD2.lst", "notes.txt", "PCFUN7.lst"}));
    QElapsedTimer t;
    t.start();
    // With all folders ticked, every file of every folder is read, so the list above is the only
    // thing that keeps the pipe from being opened.
    tick(w->Check2);
    themeSearch("photo");
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(w->List8->items().contains(QStringLiteral("D:\\PHOTO\\TEMP")));
    // Ten rows from Divers and one from ALBUM.lst; the pipe, the subfolder and the temporary file
    // add nothing.
    EXPECT_EQ(w->List3->count(), 11);
}

TEST_F(ThemeWindowLoaded, ListsTheRowsOfTheOtherColumnsWhenTheMediumOrExtensionListMoves)
{
    open();
    themeSearch("photo");
    // Set by code and not by a press: the other three columns must follow the index alone.
    w->List7->setListIndex(4);
    for (ListBox *l : {w->List3, w->List4, w->List8})
        EXPECT_EQ(l->listIndex(), 4) << l->objectName().toStdString();
    w->List4->setListIndex(2);
    for (ListBox *l : {w->List3, w->List7, w->List8})
        EXPECT_EQ(l->listIndex(), 2) << l->objectName().toStdString();
    EXPECT_TRUE(w->Label2->caption().isEmpty()); // the last pressed row stays as it was
}

TEST_F(ThemeWindowLoaded, PrintButtonPrintsTheRecordedPaths)
{
    open();
    themeSearch("photo");
    services.answerPrintOut();
    // In this window Picture4 prints and Picture3 searches.
    w->Picture4->click();
    const QString text = pdfText(services.pdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("D:\\ALBUM\\MAPHOTO.BMP"))) << text.toStdString();
    QFile::remove(services.pdfPath);
}

// The theme window's rows over a medium in drive d:.
struct ThemeWindowRows : ThemeWindowLoaded {
    QTemporaryDir media;
    QString cd, target;

    ThemeWindowRows()
    {
        // The canonical path has its symbolic links resolved. The launch arguments are compared as
        // plain text, so a temporary folder reached through a link could otherwise differ in
        // spelling.
        cd = QDir(media.path()).canonicalPath() + "/cd";
        target = QDir(media.path()).canonicalPath() + "/copies";
        // The medium spells the name in lower case while the catalogue records PHOTOS\IMG1.JPG;
        // launch and copy have to find the file despite that.
        EXPECT_TRUE(writeBytes(cd + "/Photos/img1.jpg", "jpeg"));
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        EXPECT_TRUE(QDir().mkpath(cd + "/Photos") && red.save(cd + "/Photos/Icone.ico", "ICO"));
        EXPECT_TRUE(QDir().mkpath(target));
        // Replaces the nine paths of the base fixture, so Divers now gives rows 0 to 4:
        // PHOTO1.JPG, PHOTO DU JOUR.TXT, IMG1.JPG, PHOTO and ICONE.ICO. The tests below press rows
        // by these numbers.
        catalogue("Divers", "PCFUN7.lst", {"d:\\PHOTOS\\IMG1.JPG", "d:\\ALBUM\\PHOTO", "d:\\PHOTOS\\ICONE.ICO"});
        Drive d;
        d.letter = u'd';
        d.type = DriveCdRom;
        d.root = cd;
        // Makes the temporary folder the root of drive d:, so that D:\PHOTOS\IMG1.JPG leads to a
        // real file.
        services.driveTable = {d};
    }
};

TEST_F(ThemeWindowRows, ALeftPressTakesTheRowAndChoosingAThemePutsTheThemeBack)
{
    open();
    // No row yet: the labels say so.
    QTest::mouseClick(w->List3->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The quotes are put round the path even when there is none.
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("\"\""));
    EXPECT_TRUE(w->Label18->caption().isEmpty());
    EXPECT_EQ(w->Label24->caption(), QStringLiteral("Mettez dans le lecteur \"\" : "));
    themeSearch("photo");
    ASSERT_EQ(w->List8->items(), (QStringList{"E:\\VACANCES\\PHOTO1.JPG", "F:\\NOTES\\PHOTO DU JOUR.TXT",
                                              "D:\\PHOTOS\\IMG1.JPG", "D:\\ALBUM\\PHOTO", "D:\\PHOTOS\\ICONE.ICO"}));
    press(w->List3, 2, Qt::LeftButton);
    EXPECT_EQ(currentRows(), (QStringList{"2", "2", "2", "2"}));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("\"D:\\PHOTOS\\IMG1.JPG\""));
    EXPECT_EQ(w->Label18->caption(), QStringLiteral("D:\\PHOTOS\\IMG1.JPG"));
    // The key now holds the row's extension and no longer the theme; the next search would use it.
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("JPG"));
    EXPECT_EQ(w->Label24->caption(), QStringLiteral("Mettez dans le lecteur \"D\" : PCFUN7.lst"));

    // A path without a "." leaves the extension; the middle button does nothing.
    press(w->List8, 3, Qt::LeftButton);
    press(w->List3, 0, Qt::MiddleButton);
    EXPECT_EQ(currentRows(), (QStringList{"3", "3", "3", "3"}));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("\"D:\\ALBUM\\PHOTO\""));
    // Row 3 is D:\ALBUM\PHOTO, which has no extension to offer, so the JPG of the earlier press
    // remains.
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("JPG"));

    chooseTheme("photo");
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("photo"));
    EXPECT_TRUE(w->Label24->caption().isEmpty());

    // A search started with an extension in the key searches for it.
    press(w->List3, 2, Qt::LeftButton);
    w->Picture3->click();
    // Every path holding "JPG" is found. PLAGE.JPG does not hold "photo", which shows that the
    // theme chosen earlier plays no part.
    EXPECT_EQ(w->List8->items(),
              (QStringList{"E:\\VACANCES\\PHOTO1.JPG", "E:\\VACANCES\\PLAGE.JPG", "D:\\PHOTOS\\IMG1.JPG"}));
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("JPG"));
}

TEST_F(ThemeWindowRows, ASortedViewItemTakesItsOwnRowWhateverTheNamesBeforeIt)
{
    open();
    tick(w->Check2);
    themeSearch("photo");
    // Rows 3 and 5 bear the same file name, from CD PCFUN7 and from ALBUM.lst. Without this pair
    // the test would say nothing, so it is asserted first.
    ASSERT_EQ(w->List3->itemText(3), QStringLiteral("PHOTO"));
    ASSERT_EQ(w->List3->itemText(5), QStringLiteral("PHOTO"));
    // Looking the item up by name would end on row 3, the first PHOTO; only the row number it
    // carries leads to row 5.
    press(w->List9, sortedItemOf(w->List9, 5), Qt::LeftButton);
    EXPECT_EQ(currentRows(), (QStringList{"5", "5", "5", "5"}));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("\"G:\\PHOTO\""));
    EXPECT_EQ(w->Label24->caption(), QStringLiteral("Mettez dans le lecteur \"G\" : ALBUM.lst"));
    press(w->List9, sortedItemOf(w->List9, 3), Qt::LeftButton);
    EXPECT_EQ(currentRows(), (QStringList{"3", "3", "3", "3"}));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("\"D:\\ALBUM\\PHOTO\""));
}

TEST_F(ThemeWindowRows, ARightPressLaunchesTheLastPressedRowAndCopierCopiesIt)
{
    open();
    themeSearch("photo");
    // Before any left press the key holds the theme, which no entry names.
    press(w->List3, 2, Qt::RightButton);
    EXPECT_TRUE(services.launches.empty());
    // The search makes row 0 current in List3 alone; the other columns follow once a row is
    // pressed or an index moves.
    EXPECT_EQ(currentRows(), (QStringList{"0", "-1", "-1", "-1"})); // as the search left them

    press(w->List3, 2, Qt::LeftButton);
    press(w->List8, 0, Qt::RightButton); // works on the last left press, moves nothing
    ASSERT_EQ(services.launches.size(), 1u);
    EXPECT_EQ(services.launches[0].program, QStringLiteral("/usr/bin/x"));
    // The argument is the path as spelled on the medium, not the upper-case form from the
    // catalogue.
    EXPECT_EQ(services.launches[0].args, QStringList{cd + "/Photos/img1.jpg"});
    // The launch puts the program in front of the quoted path, and the copy question below repeats
    // the whole line.
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("/usr/bin/x \"D:\\PHOTOS\\IMG1.JPG\""));
    EXPECT_EQ(currentRows(), (QStringList{"2", "2", "2", "2"}));

    // The copy names the path line as it stands and copies the recorded file.
    services.answerFolder(target);
    // Both answers are queued before the click, which first asks for the folder and then for
    // confirmation.
    services.answerQuestion(AnswerYes);
    w->Picture1->click();
    // Stops the test if no message came, since back() on an empty container is undefined.
    ASSERT_FALSE(services.allMessages.empty());
    ScriptedServices::expectConfirmation(services.allMessages.back(),
                                         "Etes-vous sûr de vouloir copier  /usr/bin/x \"D:\\PHOTOS\\IMG1.JPG\" dans "
                                         "le répertoire " + target + "/ ?",
                                         QStringLiteral("Copie d'un fichier"));
    // The copy takes its name from the catalogue, in upper case, and its content from img1.jpg on
    // the medium.
    EXPECT_EQ(readBytes(target + "/IMG1.JPG"), QByteArray("jpeg"));
    EXPECT_EQ(w->Label14->caption(), target + "/IMG1.JPG");
    EXPECT_TRUE(w->lbldir->caption().isEmpty());

    // An icon shows in the preview box.
    press(w->List3, 4, Qt::LeftButton);
    press(w->List3, 4, Qt::RightButton);
    EXPECT_TRUE(w->Picture2->isVisible());
    EXPECT_EQ(w->Picture2->picture().pixelColor(8, 8), QColor(Qt::red));
    // Still the one launch from before: the icon is shown in the window and no program is started
    // for it.
    EXPECT_EQ(services.launches.size(), 1u);

    // After a search the path line is empty: a Yes copies nothing.
    ASSERT_TRUE(QFile::remove(target + "/IMG1.JPG"));
    press(w->List3, 2, Qt::LeftButton);
    // Searching clears the row just pressed, so the copy that follows has no path although rows
    // are listed.
    themeSearch("photo");
    services.answerFolder(target);
    services.answerQuestion(AnswerYes);
    w->Picture1->click();
    // With the path empty, the two blanks before it and the one after it stand together as three.
    ScriptedServices::expectConfirmation(services.allMessages.back(),
                                         "Etes-vous sûr de vouloir copier   dans le répertoire " + target + "/ ?",
                                         QStringLiteral("Copie d'un fichier"));
    // The earlier copy was removed beforehand, so an empty folder proves that this Yes wrote
    // nothing.
    EXPECT_TRUE(QDir(target).isEmpty());

    // A cancelled folder choice says so and asks nothing.
    services.answerFolder(QString());
    // The null string queued above stands for a folder dialog that was cancelled.
    w->Picture1->click();
    EXPECT_EQ(services.takeMessages(), QStringList{"<Annuler> a été activé"});
}

} // namespace
} // namespace mvt::test
