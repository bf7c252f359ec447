/*
 * Lets the user browse the archive folders, delete or rename their catalogue files, and print the
 * file list. Choosing a folder in List9 puts its full path in Label51, moves Dir1 there and
 * refills List1 through File1; choosing a file puts its path in Label3. The delete and rename
 * handlers take their paths from these captions, so the labels are working state as well as
 * display. Both then read the folder again and recount.
 */
#include "catalogue/catalogue_window.h"

#include "catalogue/archive_folders.h"
#include "catalogue/list_printout.h"
#include "platform/controls/command_button.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_names.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/files/program_folder.h"
#include "platform/services/services.h"
#include "platform/pictures/twips.h"

#include <QDir>

namespace mvt {

namespace {
// Each count text ends in a blank, and the count has its own leading blank.
const QString LoadCount = QStringLiteral("Nombre de cd et disques répertoriés : ");
const QString FolderCount = QStringLiteral("Nbre de CD ou disquettes répertoriés : ");
const QString RenameCount = QStringLiteral("Nombre de cd et disquettes répertoriés : ");

const QString DeleteTitle = QStringLiteral("Supprimer un fichier d'archives");
const QString DeletePrompt = QStringLiteral("Souhaitez-vous SUPPRIMER LE FICHIER ");
const QString RenameTitle = QStringLiteral("Renommer un fichier d'archives ");
const QString RenamePrompt = QStringLiteral("Souhaitez-vous RENOMMER  LE FICHIER ");
const QString NewNamePrompt = QStringLiteral("Saisissez un nom de 8 caractères au maximum (sans extension) ?");
} // namespace

form3::form3(Context &context)
    : Form(context, QStringLiteral("form3"), QStringLiteral("Renommer ou supprimer un fichier d'archives")),
      Dialog(services())
{
    // Edges line up by hand: the lists end at 480 + 3900 = 4380, above Label3 at 4560, and the
    // buttons end at 6600 + 2160 = 8760, as do Label51 and Label3 (240 + 8520).
    resizeTwips(9000, 6000);
    Label51 = new Label(QStringLiteral("Label51"), this);
    placeTwips(Label51, 240, 120, 8520, 300);
    List9 = new ListBox(QStringLiteral("List9"), this, ListBox::Unsorted);
    placeTwips(List9, 240, 480, 2900, 3900);
    List1 = new ListBox(QStringLiteral("List1"), this, ListBox::Sorted);
    placeTwips(List1, 3360, 480, 2900, 3900);
    Label3 = new Label(QStringLiteral("Label3"), this);
    placeTwips(Label3, 240, 4560, 8520, 300);
    Label2 = new Label(QStringLiteral("Label2"), this);
    placeTwips(Label2, 240, 4980, 6020, 300);

    Command2 = new CommandButton(QStringLiteral("Command2"), this, QStringLiteral("Supprimer"));
    placeTwips(Command2, 6600, 480, 2160, 420);
    Command3 = new CommandButton(QStringLiteral("Command3"), this, QStringLiteral("Renommer"));
    placeTwips(Command3, 6600, 1020, 2160, 420);
    Picture1 = new PictureButton(QStringLiteral("Picture1"), this);
    placeTwips(Picture1, 6600, 1680, 510, 510);

    Dir1 = new DirList(QStringLiteral("Dir1"), this);
    Dir1->hide();
    File1 = new FileList(QStringLiteral("File1"), this, QStringLiteral("*.lst"));
    File1->hide();

    // Connected before formLoad runs, because its setListIndex(0) relies on reaching List9_Click.
    connect(List9, &ListBox::click, this, [this] { List9_Click(); });
    connect(List1, &ListBox::click, this, [this] { List1_Click(); });
    connect(Command2, &CommandButton::click, this, [this] { Command2_Click(); });
    connect(Command3, &CommandButton::click, this, [this] { Command3_Click(); });
    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
}

void form3::formLoad()
{
    centreInTwips(12500, 9000);
    const QString folder = context().programFolder;
    QDir::setCurrent(folder);
    Picture1->loadPicture(assetPath(folder, QStringLiteral("inkjet.ico")));
    // Dir1 stands on the program folder: each name is a folder's short name.
    Dir1->setFolder(folder);
    // Copied before Dir1 moves into an archive folder, since its items are then no longer the
    // archive folders.
    List9->addItems(Dir1->items());
    if (List9->count() > 0)
        List9->setListIndex(0); // raises List9_Click, which writes its own count line
    // Repeats the work of List9_Click so that the path and the list are also set when List9 is
    // empty and no click was raised; the count line then takes LoadCount's wording.
    Label51->setCaption(context().archiveRoot() + List9->text());
    Dir1->setFolder(Label51->caption());
    fillCatalogueList();
    showCount(LoadCount);
}

// Dir1 must already stand on the wanted folder, so callers that change folder move it first.
void form3::fillCatalogueList()
{
    List1->clear();
    File1->setFolder(Dir1->folder()); // re-reads
    List1->addItems(File1->items());
}

void form3::showCount(const QString &text)
{
    // With 12 files, LoadCount gives "Nombre de cd et disques répertoriés :  12", two blanks
    // before the number.
    Label2->setCaption(text + QLatin1Char(' ') + QString::number(List1->count()));
}

void form3::List9_Click()
{
    Label51->setCaption(context().archiveRoot() + List9->text());
    Dir1->setFolder(Label51->caption());
    fillCatalogueList();
    showCount(FolderCount);
}

void form3::List1_Click() { Label3->setCaption(pathInFolder(Label51->caption(), List1->text())); }

void form3::Command2_Click()
{
    if (!confirm(services(), this, DeletePrompt + Label3->caption(), DeleteTitle))
        return;
    // Dir1 has not moved since the folder was chosen, so the refill below shows what that folder
    // holds now.
    deleteCatalogue(Label3->caption());
    fillCatalogueList();
    showCount(LoadCount);
}

void form3::Command3_Click()
{
    if (!confirm(services(), this, RenamePrompt + Label3->caption(), RenameTitle))
        return;
    // Trailing blanks and dots are no part of a name ("PCMAX " is PCMAX).
    const QString name = typedFileName(cp1252::toUpper(services().inputBox(this, NewNamePrompt)));
    // Blanks or dots alone leave an empty name, and the command ends with nothing renamed.
    if (name.isEmpty())
        return;
    // The new name goes into the current archive folder; an existing
    // catalogue of that name, in any case, is never replaced.
    const ArchiveChange renamed = renameCatalogue(Label3->caption(), Label51->caption(), name);
    if (!renamed.refusal.isEmpty())
        services().msgBox(this, renamed.refusal);
    // Runs after a refusal too, so the list and its count match the folder either way.
    fillCatalogueList();
    showCount(RenameCount);
}

void form3::Picture1_Click() { printList(services(), Dialog, *List1, this); }

} // namespace mvt
