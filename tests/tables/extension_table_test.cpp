/*
 * Checks the table kept in extens.txt, from a single line up to the whole file. A line holds a
 * three-character extension, blanks, an ampersand, a category digit and a program; the first tests
 * build such lines and take them apart. The later ones move an ExtensionTable through load,
 * insert, removeAt and save in a temporary home, then compare its items or the file's bytes. The
 * result of load matters afterwards: an unreadable file blocks insert and save, while a missing
 * one gives an empty table that a save can write out.
 */
#include "tables/extension_table.h"

#include "tests/support/disk_faults.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>

namespace mvt {
namespace {

using test::readBytes;
using test::TempHome;
using test::writeBytes;

// Three characters and these nine put the ampersand at index 12, the category digit at 13 and the
// program from 14 on.
const QString Blanks(9, u' ');

TEST(ExtensionEntry, IsBuiltFromTheChosenProgramAndTakenApartAgain)
{
    struct Case {
        const char *typed;
        int category;
        QString chosenFile;
        QString line;
        QString extension;
        QString program;
    };
    // The endings exe, bat and com are dropped in any case, but "run.sh" keeps its own and
    // "/usr/bin/exe" has no dot to cut at. The doubled backslash after "C:" becomes one.
    // Extensions are put in capitals, É included, and padded to three characters, so "js" becomes
    // "JS ".
    const Case cases[] = {
        {"txt", 4, "C:\\WINDOWS\\NOTEPAD.EXE", "TXT" + Blanks + "&4C:\\WINDOWS\\NOTEPAD", "TXT", "C:\\WINDOWS\\NOTEPAD"},
        {"exe", 7, "C:\\SETUP.EXE", "EXE" + Blanks + "&7C:\\SETUP", "EXE", "C:\\SETUP"},
        {"bmp", 1, "C:\\\\PAINT.exe", "BMP" + Blanks + "&1C:\\PAINT", "BMP", "C:\\PAINT"},
        {"doc", 4, "/usr/bin/gedit", "DOC" + Blanks + "&4/usr/bin/gedit", "DOC", "/usr/bin/gedit"},
        {"js", 4, "/opt/edit/run.sh", "JS " + Blanks + "&4/opt/edit/run.sh", "JS ", "/opt/edit/run.sh"},
        {"c", 4, "D:\\OUTILS\\ED.Bat", "C  " + Blanks + "&4D:\\OUTILS\\ED", "C  ", "D:\\OUTILS\\ED"},
        {"zip", 8, "C:\\A,B\\UNZIP.com", "ZIP" + Blanks + "&8C:\\A,B\\UNZIP", "ZIP", "C:\\A,B\\UNZIP"},
        {"été", 9, "/usr/bin/exe", "ÉTÉ" + Blanks + "&9/usr/bin/exe", "ÉTÉ", "/usr/bin/exe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosenFile.toStdString());
        const QString line = formatExtensionEntry(QString::fromUtf8(c.typed), c.category, storedProgram(c.chosenFile));
        EXPECT_EQ(line, c.line);
        const ExtensionEntry entry = parseExtensionEntry(line);
        EXPECT_EQ(entry.extension, c.extension);
        EXPECT_EQ(entry.category, c.category);
        // The ending was dropped before the line was built, so parsing gives back the stored
        // program, not the chosen file.
        EXPECT_EQ(entry.program, c.program);
    }
}

TEST(ExtensionEntry, OddLinesAreReadWithoutLosingTheirFields)
{
    struct Case {
        QString line;
        QString extension;
        int category;
        QString program;
    };
    // In "JS" and nine blanks the ampersand stands at index 11, not 12, and the fields are still
    // found. The MP3 line has a second ampersand, which stays in the program. A character that is
    // no digit gives category 0 but still takes up its place: "&XC:\A" leaves "C:\A". "²" counts
    // as no digit either.
    const Case cases[] = {
        // written without padding the short extension
        {"JS" + Blanks + "&4/usr/bin/gedit", "JS ", 4, "/usr/bin/gedit"},
        {"C" + Blanks + "&2C:\\X", "C  ", 2, "C:\\X"},
        // no digit, or no character at all, where the code stands
        {"TXT" + Blanks + "&XC:\\A", "TXT", 0, "C:\\A"},
        {"TXT" + Blanks + "&²C:\\A", "TXT", 0, "C:\\A"},
        {"TXT" + Blanks + "&", "TXT", 0, ""},
        {"TX", "TX ", 0, ""},
        {"", "   ", 0, ""},
        // an "&" in the program does not move the fields
        {"MP3" + Blanks + "&3/opt/a&b/play", "MP3", 3, "/opt/a&b/play"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const ExtensionEntry entry = parseExtensionEntry(c.line);
        EXPECT_EQ(entry.extension, c.extension);
        EXPECT_EQ(entry.category, c.category);
        EXPECT_EQ(entry.program, c.program);
    }
}

TEST(ExtensionCategories, HaveTheirNamesInCodeOrder)
{
    const QStringList expected{"Images", "Icônes", "Sons et Musiques", "Textes", "Vidéos", "Fichiers DIZ",
                               "Fichiers exécutables (BAT,COM,EXE)", "Fichiers compressés (ZIP,LHZ,ARC,...)",
                               "Divers"};
    // Codes start at 1, so the first name in the list has code 1 and the ninth code 9. Code 0,
    // which a line without a digit gets, has an empty name, as has 10.
    EXPECT_EQ(categoryNames(), expected);
    EXPECT_EQ(categoryName(1), "Images");
    EXPECT_EQ(categoryName(9), "Divers");
    EXPECT_EQ(categoryName(0), "");
    EXPECT_EQ(categoryName(10), "");
}

TEST(ExtensionTable, IsWrittenSortedWithoutRegardToCaseAndReadBackWhole)
{
    TempHome home;
    ExtensionTable table;
    EXPECT_EQ(table.load(home.path()), TableStatus::Missing);

    const QString exe = "EXE" + Blanks + "&7C:\\SETUP";
    const QString upper = "TXT" + Blanks + "&4C:\\Z";
    const QString lower = "TXT" + Blanks + "&4c:\\a";
    const QString comma = "ZIP" + Blanks + "&8C:\\A,B\\UNZIP";
    const QString accent = "BMP" + Blanks + "&1C:\\ÉDITEUR\\ED";
    // The same entry goes in twice on purpose: duplicates are kept. A result of 0 or more is the
    // entry's place, and -1 would be a refusal.
    for (const QString &entry : {exe, upper, comma, lower, accent, exe})
        ASSERT_GE(table.insert(entry), 0);
    QString error;
    ASSERT_TRUE(table.save(home.path(), &error)) << error.toStdString();

    // Without regard to case "c:\a" comes before "C:\Z"; by character codes the capital C would
    // put them the other way round.
    const QStringList sorted{accent, exe, exe, lower, upper, comma};
    EXPECT_EQ(table.items(), sorted);
    QByteArray expected;
    for (const QString &entry : sorted)
        expected += entry.toLatin1() + "\r\n"; // these texts are the same in Latin-1 and Windows-1252
    EXPECT_EQ(readBytes(home.file("extens.txt")), expected);

    ExtensionTable again;
    EXPECT_EQ(again.load(home.path()), TableStatus::Loaded);
    EXPECT_EQ(again.items(), sorted);
    // The comma is plain text in a line, so the part after it survives the trip through the file.
    EXPECT_EQ(parseExtensionEntry(again.items().last()).program, "C:\\A,B\\UNZIP");

    // deleting one of two equal entries keeps the other
    ASSERT_TRUE(again.removeAt(1));
    EXPECT_FALSE(again.removeAt(-1));
    EXPECT_FALSE(again.removeAt(again.count()));
    ASSERT_TRUE(again.save(home.path()));
    ExtensionTable third;
    third.load(home.path());
    EXPECT_EQ(third.items(), (QStringList{accent, exe, lower, upper, comma}));
}

TEST(ExtensionTable, ReadsLinesAsTheyStandInFileOrderOnRequest)
{
    TempHome home;
    // LF-only and CR-only line ends, an empty line, no line end on the last line
    ASSERT_TRUE(writeBytes(home.file("extens.txt"), "TXT a\nBMP b\r\rAVI, c\r\nexe d"));
    ExtensionTable table;
    EXPECT_EQ(table.load(home.path(), TableFile::FileOrder), TableStatus::Loaded);
    EXPECT_EQ(table.items(), (QStringList{"TXT a", "BMP b", "", "AVI, c", "exe d"}));
    EXPECT_EQ(table.load(home.path()), TableStatus::Loaded);
    // The empty line sorts first, and "exe d" stands before "TXT a" though small letters have
    // higher codes.
    EXPECT_EQ(table.items(), (QStringList{"", "AVI, c", "BMP b", "exe d", "TXT a"}));

    // an insertion into a table read in file order still lands in sorted place
    EXPECT_EQ(table.load(home.path(), TableFile::FileOrder), TableStatus::Loaded);
    // The whole table is put in order, not only the new entry: "", "AVI, c" and "BMP b" come
    // before it, hence 3. Indexes taken before the call may no longer fit.
    EXPECT_EQ(table.insert("CUR e"), 3);
    EXPECT_EQ(table.items(), (QStringList{"", "AVI, c", "BMP b", "CUR e", "exe d", "TXT a"}));
}

TEST(ExtensionTable, EmptyAndMissingFilesAreEmptyTables)
{
    TempHome home;
    ExtensionTable table;
    EXPECT_EQ(table.load(home.path()), TableStatus::Missing);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.load(home.file("no such folder")), TableStatus::Missing);

    ASSERT_TRUE(writeBytes(home.file("extens.txt"), ""));
    // A file of no bytes counts as loaded with no items, not as missing and not as one empty line.
    EXPECT_EQ(table.load(home.path()), TableStatus::Loaded);
    EXPECT_EQ(table.count(), 0);

    // the first save creates the file
    ASSERT_TRUE(QFile::remove(home.file("extens.txt")));
    table.load(home.path());
    ASSERT_EQ(table.insert("TXT" + Blanks + "&4C:\\A"), 0);
    ASSERT_TRUE(table.save(home.path()));
    EXPECT_EQ(readBytes(home.file("extens.txt")), "TXT         &4C:\\A\r\n");
}

// A table that exists but cannot be read must not be replaced by the empty
// list its load produced.
TEST(ExtensionTable, UnreadableFileRefusesEveryChange)
{
    // The two rounds reach the same state by different ways, and the old content must outlast
    // both.
    for (const bool asFolder : {true, false}) {
        SCOPED_TRACE(asFolder ? "a folder named extens.txt" : "a file the system will not open");
        TempHome home;
        const QString path = home.file("extens.txt");
        const QByteArray old = "TXT         &4C:\\A\r\n";
        if (asFolder) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else {
            ASSERT_TRUE(writeBytes(path, old));
            ASSERT_TRUE(QFile::setPermissions(path, {}));
        }

        ExtensionTable table;
        if (asFolder) {
            EXPECT_EQ(table.load(home.path()), TableStatus::Unreadable);
        } else {
            // Root reads a file whatever its permissions: no opening at all
            // refuses it the file too.
            mvt::test::NoFileOpens refused;
            EXPECT_EQ(table.load(home.path()), TableStatus::Unreadable);
        }
        EXPECT_EQ(table.count(), 0);

        const QString expected =
            "Le fichier extens.txt existe mais ne peut pas être lu : aucune modification n'est enregistrée.";
        QString error;
        // The entry itself is well formed; the refusal comes from the failed load and must leave
        // the count at 0.
        EXPECT_EQ(table.insert("BMP" + Blanks + "&1C:\\P", &error), -1);
        EXPECT_EQ(error, expected);
        EXPECT_EQ(table.count(), 0);
        error.clear();
        EXPECT_FALSE(table.save(home.path(), &error));
        EXPECT_EQ(error, expected);

        if (asFolder) {
            EXPECT_TRUE(QFileInfo(path).isDir());
        } else {
            // The permissions have to be given back before the test itself can read the file to
            // compare it.
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            EXPECT_EQ(readBytes(path), old);
        }
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"extens.txt"});
    }
}

TEST(ExtensionTable, FailedWriteKeepsTheFileAndSaysSo)
{
    TempHome home;
    ExtensionTable table;
    // A table that was never loaded accepts entries, so the failure below comes from the folder
    // alone, which save does not create.
    table.insert("TXT" + Blanks + "&4C:\\A");
    QString error;
    EXPECT_FALSE(table.save(home.file("no such folder"), &error));
    EXPECT_EQ(error, "Le fichier extens.txt n'a pas pu être enregistré : il reste tel qu'il était.");

    // A full disk (root is held to it too, unlike a read-only folder).
    const QByteArray old = "BMP         &1C:\\P\r\n";
    ASSERT_TRUE(writeBytes(home.file("extens.txt"), old));
    ASSERT_EQ(table.load(home.path()), TableStatus::Loaded);
    table.insert("TXT" + Blanks + "&4C:\\A");
    error.clear();
    {
        // The limit has a block of its own so that it is lifted before the checks that follow.
        mvt::test::FileSizeLimit full(0);
        EXPECT_FALSE(table.save(home.path(), &error));
    }
    EXPECT_EQ(error, "Le fichier extens.txt n'a pas pu être enregistré : il reste tel qu'il était.");
    // The bytes must be the old ones exactly: neither cut short nor with the TXT entry that only
    // the table in memory holds.
    EXPECT_EQ(readBytes(home.file("extens.txt")), old);
}

TEST(ExtensionTable, RefusesEntriesThatCannotBeOneLine)
{
    TempHome home;
    ExtensionTable table;
    struct Case {
        QString program;
        QString error;
    };
    // The message names the first character that does not fit: "łódź" has both ł and ź, and ł is
    // reported. The emoji is two UTF-16 units, yet it must be quoted whole, not as half of a pair.
    const Case cases[] = {
        {"/tmp/a\nb", "Un saut de ligne ne peut pas être enregistré dans le fichier extens.txt."},
        {"/tmp/a\rb", "Un saut de ligne ne peut pas être enregistré dans le fichier extens.txt."},
        {"/tmp/łódź", "Le caractère « ł » ne peut pas être enregistré dans le fichier extens.txt."},
        {"/tmp/a\U0001F600b", "Le caractère « \U0001F600 » ne peut pas être enregistré dans le fichier extens.txt."},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(table.insert(formatExtensionEntry(u"txt", 4, c.program), &error), -1);
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(table.count(), 0);
    // "œ" and "€" are in Windows-1252 but not in Latin-1, so the wider set decides what can be
    // saved. Index 0 shows again that the refused entries left nothing behind.
    EXPECT_EQ(table.insert(formatExtensionEntry(u"txt", 4, u"/tmp/œuvre €")), 0);
}

} // namespace
} // namespace mvt
