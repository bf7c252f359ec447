/*
 * Drives the theme form through its own controls, with scripted services answering its questions
 * and a temporary home folder holding the theme table. The tests compare the list, the captions
 * and the exact bytes on disk, because the form sorts and lower-cases what it shows and writes the
 * table back from its own list. Opening, adding and deleting are covered first, then a table that
 * cannot be read or written. Answers are queued before the click that asks for them, and messages
 * are collected afterwards.
 */
#include "tables/theme_window.h"

#include "platform/controls/command_button.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/text_box.h"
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

// The trailing space belongs to the prompt: the chosen theme follows it directly, as in Question +
// "musique", and with nothing chosen the prompt ends there.
const QString Question = QStringLiteral("Souhaitez-vous SUPPRIMER ce thème ");

struct ThemeWindow : test::WindowTest<Form13> {

    // Hidden entries are included so that a leftover working file beside the table makes the
    // comparison fail.
    QStringList folderEntries() const
    {
        return QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Clearing first keeps earlier text out of the new theme. With an empty string no key is sent,
    // and the click submits the empty theme.
    static void add(Form13 &w, const QString &typed)
    {
        w.Text1->clear();
        QTest::keyClicks(w.Text1, typed);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
    }
};

TEST_F(ThemeWindow, OpensCentredWithTheTableWhateverItsCase)
{
    ASSERT_TRUE(writeBytes(home.file("THEMES.TXT"), "photo\r\nmusique\r\n\r\n"));
    // Starts away from the home folder, so the later currentPath() check proves that opening the
    // form moved there.
    QDir::setCurrent(QDir::tempPath());
    auto w = std::make_unique<Form13>(context);
    // The position is checked before show(), so load() alone must set it. At 15 twips per pixel,
    // 2710 gives 180.67, which is cut to 180, not rounded to 181.
    w->load();
    // 7080 x 5760 twips centred on 12500 x 9000: 2710, 1620 twips, whole pixels.
    EXPECT_EQ(w->pos(), QPoint(180, 108));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Mavetro2 Thèmes");
    EXPECT_EQ(QDir::currentPath(), QDir(home.path()).canonicalPath());
    // The blank line in the file counts as a theme with an empty name; it sorts first and makes
    // the total 3.
    EXPECT_EQ(child<ListBox>(w.get(), "List1")->items(), (QStringList{"", "musique", "photo"}));
    EXPECT_EQ(w->List1->listIndex(), -1);
    EXPECT_EQ(child<Label>(w.get(), "Label1")->caption(), " 3 thèmes");
    EXPECT_EQ(child<Label>(w.get(), "Label2")->caption(), "");
    EXPECT_EQ(child<Label>(w.get(), "Label3")->caption(), "Nouveau thème --->");
    EXPECT_EQ(child<TextBox>(w.get(), "Text1")->text(), "");
    EXPECT_EQ(w->focusWidget(), w->Text1);
    EXPECT_EQ(child<CommandButton>(w.get(), "Command1")->text(), "Ajouter");
    EXPECT_EQ(child<CommandButton>(w.get(), "Command2")->text(), "Supprimer");
    EXPECT_NE(child<PictureButton>(w.get(), "Picture1"), nullptr);

    // A missing table is an ordinary empty start: no themes and no message.
    QFile::remove(home.file("THEMES.TXT"));
    auto none = open();
    EXPECT_EQ(none->List1->count(), 0);
    EXPECT_EQ(none->Label1->caption(), " 0 thèmes");
    EXPECT_TRUE(services.takeMessages().isEmpty());
}

// Typed words go in lower case, duplicates and the empty theme included, and
// a table found under another case is rewritten in place.
TEST_F(ThemeWindow, AjouterAddsTheWordInLowerCaseAndRewritesTheFile)
{
    ASSERT_TRUE(writeBytes(home.file("THEMES.TXT"), "photo\r\nmusique\r\n"));
    {
        auto w = open();
        add(*w, "Vacances");
        EXPECT_EQ(w->List1->items(), (QStringList{"musique", "photo", "vacances"}));
        EXPECT_EQ(w->Text1->text(), "");
        EXPECT_EQ(w->Label1->caption(), " 3 thèmes");
        // Read while the form is still open, so the click itself must have saved the table.
        EXPECT_EQ(readBytes(home.file("THEMES.TXT")), "musique\r\nphoto\r\nvacances\r\n");

        add(*w, "MUSIQUE");
        add(*w, "");
        w->Text1->setText("Été");
        w->Command1->click();
        // "été" comes after "vacances": the accented letter sorts behind the plain ones.
        EXPECT_EQ(w->List1->items(), (QStringList{"", "musique", "musique", "photo", "vacances", "été"}));
        EXPECT_EQ(w->Label1->caption(), " 6 thèmes");
    }
    // The upper-case name must remain the sole entry; a save under "themes.txt" would show up as a
    // second file where case matters.
    EXPECT_EQ(folderEntries(), QStringList{"THEMES.TXT"});
    // The empty theme is saved as a bare line ending, and each é as the single byte E9, not as a
    // two-byte UTF-8 sequence.
    EXPECT_EQ(readBytes(home.file("THEMES.TXT")), "\r\nmusique\r\nmusique\r\nphoto\r\nvacances\r\n\xE9t\xE9\r\n");
    auto again = open();
    EXPECT_EQ(again->List1->count(), 6);
    EXPECT_EQ(again->List1->itemText(0), "");
    EXPECT_TRUE(services.takeMessages().isEmpty());
}

// A theme pasted from a text written with decomposed accents is the theme
// the catalogues' composed names hold.
TEST_F(ThemeWindow, AThemePastedWithDecomposedAccentsIsStoredComposed)
{
    auto w = open();
    // Five code units go in (E, accent, t, e, accent) and three characters must come out. The
    // combining accent has no single-byte form of its own, so composing has to precede the save.
    w->Text1->setText("E\u0301te\u0301");
    w->Command1->click();
    EXPECT_TRUE(services.takeMessages().isEmpty());
    EXPECT_EQ(w->List1->items(), QStringList{"été"});
    EXPECT_EQ(readBytes(home.file("themes.txt")), "\xE9t\xE9\r\n");
}

TEST_F(ThemeWindow, SupprimerAsksFirstAndRemovesTheChosenThemeOnYes)
{
    // Unsorted on disk, so that every rewrite shows.
    ASSERT_TRUE(writeBytes(home.file("themes.txt"), "photo\r\nmer\r\nmusique\r\n"));
    auto w = open();

    services.answerQuestion(AnswerYes);
    // Nothing is selected here, yet the question is still asked. Yes then removes no theme but
    // rewrites the table, which the sorted order on disk reveals.
    w->Command2->click();
    ASSERT_EQ(services.allMessages.size(), 1u);
    ScriptedServices::expectConfirmation(services.allMessages.back(), Question,
                                         QStringLiteral("Suppression de fichier "));
    EXPECT_EQ(w->List1->count(), 3);
    EXPECT_EQ(readBytes(home.file("themes.txt")), "mer\r\nmusique\r\nphoto\r\n");

    w->List1->setListIndex(1);
    EXPECT_EQ(w->Label2->caption(), "musique");
    // A marker the form knows nothing about: it survives if No writes nothing, and the Yes below
    // replaces it with the form's own list.
    ASSERT_TRUE(writeBytes(home.file("themes.txt"), "untouched\r\n"));
    services.answerQuestion(AnswerNo);
    w->Command2->click();
    EXPECT_EQ(services.allMessages.back().prompt, Question + "musique");
    EXPECT_EQ(w->List1->count(), 3);
    EXPECT_EQ(w->Label2->caption(), "musique");
    EXPECT_EQ(readBytes(home.file("themes.txt")), "untouched\r\n");

    services.answerQuestion(AnswerYes);
    w->Command2->click();
    EXPECT_EQ(w->List1->items(), (QStringList{"mer", "photo"}));
    EXPECT_EQ(w->List1->listIndex(), -1);
    EXPECT_EQ(w->Label2->caption(), "");
    EXPECT_EQ(w->Label1->caption(), " 2 thèmes");
    EXPECT_EQ(readBytes(home.file("themes.txt")), "mer\r\nphoto\r\n");

    // The next question names no theme.
    services.answerQuestion(AnswerNo);
    w->Command2->click();
    EXPECT_EQ(services.allMessages.back().prompt, Question);
    // The questions stay in allMessages, so an empty result here means that no other message was
    // raised.
    EXPECT_TRUE(services.takeMessages().isEmpty());
}

TEST_F(ThemeWindow, UnreadableOrUnwritableTableKeepsTheFileAndSaysSo)
{
    {
        SCOPED_TRACE("unreadable");
        TempHome other;
        Context there{services, other.path()};
        // A directory bearing the table's name exists but cannot be read as a file, which gives
        // the failure without relying on permissions.
        ASSERT_TRUE(QDir().mkdir(other.file("THEMES.TXT")));
        Form13 w(there);
        w.load();
        w.show();
        EXPECT_EQ(w.Label1->caption(), " 0 thèmes");
        // Opening stays silent about the unreadable table; the refusal comes only when a change is
        // attempted.
        EXPECT_TRUE(services.takeMessages().isEmpty());
        const QString refusal =
            "Le fichier THEMES.TXT existe mais ne peut pas être lu : aucune modification n'est enregistrée.";
        add(w, "Vacances");
        EXPECT_EQ(services.takeMessages(), QStringList{refusal});
        EXPECT_EQ(w.List1->count(), 0);
        // A refused addition leaves the typed word in place and the list empty, so the list never
        // shows a theme that was turned away.
        EXPECT_EQ(w.Text1->text(), "Vacances");
        services.answerQuestion(AnswerYes);
        w.Command2->click();
        EXPECT_EQ(services.takeMessages(), QStringList{refusal});
        EXPECT_TRUE(QFileInfo(other.file("THEMES.TXT")).isDir());
    }
    {
        SCOPED_TRACE("unwritable");
        ASSERT_TRUE(writeBytes(home.file("themes.txt"), "photo\r\n"));
        auto w = open();
        w->Text1->setText("Mer");
        {
            // The limit of zero bytes applies only inside this block, so the save during the click
            // fails while the checks after it run normally.
            FileSizeLimit full(0);
            w->Command1->click();
        }
        EXPECT_EQ(services.takeMessages(),
                  QStringList{"Le fichier themes.txt n'a pas pu être enregistré : il reste tel qu'il était."});
        // Unlike the unreadable case, the list keeps "mer" after the failed save: the form shows 2
        // themes while the disk still holds only "photo".
        EXPECT_EQ(w->List1->items(), (QStringList{"mer", "photo"}));
        EXPECT_EQ(w->Label1->caption(), " 2 thèmes");
        EXPECT_EQ(readBytes(home.file("themes.txt")), "photo\r\n");
        // The failed save must also leave no partial file beside the table.
        EXPECT_EQ(folderEntries(), QStringList{"themes.txt"});
    }
}

} // namespace
} // namespace mvt
