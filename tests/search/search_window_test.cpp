/*
 * Opens the search window over a program folder written to disk and checks what each user action
 * leaves in its lists, labels and check boxes. A test puts its folders, catalogues and extension
 * table in place first and then calls open(), because the window takes them up on opening; a
 * second open() takes them up afresh. Searches go through nameSearch() and extensionSearch(), and
 * rows() gives the results as text to compare. Messages and print output arrive at the scripted
 * `services` object, where the tests pick them up.
 */
#include "platform/controls/picture_box.h"
#include "tests/search/search_window_fixture.h"
#include "tests/support/pdf_text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace mvt::test {
namespace {

// Compared letter for letter with Check1's text, accents included, so a change of wording in the
// window needs the same change here.
const QString AllSelected = QStringLiteral("La Sélection de tous les fichiers d'archives est activèe");
const QString NoneSelected = QStringLiteral("La Sélection de tous les fichiers d'archives est desactivèe");

struct Loaded : SearchWindowTest {
    Loaded()
    {
        // Given out of alphabetical order on purpose: List5 sorts them, which puts Divers first
        // and makes it the folder shown on opening.
        folders({"Photos", "Divers", "Musique", "Images", "Internet"});
        catalogue("Divers", "PCFUN7.lst", {"d:\\README.TXT"});
        catalogue("Divers", "CD2.lst", {"d:\\A"});
        catalogue("Divers", "PCMAX12.lst", {"d:\\B"});
        // Lies beside the three catalogues but does not match File1's "*.lst", so List1 must show
        // three names and Label6 must count 3.
        EXPECT_TRUE(writeBytes(home.file("Divers/notes.txt"), "x"));
        catalogue("Images", "IMG.lst", {"d:\\P\\A.JPG"});
        // Also unsorted, so that List2's order on opening (BMP, GIF, JPG, TXT, ZIP) can only come
        // from the list's own sorting.
        extensions({entry("TXT", 4), entry("BMP", 1), entry("JPG", 1), entry("GIF", 1), entry("ZIP", 8)});
    }
};

// Earlier versions wrote a short extension unpadded: the code then stands at 13.
const QString UnpaddedJs = QStringLiteral("JS") + QString(9, u' ') + QStringLiteral("&1/usr/bin/x");

TEST_F(Loaded, OpensOnTheFirstFolderWithEveryCatalogueSelected)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mavetro2 Recherches"));
    EXPECT_EQ(w->leftTwips(), 0);
    EXPECT_EQ(w->topTwips(), 0);
    EXPECT_EQ(w->scaleWidthTwips(), 11880);
    EXPECT_EQ(w->scaleHeightTwips(), 8310);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));

    EXPECT_EQ(w->List5->items(), (QStringList{"Divers", "Images", "Internet", "Musique", "Photos"}));
    EXPECT_EQ(w->List5->listIndex(), 0);
    EXPECT_EQ(w->Label51->caption(), root() + "Divers");
    EXPECT_EQ(w->List1->items(), (QStringList{"CD2.lst", "PCFUN7.lst", "PCMAX12.lst"}));
    EXPECT_EQ(selectedCatalogues(), w->List1->items());
    EXPECT_EQ(w->Label6->caption(), QStringLiteral("Nbre de CD ou disquettes répertoriés :  3"));
    EXPECT_EQ(w->List2->items(),
              (QStringList{entry("BMP", 1), entry("GIF", 1), entry("JPG", 1), entry("TXT", 4), entry("ZIP", 8)}));
    // The extension list is filled but nothing in it is chosen, which is why Label4 is still empty
    // further down.
    EXPECT_EQ(w->List2->listIndex(), -1);
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(w->Check1->text(), AllSelected);
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_EQ(w->Check2->text(), QStringLiteral("Rechercher dan tous les dossiers"));
    EXPECT_TRUE(w->fload->isVisible());
    EXPECT_EQ(w->fload->caption(), QStringLiteral("Chargement"));
    EXPECT_TRUE(w->Eload->isVisible());
    EXPECT_EQ(w->Eload->value(), 0);
    for (ListBox *l : {w->List3, w->List4, w->List6, w->List7, w->List8})
        EXPECT_EQ(l->count(), 0) << l->objectName().toStdString();
    for (Label *l : {w->Label4, w->Label7, w->Label24, w->Label2, w->Label30, w->LblSm})
        EXPECT_TRUE(l->caption().isEmpty()) << l->objectName().toStdString();
    EXPECT_TRUE(w->List1->isMultiSelect());
    EXPECT_TRUE(w->List2->isSorted());
    EXPECT_TRUE(w->List6->isSorted());
    // List3 keeps the rows in the order they are added, whereas List6 sorts what it is given.
    EXPECT_FALSE(w->List3->isSorted());

    // Captions, tool tips and pictures as built.
    const std::pair<const char *, const char *> captions[] = {
        {"Label50", "Dossiers d'archivage"},
        {"Label90", "Recherche d'un fichier par son nom, sans extension."},
        {"Label19", "Recherche d'un fichier à partir d'une chaîne d'au moins 3 caractères."},
        {"Label21", "Liste des fichiers ayant la même extension."},
        {"LblOrdre", "Classement ordre du support"},
        {"LblAlpha", "Classement alphabétique"},
        {"Label1", "Support--->"},
        {"Label9", "Extension--->"},
        {"Label29", "Copier"},
        {"Label33", "Espace ICO"},
        {"Label18", "Label18"},
        {"Label10", "label10"},
        {"lbldir", "Lbldir"},
        {"Label14", "Label14"},
    };
    // The lookup goes by object name and the check by caption; the two may differ in case alone,
    // as with Label10 and "label10".
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(child<Label>(w.get(), name)->caption(), QString::fromUtf8(caption)) << name;
    for (const char *hidden : {"Label18", "Label10", "lbldir", "Label14", "Dir1", "File1"})
        EXPECT_FALSE(child<QWidget>(w.get(), hidden)->isVisible()) << hidden;
    const std::pair<const char *, const char *> tips[] = {
        {"Picture5", "Images"},
        {"Picture6", "Icônes"},
        {"Picture7", "Sons et Musique"},
        {"Picture8", "Textes"},
        {"Picture9", "Vidéos"},
        {"Picture10", "Fichiers DIZ"},
        {"Picture11", "Fichiers exécutables"},
        {"Picture12", "Fichiers compressés"},
        {"Picture13", "Divers"},
        {"Picture14", "Recherche d'un fichier par son nom, sans extension."},
        {"Picture1", "Recherche d'un fichier à partir d'une chaîne d'au moins 3 caractères."},
        {"Picture4", "Liste des fichiers ayant la même extension."},
        {"Picture15", ""},
        {"Picture3", ""},
    };
    // A null and an empty QString compare equal, so the "" entries also match a button whose tip
    // was never set.
    for (const auto &[name, tip] : tips) {
        auto *b = child<PictureButton>(w.get(), name);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(tip)) << name;
    }
    EXPECT_EQ(w->List8->toolTip(),
              QStringLiteral("Bouton gauche pour sélectioner<-->bouton droit pour exécuter le fichier"));
    EXPECT_TRUE(w->Picture2->picture().isNull());
    EXPECT_TRUE(w->Picture2->isVisible());
    EXPECT_EQ(w->File1->pattern(), QStringLiteral("*.lst"));

    // The menu and its three items, above the controls.
    QMenuBar *bar = w->menuBar();
    // An ASSERT, not an EXPECT, because the next line indexes the first action and must not run on
    // an empty menu bar.
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("Séquences automatisées"));
    EXPECT_EQ(w->automate->objectName(), QStringLiteral("automate"));
    QStringList items;
    for (QAction *a : w->automate->actions())
        items << a->objectName() + u'=' + a->text();
    EXPECT_EQ(items, (QStringList{"dizdoctxt=Fichiers DIZ et TXT", "bmpgifjpg=Fichiers Images BMP, GIF, JPG ou WMF",
                                  "icocuremf=Fichiers ICO, CUR ou EMF"}));
    const QRect barRect = bar->geometry();
    for (QWidget *c : w->findChildren<QWidget *>()) {
        // The bar's rectangle is in window coordinates while a control's position is relative to
        // the client area, so mapTo() brings both into one system before they are compared. Hidden
        // controls and nested children are left out.
        if (c->isVisible() && c->parentWidget() == w->clientArea())
            EXPECT_FALSE(QRect(c->mapTo(w.get(), QPoint()), c->size()).intersects(barRect))
                << c->objectName().toStdString();
    }
    // Every catalogue of the folder is selected: each item asks for one alone.
    for (QAction *a : w->automate->actions())
        a->trigger();
    // One refusal per menu item, three in all and identical, as no trigger changes the selection
    // of three catalogues.
    EXPECT_EQ(services.takeMessages(),
              QStringList(3, QStringLiteral("Pour utiliser une transaction automatisée, vous ne devez sélectionner "
                                            "qu'un seul fichier d'archive et mettre le support correspondant (CD-Rom "
                                            "ou disquette) dans le lecteur !")));
}

TEST_F(Loaded, IconsOfTheProgramFolderTakeThePlaceOfTheBuiltInOnes)
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The icon files must exist before open(), since the buttons already show them when it
    // returns.
    ASSERT_TRUE(red.save(home.file("MAGNI001.ICO"), "ICO"));
    ASSERT_TRUE(red.save(home.file("keys03.ico"), "ICO"));
    open();
    for (PictureButton *b : {w->Picture14, w->Picture13}) {
        // The file is one solid colour, so the centre pixel is enough to tell it from a built-in
        // icon.
        const QImage shown = b->icon().pixmap(16, 16).toImage();
        EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red)) << b->objectName().toStdString();
    }
    // The control sample: no file was written for this button, so a red pixel here would mean the
    // icons are mixed up.
    const QImage other = w->Picture4->icon().pixmap(16, 16).toImage();
    EXPECT_NE(other.pixelColor(8, 8), QColor(Qt::red));
}

TEST_F(SearchWindowTest, WithoutArchiveFoldersTheProgramFolderIsSearchedAndACountOfNoneEndsInZero)
{
    // The "." places the catalogue directly in the program folder, which the window lists when
    // there are no archive folders.
    catalogue(".", "ROOT.lst", {"d:\\X"});
    open();
    EXPECT_EQ(w->List5->count(), 0);
    EXPECT_EQ(w->Label51->caption(), root());
    EXPECT_EQ(w->List1->items(), QStringList{"ROOT.lst"});
    EXPECT_EQ(selectedCatalogues(), QStringList{"ROOT.lst"});
    EXPECT_EQ(w->List2->count(), 0); // no extension table

    // A single empty folder is enough to change the rule: after reopening, Vide is the current
    // folder and ROOT.lst is no longer listed.
    QDir(home.path()).mkdir("Vide");
    open();
    EXPECT_EQ(w->Label51->caption(), root() + "Vide");
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->Label6->caption(), QStringLiteral("Nbre de CD ou disquettes répertoriés :  0"));
}

// What the user does to the two boxes and the folder list, and what the
// catalogue choice then is.
struct BoxCase {
    // Shown by SCOPED_TRACE when a check fails, to tell which row of the table was running.
    const char *what;
    // Gets the freshly opened window and plays the user's part; the other fields are the state
    // expected afterwards.
    std::function<void(form11 &)> act;
    bool check1;
    QString caption;
    // In List1's order, because it is compared as a whole with selectedCatalogues().
    QStringList selected;
    QString folder;
};

TEST_F(Loaded, SelectAllAndAllFoldersBoxesKeepTheirRules)
{
    const QStringList all{"CD2.lst", "PCFUN7.lst", "PCMAX12.lst"};
    auto userSelects = [](form11 &f, int row, bool on) { f.List1->setSelected(row, on); };
    const BoxCase cases[] = {
        {"untick select-all", [](form11 &f) { tick(f.Check1); }, false, NoneSelected, {}, "Divers"},
        {"untick then tick", [](form11 &f) { tick(f.Check1); tick(f.Check1); }, true, AllSelected, all,
         "Divers"},
        {"all folders ticked: select-all cannot be unticked",
         [](form11 &f) {
             // Order matters: Check2 goes on first, so the second tick is an attempt to untick
             // Check1, which must end with the box still on and everything selected.
             tick(f.Check2);
             tick(f.Check1);
         },
         true, AllSelected, all, "Divers"},
        {"ticking all folders ticks select-all and selects every catalogue",
         [](form11 &f) {
             tick(f.Check1);
             tick(f.Check2);
         },
         true, AllSelected, all, "Divers"},
        {"ticking all folders leaves the user's own selection",
         [&](form11 &f) {
             // Row 1 is PCFUN7.lst. Check1 is still ticked when Check2 goes on, so nothing is
             // selected again and the gap stays: CD2 and PCMAX12 remain.
             userSelects(f, 1, false);
             tick(f.Check2);
         },
         true, AllSelected, {"CD2.lst", "PCMAX12.lst"}, "Divers"},
        {"another folder after unticking: ticked, all of its catalogues selected",
         [](form11 &f) {
             tick(f.Check1);
             // Index 1 of the sorted folder list is Images, whose only catalogue is IMG.lst. The
             // change of folder also ticks Check1 again.
             f.List5->setListIndex(1);
         },
         true, AllSelected, {"IMG.lst"}, "Images"},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so no case inherits the boxes or selection of the one
        // before.
        open();
        w->List3->addItem("KEPT"); // result lists are never touched here
        w->Label4->setCaption("TXT");
        c.act(*w);
        EXPECT_EQ(w->Check1->isChecked(), c.check1);
        EXPECT_EQ(w->Check1->text(), c.caption);
        EXPECT_EQ(selectedCatalogues(), c.selected);
        EXPECT_EQ(w->Label51->caption(), root() + c.folder);
        EXPECT_EQ(w->List3->items(), QStringList{"KEPT"});
        EXPECT_EQ(w->Label4->caption(), QStringLiteral("TXT"));
    }
}

TEST_F(Loaded, ClickedCatalogueNamesThePrintButtonsCaption)
{
    open();
    EXPECT_EQ(w->Label3->caption(), QStringLiteral("PCMAX12.lst")); // the last one selected by the load
    w->show();
    const QRect row = w->List1->itemRect(1);
    // An item view receives mouse events on its viewport, and the row rectangle is in viewport
    // coordinates too.
    QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, row.center());
    // In a multi-select list a click toggles the row. Loading had selected row 1, so the click
    // turns it off, yet the caption still takes its name.
    EXPECT_FALSE(w->List1->selected(1));
    EXPECT_EQ(w->Label3->caption(), QStringLiteral("PCFUN7.lst"));
}

struct CategoryCase {
    const char *button;
    // In List2's sorted order, not in the table's.
    QStringList entries;
    // The extension Label4 must show; empty when the category has no entry.
    QString chosen;
};

TEST_F(Loaded, CategoryButtonsNarrowTheExtensionListAndChooseItsFirstEntry)
{
    // Replaces the fixture's table before the window opens. The unpadded entry carries code 1 like
    // BMP, JPG and GIF, so Picture5 must list it with them although its code stands elsewhere in
    // the text.
    extensions({entry("TXT", 4), entry("BMP", 1), UnpaddedJs, entry("JPG", 1), entry("GIF", 1), entry("ZIP", 8)});
    const CategoryCase cases[] = {
        {"Picture5", {entry("BMP", 1), entry("GIF", 1), entry("JPG", 1), UnpaddedJs}, "BMP"},
        {"Picture8", {entry("TXT", 4)}, "TXT"},
        {"Picture12", {entry("ZIP", 8)}, "ZIP"},
        {"Picture9", {}, ""},
    };
    open();
    nameSearch("README");
    const QStringList found = rows();
    ASSERT_EQ(found.size(), 1);
    // Takes CD2.lst out of the selection, so that a button which selected every catalogue again
    // would be noticed.
    w->List1->setSelected(0, false);
    for (const CategoryCase &c : cases) {
        SCOPED_TRACE(c.button);
        // Set anew for each button, otherwise the check that the prompt is emptied would pass by
        // itself from the second case on.
        w->Label24->setCaption(QStringLiteral("Mettez dans le lecteur \"D\" : PCFUN7"));
        child<PictureButton>(w.get(), c.button)->click();
        // Each button filters the whole table, not the list left by the previous one: TXT appears
        // for Picture8 although Picture5 had just removed it.
        EXPECT_EQ(w->List2->items(), c.entries);
        EXPECT_EQ(w->List2->listIndex(), c.entries.isEmpty() ? -1 : 0);
        EXPECT_EQ(w->Label4->caption(), c.chosen);
        EXPECT_TRUE(w->Label24->caption().isEmpty());
        // Results, count and catalogue choice stay.
        EXPECT_EQ(rows(), found);
        EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  1"));
        EXPECT_EQ(selectedCatalogues(), (QStringList{"PCFUN7.lst", "PCMAX12.lst"}));
    }
    // Choosing an entry shows its extension and empties the prompt.
    child<PictureButton>(w.get(), "Picture5")->click();
    w->Label24->setCaption(QStringLiteral("Mettez dans le lecteur"));
    // Picture5's list is BMP 0, GIF 1, JPG 2, JS 3, so index 2 must show JPG.
    w->List2->setListIndex(2);
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("JPG"));
    EXPECT_TRUE(w->Label24->caption().isEmpty());
}

TEST_F(Loaded, ProgressBarClickHidesItAndItsCaptionUntilANameOrSubstringSearch)
{
    open();
    const QStringList entries = w->List2->items();
    w->Eload->click();
    EXPECT_FALSE(w->Eload->isVisible());
    EXPECT_FALSE(w->fload->isVisible());
    EXPECT_EQ(w->List2->items(), entries);
    // Has to come before the name search: that one brings the bar back, after which this check
    // could no longer tell anything.
    extensionSearch("TXT");
    EXPECT_FALSE(w->Eload->isVisible());
    nameSearch("README");
    EXPECT_TRUE(w->Eload->isVisible());
    EXPECT_TRUE(w->fload->isVisible());
}

TEST_F(Loaded, PrintButtonPrintsTheRecordedPaths)
{
    open();
    nameSearch("README");
    // The answer has to be queued before the click, which asks for it.
    services.answerPrintOut();
    w->Picture3->click();
    const QString text = pdfText(services.pdfPath);
    // The catalogue was written with "d:"; the printed path has the upper-case form the search
    // records.
    EXPECT_TRUE(text.contains(QStringLiteral("D:\\README.TXT"))) << text.toStdString();
    QFile::remove(services.pdfPath);
}

} // namespace
} // namespace mvt::test
