#pragma once

#include "platform/services/common_dialog.h"
#include "platform/controls/form.h"

namespace mvt {

class CommandButton;
class DirList;
class Label;
class ListBox;
class PictureButton;
class TextBox;

// The archive-folder window: lists the archive folders by short name, makes
// one from a typed name and removes the chosen one when it is empty.
class form6 : public Form {
public:
    explicit form6(Context &context);

    ListBox *List1 = nullptr;          // archive folders, sorted
    Label *Label1 = nullptr;           // count of archive folders
    Label *Label3 = nullptr;           // caption of Text1
    TextBox *Text1 = nullptr;          // name of the folder to make
    Label *Label2 = nullptr;           // folder last chosen in List1
    CommandButton *Command1 = nullptr; // "Ajouter"
    CommandButton *Command2 = nullptr; // "Supprimer"
    DirList *Dir1 = nullptr;           // hidden: the program folder's sub-folders
    PictureButton *Picture1 = nullptr; // prints List1
    CommonDialog Dialog;

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Picture1_Click();

protected:
    void formLoad() override;

private:
    void fillFolderList();
    void showCount(const QString &text);
};

} // namespace mvt
