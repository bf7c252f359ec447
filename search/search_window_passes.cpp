// The three searches of the search window: by name, by part of the name and
// by extension, over the selected catalogues of the current archive folder
// or over every catalogue of every archive folder.
#include "search/search_window.h"

#include "platform/check_box.h"
#include "platform/cp1252.h"
#include "platform/folder_lists.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/services.h"
#include "platform/slider.h"
#include "search/result_columns.h"

namespace mvt {

namespace {
// An extension search stops at its 30000th row.
constexpr qsizetype ExtensionRowLimit = 30000;

const QString NamePrompt = QStringLiteral("Nom du fichier, sans extension ? ");
const QString NameMissing = QStringLiteral("Vous devez saisir un nom !");
const QString SubstringPrompt = QStringLiteral("Chaîne de 3 caractères au minimum... ? ");
const QString SubstringMissing = QStringLiteral("Vous devez saisir une chaîne de caractères !");
const QString SubstringTooShort = QStringLiteral("Chaîne de caractères trop courtes ! ");
constexpr qsizetype SubstringMinimum = 3;
const QString ExtensionMissing =
    QStringLiteral("Vous devez sélectionner une extension pour commencer la recherche !");
const QString RowLimitStart = QStringLiteral("Le nombre de fichiers recherchés comportant l'extension ");
const QString RowLimitEnd = QStringLiteral(" est trop élevé : la recherche est stoppée ! ");
} // namespace

void form11::clearResults()
{
    for (ListBox *list : {List3, List4, List7, List8, List6})
        list->clear();
    for (Label *label : {Label30, Label10, Label2, Label7, Label24})
        label->setCaption({});
}

void form11::Picture14_Click()
{
    clearResults();
    const QString typed = services().inputBox(NamePrompt);
    if (typed.isEmpty()) {
        services().msgBox(NameMissing);
        return;
    }
    Label10->setCaption(cp1252::toUpper(typed));
    LblSm->setCaption(QStringLiteral("0"));
    fload->show();
    Eload->show();
    search(SearchKind::Name, typed);
}

void form11::Picture1_Click()
{
    clearResults();
    const QString typed = services().inputBox(SubstringPrompt);
    if (typed.isEmpty()) {
        services().msgBox(SubstringMissing);
        return;
    }
    Label30->setCaption(typed);
    Label10->setCaption(cp1252::toUpper(typed));
    fload->show();
    Eload->show();
    LblSm->setCaption(QStringLiteral("0"));
    if (Label10->caption().size() < SubstringMinimum) {
        services().msgBox(SubstringTooShort);
        return;
    }
    search(SearchKind::Substring, typed);
}

void form11::Picture4_Click()
{
    clearResults();
    Label4->setCaption(List2->text().left(3)); // raises Label4_Change when it differs
    if (Label4->caption().isEmpty()) {
        services().msgBox(ExtensionMissing);
        return;
    }
    LblSm->setCaption(QStringLiteral("1"));
    search(SearchKind::Extension, Label4->caption());
}

void form11::search(SearchKind kind, const QString &text)
{
    const CatalogueSearch engine(kind, text);
    // Only the extension search has a row limit; the lists hold any number of rows.
    ResultColumns rows(kind == SearchKind::Extension ? ExtensionRowLimit : 0);
    Eload->setValue(0);
    Eload->setMax(List1->count());

    if (Check2->value() == 1) {
        const int folders = List5->count();
        for (int row = 0; row < folders; ++row) {
            Label51->setCaption(context().archiveRoot() + List5->itemText(row));
            // The folder becomes current by its row: two folders whose names
            // differ only in case are two folders.
            List5->setListIndex(row); // raises List5_Click when it changes
            listCatalogues();
            Eload->setValue(0);
            Eload->setMax(List1->count());
            if (!searchCatalogues(engine, rows, false))
                return stopAtRowLimit(rows);
        }
    } else if (!searchCatalogues(engine, rows, true)) {
        return stopAtRowLimit(rows);
    }

    Label4->setCaption({}); // raises Label4_Change
    showRows(rows);
    Label7->setCaption(foundCountLine(List3->count()));
    QStringList items, values;
    items.reserve(List3->count());
    values.reserve(List3->count());
    for (int row = 0; row < List3->count(); ++row) {
        items << sortedViewItem(List3->itemText(row), row);
        values << QString::number(row);
    }
    List6->clear();
    List6->addItems(items, values);
}

bool form11::searchCatalogues(const CatalogueSearch &engine, ResultColumns &rows, bool selectedOnly)
{
    const int catalogues = List1->count();
    for (int row = 0; row < catalogues; ++row) {
        if (!selectedOnly || List1->selected(row)) {
            const QString name = List1->itemText(row);
            // The catalogue being read becomes current by its row, as above.
            List1->setListIndex(row); // raises List1_Click when it changes
            const auto outcome = engine.searchCatalogue(Label51->caption() + QLatin1Char('/') + name,
                                                        mediumNameOf(name, engine.kind()), rows);
            if (outcome == CatalogueSearch::Outcome::Stopped)
                return false;
        }
        Eload->setValue(Eload->value() + 1);
    }
    return true;
}

void form11::showRows(ResultColumns &rows)
{
    List3->addItems(rows.fileNames);
    List4->addItems(rows.extensions);
    List7->addItems(rows.media);
    List8->addItems(rows.paths);
    rows = ResultColumns();
}

void form11::stopAtRowLimit(ResultColumns &rows)
{
    // The rows found so far show before the message; the catalogue being
    // read is closed already.
    showRows(rows);
    Label7->setCaption(foundCountLine(List3->count()));
    services().msgBox(RowLimitStart + Label4->caption() + RowLimitEnd);
}

} // namespace mvt
