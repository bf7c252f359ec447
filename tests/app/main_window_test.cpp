/*
 * Checks what the main window does at start-up, how it is laid out, and what its menu entries and
 * picture buttons set off. In most tests the windows it opens are probes that note their name and
 * close at once, while scripted services record documents and launches, so an action is judged by
 * the traces it leaves in those lists. Each test has its own temporary program folder, and build()
 * loads the main window there without showing it. The last test uses the real windows instead, to
 * see that each opening is modal, starts afresh and is unloaded on closing.
 */
#include "app/main_window.h"
#include "app/windows.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mvt;
using namespace mvt::test;

namespace {

// A stand-in for a window the main window opens: records its openings.
class Probe : public Form {
public:
    Probe(Context &c, const QString &name, QStringList &opened) : Form(c, name, name), opened_(opened) {}

protected:
    // The name is noted at load. The closing is put off to the event loop, since the window is not
    // shown yet at this point; without it the main window would wait for the probe for ever.
    void formLoad() override
    {
        opened_ << objectName();
        QTimer::singleShot(0, this, [this] { close(); });
    }

private:
    // The fixture's own list, shared by all the probes, so it also keeps the order of the
    // openings.
    QStringList &opened_;
};

struct MainWindow : ::testing::Test {
    TempHome home;
    ScriptedServices services;
    // Declared after services and home because members are initialised in that order and the
    // context is built from both.
    Context context{services, home.path()};
    QStringList opened;

    std::unique_ptr<mavetro2> build()
    {
        mavetro2::Factories f;
        for (const char *n : {"mavetro1", "form3", "form11", "form5", "Form10", "form6", "Form13"}) {
            const QString name = QString::fromLatin1(n);
            // The name is captured by value, as the loop's variable is gone when the window calls
            // the factory. Each call makes a new probe.
            f[name] = [this, name] { return new Probe(context, name, opened); };
        }
        auto w = std::make_unique<mavetro2>(context, f);
        w->load();
        return w;
    }
};

TEST_F(MainWindow, StartUpMakesTheDefaultFoldersOnceAndKeepsOthers)
{
    // A folder of the user's own, which has to be there still, beside the five default ones, after
    // both starts.
    QDir(home.path()).mkdir(QStringLiteral("Mes CD"));
    // Started from another folder: everything still lands in the program folder.
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    {
        // The block ends the first window before the second start, which then finds the folders
        // already made.
        auto w = build();
        EXPECT_EQ(w->Label5->caption(), home.path() + QLatin1Char('/'));
        EXPECT_FALSE(w->Label5->isVisibleTo(w.get()));
        // The current path is reported with links resolved, so the expected one is made canonical
        // too.
        EXPECT_EQ(QDir::currentPath(), QDir(home.path()).canonicalPath());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Mavetro2   "));
        EXPECT_EQ(context.archiveRoot(), home.path() + QLatin1Char('/'));
    }
    // Put in a default folder between the two starts: making the folders again must leave its
    // bytes as they are.
    writeBytes(home.file(QStringLiteral("Divers/PCMAX.lst")), "\"d:\\A.TXT\"\r\n");
    auto again = build();
    const QStringList folders = QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(folders, (QStringList{"Divers", "Images", "Internet", "Mes CD", "Musique", "Photos"}));
    EXPECT_EQ(readBytes(home.file(QStringLiteral("Divers/PCMAX.lst"))), QByteArray("\"d:\\A.TXT\"\r\n"));
    // Makes sure the folder exists, since listing a missing one would also give no entries.
    EXPECT_TRUE(elsewhere.isValid());
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}

TEST_F(MainWindow, FilesOfTheProgramFolderAreFoundWhateverTheCaseOfTheirNames)
{
    // Stands for the default Photos, so the start must not make a second folder that differs only
    // in case.
    QDir(home.path()).mkdir(QStringLiteral("photos"));
    writeBytes(home.file(QStringLiteral("MAVETRO2.HTM")), "<html>mine</html>");
    auto w = build();
    const QStringList folders = QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(folders, (QStringList{"Divers", "Images", "Internet", "Musique", "photos"}));

    w->Aide_Click();
    ASSERT_EQ(services.openedDocuments.size(), 1u);
    EXPECT_EQ(services.openedDocuments[0], home.path() + QStringLiteral("/MAVETRO2.HTM"));
    // The help page found in capitals is the one opened, and no page is written beside it under
    // the lower case name.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("mavetro2.htm"))));
}

TEST_F(MainWindow, ShowsItsMenuButtonsAndPictures)
{
    auto w = build();
    w->show();
    const QStringList menuCaptions = [&] {
        QStringList out;
        for (QAction *a : w->findChild<QMenuBar *>()->actions())
            out << a->text();
        return out;
    }();
    // The blanks are part of the captions and are compared exactly.
    EXPECT_EQ(menuCaptions, (QStringList{"   Archiver", "              Rechercher", "      Extensions ",
                                         "Dossiers d'archivage", "Thèmes", "Affichage", "            Aide",
                                         "     UKAR", "Internet"}));
    // The order on the screen from left to right, which is not that of the numbers: Picture7
    // stands before Picture6.
    const QStringList order{"Picture1", "Picture2", "Picture3", "Picture4", "Picture7", "Picture6",
                            "Picture8", "Picture13", "Picture11", "Picture12", "Picture14"};
    // Below any place inside the window, so a first button at 0 passes. After that each must start
    // strictly further right than the one before.
    int lastX = -1;
    for (const QString &name : order) {
        auto *b = w->findChild<PictureButton *>(name);
        ASSERT_TRUE(b) << name.toStdString();
        EXPECT_GT(b->x(), lastX) << name.toStdString();
        lastX = b->x();
        EXPECT_TRUE(b->hasPicture()) << name.toStdString(); // built-in icons
    }
    EXPECT_EQ(w->findChild<PictureButton *>(QStringLiteral("Picture3"))->toolTip(),
              QStringLiteral("Rechercher un fichier"));
    EXPECT_TRUE(w->Image2->hasPicture());
}

TEST_F(MainWindow, ThePictureFillsTheWindowUnderAWholeMenuBar)
{
    auto w = build();
    w->show();
    // Lets the layout settle, as the widths read below are final only once the pending events have
    // run.
    QApplication::processEvents();
    auto *bar = w->findChild<QMenuBar *>();
    ASSERT_TRUE(bar);
    // No empty band beside the picture, and every entry of the bar in view.
    EXPECT_EQ(w->Image2->pixmap().width(), w->width());
    EXPECT_EQ(w->Image2->width(), w->width());
    // A bar that needs more than the window's width would push its last entries out of view.
    EXPECT_LE(bar->sizeHint().width(), w->width());
}

// What one action did to the world, so a menu entry and its button compare.
struct Effect {
    QStringList opened, documents, launches;
    // Compares the three lists with their order and repeats, so a button that opened the same
    // window twice would differ from its menu entry.
    bool operator==(const Effect &) const = default;
};

struct Pair {
    const char *action;
    const char *button;
    // Names the pair in a failure message, where GoogleTest would otherwise print the bytes of the
    // struct.
    friend void PrintTo(const Pair &p, std::ostream *os) { *os << p.action << "/" << p.button; }
};

class SameAction : public MainWindow, public ::testing::WithParamInterface<Pair> {};

TEST_P(SameAction, MenuEntryAndPictureButtonDoTheSame)
{
    auto w = build();
    // Empties the three records before the trigger, so what the menu entry did is not counted
    // again for the button.
    auto effectOf = [&](const std::function<void()> &trigger) {
        opened.clear();
        services.openedDocuments.clear();
        services.launches.clear();
        trigger();
        Effect e{opened, {}, {}};
        for (const QString &d : services.openedDocuments)
            e.documents << d;
        for (const auto &l : services.launches)
            e.launches << (l.program + QLatin1Char(' ') + l.args.join(QLatin1Char(' ')));
        return e;
    };
    auto *action = w->findChild<QAction *>(QString::fromUtf8(GetParam().action));
    auto *button = w->findChild<PictureButton *>(QString::fromLatin1(GetParam().button));
    ASSERT_TRUE(action && button);
    const Effect byMenu = effectOf([&] { action->trigger(); });
    const Effect byButton = effectOf([&] { button->click(); });
    EXPECT_EQ(byMenu, byButton);
    // Two actions that do nothing would be equal as well, so an empty effect fails here. Affichage
    // alone may leave no trace in the three lists.
    EXPECT_FALSE(byMenu == Effect{} && QString::fromLatin1(GetParam().action) != QLatin1String("Affichage"));
}

// The tests are named after the buttons, because a test name takes only ASCII letters, digits and
// underscores, and "créer" would be refused.
INSTANTIATE_TEST_SUITE_P(MainWindow, SameAction,
                         ::testing::Values(Pair{"créer", "Picture1"}, Pair{"supprim", "Picture2"},
                                           Pair{"recher", "Picture3"}, Pair{"rth", "Picture4"},
                                           Pair{"Extens", "Picture7"}, Pair{"catego", "Picture6"},
                                           Pair{"thm", "Picture8"}, Pair{"Affichage", "Picture13"},
                                           Pair{"Aide", "Picture11"}, Pair{"ukar", "Picture12"},
                                           Pair{"net", "Picture14"}),
                         [](const auto &info) { return std::string(info.param.button); });

TEST_F(MainWindow, EntriesOpenTheirWindowsAndTheOutsideWorld)
{
    auto w = build();
    w->créer_Click();
    w->Extens_Click();
    w->thm_Click();
    EXPECT_EQ(opened, (QStringList{"mavetro1", "Form10", "Form13"}));

    w->Aide_Click();
    ASSERT_EQ(services.openedDocuments.size(), 1u);
    EXPECT_EQ(services.openedDocuments[0], home.path() + QStringLiteral("/mavetro2.htm"));
    // The new program folder held no help page, so the page opened was written there by the click.
    EXPECT_TRUE(readBytes(home.file(QStringLiteral("mavetro2.htm"))).contains("<html"));

    w->ukar_Click();
    ASSERT_EQ(services.launches.size(), 1u);
    EXPECT_EQ(services.launches[0].program, QStringLiteral("winhlp32"));
    EXPECT_EQ(services.launches[0].args, QStringList{QStringLiteral("ukar.hlp")});
    // The help file is given by its bare name, so it is the working folder that leads to it.
    EXPECT_EQ(services.launches[0].workingFolder, home.path());

    w->net_Click();
    ASSERT_EQ(services.openedDocuments.size(), 2u);
    EXPECT_TRUE(services.openedDocuments[1].startsWith(QLatin1String("https://")));
}

// Each search window, by its menu entry and by its picture button.
TEST_F(MainWindow, SearchEntriesAndButtonsOpenTheSearchWindowsAfreshAndWaitForThem)
{
    // Built with the program's real factories, not with probes, as the contents of the search
    // windows are looked at.
    mavetro2 w(context, programWindows(context));
    w.load();
    w.show();
    // Written before the first opening, so both search windows must list it when they open.
    writeBytes(home.file(QStringLiteral("Divers/PCMAX.lst")), "\"d:\\A.TXT\"\r\n");
    const struct {
        const char *window, *entry, *button;
    } openers[] = {{"form11", "recher", "Picture3"}, {"form5", "rth", "Picture4"}};
    for (const auto &o : openers) {
        SCOPED_TRACE(o.window);
        const QString name = QString::fromLatin1(o.window);
        // A QPointer turns null when its window is destroyed, which is how the unloading is seen
        // at the end.
        std::vector<QPointer<Form>> seen;
        QStringList shown;
        auto closeWhenShown = [&] {
            // Queued before the trigger, which does not return while the modal window is open; the
            // timer then fires in that window's own event loop, with the lists already filled.
            QTimer::singleShot(0, [&] {
                QPointer<Form> f;
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (auto *s = dynamic_cast<Form *>(top); s && s->isVisible() && s->objectName() == name)
                        f = s;
                ASSERT_TRUE(f);
                EXPECT_TRUE(f->isModal());
                auto *folders = f->findChild<ListBox *>(QStringLiteral("List5"));
                auto *catalogues = f->findChild<ListBox *>(QStringLiteral("List1"));
                ASSERT_TRUE(folders && catalogues);
                // Folders, a bar, then the catalogues of the chosen folder. Row 1, chosen next, is
                // Images, which holds no catalogue: were that choice kept, the second opening
                // would show nothing after the bar.
                shown << folders->items().join(u',') + u'|' + catalogues->items().join(u',');
                folders->setListIndex(1); // what one opening chose is gone at the next
                seen.push_back(f);
                f->close();
            });
        };
        closeWhenShown();
        w.findChild<QAction *>(QString::fromLatin1(o.entry))->trigger();
        closeWhenShown();
        w.findChild<PictureButton *>(QString::fromLatin1(o.button))->click();
        const QString expected = QStringLiteral("Divers,Images,Internet,Musique,Photos|PCMAX.lst");
        EXPECT_EQ(shown, (QStringList{expected, expected}));
        // Deletions put off with deleteLater wait for an event loop that the test does not run
        // here, so they are delivered by hand before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(seen[0].isNull() && seen[1].isNull()); // each closing unloads the window
    }
}

} // namespace
