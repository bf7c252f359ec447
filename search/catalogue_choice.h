#pragma once

#include <QString>

namespace mvt {

class CatalogueSearch;
class CheckBox;
class DirList;
class FileList;
class Label;
class ListBox;
class ProgressBar;
class ResultColumns;
struct Context;

// What a search window's search reads, chosen through its controls: the
// archive folders, the catalogues of the current one (all of them, or the
// selected ones) or every catalogue of every folder. Both search windows
// choose this way; the controls are theirs.
struct CatalogueChoice {
    Context &context;
    ListBox &List5;   // archive folders by short name
    Label &Label51;   // full path of the current archive folder
    DirList &Dir1;    // hidden: reaches the folders
    FileList &File1;  // hidden: the catalogue files of the current folder
    ListBox &List1;   // the catalogues, multiple selection
    Label &Label6;    // catalogue count line
    CheckBox &Check1; // select all
    CheckBox &Check2; // every archive folder
    ProgressBar &Eload;

    // The archive folders: the sub-folders of the program folder, by short name.
    void listFolders();
    // The chosen row of List5 becomes the current folder, its catalogues
    // listed, all selected, and counted.
    void openChosenFolder();
    // Points the hidden lists at Label51's folder and lists its catalogues,
    // every one selected.
    void listCatalogues();
    void writeCatalogueCount();

    // The select-all box's and the all-folders box's clicks.
    void selectAllClicked();
    void allFoldersClicked();

    // Reads, with `engine`, the selected catalogues of the current folder,
    // or every catalogue of every folder while the all-folders box is
    // ticked; the bar counts the catalogues of the folder being read. False
    // once `rows` has stopped the search at its limit.
    bool search(const CatalogueSearch &engine, ResultColumns &rows);

private:
    void selectAll(bool on);
    bool searchCatalogues(const CatalogueSearch &engine, ResultColumns &rows, bool selectedOnly);
};

} // namespace mvt
