/*
 * Passes the user's choices from control to control and turns them into table entries. A new drive
 * or an opened folder row goes through showFolder, which refills Dir1 and then File1. A click in
 * File1 or List2 leaves the program or the category code in a label, and Command1_Click builds the
 * entry from those labels and the typed text. Additions and deletions are made in both table_ and
 * List1, then the file is rewritten. The constructor reads no table, so the lists of entries and
 * categories stay empty until formLoad has run.
 */
#include "tables/extension_window.h"

#include "catalogue/list_printout.h"
#include "platform/controls/command_button.h"
#include "platform/files/cp1252.h"
#include "platform/controls/drive_list.h"
#include "platform/files/drives.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/files/program_folder.h"
#include "platform/controls/text_box.h"
#include "platform/pictures/twips.h"
#include "tables/program_chooser.h"
#include "tables/table_list.h"

#include <QDir>
#include <QFontDatabase>

namespace mvt {

Form10::Form10(Context &context)
    : Form(context, QStringLiteral("Form10"), QStringLiteral("Mavetro2 Extensions"))
{
    resizeTwips(10320, 7260);
    // Taken once, so that the drive list and the first folder shown below start from the same
    // place.
    const QString current = QDir::currentPath();

    // Left: the entries, their count, the entry chosen and the print button.
    List1 = new ListBox(QStringLiteral("List1"), this, ListBox::Sorted);
    placeTwips(List1, 120, 120, 5400, 5520);
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // entries are in fixed columns
    Label5 = new Label(QStringLiteral("Label5"), this);
    placeTwips(Label5, 120, 5700, 5400, 285);
    Label6 = new Label(QStringLiteral("Label6"), this);
    placeTwips(Label6, 120, 6000, 5400, 285);
    Picture1 = new PictureButton(QStringLiteral("Picture1"), this);
    placeTwips(Picture1, 120, 6420, 600, 600);

    // Right: the new extension, the program chooser, the category, the buttons.
    Label3 = new Label(QStringLiteral("Label3"), this, QStringLiteral("Nouvelle extension--->"));
    placeTwips(Label3, 5760, 150, 2280, 285);
    Text1 = new TextBox(QStringLiteral("Text1"), this);
    placeTwips(Text1, 8100, 90, 1000, 345);
    Label4 = new Label(QStringLiteral("Label4"), this, QStringLiteral("Nom du fichier associé:"));
    placeTwips(Label4, 5760, 570, 4440, 285);
    Label2 = new Label(QStringLiteral("Label2"), this);
    placeTwips(Label2, 5760, 870, 4440, 480);
    Drive1 = new DriveList(QStringLiteral("Drive1"), this, services().drives(), current);
    Drive1->setDriveSource([this] { return services().drives(); });
    placeTwips(Drive1, 5760, 1410, 4440, 345);
    Dir1 = new DirList(QStringLiteral("Dir1"), this);
    placeTwips(Dir1, 5760, 1800, 2160, 2400);
    File1 = new FileList(QStringLiteral("File1"), this, programPattern());
    File1->setListExecutables(true); // Linux programs carry no extension
    placeTwips(File1, 8040, 1800, 2160, 2400);
    Label9 = new Label(QStringLiteral("Label9"), this, QStringLiteral("Classification du fichier"));
    placeTwips(Label9, 5760, 4290, 2700, 285);
    Label8 = new Label(QStringLiteral("Label8"), this);
    placeTwips(Label8, 5760, 4590, 3840, 285);
    Label7 = new Label(QStringLiteral("Label7"), this);
    placeTwips(Label7, 9720, 4590, 480, 285);
    // Must stay unsorted, because List2_Click takes row + 1 as the category code. Sorted, "Divers"
    // would move to the first row and be stored as 1, the code of "Images".
    List2 = new ListBox(QStringLiteral("List2"), this, ListBox::Unsorted);
    placeTwips(List2, 5760, 4920, 4440, 1500);
    Command1 = new CommandButton(QStringLiteral("Command1"), this, QStringLiteral("Ajouter"));
    placeTwips(Command1, 5760, 6570, 2100, 450);
    Command2 = new CommandButton(QStringLiteral("Command2"), this, QStringLiteral("Supprimer"));
    placeTwips(Command2, 8100, 6570, 2100, 450);

    // The extension is what the user types first.
    setTabOrder(Text1, Drive1);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, List2);
    setTabOrder(List2, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, List1);

    // Done before the handlers are connected, so filling the chooser here runs none of them;
    // showFolder brings File1 up to date by itself.
    showFolder(current);

    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    // A double click, or Enter, opens the folder of a row.
    connect(Dir1, &ListBox::itemActivated, this, [this] { Dir1_DblClick(); });
    connect(File1, &ListBox::click, this, [this] { File1_Click(); });
    connect(List1, &ListBox::click, this, [this] { List1_Click(); });
    connect(List2, &ListBox::click, this, [this] { List2_Click(); });
    connect(Command1, &CommandButton::click, this, [this] { Command1_Click(); });
    connect(Command2, &CommandButton::click, this, [this] { Command2_Click(); });
    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
}

void Form10::formLoad()
{
    const QString folder = context().programFolder;
    moveTwips(0, 0);
    // Must come before the drive is set below: that can run Drive1_Change, which asks for the
    // current folder to decide what the drive shows.
    QDir::setCurrent(folder);
    Picture1->loadPicture(assetPath(folder, QStringLiteral("inkjet.ico")));

    // A missing and an unreadable file both leave List1 empty with a count of 0. The difference
    // shows at the first addition, which an unreadable table refuses with a message.
    table_.load(folder);
    List1->addItems(table_.items());
    showCount();
    List2->addItems(categoryNames());

    // The chooser stands on the program folder, whatever was current when
    // the window was built.
    if (const Drive *d = driveOfLocalPath(Drive1->drives(), folder))
        Drive1->setValue(QString(d->letter) + u':');
    // Still needed after setValue, which emits no index change when the drive was already the
    // chosen one. If Drive1_Change has already opened this folder, the call returns at once.
    showFolder(folder);
    Text1->setFocus(); // taken once the window shows
}

// Calls File1_PatternChange, which calls back here; the comparison with the current pattern is
// what ends that loop, so it must stay ahead of setPattern.
void Form10::setProgramPattern()
{
    if (File1->pattern() == programPattern())
        return;
    File1->setPattern(programPattern());
    File1_PatternChange();
}

void Form10::File1_PatternChange()
{
    // The file list never shows any other pattern.
    setProgramPattern();
}

// The one way to move the chooser to another folder. Nothing changes when the folder is already
// shown or cannot be listed, so the lists keep their last good contents.
void Form10::showFolder(const QString &folder)
{
    if (QDir::cleanPath(folder) == Dir1->folder() || !folderListable(folder))
        return;
    showFolderWithParents(*Dir1, chooserRoot(Drive1->drives(), Drive1->drive(), folder), folder);
    // No signal is connected to Dir1_Change, so without this call File1 would go on listing the
    // previous folder.
    Dir1_Change();
}

void Form10::Drive1_Change()
{
    setProgramPattern();
    const Drive *d = Drive1->drive();
    if (!d)
        return;
    // A drive without its medium leaves the folder and file lists as they were.
    showFolder(driveFolder(Drive1->drives(), *d, QDir::currentPath()));
}

void Form10::Dir1_Change()
{
    setProgramPattern();
    File1->setFolder(Dir1->folder());
}

void Form10::Dir1_DblClick()
{
    // The row number alone is not enough, since the rows mix parent folders with sub-folders;
    // path(row) gives the folder behind either kind.
    const QString folder = Dir1->path(Dir1->currentIndex().row());
    if (!folder.isEmpty())
        showFolder(folder);
}

void Form10::File1_Click()
{
    setProgramPattern();
    const QString name = File1->fileName();
    if (name.isEmpty())
        return;
    // The caption is more than display: Command1_Click reads it as the program of the new entry,
    // and an empty one means that none was chosen.
    Label2->setCaption(storedProgram(QDir(File1->folder()).filePath(name)));
}

void Form10::List2_Click()
{
    const int row = List2->listIndex();
    if (row < 0)
        return;
    // Rows count from 0 and codes from 1, so "Textes" in row 3 gives code 4. Command1_Click reads
    // the code back from this caption.
    Label7->setCaption(QString::number(row + 1));
    Label8->setCaption(List2->itemText(row));
}

void Form10::List1_Click() { Label6->setCaption(List1->text()); }

// Checks the program, the category and the typed text in that order and stops at the first one
// lacking, with nothing changed. Label2 and Label7 keep their values after an addition, so several
// extensions can be given the same program and category in a row. An extension already in the
// table is not looked for: adding it again makes a second line.
void Form10::Command1_Click()
{
    if (Label2->caption().isEmpty()) {
        services().msgBox(this, QStringLiteral("Vous devez associer un logiciel à chaque nouvelle extension !"));
        return;
    }
    if (Label7->caption().isEmpty()) {
        services().msgBox(this, QStringLiteral("Vous devez choisir une classification du fichier !"));
        return;
    }
    const QString typed = Text1->text();
    if (typed.isEmpty()) {
        services().msgBox(this, QStringLiteral("Vous n'avez pas donné de nom à l'extension !"));
        return;
    }
    // formatExtensionEntry pads but does not shorten, so a fourth character would push "&" and all
    // that follows one position to the right.
    if (typed.size() > 3) {
        services().msgBox(this, QStringLiteral("Nom trop long (3 caractères maxi)"));
        return;
    }

    const QString entry = formatExtensionEntry(typed, Label7->caption().toInt(), Label2->caption());
    QString error;
    // The table goes first because it can refuse the entry; the text box, List1 and the file are
    // then left as they were.
    if (table_.insert(entry, &error) < 0) {
        // An unreadable table, or an entry that cannot be one line of the file.
        services().msgBox(this, error);
        return;
    }
    Text1->setText(cp1252::toUpper(typed));
    // List1 sorts the entry in by itself. It has to land in the row that insert gave it in the
    // table, because a deletion uses List1's row number for both.
    List1->addItem(entry);
    // If the write fails, the entry stays in table_ and in List1, and the next save that succeeds
    // writes it too.
    saveTable(table_, context().programFolder, *this);
    showCount();
}

void Form10::Command2_Click()
{
    if (!confirm(services(), this, QStringLiteral("Souhaitez-vous SUPPRIMER cette extension ") + Label6->caption(),
                 QStringLiteral("Suppression de fichier ")))
        return;
    removeChosenRow(table_, *List1, context().programFolder, *this);
    showCount();
}

void Form10::Picture1_Click() { printList(services(), Dialog, *List1, this); }

// Counts List1 and not the table, so it has to be called after the list box has changed.
void Form10::showCount()
{
    Label5->setCaption(u' ' + QString::number(List1->count()) + QStringLiteral(" extensions"));
}

} // namespace mvt
