// The three searches of the search window: by name, by part of the name and
// by extension, over the selected catalogues of the current archive folder
// or over every catalogue of every archive folder.
#include "search/search_window.h"

#include "platform/controls/check_box.h"
#include "platform/files/cp1252.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/services/services.h"
#include "platform/controls/progress_bar.h"
#include "search/result_columns.h"

namespace mvt {

namespace {
// An extension search stops at its 30000th row. A name or substring search
// stops far later, so that any catalogue file, however it was made, keeps
// the memory and the time of a search bounded (a substring gives one row
// per occurrence, so a line can give up to 253 rows).
constexpr qsizetype ExtensionRowLimit = 30000;
constexpr qsizetype NameRowLimit = 200000;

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
const QString NameRowLimitMessage =
    QStringLiteral("Le nombre de fichiers trouvés est trop élevé : la recherche est stoppée ! ");

// A text typed or pasted with its accents decomposed (e + U+0301) is
// composed, the form in which the catalogues hold names.
QString typedText(const QString &typed) { return typed.normalized(QString::NormalizationForm_C); }

} // namespace

void form11::clearResults()
{
    resultLists().clear();
    for (Label *label : {Label30, Label10, Label7})
        label->setCaption({});
    forgetPressedRow(rowPresses().labels); // the path line, Label18 and the prompt
}

void form11::Picture14_Click()
{
    clearResults();
    const QString typed = typedText(services().inputBox(this, NamePrompt));
    if (typed.isEmpty()) {
        services().msgBox(this, NameMissing);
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
    const QString typed = typedText(services().inputBox(this, SubstringPrompt));
    if (typed.isEmpty()) {
        services().msgBox(this, SubstringMissing);
        return;
    }
    Label30->setCaption(typed);
    Label10->setCaption(cp1252::toUpper(typed));
    fload->show();
    Eload->show();
    LblSm->setCaption(QStringLiteral("0"));
    if (Label10->caption().size() < SubstringMinimum) {
        services().msgBox(this, SubstringTooShort);
        return;
    }
    search(SearchKind::Substring, typed);
}

void form11::Picture4_Click()
{
    clearResults();
    Label4->setCaption(List2->text().left(3)); // raises Label4_Change when it differs
    if (Label4->caption().isEmpty()) {
        services().msgBox(this, ExtensionMissing);
        return;
    }
    LblSm->setCaption(QStringLiteral("1"));
    search(SearchKind::Extension, Label4->caption());
}

void form11::search(SearchKind kind, const QString &text)
{
    const CatalogueSearch engine(kind, text);
    ResultColumns rows(kind == SearchKind::Extension ? ExtensionRowLimit : NameRowLimit);
    if (!catalogueChoice().search(engine, rows))
        return stopAtRowLimit(rows, kind);

    Label4->setCaption({}); // raises Label4_Change
    ResultLists results = resultLists();
    results.show(rows);
    Label7->setCaption(foundCountLine(List3->count()));
    results.fillSortedView();
}

void form11::stopAtRowLimit(ResultColumns &rows, SearchKind kind)
{
    // The rows found so far show before the message; the catalogue being
    // read is closed already.
    resultLists().show(rows);
    Label7->setCaption(foundCountLine(List3->count()));
    services().msgBox(this, kind == SearchKind::Extension ? RowLimitStart + Label4->caption() + RowLimitEnd
                                                          : NameRowLimitMessage);
}

} // namespace mvt
