/*
 * Builds a search window, wires its controls to their handlers and passes the work on to small
 * helpers. The controls are the shared state: a press writes labels that a later launch or copy
 * reads, and the result lists are kept on one common row. The helpers for catalogues, result lists
 * and row presses are built around those controls afresh at each call. Loading fills the icons,
 * the extension entries and the archive folders once the handlers are connected. The menu items
 * open a viewer on the last result, after checking the selection and the kind of search.
 */
#include "search/search_window.h"

#include "catalogue/list_printout.h"
#include "platform/controls/check_box.h"
#include "platform/pictures/colours.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "platform/files/program_folder.h"
#include "platform/controls/progress_bar.h"
#include "platform/pictures/twips.h"
#include "search/result_columns.h"
#include "search/search_layout.h"
#include "tables/extension_table.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace mvt {

namespace {
constexpr int ClientWidth = 11880;
constexpr int ClientHeight = 8310;
// Both the side of a category button and the step to the next: nine of them from 120 run to 120 +
// 9 * 390 = 3630.
constexpr int CategoryButtonTwips = 390;

const QString Caption = QStringLiteral("Mavetro2 Recherches");
const QString AllSelected = QStringLiteral("La Sélection de tous les fichiers d'archives est activèe");
const QString NameSearchText = QStringLiteral("Recherche d'un fichier par son nom, sans extension.");
const QString SubstringSearchText =
    QStringLiteral("Recherche d'un fichier à partir d'une chaîne d'au moins 3 caractères.");
const QString ExtensionSearchText = QStringLiteral("Liste des fichiers ayant la même extension.");

// The entry for a code stands at index code - 1. The tip is read as UTF-8 because of its accents,
// the icon name as Latin-1.
struct CategoryButton {
    const char *tip;
    const char *icon;
};
// Codes 1 to 9, left to right.
const CategoryButton Categories[CategoryCount] = {
    {"Images", "land002.ico"},       {"Icônes", "chart009.ico"},         {"Sons et Musique", "misc24.ico"},
    {"Textes", "drag1pg.ico"},       {"Vidéos", "camer002.ico"},         {"Fichiers DIZ", "note02.ico"},
    {"Fichiers exécutables", "beide.ico"}, {"Fichiers compressés", "truck.ico"}, {"Divers", "keys03.ico"},
};

using layout::button;
using layout::frameLabel;
using layout::setBold;
} // namespace

// Each slot gets a function that owns its viewer factory, moved out of `viewers`, and passes this
// window to it when called. A factory left empty yields a null viewer instead of a call to an
// empty std::function, which would throw.
form11::form11(Context &context, Viewers viewers)
    : Form(context, QStringLiteral("form11"), Caption), Dialog(services()),
      textViewer_([this, f = std::move(viewers.quilde15)] { return f ? f(*this) : nullptr; }),
      imageViewer_([this, f = std::move(viewers.quilde16)] { return f ? f(*this) : nullptr; }),
      iconViewer_([this, f = std::move(viewers.quilde17)] { return f ? f(*this) : nullptr; })
{
    setBackColor(BackColour);
    buildMenu();
    resizeTwips(ClientWidth, ClientHeight);
    buildControls();
    // Connected last, for two reasons: the pointers must be set by buildMenu() and
    // buildControls(), and the first captions and the tick of Check1 must not run handlers while
    // controls are still missing.
    connectHandlers();
}

// A viewer still open goes with the window.
form11::~form11() = default;

void form11::buildMenu()
{
    automate = menuBar()->addMenu(QStringLiteral("Séquences automatisées"));
    automate->setObjectName(QStringLiteral("automate"));
    // Gives the action an object name besides its caption, so that it can be found by name like
    // the controls.
    auto item = [this](const char *name, const QString &caption) {
        QAction *a = automate->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    dizdoctxt = item("dizdoctxt", QStringLiteral("Fichiers DIZ et TXT"));
    bmpgifjpg = item("bmpgifjpg", QStringLiteral("Fichiers Images BMP, GIF, JPG ou WMF"));
    icocuremf = item("icocuremf", QStringLiteral("Fichiers ICO, CUR ou EMF"));
}

void form11::buildControls()
{
    QWidget *c = clientArea();

    // Top left: the category buttons, the extension list and the catalogue list.
    PictureButton **categoryButtons[CategoryCount] = {&Picture5, &Picture6, &Picture7, &Picture8, &Picture9,
                                                       &Picture10, &Picture11, &Picture12, &Picture13};
    // Index 0 is Picture5 at left 120 and index 8 is Picture13 at 120 + 8 * 390 = 3240. Pointer
    // table, object name and Categories must keep the same order, or a button would show another
    // category's tip.
    for (int i = 0; i < CategoryCount; ++i) {
        const QByteArray name = "Picture" + QByteArray::number(i + 5);
        *categoryButtons[i] = button(c, name.constData(), QString::fromUtf8(Categories[i].tip),
                                     120 + i * CategoryButtonTwips, 120, CategoryButtonTwips);
        (*categoryButtons[i])->setIconSize(QSize(22, 22));
    }
    List2 = new ListBox(QStringLiteral("List2"), c, ListBox::Sorted);
    placeTwips(List2, 120, 600, 960, 2880);
    // Several catalogues can be selected at once, so selected() has to be asked row by row; text()
    // gives the current row only.
    List1 = new ListBox(QStringLiteral("List1"), c, ListBox::Unsorted, ListBox::Multiple);
    placeTwips(List1, 1200, 600, 2400, 2880);

    // Top middle: the two boxes, the archive folders and the current one's path.
    Check1 = new CheckBox(QStringLiteral("Check1"), c, AllSelected);
    placeTwips(Check1, 3720, 120, 5280, 300);
    Check1->setChecked(true);
    Check2 = new CheckBox(QStringLiteral("Check2"), c, QStringLiteral("Rechercher dan tous les dossiers"));
    placeTwips(Check2, 3720, 450, 5280, 300);
    // Siblings stack in the order they are made, so a frame has to be built before the controls
    // inside it, or it would lie over them. This one spans 3720 to 9000 across and holds List5
    // from 3840 to 8880.
    Label50 = frameLabel(c, "Label50", QStringLiteral("Dossiers d'archivage"), 3720, 840, 5280, 2640);
    List5 = new ListBox(QStringLiteral("List5"), c, ListBox::Unsorted);
    placeTwips(List5, 3840, 1140, 5040, 1800);
    Label51 = placedLabel(c, "Label51", {}, 3840, 3000, 5040, 420);

    // Top right: the three searches, each button inside its description.
    Label90 = frameLabel(c, "Label90", NameSearchText, 9120, 120, 2640, 960, 660);
    Picture14 = button(c, "Picture14", NameSearchText, 9180, 300, 480);
    Label19 = frameLabel(c, "Label19", SubstringSearchText, 9120, 1140, 2640, 960, 660);
    Picture1 = button(c, "Picture1", SubstringSearchText, 9180, 1320, 480);
    Label21 = frameLabel(c, "Label21", ExtensionSearchText, 9120, 2160, 2640, 960, 660);
    Picture4 = button(c, "Picture4", ExtensionSearchText, 9180, 2280, 480);
    // Holds the flag that automatedSequence() reads as a number: 1 stands for a search by
    // extension.
    LblSm = placedLabel(c, "LblSm", {}, 9180, 2790, 480, 240);
    LblSm->setAlignment(Qt::AlignCenter);
    Label30 = placedLabel(c, "Label30", {}, 9120, 3150, 2640, 285);

    // Right, under the searches: file names in the media's order, then sorted.
    LblOrdre = placedLabel(c, "LblOrdre", QStringLiteral("Classement ordre du support"), 9120, 3420, 2640, 285);
    List3 = new ListBox(QStringLiteral("List3"), c, ListBox::Unsorted);
    placeTwips(List3, 9120, 3705, 2640, 1880);
    LblAlpha = placedLabel(c, "LblAlpha", QStringLiteral("Classement alphabétique"), 9120, 5640, 2640, 285);
    // Being sorted, this list does not share its indexes with List3; a press here finds its row
    // through the item's value.
    List6 = new ListBox(QStringLiteral("List6"), c, ListBox::Sorted);
    placeTwips(List6, 9120, 5925, 2640, 1875);

    // Middle: the row's medium and extension, the prompt and the recorded paths.
    Label1 = placedLabel(c, "Label1", QStringLiteral("Support--->"), 3480, 3630, 1140, 285);
    List7 = new ListBox(QStringLiteral("List7"), c, ListBox::Unsorted);
    placeTwips(List7, 4620, 3570, 1800, 330);
    Label9 = placedLabel(c, "Label9", QStringLiteral("Extension--->"), 6540, 3630, 1260, 285);
    List4 = new ListBox(QStringLiteral("List4"), c, ListBox::Unsorted);
    placeTwips(List4, 7800, 3570, 1200, 330);
    // Replaces the height of 330 twips by that of one text line in the list's font, so that only
    // the current row's medium and extension show.
    layout::showOneRow(List7);
    layout::showOneRow(List4);
    Label24 = placedLabel(c, "Label24", {}, 3480, 3960, 5520, 390); // two lines for a long name
    setBold(Label24);
    List8 = new ListBox(QStringLiteral("List8"), c, ListBox::Unsorted);
    List8->setToolTip(QStringLiteral("Bouton gauche pour sélectioner<-->bouton droit pour exécuter le fichier"));
    placeTwips(List8, 3480, 4380, 5520, 3420);

    // Down the left: chosen extension, counts, progress, copy, print, preview.
    Label4 = placedLabel(c, "Label4", {}, 120, 3600, 3240, 300);
    setBold(Label4);
    Label6 = placedLabel(c, "Label6", {}, 120, 3960, 3240, 480);
    Label7 = placedLabel(c, "Label7", {}, 120, 4500, 3240, 300);
    fload = frameLabel(c, "fload", QStringLiteral("Chargement"), 120, 4860, 3240, 660);
    Eload = new ProgressBar(QStringLiteral("Eload"), c);
    placeTwips(Eload, 240, 5160, 3000, 240);
    Eload->setMax(0);
    Eload->setValue(0);
    const Qt::Alignment topCentre = Qt::AlignHCenter | Qt::AlignTop;
    // The print frame is the widest: it shows a catalogue's whole name.
    Label29 = frameLabel(c, "Label29", QStringLiteral("Copier"), 120, 5640, 780, 1500, 0, topCentre);
    // The button sits on its frame's middle: 270 + 240 = 510 and 120 + 390 = 510. Likewise
    // Picture3 and Label3 meet at 1740, Picture2 and Label33 at 2970; moving a frame means moving
    // its control too.
    Picture15 = button(c, "Picture15", {}, 270, 6240, 480);
    Label3 = frameLabel(c, "Label3", QStringLiteral("Imprimer"), 960, 5640, 1560, 1500, 0, topCentre);
    Picture3 = button(c, "Picture3", {}, 1500, 6240, 480);
    Label33 = frameLabel(c, "Label33", QStringLiteral("Espace ICO"), 2580, 5640, 780, 1500, 0, topCentre);
    Picture2 = new PictureBox(QStringLiteral("Picture2"), c);
    placeTwips(Picture2, 2610, 6180, 720, 720);

    // Along the bottom edge: the path line.
    Label2 = placedLabel(c, "Label2", {}, 120, 7920, 11640, 300);

    // Starts with its own name as caption, which is no recorded path. The path line Label2 starts
    // empty, and both the launch and the copy take that to mean that no row was pressed.
    Label18 = placedLabel(c, "Label18", QStringLiteral("Label18"), 0, 0, 0, 0);
    Label10 = placedLabel(c, "Label10", QStringLiteral("label10"), 0, 0, 0, 0);
    lbldir = placedLabel(c, "lbldir", QStringLiteral("Lbldir"), 0, 0, 0, 0);
    Label14 = placedLabel(c, "Label14", QStringLiteral("Label14"), 0, 0, 0, 0);
    Dir1 = new DirList(QStringLiteral("Dir1"), c);
    File1 = new FileList(QStringLiteral("File1"), c, QStringLiteral("*.lst"));
    // These controls only hold values for the code; without this they would show at the client
    // area's corner.
    for (QWidget *hidden : std::initializer_list<QWidget *>{Label18, Label10, lbldir, Label14, Dir1, File1})
        hidden->hide();
}

void form11::connectHandlers()
{
    connect(List5, &ListBox::click, this, [this] { List5_Click(); });
    connect(List1, &ListBox::click, this, [this] { List1_Click(); });
    connect(Check1, &CheckBox::click, this, [this] { Check1_Click(); });
    connect(Check2, &CheckBox::click, this, [this] { Check2_Click(); });
    connect(Eload, &ProgressBar::click, this, [this] { Eload_Click(); });
    connect(List2, &ListBox::click, this, [this] { List2_Click(); });
    connect(Label4, &Label::change, this, [this] { Label4_Change(); });
    // Same order as the codes: entry code - 1 must be the handler of categoryButton(code).
    void (form11::*const categoryHandlers[CategoryCount])() = {
        &form11::Picture5_Click,  &form11::Picture6_Click,  &form11::Picture7_Click,
        &form11::Picture8_Click,  &form11::Picture9_Click,  &form11::Picture10_Click,
        &form11::Picture11_Click, &form11::Picture12_Click, &form11::Picture13_Click};
    for (int code = 1; code <= CategoryCount; ++code) {
        // Copied into the lambda by value, since the table and the loop variable are gone when the
        // click comes.
        auto handler = categoryHandlers[code - 1];
        connect(categoryButton(code), &PictureButton::click, this, [this, handler] { (this->*handler)(); });
    }
    connect(Picture14, &PictureButton::click, this, [this] { Picture14_Click(); });
    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
    connect(Picture4, &PictureButton::click, this, [this] { Picture4_Click(); });
    connect(Picture3, &PictureButton::click, this, [this] { Picture3_Click(); });
    connect(List4, &ListBox::click, this, [this] { List4_Click(); });
    connect(List7, &ListBox::click, this, [this] { List7_Click(); });
    // List3, List8 and List6 answer presses, not row changes, so aligning them from code does not
    // count as a press. They pass the button number on, which tells a left press from a right one.
    connect(List3, &ListBox::mouseDown, this, &form11::List3_MouseDown);
    connect(List8, &ListBox::mouseDown, this, &form11::List8_MouseDown);
    connect(List6, &ListBox::mouseDown, this, &form11::List6_MouseDown);
    connect(Picture15, &PictureButton::click, this, [this] { Picture15_Click(); });
    connect(dizdoctxt, &QAction::triggered, this, [this] { dizdoctxt_Click(); });
    connect(bmpgifjpg, &QAction::triggered, this, [this] { bmpgifjpg_Click(); });
    connect(icocuremf, &QAction::triggered, this, [this] { icocuremf_Click(); });
}

PictureButton *form11::categoryButton(int code) const
{
    PictureButton *const buttons[CategoryCount] = {Picture5, Picture6,  Picture7,  Picture8, Picture9,
                                                    Picture10, Picture11, Picture12, Picture13};
    // Any code outside 1 to 9 gives null; the callers here loop from 1 to CategoryCount and use
    // the result unchecked.
    return code >= 1 && code <= CategoryCount ? buttons[code - 1] : nullptr;
}

void form11::formLoad()
{
    moveTwips(0, 0);
    const QString folder = context().programFolder;
    // Holds for the whole process: from here on, relative file names are taken from the program
    // folder.
    QDir::setCurrent(folder);

    const std::pair<PictureButton *, const char *> icons[] = {
        {Picture14, "MAGNI001.ico"}, {Picture1, "compu008.ico"}, {Picture4, "words003.ico"},
        {Picture15, "file005.ico"},  {Picture3, "inkjet.ico"}};
    for (const auto &[b, icon] : icons)
        b->loadPicture(assetPath(folder, QString::fromLatin1(icon)));
    for (int code = 1; code <= CategoryCount; ++code)
        categoryButton(code)->loadPicture(assetPath(folder, QString::fromLatin1(Categories[code - 1].icon)));

    // Whole lines, in the file's order; the list sorts them.
    ExtensionTable table;
    table.load(folder, TableFile::FileOrder);
    List2->addItems(table.items());

    // Comes before the count is tested. Both branches then lead to List5_Click, so the window
    // opens with a folder's catalogues whether or not there are archive folders.
    catalogueChoice().listFolders();
    if (List5->count() > 0)
        List5->setListIndex(0); // raises List5_Click
    else
        List5_Click();          // the catalogues lying in the program folder itself
}

void form11::formUnload()
{
    // Nothing is written anywhere; a viewer still loaded goes with the window.
    textViewer_.unload();
    imageViewer_.unload();
    iconViewer_.unload();
}

// --- archive folder and catalogues ----------------------------------------------

CatalogueChoice form11::catalogueChoice()
{
    return {context(), *List5, *Label51, *Dir1, *File1, *List1, *Label6, *Check1, *Check2, *Eload};
}

// Filled by position, and all five are ListBox references: a swapped pair would still compile but
// put file names, extensions, media or paths in the wrong list. List6 comes last, as the sorted
// view.
ResultLists form11::resultLists() { return {*List3, *List4, *List7, *List8, *List6}; }

// The launch looks in the extension list as it stands: sorted, or narrowed
// to a category.
ResultRowPresses form11::rowPresses()
{
    // The inner braces are PressedRowLabels in its own order: path line, recorded path, extension,
    // prompt. They too are all of one type, so the compiler would not notice a swap.
    return {resultLists(), {*Label2, *Label18, *Label4, *Label24}, *List2, *Picture2, services()};
}

void form11::List5_Click()
{
    // The folder is opened first, so that the handler which the tick may raise works on the folder
    // just chosen.
    catalogueChoice().openChosenFolder();
    Check1->setValue(1); // raises Check1_Click when it was unticked
}

// The frame round the print button takes the name of List1's current catalogue in place of
// "Imprimer".
void form11::List1_Click() { Label3->setCaption(List1->text()); }

void form11::Check1_Click() { catalogueChoice().selectAllClicked(); }

void form11::Check2_Click() { catalogueChoice().allFoldersClicked(); }

void form11::Eload_Click()
{
    // No search leaves a catalogue open: a search stopped at its row limit
    // shows its rows and closes the file, so there is nothing left to read.
    fload->hide();
    Eload->hide();
}

// --- extension and categories ---------------------------------------------------

void form11::List2_Click() { Label4->setCaption(List2->text().left(3)); }

// The prompt belongs to a pressed row, so a change of extension drops it. A press changes Label4
// too, which is why showPressedRow writes Label24 after it.
void form11::Label4_Change() { Label24->setCaption({}); }

void form11::showCategory(int code)
{
    List2->clear();
    ExtensionTable table;
    // Read again at each call: picking from List2 itself would fail after a first category, which
    // has already removed the others' entries.
    table.load(context().programFolder, TableFile::FileOrder);
    QStringList entries;
    for (const QString &entry : table.items()) {
        if (parseExtensionEntry(entry).category == code)
            entries << entry;
    }
    List2->addItems(entries);
    // List2 is sorted, so item 0 is the first in sorting order, not the first of the file.
    List2->setText(List2->itemText(0)); // raises List2_Click
    // Sets the same three characters as List2_Click, so Label4 follows even if setText raises no
    // click.
    Label4->setCaption(List2->text().left(3));
}

// The code is the button's number less 4: Picture9 passes 5, whose tip is "Vidéos".
void form11::Picture5_Click() { showCategory(1); }
void form11::Picture6_Click() { showCategory(2); }
void form11::Picture7_Click() { showCategory(3); }
void form11::Picture8_Click() { showCategory(4); }
void form11::Picture9_Click() { showCategory(5); }
void form11::Picture10_Click() { showCategory(6); }
void form11::Picture11_Click() { showCategory(7); }
void form11::Picture12_Click() { showCategory(8); }
void form11::Picture13_Click() { showCategory(9); }

// --- result rows and copy -------------------------------------------------------

void form11::List4_Click() { alignRows(*List4, {List3, List7, List8}); }

// List4 and List7 realign each other through their clicks, and this ends because a click comes
// only with a change of row. If List7 moves to row 5, List4 follows and its own click sets List3,
// List7 and List8 to 5; they are there already, so nothing more is raised.
void form11::List7_Click() { alignRows(*List7, {List8, List3, List4}); }

void form11::List3_MouseDown(int button, int, int, int)
{
    // The button number alone is passed on; the other three arguments of the signal play no part.
    rowPresses().mouseDown(ResultRowPresses::Source::Names, button);
}

void form11::List8_MouseDown(int button, int, int, int)
{
    rowPresses().mouseDown(ResultRowPresses::Source::Paths, button);
}

void form11::List6_MouseDown(int button, int, int, int)
{
    rowPresses().mouseDown(ResultRowPresses::Source::SortedView, button);
}

// lbldir and Label14 serve as working storage of the copy; the file itself comes from the last
// pressed row's labels.
void form11::Picture15_Click() { rowPresses().copyToFolder(*this, *lbldir, *Label14); }

// --- print-out and slideshows ---------------------------------------------------

void form11::Picture3_Click() { printList(services(), Dialog, *List8, this); }

namespace {
const QString OneCatalogueMessage = QStringLiteral(
    "Pour utiliser une transaction automatisée, vous ne devez sélectionner qu'un seul fichier d'archive et "
    "mettre le support correspondant (CD-Rom ou disquette) dans le lecteur !");
} // namespace

// A slideshow of what the last search by extension found on one medium:
// at most one catalogue selected, the last search by extension, its first
// row of the item's kind; then the viewer is opened afresh and the item
// waits until it is hidden or closed.
void form11::automatedSequence(const QStringList &extensions, const QString &notByExtension,
                               const QString &notOfItsKind, FormSlot &viewer)
{
    // Stops at the second selected catalogue: with rows 3 and 7 selected, the message comes at row
    // 7 and later rows are not looked at. No selection at all passes.
    qint16 selectedCount = 0;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->selected(i))
            ++selectedCount;
        if (selectedCount == 2) {
            services().msgBox(this, OneCatalogueMessage);
            return;
        }
    }
    bool isNumber = false;
    const double flag = LblSm->caption().trimmed().toDouble(&isNumber);
    // A caption that is empty or no number is refused like any number other than 1; "1" and " 1 "
    // pass, the blanks being trimmed.
    if (!isNumber || flag != 1) {
        services().msgBox(this, notByExtension);
        return;
    }
    if (!extensions.contains(List4->itemText(0))) { // exact: case and all three characters
        services().msgBox(this, notOfItsKind);
        return;
    }
    // Reached only when the three checks have passed; each refusal above shows one message and
    // returns without touching the viewer's slot.
    openWindow(viewer);
}

void form11::dizdoctxt_Click()
{
    // The list is in upper case because it is compared exactly with the text of List4: "TXT" is
    // accepted, "txt" is not. The first message answers a search of another kind, the second a
    // first row with another extension.
    automatedSequence({QStringLiteral("DIZ"), QStringLiteral("TXT")},
                      QStringLiteral("Vous devez au préalable rechercher les fichiers DIZ,DOC ou TXT  dans  le CD-Rom "
                                     "ou la Disquette de votre choix !"),
                      QStringLiteral("Vous devez au préalable rechercher les fichiers DIZ ou TXT  dans  le CD-Rom ou "
                                     "la Disquette de votre choix !"),
                      textViewer_);
}

void form11::bmpgifjpg_Click()
{
    automatedSequence({QStringLiteral("BMP"), QStringLiteral("GIF"), QStringLiteral("JPG"), QStringLiteral("WMF")},
                      QStringLiteral("Vous devez au préalable rechercher les fichiers BMP,GIF,JPG ou WMF  dans  le "
                                     "CD-Rom ou la Disquette de votre choix !"),
                      QStringLiteral("Vous devez au préalable rechercher les fichiers BMP,GIF,JPG ou WMF dans  le "
                                     "dans  le CD-Rom ou la Disquette de votre choix !"),
                      imageViewer_);
}

void form11::icocuremf_Click()
{
    const QString message = QStringLiteral("Vous devez au préalable rechercher les fichiers ICO,CUR ou EMF  dans  le "
                                           "dans  le CD-Rom ou la Disquette de votre choix !");
    // One text serves both refusals here, so the user cannot tell from it which of the two checks
    // stopped the sequence.
    automatedSequence({QStringLiteral("ICO"), QStringLiteral("CUR"), QStringLiteral("EMF")}, message, message,
                      iconViewer_);
}

} // namespace mvt
