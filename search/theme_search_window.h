#pragma once

#include "platform/services/common_dialog.h"
#include "platform/controls/form.h"
#include "search/catalogue_choice.h"
#include "search/result_lists.h"
#include "search/result_row_presses.h"

namespace mvt {

class CheckBox;
class DirList;
class FileList;
class Label;
class ListBox;
class PictureBox;
class PictureButton;
class ProgressBar;

// The theme search window: choose a theme of the theme table and the
// catalogues of an archive folder (or every folder), and list every recorded
// path that holds the theme. The found files stand row for row in four
// result lists, with an alphabetical view beside. It has no menu.
class form5 : public Form {
public:
    explicit form5(Context &context);
    ~form5() override;

    // Which catalogues a search reads.
    CheckBox *Check1 = nullptr;          // select all
    CheckBox *Check2 = nullptr;          // search every archive folder
    ListBox *List1 = nullptr;            // every file of the current archive folder
    Label *Label3 = nullptr;             // caption around List5
    ListBox *List5 = nullptr;            // archive folders by short name
    Label *Label51 = nullptr;            // full path of the current archive folder
    Label *Label5 = nullptr;
    Label *Label6 = nullptr;             // catalogue count line

    // The theme.
    ListBox *List6 = nullptr;            // the theme table's themes, in file order
    Label *Label4 = nullptr;             // search key: the chosen theme

    // The search.
    Label *Label21 = nullptr;
    PictureButton *Picture3 = nullptr;
    Label *Label7 = nullptr;             // found count line
    Label *fload = nullptr;              // caption around Eload
    ProgressBar *Eload = nullptr;        // catalogues dealt with in the folder being searched

    // Result rows: List3, List4, List7 and List8 hold one row at one index.
    Label *Label1 = nullptr;
    ListBox *List7 = nullptr;            // catalogue file names, ".lst" included
    Label *Label8 = nullptr;
    ListBox *List4 = nullptr;            // extensions
    Label *Label20 = nullptr;
    ListBox *List3 = nullptr;            // file names
    Label *Label11 = nullptr;
    ListBox *List9 = nullptr;            // sorted view: name, blanks, row number
    Label *Label24 = nullptr;            // insert-medium prompt
    ListBox *List8 = nullptr;            // recorded paths
    Label *Label2 = nullptr;             // path line

    Label *Label13 = nullptr;
    PictureButton *Picture1 = nullptr;   // copy to a folder
    Label *Label12 = nullptr;
    PictureBox *Picture2 = nullptr;      // icon preview
    Label *LblImp = nullptr;
    PictureButton *Picture4 = nullptr;   // prints List8

    // Hidden.
    ListBox *List2 = nullptr;            // whole extension entries, in file order
    Label *Label9 = nullptr;
    Label *Label18 = nullptr;            // unquoted path of the last pressed row
    Label *Label15 = nullptr;
    Label *lbldir = nullptr;
    Label *Label14 = nullptr;
    Label *Label16 = nullptr;
    Label *Label23 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;           // every file of the current archive folder
    CommonDialog Dialog;

    void List5_Click();
    void Check1_Click();
    void Check2_Click();
    void List6_Click();
    void Eload_Click();
    void Picture3_Click();
    void Picture4_Click();
    void List4_Click();
    void List7_Click();
    void List3_MouseDown(int button, int shift, int x, int y);
    void List8_MouseDown(int button, int shift, int x, int y);
    void List9_MouseDown(int button, int shift, int x, int y);
    void Picture1_Click();

protected:
    void formLoad() override;

private:
    void buildControls();
    void connectHandlers();
    CatalogueChoice catalogueChoice();
    ResultLists resultLists();
    ResultRowPresses rowPresses();
};

} // namespace mvt
