/*
 * Builds a window that shows the archive folders in a sorted list and lets the user add, remove or
 * print them. The hidden Dir1 reads the sub-folders from disk, fillFolderList copies them into
 * List1, and showCount counts the rows of List1, so the three steps must run in that order.
 * Changes on disk go through makeArchiveFolder and removeArchiveFolder, after which the handlers
 * repeat those steps. Label2 carries the chosen name from a list click to the removal.
 */
#include "catalogue/archive_folder_window.h"

#include "catalogue/archive_folders.h"
#include "catalogue/list_printout.h"
#include "platform/controls/command_button.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/files/program_folder.h"
#include "platform/services/services.h"
#include "platform/controls/text_box.h"
#include "platform/pictures/twips.h"

#include <QDir>

namespace mvt {

namespace {
const QString RemoveTitle = QStringLiteral("Suppression de fichier ");
const QString RemovePrompt = QStringLiteral("Souhaitez-vous SUPPRIMER le dossier ");
const QString RemoveWarning =
    QString(45, QLatin1Char(' ')) + QStringLiteral("(Attention! Vous ne pourrez supprimer un dossier contenant des fichiers.)");
} // namespace

form6::form6(Context &context)
    : Form(context, QStringLiteral("form6"), QStringLiteral("Mavetro Dossiers")), Dialog(services())
{
    resizeTwips(6300, 5000);
    List1 = new ListBox(QStringLiteral("List1"), this, ListBox::Sorted);
    placeTwips(List1, 240, 240, 2900, 3900);
    Label1 = new Label(QStringLiteral("Label1"), this);
    placeTwips(Label1, 240, 4260, 2900, 300);

    Label3 = new Label(QStringLiteral("Label3"), this, QStringLiteral("Nouveau dossier --->"));
    placeTwips(Label3, 3400, 300, 2600, 300);
    Text1 = new TextBox(QStringLiteral("Text1"), this);
    placeTwips(Text1, 3400, 660, 2600, 360);
    Label2 = new Label(QStringLiteral("Label2"), this);
    placeTwips(Label2, 3400, 1200, 2600, 300);
    Command1 = new CommandButton(QStringLiteral("Command1"), this, QStringLiteral("Ajouter"));
    placeTwips(Command1, 3400, 1680, 1240, 420);
    Command2 = new CommandButton(QStringLiteral("Command2"), this, QStringLiteral("Supprimer"));
    placeTwips(Command2, 4760, 1680, 1240, 420);
    Picture1 = new PictureButton(QStringLiteral("Picture1"), this);
    placeTwips(Picture1, 3400, 2400, 510, 510);

    Dir1 = new DirList(QStringLiteral("Dir1"), this);
    Dir1->hide();

    // With this as the context object, Qt drops the connections when the window is destroyed, so
    // no lambda runs on a dead form.
    connect(List1, &ListBox::click, this, [this] { List1_Click(); });
    connect(Command1, &CommandButton::click, this, [this] { Command1_Click(); });
    connect(Command2, &CommandButton::click, this, [this] { Command2_Click(); });
    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
}

void form6::formLoad()
{
    centreInTwips(12500, 9000);
    const QString folder = context().programFolder;
    // Changes the current folder of the whole process: relative paths used anywhere later resolve
    // against the program folder.
    QDir::setCurrent(folder);
    Picture1->loadPicture(assetPath(folder, QStringLiteral("inkjet.ico")));
    // The current folder, where the list stays.
    Dir1->setFolder(folder);
    fillFolderList();
    showCount(QStringLiteral(" Dossiers"));
}

// Dir1 stands on the program folder, so each folder's name is its full path
// less the archive root: its short name.
void form6::fillFolderList()
{
    // Runs again after each add or remove, so the rows of the previous fill go first.
    List1->clear();
    List1->addItems(Dir1->items());
}

void form6::showCount(const QString &text)
{
    // The caller's text brings its own leading blank: 12 rows and " dossiers" give " 12 dossiers".
    Label1->setCaption(QLatin1Char(' ') + QString::number(List1->count()) + text);
}

void form6::List1_Click() { Label2->setCaption(List1->text()); }

void form6::Command1_Click()
{
    // The lower-case name is what gets created: "Vacances" becomes the folder vacances.
    Text1->setText(Text1->text().toLower());
    const ArchiveChange made = makeArchiveFolder(context().archiveRoot(), Text1->text());
    // An empty refusal does not mean a folder was made: a blank name or one already in use also
    // ends here, without a message.
    if (!made.refusal.isEmpty())
        services().msgBox(this, made.refusal);
    Dir1->refresh();
    fillFolderList();
    showCount(QStringLiteral(" dossiers"));
    Text1->clear();
    Label2->setCaption({});
}

void form6::Command2_Click()
{
    // The name comes from Label2, not from the list's selection. Answering no leaves the list and
    // the choice as they were.
    if (!confirm(services(), this, RemovePrompt + Label2->caption() + RemoveWarning, RemoveTitle))
        return;
    // Only an empty folder goes; one still holding catalogues stays.
    const ArchiveChange removed = removeArchiveFolder(context().archiveRoot(), Label2->caption());
    if (!removed.refusal.isEmpty())
        services().msgBox(this, removed.refusal);
    Dir1->refresh();
    fillFolderList();
    showCount(QStringLiteral(" dossiers"));
    // With no name left here, another removal changes nothing on disk until a folder is clicked
    // again.
    Label2->setCaption({});
    Text1->clear();
}

void form6::Picture1_Click() { printList(services(), Dialog, *List1, this); }

} // namespace mvt
