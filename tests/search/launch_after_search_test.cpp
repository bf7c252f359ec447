// Right presses and "Copier" in both search windows after a new search, and
// while the medium is out of its drive.
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "search/theme_search_window.h"
#include "tests/search/search_window_fixture.h"
#include "tests/system/env_guard.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace mvt::test {
namespace {

enum class Window { Search, Theme }; // form11, form5

const char *nameOf(Window w) { return w == Window::Search ? "form11" : "form5"; }

// A medium in d: with an old and a new file of each kind, one catalogue of
// it, opening programs for TXT and EXE, and themes naming them.
struct BothWindows : ArchiveTest {
    QTemporaryDir media;
    QString cd, out, target;
    std::unique_ptr<EnvGuard> path;
    // Held as the base Form because either window type can be open; the helpers find its controls
    // by object name rather than through members.
    std::unique_ptr<Form> w;
    Window kind = Window::Search;

    BothWindows()
    {
        // Canonical, so that launched paths can be compared as plain text even when the temporary
        // directory is reached through a symbolic link.
        const QString base = QDir(media.path()).canonicalPath();
        cd = base + "/cd";
        out = base + "/out";
        target = base + "/copies";
        // ICO\NEW.ICO is catalogued below but not written here, so its row has no file even while
        // the medium is in.
        for (const char *name : {"DOCS/OLD.TXT", "DOCS/NEW.TXT", "PROG/OLD.EXE", "PROG/NEW.EXE"}) {
            const QString file = cd + '/' + QString::fromLatin1(name);
            EXPECT_TRUE(writeBytes(file, "#!/bin/sh\n")); // native programs, started as they are
            QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
        }
        EXPECT_TRUE(QDir().mkpath(out) && QDir().mkpath(target) && QDir().mkpath(base + "/bin"));
        path = std::make_unique<EnvGuard>("PATH", (base + "/bin").toLocal8Bit().constData()); // no wine

        folders({"Divers"});
        catalogue("Divers", "CD1.lst", {"d:\\DOCS\\OLD.TXT", "d:\\PROG\\OLD.EXE", "d:\\DOCS\\NEW.TXT",
                                        "d:\\PROG\\NEW.EXE", "d:\\ICO\\NEW.ICO"});
        extensions({entry("EXE", 7, "/usr/bin/ex"), entry("TXT", 4, "/usr/bin/x")});
        // The order matters, since a test presses row 1 to get "txt". "new" is a theme that
        // matches file names: it finds the three NEW files whatever their extension.
        EXPECT_TRUE(writeBytes(home.file("THEMES.txt"), "exe\r\ntxt\r\nnew\r\n"));
        mediumIn();
    }
    static Drive driveD(const QString &root)
    {
        Drive d;
        d.letter = u'd';
        d.type = DriveCdRom;
        d.root = root;
        return d;
    }
    void mediumIn() { services.driveTable = {driveD(cd)}; }
    void mediumOut() { services.driveTable = {driveD(out)}; } // its folder stays, empty

    // The new window is complete before the assignment destroys the former one. Captions and rows
    // therefore start afresh with each call, while the services, the archive and the target folder
    // carry over from case to case.
    void open(Window which)
    {
        kind = which;
        if (which == Window::Search)
            w = std::make_unique<form11>(context);
        else
            w = std::make_unique<form5>(context);
        w->load();
        w->show();
    }
    ListBox *list(const char *name) const { return child<ListBox>(w.get(), name); }
    Label *label(const char *name) const { return child<Label>(w.get(), name); }

    // "substring:OLD", "name:NEW" (search window) or "theme:exe" (theme window).
    void search(const QString &how)
    {
        // Everything after the first colon: "theme:exe" gives "exe" and "substring:OLD" gives
        // "OLD".
        const QString what = how.section(u':', 1);
        if (how.startsWith(QStringLiteral("theme:"))) {
            ListBox *themes = list("List6");
            const int row = int(themes->items().indexOf(what));
            // A failed ASSERT returns from this helper alone; the calling test goes on and fails
            // at its own checks.
            ASSERT_GE(row, 0) << how.toStdString();
            press(themes, row, Qt::LeftButton);
            child<PictureButton>(w.get(), "Picture3")->click();
            return;
        }
        // Scripted before the click, because the click itself asks for the text.
        services.answerInput(what);
        child<PictureButton>(w.get(), how.startsWith(QStringLiteral("name:")) ? "Picture14" : "Picture1")->click();
    }
    // The user's choice of an entry in the search window's extension list.
    void chooseExtension(const QString &extension)
    {
        ListBox *entries = list("List2");
        // Compares the first three characters, as an entry goes on with blanks, a code and its
        // program. The loop does not stop at a match, so the check after it also covers which
        // entry was pressed last.
        for (int i = 0; i < entries->count(); ++i)
            if (entries->itemText(i).left(3) == extension)
                press(entries, i, Qt::LeftButton);
        ASSERT_EQ(label("Label4")->caption(), extension);
    }
    void pressRow(const QString &recorded, Qt::MouseButton button)
    {
        // The path is looked up in List8, but the index serves List3 as well, since the result
        // lists run in parallel. A left press takes the row; for a right press the position does
        // not decide which file is launched.
        const int row = int(list("List8")->items().indexOf(recorded));
        ASSERT_GE(row, 0) << recorded.toStdString();
        press(list(button == Qt::LeftButton ? "List8" : "List3"), row, button);
    }
    // "Copier", a folder chosen and Yes answered; what the question named.
    QString copyWithYes()
    {
        // Both answers must be ready before the click, which asks for the folder and then for the
        // confirmation. The button depends on the window: Picture1 copies in form5 but starts a
        // substring search in form11, so kind has to match the open window.
        services.answerFolder(target);
        services.answerQuestion(AnswerYes);
        child<PictureButton>(w.get(), kind == Window::Search ? "Picture15" : "Picture1")->click();
        return services.allMessages.empty() ? QString() : services.allMessages.back().prompt;
    }
    QString launched() const
    {
        // Two launches without arguments read "/usr/bin/x;/usr/bin/x". The program has no trailing
        // blank here, unlike the path line, which shows "/usr/bin/x " when no file follows.
        QStringList out;
        for (const auto &l : services.launches)
            out << (QStringList{l.program} + l.args).join(u' ');
        return out.join(u';');
    }
};

TEST_F(BothWindows, ASearchForgetsTheLastPressedRowSoNothingOfItIsStartedOrCopied)
{
    struct Case {
        Window window;
        const char *firstSearch;
        const char *oldRow;        // pressed with the left button after the first search
        const char *secondSearch;
        const char *extension;     // chosen afterwards in the search window's list; nullptr: none
        const char *newRow;        // pressed with the right button after the second search
        const char *launch;        // "" for nothing
        const char *pathLine;
    };
    // The theme cases choose no extension, because the theme pressed by search() already stands in
    // Label4. With no row taken, a TXT program starts alone and an EXE starts nothing.
    const Case cases[] = {
        {Window::Search, "substring:OLD", "D:\\DOCS\\OLD.TXT", "name:NEW", "TXT", "D:\\DOCS\\NEW.TXT", "/usr/bin/x",
         "/usr/bin/x "},
        {Window::Search, "substring:OLD", "D:\\PROG\\OLD.EXE", "name:NEW", "EXE", "D:\\PROG\\NEW.EXE", "", ""},
        {Window::Theme, "theme:exe", "D:\\PROG\\OLD.EXE", "theme:exe", nullptr, "D:\\PROG\\NEW.EXE", "", ""},
        {Window::Theme, "theme:txt", "D:\\DOCS\\OLD.TXT", "theme:txt", nullptr, "D:\\DOCS\\NEW.TXT", "/usr/bin/x",
         "/usr/bin/x "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.window)) + " " + c.oldRow);
        // Launches pile up in the shared services, so each case starts from an empty list.
        services.launches.clear();
        open(c.window);
        search(QString::fromLatin1(c.firstSearch));
        pressRow(QString::fromLatin1(c.oldRow), Qt::LeftButton);
        // Proves that a row was really taken; otherwise the emptied labels below would show
        // nothing.
        ASSERT_EQ(label("Label18")->caption(), QString::fromLatin1(c.oldRow));

        search(QString::fromLatin1(c.secondSearch));
        for (const char *emptied : {"Label2", "Label18", "Label24"})
            EXPECT_TRUE(label(emptied)->caption().isEmpty()) << emptied;
        if (c.extension)
            chooseExtension(QString::fromLatin1(c.extension));
        pressRow(QString::fromLatin1(c.newRow), Qt::RightButton);
        EXPECT_EQ(launched(), QString::fromLatin1(c.launch));
        EXPECT_EQ(label("Label2")->caption(), QString::fromLatin1(c.pathLine));

        // The question quotes the path line as it stands. For "/usr/bin/x " two blanks come before
        // "dans", one of them the path line's own; for an empty path line "copier" and "dans" are
        // three blanks apart.
        EXPECT_EQ(copyWithYes(), "Etes-vous sûr de vouloir copier  " + QString::fromLatin1(c.pathLine)
                                     + " dans le répertoire " + target + "/ ?");
        // All cases share the target folder, so a file copied by an earlier case would show here
        // too.
        EXPECT_TRUE(QDir(target).isEmpty());
        // The confirmation just answered is not among these, so an empty list means that no other
        // message appeared.
        EXPECT_TRUE(services.takeMessages().isEmpty());
    }
}

TEST_F(BothWindows, BeforeAnyLeftPressSinceTheOpeningTheOpeningProgramStartsAloneEachTime)
{
    for (const Window window : {Window::Search, Window::Theme}) {
        SCOPED_TRACE(nameOf(window));
        services.launches.clear();
        open(window);
        if (window == Window::Search) {
            chooseExtension(QStringLiteral("TXT"));
        } else {
            press(list("List6"), 1, Qt::LeftButton); // the theme "txt", looked up as an extension
            ASSERT_EQ(label("Label4")->caption(), QStringLiteral("txt"));
        }
        // No search has run, so there is no row to aim at and the click goes to a fixed point of
        // the list. The second click finds "/usr/bin/x " on the path line and must not build its
        // command on it.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(list("List3")->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(launched(), QStringLiteral("/usr/bin/x;/usr/bin/x"));
        EXPECT_EQ(label("Label2")->caption(), QStringLiteral("/usr/bin/x "));
        copyWithYes();
        EXPECT_TRUE(QDir(target).isEmpty());
        EXPECT_TRUE(services.takeMessages().isEmpty());
    }
}

TEST_F(BothWindows, WithTheMediumOutTheOpeningProgramIsToldWhereTheFileWouldLie)
{
    struct Case {
        Window window;
        const char *row;
        bool driveMapped;      // false: the letter maps to no folder
        const char *launch;    // "" for nothing; out/ stands for the drive's empty folder
        const char *pathLine;  // nullptr: the row's quoted path
    };
    // The program is told the drive's folder plus the recorded path, whether or not the file
    // exists. Without a folder for the letter nothing starts, yet the path line still shows the
    // command. EXE and ICO rows start nothing and keep their quoted path.
    const Case cases[] = {
        {Window::Search, "D:\\DOCS\\NEW.TXT", true, "/usr/bin/x out/DOCS/NEW.TXT", "/usr/bin/x \"D:\\DOCS\\NEW.TXT\""},
        {Window::Search, "D:\\DOCS\\NEW.TXT", false, "", "/usr/bin/x \"D:\\DOCS\\NEW.TXT\""},
        {Window::Search, "D:\\PROG\\NEW.EXE", true, "", nullptr},
        {Window::Search, "D:\\ICO\\NEW.ICO", true, "", nullptr},
        {Window::Theme, "D:\\DOCS\\NEW.TXT", true, "/usr/bin/x out/DOCS/NEW.TXT", "/usr/bin/x \"D:\\DOCS\\NEW.TXT\""},
        {Window::Theme, "D:\\DOCS\\NEW.TXT", false, "", "/usr/bin/x \"D:\\DOCS\\NEW.TXT\""},
        {Window::Theme, "D:\\PROG\\NEW.EXE", true, "", nullptr},
        {Window::Theme, "D:\\ICO\\NEW.ICO", true, "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.window)) + " " + c.row + (c.driveMapped ? "" : " (no drive)"));
        services.launches.clear();
        // Puts the medium back, as the former case left the drive empty or the table without any
        // drive.
        mediumIn();
        open(c.window);
        search(c.window == Window::Search ? QStringLiteral("substring:NEW") : QStringLiteral("theme:new"));
        // The row is taken while the medium is in; the drive changes only between this press and
        // the right press.
        pressRow(QString::fromLatin1(c.row), Qt::LeftButton);
        if (c.driveMapped)
            mediumOut();
        else
            services.driveTable = {};
        pressRow(QString::fromLatin1(c.row), Qt::RightButton);
        // "/usr/bin/x out/DOCS/NEW.TXT" becomes the same command with the full path of the empty
        // folder.
        EXPECT_EQ(launched(), QString::fromLatin1(c.launch).replace(QStringLiteral("out/"), out + '/'));
        EXPECT_EQ(label("Label2")->caption(),
                  c.pathLine ? QString::fromLatin1(c.pathLine) : '"' + QString::fromLatin1(c.row) + '"');
        EXPECT_TRUE(child<PictureBox>(w.get(), "Picture2")->picture().isNull());

        // The copy names the path line and copies nothing, silently.
        copyWithYes();
        EXPECT_TRUE(QDir(target).isEmpty());
        // The launch was told a path in this folder, but nothing may be created there.
        EXPECT_TRUE(QDir(out).isEmpty());
        EXPECT_TRUE(services.takeMessages().isEmpty());
    }
}

} // namespace
} // namespace mvt::test
