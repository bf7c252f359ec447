#include "tests/search/search_window_fixture.h"

#include <QAction>
#include <QTimer>

namespace mvt::test {
namespace {

// The tests compare these texts character for character, so the double blanks and repeated words
// in them are part of what is expected.
const QString OneCatalogue = QStringLiteral(
    "Pour utiliser une transaction automatisée, vous ne devez sélectionner qu'un seul fichier d'archive et "
    "mettre le support correspondant (CD-Rom ou disquette) dans le lecteur !");
// Expected when the last search was not by extension; the text after it, without DOC, when it was
// but the first row is of another kind. The image texts form the same kind of pair.
const QString TextsNotByExtension = QStringLiteral(
    "Vous devez au préalable rechercher les fichiers DIZ,DOC ou TXT  dans  le CD-Rom ou la Disquette de votre choix !");
const QString TextsNotOfItsKind = QStringLiteral(
    "Vous devez au préalable rechercher les fichiers DIZ ou TXT  dans  le CD-Rom ou la Disquette de votre choix !");
const QString ImagesNotByExtension = QStringLiteral(
    "Vous devez au préalable rechercher les fichiers BMP,GIF,JPG ou WMF  dans  le CD-Rom ou la Disquette de votre "
    "choix !");
const QString ImagesNotOfItsKind = QStringLiteral(
    "Vous devez au préalable rechercher les fichiers BMP,GIF,JPG ou WMF dans  le dans  le CD-Rom ou la Disquette de "
    "votre choix !");
// Serves both cases for icons: no search by extension, and a first row of another kind.
const QString Icons = QStringLiteral(
    "Vous devez au préalable rechercher les fichiers ICO,CUR ou EMF  dans  le dans  le CD-Rom ou la Disquette de "
    "votre choix !");

// A stand-in viewer: logs its load (with the result rows it can read), that
// it was shown modal, and its unload; each time it is shown it then closes or
// hides itself, so a viewer shown again without a fresh load still ends.
class StandInViewer : public Form {
public:
    // Keeps references to the search window and the log, so both must outlive the viewer.
    StandInViewer(Context &c, const QString &name, form11 &search, QStringList &log, bool hideOnly)
        : Form(c, name, name), search_(search), log_(log), hideOnly_(hideOnly)
    {
    }

protected:
    void formLoad() override
    {
        // The row count shows that the results are already readable while the viewer loads.
        log_ << objectName() + " load " + QString::number(search_.List3->count()) + " rows";
    }
    void showEvent(QShowEvent *e) override
    {
        Form::showEvent(e);
        // Deferred to the event loop, so the viewer closes once it is fully shown and not in the
        // middle of its own show event. With this as context, the call is dropped if the viewer is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && windowModality() == Qt::ApplicationModal)
                log_ << objectName() + " shown modal";
            // Hiding does not unload the form: the log gets no unload entry until the viewer is
            // discarded. Closing logs it at once.
            if (hideOnly_)
                hide();
            else
                close();
        });
    }
    void formUnload() override { log_ << objectName() + " unload"; }

private:
    form11 &search_;
    QStringList &log_;
    bool hideOnly_;
};

struct AutomatedSequences : SearchWindowTest {
    QStringList log;
    bool hideOnly = false;

    // Prepares the files before any window exists; openWith() builds the window on top of them.
    AutomatedSequences()
    {
        folders({"Divers"});
        // Gives two ICO rows and one each for CUR, DOC, TXT, DIZ and JPG. ZIP is in the extension
        // table below but in no catalogue, so searching for it finds nothing.
        catalogue("Divers", "ONE.lst", {"d:\\ICONS\\A.ICO", "d:\\ICONS\\B.ICO", "d:\\R.DOC", "d:\\LIRE.TXT",
                                        "d:\\FILE_ID.DIZ", "d:\\P\\A.JPG", "d:\\C.CUR"});
        // The first path ends in TXT but has no dot, which makes its extension column blank.
        catalogue("Divers", "TWO.lst", {"d:\\LISEZTXT", "d:\\Z.TXT"});
        extensions({entry("ICO", 2), entry("CUR", 2), entry("DOC", 4), entry("TXT", 4), entry("DIZ", 6),
                    entry("JPG", 1), entry("ZIP", 8)});
    }

    // Without factories the three viewer slots stay empty, so the window has nothing to create.
    form11 &openWith(bool factories = true)
    {
        form11::Viewers viewers;
        if (factories) {
            for (auto [slot, name] : {std::pair{&viewers.quilde15, "quilde15"}, std::pair{&viewers.quilde16, "quilde16"},
                                      std::pair{&viewers.quilde17, "quilde17"}})
                *slot = [this, name = QString::fromLatin1(name)](form11 &search) {
                    // Runs at each opening, so hideOnly counts as it stands at that moment, not as
                    // it was when the window was built.
                    return new StandInViewer(context, name, search, log, hideOnly);
                };
        }
        w = std::make_unique<form11>(context, std::move(viewers));
        w->load();
        w->show();
        return *w;
    }
    // A person's choice in the menu "Séquences automatisées"; the handler has
    // returned when this does.
    void choose(const char *item)
    {
        QAction *a = w->findChild<QAction *>(QString::fromLatin1(item));
        // Leaves only choose() when the action is missing; the calling test goes on, but its log
        // then lacks "returned".
        ASSERT_TRUE(a) << item;
        a->trigger();
        log << QStringLiteral("returned");
    }
    // Only the catalogue `name` stays selected.
    void selectOnly(const QString &name)
    {
        // An empty name equals neither catalogue, so selectOnly({}) clears the selection.
        for (int i = 0; i < w->List1->count(); ++i)
            w->List1->setSelected(i, w->List1->itemText(i) == name);
    }
    // The one message shown since the last look: OK alone, the program's title.
    QString message()
    {
        const QStringList shown = services.takeMessages();
        // Turns any other count into a text such as "<0 messages>", which tests compare with to
        // prove that nothing was shown.
        if (shown.size() != 1)
            return QStringLiteral("<%1 messages>").arg(shown.size());
        EXPECT_EQ(services.allMessages.back().buttons, MsgOk);
        EXPECT_TRUE(services.allMessages.back().title.isEmpty());
        return shown.front();
    }
};

// In the same order as the expected texts of the test that walks through them by index.
const char *const Items[] = {"dizdoctxt", "bmpgifjpg", "icocuremf"};

TEST_F(AutomatedSequences, TwoSelectedCataloguesRefuseEveryItemWhateverTheLastSearch)
{
    openWith();
    // Both catalogues are selected as soon as the window opens, without any call to selectOnly.
    ASSERT_EQ(selectedCatalogues(), (QStringList{"ONE.lst", "TWO.lst"}));
    for (const char *item : Items) {
        choose(item);
        EXPECT_EQ(message(), OneCatalogue) << item;
    }
    // This search alone would allow the icon viewer, so the refusal below can only come from the
    // two selected catalogues.
    extensionSearch("ICO");
    ASSERT_EQ(w->List4->itemText(0), QStringLiteral("ICO"));
    choose("icocuremf");
    EXPECT_EQ(message(), OneCatalogue);
    EXPECT_EQ(log, (QStringList{"returned", "returned", "returned", "returned"}));

    // The selection at the time of the click counts, not what the search read:
    // one catalogue left, or none, opens the viewer.
    selectOnly("TWO.lst");
    choose("icocuremf");
    selectOnly({});
    choose("icocuremf");
    EXPECT_EQ(message(), QStringLiteral("<0 messages>"));
    // Skips the four "returned" entries checked above. Both openings see 2 rows, the ICO files of
    // ONE.lst, although that catalogue is no longer selected: changing the selection leaves the
    // results alone.
    EXPECT_EQ(log.mid(4), (QStringList{"quilde17 load 2 rows", "quilde17 shown modal", "quilde17 unload", "returned",
                                       "quilde17 load 2 rows", "quilde17 shown modal", "quilde17 unload",
                                       "returned"}));
}

TEST_F(AutomatedSequences, WithoutASearchByExtensionEachItemAsksForOne)
{
    openWith();
    selectOnly("ONE.lst");
    const QString expected[] = {TextsNotByExtension, ImagesNotByExtension, Icons};
    for (int pass = 0; pass < 3; ++pass) {
        // No search yet, a search by name with rows, then by part of a name.
        if (pass == 1)
            nameSearch("A");
        if (pass == 2)
            substringSearch("LIRE");
        // The caption is empty before any search, "0" after a search by name or part of a name,
        // and "1" after one by extension.
        ASSERT_EQ(w->LblSm->caption(), pass == 0 ? QString() : QStringLiteral("0"));
        // The later passes do have result rows, so rows alone must not be enough to open a viewer.
        ASSERT_EQ(w->List3->count() > 0, pass > 0);
        for (int i = 0; i < 3; ++i) {
            choose(Items[i]);
            EXPECT_EQ(message(), expected[i]) << Items[i] << " pass " << pass;
        }
    }
    EXPECT_EQ(log.count(QStringLiteral("returned")), log.size()); // no viewer opened
}

struct KindCase {
    const char *extension;    // the last search by extension on ONE.lst
    const char *item;
    const char *viewer;       // nullptr: the message
    QString message;
};

TEST_F(AutomatedSequences, TheFirstRowsExtensionChoosesTheViewerExactly)
{
    const KindCase cases[] = {
        {"ICO", "icocuremf", "quilde17", {}},
        {"ICO", "bmpgifjpg", nullptr, ImagesNotOfItsKind},
        {"ICO", "dizdoctxt", nullptr, TextsNotOfItsKind},
        {"CUR", "icocuremf", "quilde17", {}},
        {"DOC", "dizdoctxt", nullptr, TextsNotOfItsKind}, // although its other message names DOC
        {"TXT", "dizdoctxt", "quilde15", {}},
        {"DIZ", "dizdoctxt", "quilde15", {}},
        {"TXT", "icocuremf", nullptr, Icons},
        {"JPG", "bmpgifjpg", "quilde16", {}},
        {"ZIP", "dizdoctxt", nullptr, TextsNotOfItsKind}, // found nothing: row 0 is empty
        {"ZIP", "bmpgifjpg", nullptr, ImagesNotOfItsKind},
        {"ZIP", "icocuremf", nullptr, Icons},
    };
    openWith();
    selectOnly("ONE.lst");
    for (const KindCase &c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " " + c.item);
        // All cases share one window, so entries of the previous case have to go first.
        log.clear();
        extensionSearch(c.extension);
        ASSERT_EQ(w->LblSm->caption(), QStringLiteral("1"));
        choose(c.item);
        if (c.viewer) {
            const QString v = QString::fromLatin1(c.viewer);
            // Taken from the window because it differs by case: 2 for ICO, 1 for CUR.
            const QString rows = QString::number(w->List3->count());
            EXPECT_EQ(log, (QStringList{v + " load " + rows + " rows", v + " shown modal", v + " unload", "returned"}));
            EXPECT_EQ(message(), QStringLiteral("<0 messages>"));
        } else {
            EXPECT_EQ(log, QStringList{"returned"});
            EXPECT_EQ(message(), c.message);
        }
    }
}

TEST_F(AutomatedSequences, BlanksInTheFirstRowAreNotOfAnyKind)
{
    openWith();
    selectOnly("TWO.lst");
    extensionSearch("TXT"); // "d:\LISEZTXT" ends in TXT without a dot
    // The second row is a real TXT, yet the message still appears: only row 0 decides.
    ASSERT_EQ(w->List4->items(), (QStringList{"   ", "TXT"}));
    choose("dizdoctxt");
    EXPECT_EQ(message(), TextsNotOfItsKind);
    EXPECT_EQ(log, QStringList{"returned"});
}

TEST_F(AutomatedSequences, AViewerLeftHiddenIsDiscardedBeforeTheNextOpening)
{
    hideOnly = true; // as FIN leaves it
    openWith();
    selectOnly("ONE.lst");
    extensionSearch("ICO");
    choose("icocuremf");
    choose("icocuremf");
    // The first viewer's unload comes after its "returned" and before the second load, so the
    // hidden viewer stays until the next opening replaces it.
    EXPECT_EQ(log, (QStringList{"quilde17 load 2 rows", "quilde17 shown modal", "returned", "quilde17 unload",
                                "quilde17 load 2 rows", "quilde17 shown modal", "returned"}));
    // A viewer that was only hidden must not leave the search window disabled.
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(AutomatedSequences, AMissingViewerOpensNothing)
{
    openWith(false);
    selectOnly("ONE.lst");
    extensionSearch("ICO");
    choose("icocuremf");
    // An empty slot is passed over silently: no message, no log entry but the return, and the
    // window stays usable.
    EXPECT_EQ(message(), QStringLiteral("<0 messages>"));
    EXPECT_EQ(log, QStringList{"returned"});
    EXPECT_TRUE(w->isEnabled());
}

} // namespace
} // namespace mvt::test
