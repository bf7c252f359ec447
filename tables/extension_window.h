#pragma once

#include "platform/services/common_dialog.h"
#include "platform/controls/form.h"
#include "tables/extension_table.h"

namespace mvt {

class CommandButton;
class DirList;
class DriveList;
class FileList;
class Label;
class ListBox;
class PictureButton;
class TextBox;

// The extension table window: lists the entries of extens.txt, adds one built
// from a typed extension, a category and a program picked on the disks, and
// deletes the selected one; the file is rewritten after every change.
class Form10 : public Form {
public:
    explicit Form10(Context &context);

    ListBox *List1 = nullptr;   // the entries, sorted
    Label *Label5 = nullptr;    // count
    Label *Label3 = nullptr;
    TextBox *Text1 = nullptr;   // new extension
    Label *Label4 = nullptr;
    Label *Label2 = nullptr;    // chosen opening program
    Label *Label9 = nullptr;
    Label *Label8 = nullptr;    // chosen category's name
    Label *Label7 = nullptr;    // chosen category code
    Label *Label6 = nullptr;    // entry last chosen in List1
    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    ListBox *List2 = nullptr;   // the category names in code order
    CommandButton *Command1 = nullptr;
    CommandButton *Command2 = nullptr;
    PictureButton *Picture1 = nullptr;
    CommonDialog Dialog{services()};

    void Drive1_Change();
    void Dir1_Change();
    // Opens the folder of the row double-clicked (or entered): a sub-folder,
    // or one of the folders above it, listed first.
    void Dir1_DblClick();
    void File1_Click();
    void File1_PatternChange();
    void List1_Click();
    void List2_Click();
    void Command1_Click();
    void Command2_Click();
    void Picture1_Click();

protected:
    void formLoad() override;

private:
    void setProgramPattern();
    void showFolder(const QString &folder);
    void showCount();

    ExtensionTable table_;
};

} // namespace mvt
