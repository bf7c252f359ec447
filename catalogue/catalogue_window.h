#pragma once

#include "platform/services/common_dialog.h"
#include "platform/controls/form.h"

namespace mvt {

class CommandButton;
class DirList;
class FileList;
class Label;
class ListBox;
class PictureButton;

// The catalogue rename and delete window: choose an archive folder, then one
// of its catalogue files, then delete it or give it a new medium name.
class form3 : public Form {
public:
    explicit form3(Context &context);

    Label *Label51 = nullptr;          // full path of the current archive folder
    ListBox *List9 = nullptr;          // archive folders, in Dir1's order
    Label *Label3 = nullptr;           // full path of the catalogue last chosen
    ListBox *List1 = nullptr;          // catalogue files of the current folder, sorted
    Label *Label2 = nullptr;           // catalogue count line
    CommandButton *Command2 = nullptr; // "Supprimer"
    CommandButton *Command3 = nullptr; // "Renommer"
    DirList *Dir1 = nullptr;           // hidden: archive folders, then the current one
    FileList *File1 = nullptr;         // hidden: "*.lst" of Dir1's folder
    PictureButton *Picture1 = nullptr; // prints List1
    CommonDialog Dialog;

    void List9_Click();
    void List1_Click();
    void Command2_Click();
    void Command3_Click();
    void Picture1_Click();

protected:
    void formLoad() override;

private:
    void fillCatalogueList();
    void showCount(const QString &text);
};

} // namespace mvt
