#include "search/catalogue_choice.h"

#include "platform/controls/check_box.h"
#include "platform/controls/context.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/progress_bar.h"
#include "search/catalogue_search.h"
#include "search/result_columns.h"

namespace mvt {

namespace {
const QString AllSelected = QStringLiteral("La Sélection de tous les fichiers d'archives est activèe");
const QString NoneSelected = QStringLiteral("La Sélection de tous les fichiers d'archives est desactivèe");
} // namespace

void CatalogueChoice::listFolders()
{
    const QString root = context.archiveRoot();
    Dir1.setFolder(context.programFolder);
    QStringList shortNames;
    for (const QString &path : Dir1.paths())
        shortNames << path.mid(root.size());
    List5.addItems(shortNames);
}

void CatalogueChoice::openChosenFolder()
{
    Label51.setCaption(context.archiveRoot() + List5.text());
    listCatalogues();
    writeCatalogueCount();
}

void CatalogueChoice::listCatalogues()
{
    // A folder that is gone lists nothing: never the files of the folder
    // listed before, under the name of this one.
    Dir1.setFolder(Label51.caption());
    File1.setFolder(Dir1.folder());
    List1.clear();
    List1.addItems(File1.items());
    for (int i = 0; i < List1.count(); ++i)
        List1.setSelected(i, true); // raises List1's click
}

void CatalogueChoice::writeCatalogueCount() { Label6.setCaption(catalogueCountLine(List1.count())); }

void CatalogueChoice::selectAll(bool on)
{
    for (int i = 0; i < List1.count(); ++i)
        List1.setSelected(i, on); // raises List1's click on every change
}

void CatalogueChoice::selectAllClicked()
{
    if (Check2.value() == 1) {
        Check1.setValue(1); // a click that unticked it runs this once more, nested
        selectAll(true);
        Check1.setText(AllSelected);
        return;
    }
    const bool on = Check1.value() == 1;
    selectAll(on);
    Check1.setText(on ? AllSelected : NoneSelected);
}

void CatalogueChoice::allFoldersClicked()
{
    if (Check2.value() == 1)
        Check1.setValue(1); // raises the select-all click when it was unticked
}

bool CatalogueChoice::search(const CatalogueSearch &engine, ResultColumns &rows)
{
    Eload.setValue(0);
    Eload.setMax(List1.count());
    if (Check2.value() != 1)
        return searchCatalogues(engine, rows, true);

    const int folders = List5.count();
    for (int row = 0; row < folders; ++row) {
        Label51.setCaption(context.archiveRoot() + List5.itemText(row));
        // The folder becomes current by its row: two folders whose names
        // differ only in case are two folders.
        List5.setListIndex(row); // raises List5's click when it changes
        listCatalogues();
        Eload.setValue(0);
        Eload.setMax(List1.count());
        if (!searchCatalogues(engine, rows, false))
            return false;
    }
    return true;
}

bool CatalogueChoice::searchCatalogues(const CatalogueSearch &engine, ResultColumns &rows, bool selectedOnly)
{
    const int catalogues = List1.count();
    for (int row = 0; row < catalogues; ++row) {
        if (!selectedOnly || List1.selected(row)) {
            const QString name = List1.itemText(row);
            // The catalogue being read becomes current by its row, as above.
            List1.setListIndex(row); // raises List1's click when it changes
            const auto outcome = engine.searchCatalogue(Label51.caption() + QLatin1Char('/') + name,
                                                        mediumNameOf(name, engine.kind()), rows);
            if (outcome == CatalogueSearch::Outcome::Stopped)
                return false;
        }
        Eload.setValue(Eload.value() + 1);
    }
    return true;
}

} // namespace mvt
