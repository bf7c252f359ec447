#include "tables/theme_window.h"

#include "catalogue/list_printout.h"
#include "platform/controls/command_button.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/files/program_folder.h"
#include "platform/controls/text_box.h"
#include "platform/pictures/twips.h"
#include "tables/table_list.h"

#include <QDir>

namespace mvt {

Form13::Form13(Context &context)
    : Form(context, QStringLiteral("Form13"), QStringLiteral("Mavetro2 Thèmes"))
{
    resizeTwips(7080, 5760);

    // Left: the themes, their count and the print button.
    List1 = new ListBox(QStringLiteral("List1"), this, ListBox::Sorted);
    placeTwips(List1, 120, 120, 3720, 4500);
    Label1 = new Label(QStringLiteral("Label1"), this);
    placeTwips(Label1, 120, 4680, 3720, 285);
    Picture1 = new PictureButton(QStringLiteral("Picture1"), this);
    placeTwips(Picture1, 120, 5040, 600, 600);

    // Right: the new theme with its button, the chosen theme with its button.
    Label3 = new Label(QStringLiteral("Label3"), this, QStringLiteral("Nouveau thème --->"));
    placeTwips(Label3, 4080, 150, 2880, 285);
    Text1 = new TextBox(QStringLiteral("Text1"), this);
    placeTwips(Text1, 4080, 480, 2880, 345);
    Command1 = new CommandButton(QStringLiteral("Command1"), this, QStringLiteral("Ajouter"));
    placeTwips(Command1, 4080, 960, 2880, 450);
    Label2 = new Label(QStringLiteral("Label2"), this);
    placeTwips(Label2, 4080, 1800, 2880, 480);
    Command2 = new CommandButton(QStringLiteral("Command2"), this, QStringLiteral("Supprimer"));
    placeTwips(Command2, 4080, 2340, 2880, 450);

    // The theme is what the user types first.
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, List1);
    setTabOrder(List1, Command2);

    connect(List1, &ListBox::click, this, [this] { List1_Click(); });
    connect(Command1, &CommandButton::click, this, [this] { Command1_Click(); });
    connect(Command2, &CommandButton::click, this, [this] { Command2_Click(); });
    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
}

void Form13::formLoad()
{
    const QString folder = context().programFolder;
    centreInTwips(12500, 9000);
    QDir::setCurrent(folder);
    Picture1->loadPicture(assetPath(folder, QStringLiteral("inkjet.ico")));

    table_.load(folder); // themes.txt in any case: THEMES.TXT is the same table
    List1->addItems(table_.items());
    showCount();
    Text1->setFocus(); // taken once the window shows
}

void Form13::List1_Click() { Label2->setCaption(List1->text()); }

void Form13::Command1_Click()
{
    const QString theme = themeFromTyped(Text1->text());
    QString error;
    if (table_.insert(theme, &error) < 0) {
        // An unreadable table, or a theme that cannot be one line of the file:
        // the box keeps what was typed.
        services().msgBox(this, error);
        return;
    }
    Text1->setText(theme);
    List1->addItem(theme);
    saveTable(table_, context().programFolder, *this);
    showCount();
    Text1->clear();
}

void Form13::Command2_Click()
{
    if (!confirm(services(), this, QStringLiteral("Souhaitez-vous SUPPRIMER ce thème ") + Label2->caption(),
                 QStringLiteral("Suppression de fichier ")))
        return;
    removeChosenRow(table_, *List1, context().programFolder, *this);
    showCount();
    Label2->setCaption(QString());
}

void Form13::Picture1_Click() { printList(services(), Dialog, *List1, this); }

void Form13::showCount()
{
    Label1->setCaption(u' ' + QString::number(List1->count()) + QStringLiteral(" thèmes"));
}

} // namespace mvt
