/*
 * Drives the extensions window as a user would and compares three things after each step: the
 * controls, the extens.txt file in a temporary program folder, and the messages recorded by the
 * scripted services. A program picked in the drive, folder and file lists, a category row and a
 * typed extension become one line of the table when Command1 is clicked. Command2 asks for
 * confirmation and removes the chosen line. Files and drives have to be prepared before open(),
 * and the answer to a question before the click that asks it.
 */
#include "tables/extension_window.h"

#include "platform/controls/command_button.h"
#include "platform/controls/drive_list.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/text_box.h"
#include "platform/pictures/twips.h"
#include "tests/support/disk_faults.h"
#include "tests/support/test_env.h"
#include "tests/support/window_test.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace mvt {
namespace {

using test::child;
using test::FileSizeLimit;
using test::readBytes;
using test::ScriptedServices;
using test::TempHome;
using test::writeBytes;

// The gap between a three-character extension and the '&' that precedes the category code. "TXT",
// these nine blanks, "&4" and "/x/ed" make up one entry, in the list as in the file.
const QString Blanks(9, u' ');
// Ends in a blank because the entry's text follows directly. When no entry has been chosen, the
// prompt is this text alone.
const QString Question = QStringLiteral("Souhaitez-vous SUPPRIMER cette extension ");


// Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper but not the
// test that called it. The executable bit matters for a name without extension: "gedit" is listed
// thanks to it, while "NOTEPAD.EXE" is listed by its name without it.
void makeProgram(const QString &path, bool executable = false)
{
    ASSERT_TRUE(writeBytes(path, "#!/bin/sh\n"));
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

struct ExtensionWindow : test::WindowTest<Form10> {

    QByteArray table() const { return readBytes(home.file("extens.txt")); }
    // Hidden entries are included so that a temporary file left behind by a write would show up.
    // The order is by character code, which puts "NOTEPAD.EXE" before "extens.txt".
    QStringList folderEntries() const
    {
        return QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // What a user picks before "Ajouter": a program in the file list, a category row.
    static void chooseProgram(Form10 &w, const QString &fileName)
    {
        // The name must be spelled as on disk, since indexOf respects case. A name that is not
        // listed gives -1, which the assertion stops before it could clear the selection.
        const int row = int(w.File1->items().indexOf(fileName));
        ASSERT_GE(row, 0) << fileName.toStdString();
        w.File1->setListIndex(row);
    }
    // Codes count from 1 and rows from 0: code 7 selects row 6.
    static void chooseCategory(Form10 &w, int code) { w.List2->setListIndex(code - 1); }
    static void doubleClickFolder(Form10 &w, const QString &path)
    {
        const int row = int(w.Dir1->paths().indexOf(path));
        ASSERT_GE(row, 0) << path.toStdString();
        // A double click: the window system sends the first click, then the double click.
        const QPoint at = w.Dir1->itemRect(row).center();
        QTest::mouseClick(w.Dir1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.Dir1->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(ExtensionWindow, OpensWithTheTableAndTheChooserOnTheProgramFolder)
{
    struct Case {
        const char *what;
        std::optional<QByteArray> file;
        QStringList entries;
        QString count;
    };
    // The two entries show that sorting ignores case: by character code "TXT" would come before
    // "bmp", yet "bmp" is expected first. A missing file and an empty one both give an empty list.
    const Case cases[] = {
        {"two entries", QByteArray("TXT         &4C:\\WINDOWS\\NOTEPAD\r\nbmp         &1/usr/bin/gimp\r\n"),
         {"bmp" + Blanks + "&1/usr/bin/gimp", "TXT" + Blanks + "&4C:\\WINDOWS\\NOTEPAD"}, " 2 extensions"},
        {"an empty file", QByteArray(), {}, " 0 extensions"},
        {"no file", std::nullopt, {}, " 0 extensions"},
    };
    makeProgram(home.file("NOTEPAD.EXE"));
    makeProgram(home.file("setup.com"));
    makeProgram(home.file("readme.txt"));
    makeProgram(home.file("gedit"), true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case wrote, or the case with no file would still find one. The
        // result is ignored because there is nothing to remove the first time round.
        QFile::remove(home.file("extens.txt"));
        if (c.file)
            ASSERT_TRUE(writeBytes(home.file("extens.txt"), *c.file));
        QDir::setCurrent(QDir::tempPath()); // the window makes the program folder current
        auto w = open();

        EXPECT_EQ(w->windowTitle(), "Mavetro2 Extensions");
        EXPECT_EQ(w->pos(), QPoint(0, 0));
        EXPECT_EQ(QDir::currentPath(), QDir(home.path()).canonicalPath());
        EXPECT_EQ(child<ListBox>(w.get(), "List1")->items(), c.entries);
        EXPECT_EQ(child<Label>(w.get(), "Label5")->caption(), c.count);
        EXPECT_EQ(child<ListBox>(w.get(), "List2")->items(), categoryNames());
        EXPECT_EQ(w->List1->listIndex(), -1);
        EXPECT_EQ(w->List2->listIndex(), -1);
        for (const char *empty : {"Label2", "Label6", "Label7", "Label8"})
            EXPECT_EQ(child<Label>(w.get(), empty)->caption(), "") << empty;
        EXPECT_EQ(child<TextBox>(w.get(), "Text1")->text(), "");
        EXPECT_EQ(w->focusWidget(), w->Text1);
        EXPECT_EQ(child<Label>(w.get(), "Label3")->caption(), "Nouvelle extension--->");
        EXPECT_EQ(child<Label>(w.get(), "Label4")->caption(), "Nom du fichier associé:");
        EXPECT_EQ(child<Label>(w.get(), "Label9")->caption(), "Classification du fichier");
        EXPECT_EQ(child<CommandButton>(w.get(), "Command1")->text(), "Ajouter");
        EXPECT_EQ(child<CommandButton>(w.get(), "Command2")->text(), "Supprimer");
        EXPECT_NE(child<PictureButton>(w.get(), "Picture1"), nullptr);
        EXPECT_EQ(child<DriveList>(w.get(), "Drive1")->value(), "c:");
        EXPECT_EQ(child<DirList>(w.get(), "Dir1")->folder(), home.path());
        EXPECT_EQ(child<FileList>(w.get(), "File1")->folder(), home.path());
        EXPECT_EQ(w->File1->pattern(), "*.exe; *.bat;*.com");
        EXPECT_EQ(w->File1->items(), (QStringList{"gedit", "NOTEPAD.EXE", "setup.com"}));
    }
    // Opening stays silent in each of these cases, so a missing table is not treated as an error.
    EXPECT_TRUE(services.takeMessages().isEmpty());
}

// The first check that fails speaks, and nothing changes.
TEST_F(ExtensionWindow, AjouterChecksTheChoicesInOrder)
{
    makeProgram(home.file("NOTEPAD.EXE"));
    struct Case {
        bool program;
        int category;
        QString typed;
        QString message;
    };
    // The second case has a valid category and text, yet the missing program is what gets
    // reported. "html" has four characters, one more than the limit.
    const Case cases[] = {
        {false, 0, "", "Vous devez associer un logiciel à chaque nouvelle extension !"},
        {false, 4, "txt", "Vous devez associer un logiciel à chaque nouvelle extension !"},
        {true, 0, "txt", "Vous devez choisir une classification du fichier !"},
        {true, 4, "", "Vous n'avez pas donné de nom à l'extension !"},
        {true, 4, "html", "Nom trop long (3 caractères maxi)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " / " + c.message.toStdString());
        // A new window for each case, because a program or category chosen in the last one would
        // stay selected and hide the missing choice.
        auto w = open();
        if (c.program)
            chooseProgram(*w, "NOTEPAD.EXE");
        if (c.category)
            chooseCategory(*w, c.category);
        QTest::keyClicks(w->Text1, c.typed);
        w->Command1->click();
        EXPECT_EQ(services.takeMessages(), QStringList{c.message});
        EXPECT_EQ(w->List1->count(), 0);
        EXPECT_EQ(w->Label5->caption(), " 0 extensions");
        EXPECT_EQ(w->Text1->text(), c.typed); // not upper-cased
        // No table existed before the click, so the file appearing would mean that a refused entry
        // had still been saved.
        EXPECT_FALSE(QFileInfo::exists(home.file("extens.txt")));
    }
}

TEST_F(ExtensionWindow, AjouterPutsTheEntryInItsSortedPlaceAndRewritesTheFile)
{
    ASSERT_TRUE(QDir().mkdir(home.file("bin")));
    makeProgram(home.file("bin/NOTEPAD.EXE"));
    makeProgram(home.file("bin/gedit"), true);
    ASSERT_TRUE(writeBytes(home.file("extens.txt"), "TXT         &4/x/ed\r\nBMP         &1/x/pv\r\n"));
    const QString bin = home.file("bin");
    // The program is stored without its extension: "NOTEPAD.EXE" becomes "/NOTEPAD" after the
    // folder. The "&7" is the category chosen below.
    const QString exe = "EXE" + Blanks + "&7" + bin + "/NOTEPAD";
    {
        auto w = open();
        // The file list opens on the program folder, where neither program lies, so the window has
        // to move into "bin" before one can be chosen.
        doubleClickFolder(*w, bin);
        chooseProgram(*w, "NOTEPAD.EXE");
        EXPECT_EQ(w->Label2->caption(), bin + "/NOTEPAD");
        chooseCategory(*w, 7);
        EXPECT_EQ(w->Label7->caption(), "7");
        EXPECT_EQ(w->Label8->caption(), "Fichiers exécutables (BAT,COM,EXE)");
        QTest::keyClicks(w->Text1, "exe");
        w->Command1->click();

        EXPECT_EQ(w->Text1->text(), "EXE");
        const QStringList sorted{"BMP" + Blanks + "&1/x/pv", exe, "TXT" + Blanks + "&4/x/ed"};
        EXPECT_EQ(w->List1->items(), sorted);
        EXPECT_EQ(w->Label5->caption(), " 3 extensions");
        // The file on disk began with TXT before BMP. The expected text is in list order, which
        // shows that saving rewrites the whole table instead of appending a line.
        EXPECT_EQ(table(), ("BMP         &1/x/pv\r\n" + exe + "\r\nTXT         &4/x/ed\r\n").toLatin1());

        // Everything is kept: a second click adds the same entry again.
        w->Command1->click();
        EXPECT_EQ(w->List1->items().count(exe), 2);
        EXPECT_EQ(w->Label5->caption(), " 4 extensions");

        // A program without extension is stored whole; a short extension is padded.
        chooseProgram(*w, "gedit");
        chooseCategory(*w, 4);
        w->Text1->setText("js");
        w->Command1->click();
        EXPECT_EQ(w->Text1->text(), "JS");
        // The rows are now BMP, EXE, EXE, JS and TXT, hence index 3. "JS" gets one blank to fill
        // three characters, so its '&' stands in the same column as the others.
        EXPECT_EQ(w->List1->itemText(3), "JS " + Blanks + "&4" + bin + "/gedit");
    }
    // The first window was destroyed at the end of the block above, so these five entries can only
    // come from the file.
    auto again = open();
    EXPECT_EQ(again->List1->count(), 5);
    EXPECT_EQ(again->Label5->caption(), " 5 extensions");
    EXPECT_EQ(folderEntries(), (QStringList{"bin", "extens.txt"}));
    EXPECT_TRUE(services.takeMessages().isEmpty());
}

TEST_F(ExtensionWindow, SupprimerAsksFirstAndRemovesTheChosenEntryOnYes)
{
    // Unsorted on disk, so that every rewrite shows.
    ASSERT_TRUE(writeBytes(home.file("extens.txt"),
                           "TXT         &4/x/ed\r\nBMP         &1/x/pv\r\nZIP         &8/x/uz\r\n"));
    const QString bmp = "BMP" + Blanks + "&1/x/pv";
    const QString txt = "TXT" + Blanks + "&4/x/ed";
    const QString zip = "ZIP" + Blanks + "&8/x/uz";
    auto w = open();

    // Nothing chosen yet: the question names no entry and Yes only rewrites.
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    // An ASSERT, because calling back() on an empty list of messages would be undefined.
    ASSERT_EQ(services.allMessages.size(), 1u);
    ScriptedServices::expectConfirmation(services.allMessages.back(), Question,
                                         QStringLiteral("Suppression de fichier "));
    EXPECT_EQ(w->List1->count(), 3);
    EXPECT_EQ(table(), ("BMP         &1/x/pv\r\nTXT         &4/x/ed\r\nZIP         &8/x/uz\r\n"));

    // Row 1 is TXT because the list is sorted, although TXT comes first in the file as written
    // above.
    w->List1->setListIndex(1);
    EXPECT_EQ(w->Label6->caption(), txt);
    // Replaces the table with a marker behind the window's back. If answering No saved anything,
    // even an unchanged list, the marker would be gone.
    ASSERT_TRUE(writeBytes(home.file("extens.txt"), "untouched\r\n"));
    services.answerQuestion(AnswerNo);
    w->Command2->click();
    EXPECT_EQ(services.allMessages.back().prompt, Question + txt);
    EXPECT_EQ(w->List1->count(), 3);
    EXPECT_EQ(table(), "untouched\r\n");

    services.answerQuestion(AnswerYes);
    w->Command2->click();
    EXPECT_EQ(w->List1->items(), (QStringList{bmp, zip}));
    EXPECT_EQ(w->List1->listIndex(), -1);
    EXPECT_EQ(w->Label6->caption(), txt);
    EXPECT_EQ(w->Label5->caption(), " 2 extensions");
    // The marker is gone and two entries are back: the window saves the list it holds and does not
    // merge it with what is on disk.
    EXPECT_EQ(table(), ("BMP         &1/x/pv\r\nZIP         &8/x/uz\r\n"));

    // Asking again with the same text removes nothing more.
    services.answerQuestion(AnswerYes);
    // The selection is cleared by now, but Label6 still shows the removed entry, so the question
    // names it again. Yes must not then take one of the remaining entries instead.
    w->Command2->click();
    EXPECT_EQ(services.allMessages.back().prompt, Question + txt);
    EXPECT_EQ(w->List1->count(), 2);
    EXPECT_EQ(table(), ("BMP         &1/x/pv\r\nZIP         &8/x/uz\r\n"));
    // Answered questions appear in allMessages but not here, so an empty result means that no
    // other message was shown.
    EXPECT_TRUE(services.takeMessages().isEmpty());
}

// A table that is there but cannot be read is never replaced by the empty list.
TEST_F(ExtensionWindow, UnreadableTableRefusesEveryChange)
{
    // A folder under the table's name exists but cannot be read as a file. Unlike withdrawn
    // permissions, this also holds when the tests run as root.
    ASSERT_TRUE(QDir().mkdir(home.file("extens.txt")));
    makeProgram(home.file("NOTEPAD.EXE"));
    const QString refusal =
        "Le fichier extens.txt existe mais ne peut pas être lu : aucune modification n'est enregistrée.";
    auto w = open();
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->Label5->caption(), " 0 extensions");
    // The unreadable table is not reported on opening, where it looks like an empty one. The
    // refusal comes with the first attempt to change it.
    EXPECT_TRUE(services.takeMessages().isEmpty());

    chooseProgram(*w, "NOTEPAD.EXE");
    chooseCategory(*w, 4);
    w->Text1->setText("txt");
    w->Command1->click();
    EXPECT_EQ(services.takeMessages(), QStringList{refusal});
    EXPECT_EQ(w->List1->count(), 0);
    // Still in lower case: the refusal comes before the typed text is upper-cased and before the
    // list gains an entry.
    EXPECT_EQ(w->Text1->text(), "txt");

    services.answerQuestion(AnswerYes);
    w->Command2->click();
    EXPECT_EQ(services.takeMessages(), QStringList{refusal});
    EXPECT_EQ(w->Label5->caption(), " 0 extensions");
    EXPECT_TRUE(QFileInfo(home.file("extens.txt")).isDir());
    EXPECT_EQ(folderEntries(), (QStringList{"NOTEPAD.EXE", "extens.txt"}));
}

TEST_F(ExtensionWindow, FailedWriteKeepsTheFileAndSaysSo)
{
    const QByteArray old = "BMP         &1/x/pv\r\n";
    ASSERT_TRUE(writeBytes(home.file("extens.txt"), old));
    makeProgram(home.file("NOTEPAD.EXE"));
    auto w = open();
    chooseProgram(*w, "NOTEPAD.EXE");
    chooseCategory(*w, 4);
    w->Text1->setText("txt");
    {
        // Kept to this inner block so that the limit covers the click and is lifted before the
        // checks that follow.
        FileSizeLimit full(0);
        w->Command1->click();
    }
    EXPECT_EQ(services.takeMessages(),
              QStringList{"Le fichier extens.txt n'a pas pu être enregistré : il reste tel qu'il était."});
    // The list keeps the change for this opening; the file is as it was.
    EXPECT_EQ(w->List1->count(), 2);
    EXPECT_EQ(w->Label5->caption(), " 2 extensions");
    EXPECT_EQ(table(), old);
    // The failed save must leave no partly written temporary file beside the table.
    EXPECT_EQ(folderEntries(), (QStringList{"NOTEPAD.EXE", "extens.txt"}));
}

// Drive, folder and file lists as one chooser; the lead-in rows go up.
TEST_F(ExtensionWindow, ProgramChooserFollowsDriveAndFolder)
{
    const QString cd = home.file("cd");
    ASSERT_TRUE(QDir().mkpath(cd + "/SETUP"));
    makeProgram(cd + "/SETUP/INSTALL.BAT");
    makeProgram(cd + "/RUN.EXE");
    makeProgram(cd + "/notes.txt");
    makeProgram(home.file("TOOL.COM"));
    // Set before open() because the window fills its drive list from this table. The folder given
    // for e: is never created, which is how a drive without a medium looks here.
    services.driveTable = {
        Drive{u'c', DriveFixed, "/", {}},
        Drive{u'd', DriveCdRom, cd, "CD"},
        Drive{u'e', DriveRemovable, home.file("no medium"), {}},
    };
    auto w = open();
    EXPECT_EQ(w->Drive1->value(), "c:");
    EXPECT_EQ(w->File1->items(), QStringList{"TOOL.COM"});
    // Above the sub-folders stand the folders from the drive's root down.
    const QStringList above = [&] {
        QStringList chain;
        // Walks up from the program folder and puts each parent in front. For "/tmp/x" the result
        // is "/", "/tmp", "/tmp/x". The path of "/" is "/" itself, so the loop has to end there
        // explicitly.
        for (QString at = home.path();; at = QFileInfo(at).path()) {
            chain.prepend(at);
            if (at == "/")
                return chain;
        }
    }();
    EXPECT_EQ(w->Dir1->paths(), above + QStringList{cd});

    w->Drive1->setValue("d:");
    EXPECT_EQ(w->Dir1->folder(), cd);
    // The rows start at the drive's own root, so the folders of the host above "cd" are not
    // offered on d:.
    EXPECT_EQ(w->Dir1->paths(), (QStringList{cd, cd + "/SETUP"}));
    EXPECT_EQ(w->File1->folder(), cd);
    EXPECT_EQ(w->File1->items(), QStringList{"RUN.EXE"});

    doubleClickFolder(*w, cd + "/SETUP");
    EXPECT_EQ(w->File1->folder(), cd + "/SETUP");
    EXPECT_EQ(w->File1->items(), QStringList{"INSTALL.BAT"});
    chooseProgram(*w, "INSTALL.BAT");
    EXPECT_EQ(w->Label2->caption(), cd + "/SETUP/INSTALL");
    // Enter on a row opens it too.
    w->Dir1->setCurrentIndex(w->Dir1->model()->index(int(w->Dir1->paths().indexOf(cd)), 0));
    QTest::keyClick(w->Dir1, Qt::Key_Return);
    EXPECT_EQ(w->File1->folder(), cd);
    EXPECT_EQ(w->File1->items(), QStringList{"RUN.EXE"});

    // No medium: the folder and file lists stay as they were, silently.
    w->Drive1->setValue("e:");
    EXPECT_EQ(w->Dir1->folder(), cd);
    EXPECT_EQ(w->File1->folder(), cd);
    // Label2 keeps the last program chosen, even though the file list has since moved to another
    // folder and the drive change failed.
    EXPECT_EQ(w->Label2->caption(), cd + "/SETUP/INSTALL");

    // Back on c: the current folder again.
    w->Drive1->setValue("c:");
    // Opening the window made the program folder the current one, and browsing d: has not changed
    // that, so c: returns to it and not to its root.
    EXPECT_EQ(w->Dir1->folder(), home.path());
    EXPECT_EQ(w->File1->items(), QStringList{"TOOL.COM"});
    EXPECT_EQ(w->File1->pattern(), "*.exe; *.bat;*.com");
    EXPECT_TRUE(services.takeMessages().isEmpty());
}

} // namespace
} // namespace mvt
