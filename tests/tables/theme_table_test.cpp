/*
 * Tests the tables below the windows: load() reports whether the file is missing, loaded or
 * unreadable, additions return the new row or -1 with an error text, and save() writes the whole
 * table back. A table remembers what load() found, and that decides whether later changes are
 * accepted and under which spelling the file is rewritten. The tests therefore load first, change
 * next and save last, then compare the raw bytes and the folder's entries.
 */
#include "tables/theme_table.h"

#include "tables/extension_table.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace mvt {
namespace {

using test::readBytes;
using test::TempHome;
using test::writeBytes;

// Lists hidden entries too, so that neither a second table nor a leftover temporary file goes
// unseen.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ThemeTable, KeepsTypedThemesLowerCasedSortedAndDuplicated)
{
    TempHome home;
    ThemeTable table;
    // A missing table is a normal start: additions and the first save are allowed after it.
    EXPECT_EQ(table.load(home.path()), TableStatus::Missing);
    // An addition returns the row it took, so 0 is a success and -1 a failure.
    for (const QString &typed : {"Vacances", "ÉTÉ Indien", "", "vacances", "Paris, France", " Mer "})
        ASSERT_GE(table.addTheme(typed), 0);
    ASSERT_TRUE(table.save(home.path()));

    // Blanks and commas are kept as typed. Order goes by character code: the empty theme, then a
    // leading blank (0x20), then a to z, and 'é' (0xE9) after 'z' (0x7A).
    const QStringList expected{"", " mer ", "paris, france", "vacances", "vacances", "été indien"};
    EXPECT_EQ(table.items(), expected);
    // One byte per letter, 0xE9 for 'é', and the empty theme is a line of its own at the start.
    EXPECT_EQ(readBytes(home.file("themes.txt")),
              QByteArray("\r\n mer \r\nparis, france\r\nvacances\r\nvacances\r\n\xE9t\xE9 indien\r\n"));
    EXPECT_EQ(folderEntries(home.path()), QStringList{"themes.txt"});

    // Six lines give six themes back: the empty first line counts, but the end of the last line
    // does not start a seventh.
    ThemeTable again;
    EXPECT_EQ(again.load(home.path()), TableStatus::Loaded);
    EXPECT_EQ(again.items(), expected);
    EXPECT_EQ(themeFromTyped(u"ŒUVRE Ÿ"), "œuvre ÿ");
}

// A table another program wrote under another case is the one table.
TEST(ThemeTable, IsFoundInAnyCaseAndRewrittenInPlace)
{
    for (const QString name : {"THEMES.TXT", "Themes.Txt", "themes.TXT"}) {
        SCOPED_TRACE(name.toStdString());
        TempHome home;
        ASSERT_TRUE(writeBytes(home.file(name), "photo\r\nmusique\r\n"));
        ThemeTable table;
        EXPECT_EQ(table.load(home.path()), TableStatus::Loaded);
        EXPECT_EQ(table.items(), (QStringList{"musique", "photo"}));

        // "noël" goes between "musique" and "photo", hence row 1. Removing row 0 then takes out
        // "musique".
        ASSERT_EQ(table.addTheme("Noël"), 1);
        ASSERT_TRUE(table.removeAt(0));
        ASSERT_TRUE(table.save(home.path()));
        // The old spelling is kept; a second file named themes.txt would leave two tables in the
        // folder.
        EXPECT_EQ(folderEntries(home.path()), QStringList{name});
        EXPECT_EQ(readBytes(home.file(name)), QByteArray("no\xEBl\r\nphoto\r\n"));
    }
}

// The message has to name the file as it is spelled on disk, and save() refuses just as the
// addition does.
TEST(ThemeTable, UnreadableTableInAnyCaseRefusesChanges)
{
    TempHome home;
    ASSERT_TRUE(QDir().mkdir(home.file("THEMES.TXT")));
    ThemeTable table;
    EXPECT_EQ(table.load(home.path()), TableStatus::Unreadable);
    QString error;
    EXPECT_EQ(table.addTheme("photo", &error), -1);
    EXPECT_EQ(error, "Le fichier THEMES.TXT existe mais ne peut pas être lu : aucune modification n'est enregistrée.");
    EXPECT_FALSE(table.save(home.path(), &error));
    EXPECT_EQ(folderEntries(home.path()), QStringList{"THEMES.TXT"});
}

// A link planted under a table's name would have a file outside the program
// folder read as the table and then replaced by it.
TEST(TableFile, ALinkUnderTheTablesNameIsNeverFollowed)
{
    const QByteArray precious = "ne pas toucher\r\n";
    // Both kinds of table and both spellings go through the same checks.
    for (const QString name : {"themes.txt", "THEMES.TXT", "extens.txt", "Extens.TXT"}) {
        SCOPED_TRACE(name.toStdString());
        TempHome home;
        QTemporaryDir outside;
        const QString target = outside.filePath("precious.txt");
        ASSERT_TRUE(writeBytes(target, precious));
        ASSERT_TRUE(QFile::link(target, home.file(name)));

        // Held by the base type, because the rule belongs to TableFile; insert() is used below
        // since addTheme() exists for themes alone.
        std::unique_ptr<TableFile> table;
        if (name.startsWith(u't', Qt::CaseInsensitive))
            table = std::make_unique<ThemeTable>();
        else
            table = std::make_unique<ExtensionTable>();
        // The target itself is readable, so it is the link that makes the table count as
        // unreadable.
        EXPECT_EQ(table->load(home.path()), TableStatus::Unreadable);
        EXPECT_EQ(table->count(), 0);
        const QString refused = "Le fichier " + name
                                + " existe mais ne peut pas être lu : aucune modification n'est enregistrée.";
        QString error;
        EXPECT_EQ(table->insert("photo", &error), -1);
        EXPECT_EQ(error, refused);
        // Cleared so that the next comparison sees the text set by save() and not the one left by
        // insert().
        error.clear();
        EXPECT_FALSE(table->save(home.path(), &error));
        EXPECT_EQ(error, refused);
        EXPECT_EQ(readBytes(target), precious);
        // The link must still be a link: a save that replaced it by a plain file would leave the
        // target intact too.
        EXPECT_TRUE(QFileInfo(home.file(name)).isSymLink());
    }

    // A link planted after the table was read is refused at the save.
    TempHome home;
    QTemporaryDir outside;
    const QString target = outside.filePath("precious.txt");
    ASSERT_TRUE(writeBytes(target, precious));
    ASSERT_TRUE(writeBytes(home.file("themes.txt"), "photo\r\n"));
    ThemeTable table;
    // Loaded from a plain file, so nothing noted at load time can cause the refusal; save() has to
    // look at the file again.
    ASSERT_EQ(table.load(home.path()), TableStatus::Loaded);
    ASSERT_GE(table.addTheme("mer"), 0);
    ASSERT_TRUE(QFile::remove(home.file("themes.txt")));
    ASSERT_TRUE(QFile::link(target, home.file("themes.txt")));
    QString error;
    EXPECT_FALSE(table.save(home.path(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(target), precious);
    EXPECT_EQ(folderEntries(home.path()), QStringList{"themes.txt"});
}

// The file holds one theme per line, so "mer\nmontagne" would be read back as two. The addition is
// refused and the table stays empty.
TEST(ThemeTable, RefusesAThemeThatWouldSplitInTwo)
{
    ThemeTable table;
    QString error;
    EXPECT_EQ(table.addTheme("mer\nmontagne", &error), -1);
    EXPECT_EQ(error, "Un saut de ligne ne peut pas être enregistré dans le fichier themes.txt.");
    EXPECT_EQ(table.count(), 0);
}

} // namespace
} // namespace mvt
