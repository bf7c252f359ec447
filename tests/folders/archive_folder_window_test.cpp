/*
 * Drives the folder window form6 over a temporary program folder and compares what its controls
 * show with what is on disk. A name goes from Text1 through Command1 to a new folder; a row chosen
 * in List1 is shown in Label2 and removed through Command2 once the question is answered. Folders
 * are made before the window is opened, as it lists those it finds then. The answer is scripted
 * before the click, because the question is asked inside it.
 */
#include "catalogue/archive_folder_window.h"
#include "platform/controls/command_button.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/text_box.h"
#include "tests/folders/folder_test_support.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace mvt;
using namespace mvt::test;

namespace {

// The tests compare the whole prompt, and this follows the folder's name in it directly, so the 45
// blanks count as much as the words.
const QString Warning =
    QString(45, QLatin1Char(' ')) + QStringLiteral("(Attention! Vous ne pourrez supprimer un dossier contenant des fichiers.)");

struct ArchiveFolderWindow : test::WindowTest<form6> {

    // mkdir fails for a folder that is already there, so the names must be new. A failed assertion
    // leaves only this helper: the test is marked as failed but runs on.
    void makeFolders(const QStringList &names)
    {
        for (const QString &n : names)
            ASSERT_TRUE(QDir(home.path()).mkdir(n));
    }
    // setText replaces whatever an earlier name left in the box. The click runs the window's
    // handler before it returns, so callers can check the result at once.
    void add(form6 &w, const QString &typed)
    {
        w.Text1->setText(typed);
        child<CommandButton>(&w, "Command1")->click();
    }
};

TEST_F(ArchiveFolderWindow, OpensWithTheShortNamesOfRealFoldersAndTheirCount)
{
    makeFolders({"Images", "musique", "Divers"});
    writeBytes(home.file("notes.txt"), "x");
    // The link's target lives until the test ends, so the link is left out of the list for being a
    // link and not for being broken. With notes.txt left out too, the count stays at 3.
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), home.file("lien")));
    // Starting from another folder makes the currentPath check below prove that opening the window
    // changes the current folder.
    QDir::setCurrent(QDir::tempPath());

    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mavetro Dossiers"));
    EXPECT_EQ(QDir::currentPath(), QDir(home.path()).canonicalPath());
    EXPECT_EQ(child<ListBox>(w.get(), "List1")->items(), (QStringList{"Divers", "Images", "musique"}));
    // The count has a capital D when the window opens and a small d once an addition or a
    // confirmed removal has rewritten it. Later tests use this to tell the two apart.
    EXPECT_EQ(child<Label>(w.get(), "Label1")->caption(), QStringLiteral(" 3 Dossiers"));
    EXPECT_EQ(child<Label>(w.get(), "Label3")->caption(), QStringLiteral("Nouveau dossier --->"));
    EXPECT_EQ(child<CommandButton>(w.get(), "Command1")->text(), QStringLiteral("Ajouter"));
    EXPECT_EQ(child<CommandButton>(w.get(), "Command2")->text(), QStringLiteral("Supprimer"));
    EXPECT_TRUE(child<TextBox>(w.get(), "Text1")->text().isEmpty());
    EXPECT_TRUE(child<Label>(w.get(), "Label2")->caption().isEmpty());
    EXPECT_FALSE(child<DirList>(w.get(), "Dir1")->isVisible());
    EXPECT_TRUE(child<PictureButton>(w.get(), "Picture1")->isVisible());
}

TEST_F(ArchiveFolderWindow, AddsAFolderInLowerCaseThenRemovesIt)
{
    makeFolders({"Divers", "Images"});
    auto w = open();
    QTest::keyClicks(w->Text1, QStringLiteral("Vacances"));
    w->Command1->click();
    // Typed as Vacances but made as vacances: where the file system tells case apart, a folder
    // made as typed would fail here.
    EXPECT_TRUE(QFileInfo(home.file("vacances")).isDir());
    EXPECT_EQ(w->List1->items(), (QStringList{"Divers", "Images", "vacances"}));
    EXPECT_EQ(w->Label1->caption(), QStringLiteral(" 3 dossiers"));
    EXPECT_TRUE(w->Text1->text().isEmpty());
    EXPECT_TRUE(w->Label2->caption().isEmpty());

    choose(w->List1, QStringLiteral("vacances"));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("vacances"));
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    ScriptedServices::expectConfirmation(services.allMessages.back(),
                                         QStringLiteral("Souhaitez-vous SUPPRIMER le dossier vacances") + Warning,
                                         QStringLiteral("Suppression de fichier "));
    EXPECT_FALSE(QFileInfo::exists(home.file("vacances")));
    EXPECT_EQ(w->List1->items(), (QStringList{"Divers", "Images"}));
    EXPECT_EQ(w->Label1->caption(), QStringLiteral(" 2 dossiers"));
    EXPECT_TRUE(w->Label2->caption().isEmpty());
}

TEST_F(ArchiveFolderWindow, EmptyBlankOrExistingNamesMakeNothing)
{
    makeFolders({"divers", "Photos"});
    // Taken before the window opens, so opening it must leave the folder unchanged as well.
    const QStringList before = treeOf(home.path());
    auto w = open();
    EXPECT_EQ(w->Label1->caption(), QStringLiteral(" 2 Dossiers"));
    // "PHOTOS" becomes "photos": the folder Photos exists in another case.
    // Trailing blanks and dots are no part of a name: "divers " is divers,
    // and dots alone name nothing. No-break spaces are blanks too.
    for (const QString typed : {QString(), QStringLiteral("   "), QStringLiteral("divers"), QStringLiteral("DIVERS"),
                                QStringLiteral("PHOTOS"), QStringLiteral("divers "), QStringLiteral("Photos."),
                                QStringLiteral("photos . "), QStringLiteral("."), QStringLiteral(".."),
                                QStringLiteral(" . "), QStringLiteral("divers\u00a0"), QStringLiteral("Photos\u202f")}) {
        SCOPED_TRACE(typed.toStdString());
        add(*w, typed);
        EXPECT_EQ(treeOf(home.path()), before);
        // The order ignores case: by character code the P of Photos would come before the d of
        // divers.
        EXPECT_EQ(w->List1->items(), (QStringList{"divers", "Photos"}));
        EXPECT_EQ(w->Label1->caption(), QStringLiteral(" 2 dossiers"));
        EXPECT_TRUE(w->Text1->text().isEmpty());
        // These names are dropped in silence, unlike the path-like ones of the next test, which
        // each bring a message.
        EXPECT_TRUE(services.takeMessages().isEmpty());
    }
}

TEST_F(ArchiveFolderWindow, PathLikeNamesAreRefusedWithAMessage)
{
    makeFolders({"a"});
    const QStringList before = treeOf(home.path());
    auto w = open();
    // The name is built from the temporary folder's own, so it is not likely to exist beside it
    // already. It is in lower case because the window lowers what is typed: otherwise the check
    // for it below could look for a name the window would never make.
    const QString outside = QStringLiteral("dehors-") + QFileInfo(home.path()).fileName().toLower();
    for (const QString typed : {QStringLiteral("../") + outside, QStringLiteral("a/b"), QStringLiteral("a\\b"),
                                QStringLiteral("c:b"), QStringLiteral("x\ty"), QStringLiteral(".cache"),
                                QStringLiteral("../. ")}) {
        SCOPED_TRACE(typed.toStdString());
        add(*w, typed);
        // Taking the messages also empties the list, so each name is checked for exactly one
        // message of its own.
        const QStringList shown = services.takeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Le nom ")));
        EXPECT_EQ(treeOf(home.path()), before);
        // A folder made through "../" would land beside the program folder, where a listing of
        // that folder's contents does not reach.
        EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("../") + outside)));
        EXPECT_EQ(w->Label1->caption(), QStringLiteral(" 1 dossiers"));
        EXPECT_TRUE(w->Text1->text().isEmpty());
    }
}

TEST_F(ArchiveFolderWindow, RemovesOnlyOnYesAndKeepsAFolderHoldingACatalogue)
{
    makeFolders({"Divers", "Images"});
    writeBytes(home.file("Divers/PCMAX.lst"), "\"d:\\A.TXT\"\r\n");
    const QStringList before = treeOf(home.path());
    auto w = open();

    choose(w->List1, QStringLiteral("Images"));
    services.answerQuestion(AnswerNo);
    w->Command2->click();
    EXPECT_EQ(treeOf(home.path()), before);
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("Images"));
    // Still the capital D: after No the count is not even written again, and the folder stays
    // chosen in Label2.
    EXPECT_EQ(w->Label1->caption(), QStringLiteral(" 2 Dossiers"));

    choose(w->List1, QStringLiteral("Divers"));
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    // Two questions have been asked by now, yet only the refusal is listed: questions are kept in
    // allMessages and do not show up here.
    EXPECT_EQ(services.takeMessages(),
              QStringList{"Le dossier Divers n'a pas été supprimé : il contient encore des fichiers ou des dossiers."});
    EXPECT_EQ(treeOf(home.path()), before);
    EXPECT_EQ(readBytes(home.file("Divers/PCMAX.lst")), QByteArray("\"d:\\A.TXT\"\r\n"));
    EXPECT_EQ(w->List1->items(), (QStringList{"Divers", "Images"}));
    // After Yes the choice is cleared even though the folder stayed, so another removal needs a
    // new choice.
    EXPECT_TRUE(w->Label2->caption().isEmpty());
    EXPECT_EQ(w->Label1->caption(), QStringLiteral(" 2 dossiers"));

    // A folder made outside the program may hold characters no typed name
    // may: chosen from the list, it goes like any other.
    makeFolders({"CD: 1"});
    // Opened again so that the list is read with the new folder in it.
    w = open();
    choose(w->List1, QStringLiteral("CD: 1"));
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    EXPECT_FALSE(QFileInfo::exists(home.file("CD: 1")));
    EXPECT_EQ(w->List1->items(), (QStringList{"Divers", "Images"}));
}

// The copy a killed save left is the program's own: it never keeps a folder,
// and never shows as a catalogue.
TEST_F(ArchiveFolderWindow, ACopyAnInterruptedSaveLeftDoesNotKeepTheFolder)
{
    makeFolders({"Divers", "vacances"});
    // The save copy's name carries a process id, and this gets one whose process has ended. The
    // child leaves by _exit, which skips the exit handlers and the flushing of output buffers it
    // shares with the test run.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    // Until it is waited for, an ended child still holds its process id and could pass for a
    // running one.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QString stray = QStringLiteral("vacances/.mavetro-save-%1-Ab3dEf").arg(gone);
    writeBytes(home.file(stray), "\"d:\\A.TXT\"\r\n");
    writeBytes(home.file("Divers/PCMAX.lst"), "\"d:\\A.TXT\"\r\n");
    writeBytes(home.file(QStringLiteral("Divers/.mavetro-save-%1-Zz9yYx").arg(gone)), "\"d:\\B\"\r\n");

    // The list of catalogues is checked by itself, before any removal: the copy is in the folder,
    // yet the count is 0.
    FileList files(QStringLiteral("File1"), nullptr);
    files.setFolder(home.file("vacances"));
    EXPECT_EQ(files.count(), 0);

    auto w = open();
    choose(w->List1, QStringLiteral("vacances"));
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    EXPECT_FALSE(QFileInfo::exists(home.file("vacances")));
    EXPECT_EQ(w->List1->items(), QStringList{"Divers"});

    // A folder holding a catalogue as well stays, with it, and says so.
    choose(w->List1, QStringLiteral("Divers"));
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    EXPECT_EQ(services.takeMessages(),
              QStringList{"Le dossier Divers n'a pas été supprimé : il contient encore des fichiers ou des dossiers."});
    // The catalogue is expected to remain, but not the copy that was written beside it.
    EXPECT_EQ(treeOf(home.path()), (QStringList{"Divers", "Divers/PCMAX.lst"}));
}

TEST_F(ArchiveFolderWindow, RemovingWithNoFolderChosenKeepsTheProgramFolder)
{
    // An empty program folder: removing "root + nothing" would take it away.
    auto w = open();
    services.answerQuestion(AnswerYes);
    w->Command2->click();
    // With nothing chosen the question is still asked, with an empty name between "dossier " and
    // the warning. Being the last entry, it also shows that no message followed the Yes.
    EXPECT_EQ(services.allMessages.back().prompt, QStringLiteral("Souhaitez-vous SUPPRIMER le dossier ") + Warning);
    EXPECT_TRUE(QFileInfo(home.path()).isDir());
    EXPECT_EQ(w->Label1->caption(), QStringLiteral(" 0 dossiers"));
}

} // namespace
