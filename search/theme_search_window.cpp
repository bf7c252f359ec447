#include "search/theme_search_window.h"

#include "catalogue/list_printout.h"
#include "platform/controls/check_box.h"
#include "platform/pictures/colours.h"
#include "platform/files/cp1252.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "platform/files/program_folder.h"
#include "platform/controls/progress_bar.h"
#include "platform/services/services.h"
#include "platform/pictures/twips.h"
#include "search/catalogue_search.h"
#include "search/result_columns.h"
#include "search/search_layout.h"
#include "tables/extension_table.h"
#include "tables/theme_table.h"

#include <QDir>

namespace mvt {

namespace {
// Sizes are in twips, 1440 to the inch, so 11880 is 8.25 inches. The placements in buildControls
// use the same unit and must stay inside: the path line starts at 120 and is 11640 wide, so it
// ends at 11760, leaving a margin of 120.
constexpr int ClientWidth = 11880;
constexpr int ClientHeight = 8310;
// The row that brings a search to this many rows is its last.
constexpr qsizetype ThemeRowLimit = 20001;

const QString Caption = QStringLiteral("Mavetro : Recherche à partir d'un thème sélectionné.");
const QString SearchText = QStringLiteral("Liste des fichiers correspondant au thème sélectionné.");
const QString ThemeMissing = QStringLiteral("Vous devez choisir un thème !");

using layout::button;
using layout::frameLabel;
using layout::setBold;
} // namespace

// The base class is initialised before the members, so services() can already be called for
// Dialog.
form5::form5(Context &context)
    : Form(context, QStringLiteral("form5"), Caption), Dialog(services())
{
    setBackColor(BackColour);
    resizeTwips(ClientWidth, ClientHeight);
    // The controls must exist before connectHandlers, which connects through their pointers. In
    // this order, nothing set while building reaches a handler either.
    buildControls();
    connectHandlers();
}

form5::~form5() = default;

void form5::buildControls()
{
    QWidget *c = clientArea();

    // Along the top: the two boxes; under them the themes and the catalogues.
    Check1 = new CheckBox(QStringLiteral("Check1"), c, QStringLiteral("Désélection de tous les fichiers d'archives"));
    placeTwips(Check1, 120, 120, 4680, 300);
    Check1->setChecked(true);
    Check2 = new CheckBox(QStringLiteral("Check2"), c, QStringLiteral("Rechercher dans tous les dossiers"));
    placeTwips(Check2, 4920, 120, 3240, 300);
    List6 = new ListBox(QStringLiteral("List6"), c, ListBox::Unsorted);
    placeTwips(List6, 120, 480, 1920, 2940);
    List1 = new ListBox(QStringLiteral("List1"), c, ListBox::Unsorted, ListBox::Multiple);
    placeTwips(List1, 2160, 480, 2280, 2940);

    // Beside them the archive folders, the current one's path under them.
    Label3 = frameLabel(c, "Label3", QStringLiteral("Dossiers d'archivage"), 4560, 480, 3600, 2520);
    Label5 = placedLabel(c, "Label5", QStringLiteral("L5"), 7740, 2700, 360, 240);
    List5 = new ListBox(QStringLiteral("List5"), c, ListBox::Sorted);
    placeTwips(List5, 4680, 780, 3360, 2100);
    Label51 = placedLabel(c, "Label51", {}, 4560, 3060, 3600, 420);

    // Top right: the search button inside its description, the row's
    // catalogue and extension; under them the file names, then sorted.
    Label21 = frameLabel(c, "Label21", SearchText, 8280, 120, 3480, 960, 660);
    Picture3 = button(c, "Picture3", SearchText, 8340, 300, 480);
    Label1 = placedLabel(c, "Label1", QStringLiteral("Support--->"), 8280, 1200, 1140, 285);
    List7 = new ListBox(QStringLiteral("List7"), c, ListBox::Unsorted);
    placeTwips(List7, 9420, 1140, 2340, 330);
    Label8 = placedLabel(c, "Label8", QStringLiteral("Extension--->"), 8280, 1560, 1140, 285);
    List4 = new ListBox(QStringLiteral("List4"), c, ListBox::Unsorted);
    placeTwips(List4, 9420, 1500, 2340, 330);
    layout::showOneRow(List7);
    layout::showOneRow(List4);
    Label20 = placedLabel(c, "Label20", QStringLiteral("Classement ordre du support"), 8280, 1920, 3480, 285);
    List3 = new ListBox(QStringLiteral("List3"), c, ListBox::Unsorted);
    placeTwips(List3, 8280, 2205, 3480, 2580);
    Label11 = placedLabel(c, "Label11", QStringLiteral("Classement alphabétique"), 8280, 4860, 3480, 285);
    List9 = new ListBox(QStringLiteral("List9"), c, ListBox::Sorted);
    placeTwips(List9, 8280, 5145, 3480, 2655);

    // Down the left: the theme, the counts, the progress and three buttons.
    Label4 = placedLabel(c, "Label4", {}, 120, 3540, 4320, 300);
    setBold(Label4);
    Label6 = placedLabel(c, "Label6", {}, 120, 3900, 4320, 300);
    setBold(Label6);
    Label7 = placedLabel(c, "Label7", {}, 120, 4260, 4320, 300);
    setBold(Label7);
    fload = frameLabel(c, "fload", QStringLiteral("Chargement"), 120, 4620, 4320, 660);
    Eload = new ProgressBar(QStringLiteral("Eload"), c);
    placeTwips(Eload, 240, 4920, 4080, 240);
    Eload->setMax(0);
    Eload->setValue(0);
    const Qt::Alignment topCentre = Qt::AlignHCenter | Qt::AlignTop;
    Label13 = frameLabel(c, "Label13", QStringLiteral("Copier"), 120, 5400, 1320, 1500, 0, topCentre);
    Picture1 = button(c, "Picture1", {}, 540, 5940, 480);
    Label12 = frameLabel(c, "Label12", QStringLiteral("Espace ICO"), 1560, 5400, 1320, 1500, 0, topCentre);
    Picture2 = new PictureBox(QStringLiteral("Picture2"), c);
    placeTwips(Picture2, 1860, 5880, 720, 720);
    LblImp = frameLabel(c, "LblImp", QStringLiteral("Imprimer"), 3000, 5400, 1440, 1500, 0, topCentre);
    Picture4 = button(c, "Picture4", {}, 3480, 5940, 480);

    // Across the middle: the prompt above the recorded paths.
    Label24 = placedLabel(c, "Label24", {}, 4560, 3480, 3600, 480); // two lines for a long name
    setBold(Label24);
    Label24->setAlignment(Qt::AlignCenter);
    List8 = new ListBox(QStringLiteral("List8"), c, ListBox::Unsorted);
    placeTwips(List8, 4560, 3960, 3600, 3840);

    // Along the bottom edge: the path line.
    Label2 = placedLabel(c, "Label2", {}, 120, 7920, 11640, 300);
    setBold(Label2);
    Label2->setAlignment(Qt::AlignCenter);

    List2 = new ListBox(QStringLiteral("List2"), c, ListBox::Unsorted);
    Label9 = placedLabel(c, "Label9", {}, 0, 0, 0, 0);
    Label18 = placedLabel(c, "Label18", QStringLiteral("Label18"), 0, 0, 0, 0);
    Label15 = placedLabel(c, "Label15", QStringLiteral("Label15"), 0, 0, 0, 0);
    lbldir = placedLabel(c, "lbldir", QStringLiteral("lbldir"), 0, 0, 0, 0);
    Label14 = placedLabel(c, "Label14", QStringLiteral("Label14"), 0, 0, 0, 0);
    Label16 = placedLabel(c, "Label16", QStringLiteral("L16"), 0, 0, 0, 0);
    Label23 = placedLabel(c, "Label23", QStringLiteral("L23"), 0, 0, 0, 0);
    Dir1 = new DirList(QStringLiteral("Dir1"), c);
    File1 = new FileList(QStringLiteral("File1"), c); // no pattern: every file
    for (QWidget *hidden : std::initializer_list<QWidget *>{List2, Label9, Label18, Label15, lbldir, Label14,
                                                            Label16, Label23, Dir1, File1})
        hidden->hide();
}

// Passing this as the context object ends each connection when the form is destroyed. List3, List8
// and List9 use mouseDown rather than click because their handlers need to know which button was
// pressed.
void form5::connectHandlers()
{
    connect(List5, &ListBox::click, this, [this] { List5_Click(); });
    connect(Check1, &CheckBox::click, this, [this] { Check1_Click(); });
    connect(Check2, &CheckBox::click, this, [this] { Check2_Click(); });
    connect(List6, &ListBox::click, this, [this] { List6_Click(); });
    connect(Eload, &ProgressBar::click, this, [this] { Eload_Click(); });
    connect(Picture3, &PictureButton::click, this, [this] { Picture3_Click(); });
    connect(Picture4, &PictureButton::click, this, [this] { Picture4_Click(); });
    connect(List4, &ListBox::click, this, [this] { List4_Click(); });
    connect(List7, &ListBox::click, this, [this] { List7_Click(); });
    connect(List3, &ListBox::mouseDown, this, &form5::List3_MouseDown);
    connect(List8, &ListBox::mouseDown, this, &form5::List8_MouseDown);
    connect(List9, &ListBox::mouseDown, this, &form5::List9_MouseDown);
    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
}

// The order of the arguments carries their meaning. Several share a type, such as Label51 and
// Label6 or Check1 and Check2, so swapping two of them would still compile.
CatalogueChoice form5::catalogueChoice()
{
    return {context(), *List5, *Label51, *Dir1, *File1, *List1, *Label6, *Check1, *Check2, *Eload};
}

// The order is names, extensions, media, paths, then the sorted view; the first four are the
// parallel lists.
ResultLists form5::resultLists() { return {*List3, *List4, *List7, *List8, *List9}; }

ResultRowPresses form5::rowPresses()
{
    return {resultLists(), {*Label2, *Label18, *Label4, *Label24}, *List2, *Picture2, services()};
}

void form5::formLoad()
{
    moveTwips(0, 0);
    const QString folder = context().programFolder;
    // The current directory belongs to the whole process, so this changes how relative paths
    // resolve everywhere in the program.
    QDir::setCurrent(folder);

    const std::pair<PictureButton *, const char *> icons[] = {
        {Picture3, "card002.ico"}, {Picture4, "inkjet.ico"}, {Picture1, "file005.ico"}};
    for (const auto &[b, icon] : icons)
        b->loadPicture(assetPath(folder, QString::fromLatin1(icon)));

    // Read as the theme window reads the table: whole lines, so a theme
    // holding a comma stays one theme.
    ThemeTable themes;
    // FileOrder together with the unsorted List6 shows the themes as the table file orders them.
    themes.load(folder, TableFile::FileOrder);
    List6->addItems(themes.items());

    // The first folder in sorted order is current, though no row is chosen.
    CatalogueChoice choice = catalogueChoice();
    // The order matters: List5 must be filled before its first row is read, Label51 must name the
    // folder before its catalogues are listed, and the count comes last. The root and the folder
    // name are joined with nothing between them, so archiveRoot() has to end in a separator.
    choice.listFolders();
    Label51->setCaption(context().archiveRoot() + List5->itemText(0));
    choice.listCatalogues();
    choice.writeCatalogueCount();

    ExtensionTable extensions;
    extensions.load(folder, TableFile::FileOrder);
    List2->addItems(extensions.items());
}

// --- archive folder, catalogues and theme --------------------------------------

void form5::List5_Click() { catalogueChoice().openChosenFolder(); }

void form5::Check1_Click() { catalogueChoice().selectAllClicked(); }

void form5::Check2_Click() { catalogueChoice().allFoldersClicked(); }

// The search reads Label4, not List6, so this copy is what makes a theme count as chosen. Clicking
// a theme also brings back its table spelling after a search has upper-cased the label.
void form5::List6_Click()
{
    Label4->setCaption(List6->text());
    Label24->setCaption({});
}

void form5::Eload_Click()
{
    // A search stopped at its row limit closes the catalogue it was reading,
    // so there is nothing left to read in: the click changes nothing. (No
    // catalogue line ever goes into List2, the lookup of the file launch.)
}

// --- the theme search ------------------------------------------------------------

void form5::Picture3_Click()
{
    ResultLists results = resultLists();
    results.clear();
    for (Label *l : {Label7, Label9})
        l->setCaption({});
    forgetPressedRow(rowPresses().labels); // the path line, Label18 and the prompt
    fload->show();
    Eload->show();
    if (Label4->caption().isEmpty()) {
        services().msgBox(this, ThemeMissing);
        return;
    }
    // The theme as chosen; the key shows it upper-cased from now on.
    const CatalogueSearch engine(SearchKind::Theme, Label4->caption());
    Label4->setCaption(cp1252::toUpper(Label4->caption()));

    ResultColumns rows(ThemeRowLimit);
    const bool completed = catalogueChoice().search(engine, rows);
    results.show(rows);
    Label7->setCaption(foundCountLine(List3->count()));
    if (!completed)
        return; // no message, no row chosen, no sorted view
    if (List3->count() > 0)
        List3->setListIndex(0);
    results.fillSortedView();
}

// --- rows, copy and print-out ----------------------------------------------------

void form5::List4_Click() { alignRows(*List4, {List3, List7, List8}); }

// The clicked list leads and the other three parallel lists follow to its row. List9 stays out,
// since its sorted positions do not match their index.
void form5::List7_Click() { alignRows(*List7, {List3, List4, List8}); }

void form5::List3_MouseDown(int button, int, int, int)
{
    rowPresses().mouseDown(ResultRowPresses::Source::Names, button);
}

void form5::List8_MouseDown(int button, int, int, int)
{
    rowPresses().mouseDown(ResultRowPresses::Source::Paths, button);
}

// A position here is alphabetical, not a result index: the first line may belong to result row 57.
// The separate source value lets the press be told apart from one in List3 or List8.
void form5::List9_MouseDown(int button, int, int, int)
{
    rowPresses().mouseDown(ResultRowPresses::Source::SortedView, button);
}

void form5::Picture1_Click() { rowPresses().copyToFolder(*this, *lbldir, *Label14); }

// Prints the recorded paths in result order, not the sorted view.
void form5::Picture4_Click() { printList(services(), Dialog, *List8, this); }

} // namespace mvt
