/*
 * Drives the archive rename and delete window through its own controls against real .lst files in
 * a temporary home folder, then checks captions, lists and the files left on disk. SetUp writes
 * the files before a test calls open(), so the window finds them when it fills its lists. Answers
 * to message and input boxes are queued before the click that raises the boxes. The window keeps
 * the chosen file's path in Label3 separately from the list, and several tests depend on that path
 * staying put after a folder change, a delete or a rename.
 */
#include "catalogue/catalogue_window.h"
#include "platform/controls/command_button.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "tests/folders/folder_test_support.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace mvt;
using namespace mvt::test;

namespace {

// The three counters differ only in wording, so the caption also shows which path last filled it:
// opening and deleting use the first, choosing another folder the second, renaming the third. Each
// ends in two spaces, and the tests append the number straight after them.
const QString LoadCount = QStringLiteral("Nombre de cd et disques répertoriés :  ");
const QString FolderCount = QStringLiteral("Nbre de CD ou disquettes répertoriés :  ");
const QString RenameCount = QStringLiteral("Nombre de cd et disquettes répertoriés :  ");

// One catalogue line as stored: the path in double quotes, ended by CR LF, so d:\A.TXT becomes
// "d:\A.TXT" plus the line end. Each file gets a different path, which lets a test tell by its
// bytes where a file has gone.
QByteArray lineOf(const char *path) { return QByteArray("\"") + path + "\"\r\n"; }

struct CatalogueWindow : test::WindowTest<form3> {
    // Ends in a slash, so root + "Divers" is a full path. Without subfolders the window shows this
    // very string, slash included.
    QString root = home.path() + QLatin1Char('/');

    void SetUp() override
    {
        writeBytes(home.file("Divers/PCMAX.lst"), lineOf("d:\\A.TXT"));
        writeBytes(home.file("Divers/INFOPC2.lst"), lineOf("e:\\B.TXT"));
        // Not a .lst file: the counts of 2 for Divers hold only if it is left out of the list.
        writeBytes(home.file("Divers/notes.txt"), "x");
        writeBytes(home.file("Images/GENPC65.lst"), lineOf("d:\\C.JPG"));
    }
    // "Renommer" answered Yes, then the input box answered `typed`.
    void rename(form3 &w, const QString &typed)
    {
        // Both answers must be waiting before the click, because the click asks for them while it
        // runs.
        services.answerQuestion(AnswerYes);
        services.answerInput(typed);
        w.Command3->click();
    }
};

TEST_F(CatalogueWindow, OpensOnTheFirstFolderAndAFolderChoiceKeepsTheChosenFile)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Renommer ou supprimer un fichier d'archives"));
    EXPECT_EQ(child<ListBox>(w.get(), "List9")->items(), (QStringList{"Divers", "Images"}));
    EXPECT_EQ(w->List9->listIndex(), 0);
    EXPECT_EQ(child<Label>(w.get(), "Label51")->caption(), root + "Divers");
    EXPECT_EQ(child<ListBox>(w.get(), "List1")->items(), (QStringList{"INFOPC2.lst", "PCMAX.lst"}));
    EXPECT_EQ(child<Label>(w.get(), "Label2")->caption(), LoadCount + "2");
    // Opening selects the first folder but no file, so there is no path to act on yet.
    EXPECT_TRUE(child<Label>(w.get(), "Label3")->caption().isEmpty());
    EXPECT_EQ(child<CommandButton>(w.get(), "Command2")->text(), QStringLiteral("Supprimer"));
    EXPECT_EQ(child<CommandButton>(w.get(), "Command3")->text(), QStringLiteral("Renommer"));
    // The folder and file lists exist but stay hidden; the user works with List9 and List1
    // instead.
    EXPECT_FALSE(child<DirList>(w.get(), "Dir1")->isVisible());
    EXPECT_FALSE(child<FileList>(w.get(), "File1")->isVisible());
    EXPECT_TRUE(child<PictureButton>(w.get(), "Picture1")->isVisible());

    choose(w->List1, QStringLiteral("PCMAX.lst"));
    EXPECT_EQ(w->Label3->caption(), root + "Divers/PCMAX.lst");
    // Refills List1 and its counter but leaves Label3 alone, so the window now shows Images while
    // the file to act on is still Divers/PCMAX.lst.
    choose(w->List9, QStringLiteral("Images"));
    EXPECT_EQ(w->Label51->caption(), root + "Images");
    EXPECT_EQ(w->List1->items(), (QStringList{"GENPC65.lst"}));
    EXPECT_EQ(w->Label2->caption(), FolderCount + "1");
    EXPECT_EQ(w->Label3->caption(), root + "Divers/PCMAX.lst");
}

TEST_F(CatalogueWindow, WithoutArchiveFoldersListsTheProgramFolderItself)
{
    // Both folders go before open(), so the window finds no subfolder and falls back to the .lst
    // files lying directly in the home folder.
    QDir(home.file("Divers")).removeRecursively();
    QDir(home.file("Images")).removeRecursively();
    writeBytes(home.file("X.lst"), lineOf("d:\\X"));
    auto w = open();
    EXPECT_EQ(w->List9->count(), 0);
    EXPECT_EQ(w->Label51->caption(), root);
    EXPECT_EQ(w->List1->items(), (QStringList{"X.lst"}));
    EXPECT_EQ(w->Label2->caption(), LoadCount + "1");
}

TEST_F(CatalogueWindow, DeletesTheChosenFileOnYesOnly)
{
    auto w = open();
    // Nothing chosen: the question ends after "FICHIER " and Yes deletes nothing.
    choose(w->List9, QStringLiteral("Divers"));
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    // Label3 is empty here, so nothing follows the last blank of the prompt.
    EXPECT_EQ(services.allMessages.back().prompt, QStringLiteral("Souhaitez-vous SUPPRIMER LE FICHIER "));
    EXPECT_EQ(w->List1->count(), 2);
    EXPECT_EQ(w->Label2->caption(), LoadCount + "2");

    const QString path = root + "Divers/PCMAX.lst";
    choose(w->List1, QStringLiteral("PCMAX.lst"));
    // The file is now chosen, so only the answer No keeps it on disk.
    services.answerQuestion(AnswerNo);
    w->Command2->click();
    EXPECT_TRUE(QFile::exists(path));

    services.answerQuestion(AnswerYes);
    w->Command2->click();
    ScriptedServices::expectConfirmation(services.allMessages.back(),
                                         QStringLiteral("Souhaitez-vous SUPPRIMER LE FICHIER ") + path,
                                         QStringLiteral("Supprimer un fichier d'archives"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(w->List1->items(), (QStringList{"INFOPC2.lst"}));
    EXPECT_EQ(w->Label2->caption(), LoadCount + "1");
    // Deleting refreshes the list and the counter but not this label, which sets up the second Yes
    // below.
    EXPECT_EQ(w->Label3->caption(), path);

    // The label still names the deleted file: a second Yes deletes nothing more.
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    EXPECT_EQ(w->List1->items(), (QStringList{"INFOPC2.lst"}));
    // A delete acting on a stale or empty path must not reach the folder's other files.
    EXPECT_TRUE(QFile::exists(root + "Divers/notes.txt"));
}

TEST_F(CatalogueWindow, RenamesToTheUpperCasedNameOfAnyLength)
{
    auto w = open();
    choose(w->List1, QStringLiteral("PCMAX.lst"));
    rename(*w, QStringLiteral("pcmag14"));
    ScriptedServices::expectConfirmation(services.allMessages.back(),
                                         QStringLiteral("Souhaitez-vous RENOMMER  LE FICHIER ") + root
                                             + "Divers/PCMAX.lst",
                                         QStringLiteral("Renommer un fichier d'archives "));
    EXPECT_EQ(services.inputPrompts.back(),
              QStringLiteral("Saisissez un nom de 8 caractères au maximum (sans extension) ?"));
    // The typed name is upper-cased and .lst is added in lower case: pcmag14 gives PCMAG14.lst.
    // The bytes show that it is the old file moved, not a new one.
    EXPECT_EQ(readBytes(home.file("Divers/PCMAG14.lst")), lineOf("d:\\A.TXT"));
    EXPECT_FALSE(QFile::exists(home.file("Divers/PCMAX.lst")));
    EXPECT_EQ(w->List1->items(), (QStringList{"INFOPC2.lst", "PCMAG14.lst"}));
    EXPECT_EQ(w->Label2->caption(), RenameCount + "2");
    // The label keeps the old path after a rename, so the renamed file must be chosen again before
    // the next one.
    EXPECT_EQ(w->Label3->caption(), root + "Divers/PCMAX.lst");

    choose(w->List1, QStringLiteral("PCMAG14.lst"));
    // Twelve letters, though the prompt speaks of 8 at most: the length is not enforced and the
    // name is not cut.
    rename(*w, QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(w->List1->items(), (QStringList{"ABCDEFGHIJKL.lst", "INFOPC2.lst"}));
    choose(w->List1, QStringLiteral("ABCDEFGHIJKL.lst"));
    // The trailing dot and blank are dropped before the extension is added, giving PCMAX.lst. That
    // name is free again since the first rename.
    rename(*w, QStringLiteral("pcmax. "));
    EXPECT_EQ(w->List1->items(), (QStringList{"INFOPC2.lst", "PCMAX.lst"}));
}

TEST_F(CatalogueWindow, RenameNeverReplacesNorLeavesTheFolder)
{
    // In lower case on purpose: typing genpc65 asks for GENPC65.lst, which a case-sensitive file
    // system would accept as a different file, yet it has to count as taken.
    writeBytes(home.file("Divers/genpc65.lst"), lineOf("f:\\D.TXT"));
    const QStringList before = treeOf(home.path());
    // From Divers, ../../ leads to the parent of the home folder, which other runs may share.
    // Building the name from this home's own folder name keeps a file of another run from being
    // mistaken for an escape. It is upper-cased because the rename does the same to what is typed.
    const QString outside = QStringLiteral("DEHORS-") + QFileInfo(home.path()).fileName().toUpper();
    auto w = open();
    choose(w->List1, QStringLiteral("PCMAX.lst"));

    // Cancelled input box: the window stays as it was.
    rename(*w, QString());
    // A cancelled box leaves even the counter's wording alone, unlike the cases below, which
    // change no file but end with the rename wording.
    EXPECT_EQ(w->Label2->caption(), LoadCount + "3");

    struct Case {
        QString typed;
        // False does not mean that the rename goes through: it ends silently, with no file
        // touched.
        bool refused;   // with a message
    };
    const Case cases[] = {
        {QStringLiteral("infopc2"), false},           // taken
        {QStringLiteral("genpc65"), false},           // taken in another case
        {QStringLiteral("infopc2 "), false},          // taken: trailing blanks and dots are no part of a name
        {QStringLiteral("infopc2\u00a0"), false},     // a no-break space is a blank
        {QStringLiteral("GenPC65. ."), false},
        {QStringLiteral(" . "), false},               // no name at all
        {QStringLiteral("../../") + outside, true},
        {QStringLiteral("a/b"), true},
        {QStringLiteral("a\\b"), true},
        {QStringLiteral(".."), false},                // dots alone: no name at all
        {QStringLiteral(".cache"), true},
    };
    // PCMAX.lst is chosen once, before the loop. Since no case may move it, Label3 stays valid for
    // all of them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        rename(*w, c.typed);
        EXPECT_EQ(services.takeMessages().size(), c.refused ? 1 : 0);
        EXPECT_EQ(treeOf(home.path()), before);
        // The three catalogues hold different lines, so one written over another shows up here.
        EXPECT_EQ(readBytes(home.file("Divers/PCMAX.lst")), lineOf("d:\\A.TXT"));
        EXPECT_EQ(readBytes(home.file("Divers/INFOPC2.lst")), lineOf("e:\\B.TXT"));
        EXPECT_EQ(readBytes(home.file("Divers/genpc65.lst")), lineOf("f:\\D.TXT"));
        EXPECT_EQ(w->Label2->caption(), RenameCount + "3");
    }
    EXPECT_FALSE(QFile::exists(home.file("../" + outside + ".lst")));
    // Questions, input boxes and refusals all stood over the window that renames.
    EXPECT_EQ(std::count(services.boxOwners.begin(), services.boxOwners.end(), w.get()),
              std::ptrdiff_t(services.boxOwners.size()));
    // Twelve renames, the cancelled one included, raise a question and an input box each, which
    // makes 24 before the four refusals. The bound keeps the comparison above from passing on an
    // empty list.
    EXPECT_GT(services.boxOwners.size(), 20u);
}

TEST_F(CatalogueWindow, RenameAfterAnotherFolderChoiceMovesTheFileIntoIt)
{
    auto w = open();
    choose(w->List1, QStringLiteral("PCMAX.lst"));
    choose(w->List9, QStringLiteral("Images"));
    // The source comes from Label3, still Divers/PCMAX.lst, and the target folder from the current
    // choice, Images. The rename therefore moves the file across folders.
    rename(*w, QStringLiteral("pcmag14"));
    EXPECT_FALSE(QFile::exists(home.file("Divers/PCMAX.lst")));
    EXPECT_EQ(readBytes(home.file("Images/PCMAG14.lst")), lineOf("d:\\A.TXT"));
    EXPECT_EQ(w->List1->items(), (QStringList{"GENPC65.lst", "PCMAG14.lst"}));
    EXPECT_EQ(w->Label2->caption(), RenameCount + "2");
}

} // namespace
