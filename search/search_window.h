#pragma once

#include "platform/services/common_dialog.h"
#include "platform/controls/form.h"
#include "search/catalogue_choice.h"
#include "search/catalogue_search.h"
#include "search/result_lists.h"
#include "search/result_row_presses.h"

#include <QStringList>
#include <functional>

class QAction;
class QMenu;

namespace mvt {

class CheckBox;
class DirList;
class FileList;
class Label;
class ListBox;
class PictureBox;
class PictureButton;
class ProgressBar;
class ResultColumns;

// The search window: choose the archive folder and its catalogues (or every
// folder), pick an extension, optionally narrowed to a category, and search
// the catalogues by name, by part of a name or by extension. The found files
// stand row for row in four result lists, with an alphabetical view beside.
class form11 : public Form {
public:
    // A slideshow viewer over this window's result rows, built afresh at
    // each opening. The program hands them in; this window never knows their
    // classes.
    using ViewerFactory = std::function<Form *(form11 &)>;
    struct Viewers {
        ViewerFactory quilde15; // texts
        ViewerFactory quilde16; // images
        ViewerFactory quilde17; // icon sheets
    };

    explicit form11(Context &context, Viewers viewers = {});
    ~form11() override;

    // Extension and category choice.
    ListBox *List2 = nullptr;            // whole extension entries, sorted
    Label *Label4 = nullptr;             // chosen extension
    PictureButton *Picture5 = nullptr, *Picture6 = nullptr, *Picture7 = nullptr, *Picture8 = nullptr,
                  *Picture9 = nullptr, *Picture10 = nullptr, *Picture11 = nullptr, *Picture12 = nullptr,
                  *Picture13 = nullptr; // category buttons, codes 1 to 9

    // Which catalogues a search reads.
    ListBox *List1 = nullptr;            // catalogue files of the current archive folder
    CheckBox *Check1 = nullptr;          // select all
    CheckBox *Check2 = nullptr;          // search every archive folder
    Label *Label50 = nullptr;            // caption around List5
    ListBox *List5 = nullptr;            // archive folders by short name
    Label *Label51 = nullptr;            // full path of the current archive folder
    Label *Label6 = nullptr;             // catalogue count line
    Label *Label7 = nullptr;             // found count line
    Label *fload = nullptr;              // caption around Eload
    ProgressBar *Eload = nullptr;        // catalogues dealt with in the folder being searched

    // The three searches.
    Label *Label90 = nullptr;
    PictureButton *Picture14 = nullptr;  // by name
    Label *Label19 = nullptr;
    PictureButton *Picture1 = nullptr;   // by part of the name
    Label *Label30 = nullptr;            // the part typed, as typed
    Label *Label21 = nullptr;
    PictureButton *Picture4 = nullptr;   // by extension
    Label *LblSm = nullptr;              // "1" after a search by extension, "0" after the others

    // Result rows: List3, List4, List7 and List8 hold one row at one index.
    Label *LblOrdre = nullptr;
    ListBox *List3 = nullptr;            // file names
    Label *LblAlpha = nullptr;
    ListBox *List6 = nullptr;            // sorted view: name, blanks, row number
    Label *Label1 = nullptr;
    ListBox *List7 = nullptr;            // medium names
    Label *Label9 = nullptr;
    ListBox *List4 = nullptr;            // extensions
    Label *Label24 = nullptr;            // insert-medium prompt
    ListBox *List8 = nullptr;            // recorded paths
    Label *Label2 = nullptr;             // path line

    Label *Label29 = nullptr;
    PictureButton *Picture15 = nullptr;  // copy to a folder
    Label *Label3 = nullptr;             // "Imprimer", then the catalogue last made current
    PictureButton *Picture3 = nullptr;   // prints List8
    Label *Label33 = nullptr;
    PictureBox *Picture2 = nullptr;      // icon preview

    // Hidden.
    Label *Label18 = nullptr;            // unquoted path of the last pressed row
    Label *Label10 = nullptr;            // search text of a name or substring search
    Label *lbldir = nullptr;
    Label *Label14 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;           // "*.lst" files of the current archive folder
    CommonDialog Dialog;

    QMenu *automate = nullptr;           // "Séquences automatisées"
    QAction *dizdoctxt = nullptr;
    QAction *bmpgifjpg = nullptr;
    QAction *icocuremf = nullptr;

    void List5_Click();
    void List1_Click();
    void Check1_Click();
    void Check2_Click();
    void Eload_Click();
    void List2_Click();
    void Label4_Change();
    void Picture5_Click();
    void Picture6_Click();
    void Picture7_Click();
    void Picture8_Click();
    void Picture9_Click();
    void Picture10_Click();
    void Picture11_Click();
    void Picture12_Click();
    void Picture13_Click();
    void Picture14_Click();
    void Picture1_Click();
    void Picture4_Click();
    void Picture3_Click();
    void List4_Click();
    void List7_Click();
    void List3_MouseDown(int button, int shift, int x, int y);
    void List8_MouseDown(int button, int shift, int x, int y);
    void List6_MouseDown(int button, int shift, int x, int y);
    void Picture15_Click();
    void dizdoctxt_Click();
    void bmpgifjpg_Click();
    void icocuremf_Click();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void buildControls();
    void buildMenu();
    void connectHandlers();
    PictureButton *categoryButton(int code) const;
    void showCategory(int code);
    CatalogueChoice catalogueChoice();
    ResultLists resultLists();
    ResultRowPresses rowPresses();

    // The search steps every search button runs.
    void clearResults();
    void search(SearchKind kind, const QString &text);
    void stopAtRowLimit(ResultColumns &rows, SearchKind kind);
    void automatedSequence(const QStringList &extensions, const QString &notByExtension,
                           const QString &notOfItsKind, FormSlot &viewer);

    FormSlot textViewer_, imageViewer_, iconViewer_;
};

} // namespace mvt
