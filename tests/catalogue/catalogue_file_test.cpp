/*
 * Pins down the exact bytes of a catalogue file, how they are read back, and which writes, files
 * and names are refused. Written files are mostly compared as raw bytes, and the reader is mostly
 * fed handwritten ones, so matching mistakes in writer and reader cannot hide each other. The
 * refusal tests look at the folder as well as the returned error: the earlier catalogue, or the
 * file behind a link, must be unchanged and nothing extra left behind. Each test works in
 * temporary folders of its own.
 */
#include "catalogue/catalogue_file.h"

#include "platform/files/cp1252.h"
#include "tests/support/disk_faults.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace mvt;

namespace {

// Takes byte values spaced for reading: "22 0D 0A" gives the three bytes of a closing quote, CR
// and LF.
QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

} // namespace

TEST(CatalogueFile, LinesAreQuotedPathCrLfWithNothingElseInTheFile)
{
    // The 12 characters of the path plus two quotes, CR and LF make 16 bytes.
    EXPECT_EQ(catalogueLineBytes(u"d:\\SUB\\B.TXT"), hex("22 64 3A 5C 53 55 42 5C 42 2E 54 58 54 22 0D 0A"));

    QTemporaryDir home;
    const QString divers = home.filePath(QStringLiteral("Divers"));
    ASSERT_TRUE(QDir().mkpath(divers));
    const QString file = cataloguePath(divers, QStringLiteral("PCMAX"));
    EXPECT_EQ(file, divers + QStringLiteral("/PCMAX.lst"));
    // A folder given with a trailing slash must yield the same path, without a doubled separator.
    EXPECT_EQ(cataloguePath(divers + u'/', QStringLiteral("PCMAX")), file);

    CatalogueWrite w = writeCatalogue(file, {QStringLiteral("d:\\A.TXT")});
    EXPECT_TRUE(w.ok);
    EXPECT_TRUE(w.error.isEmpty());
    EXPECT_EQ(test::readBytes(file), hex("22 64 3A 5C 41 2E 54 58 54 22 0D 0A"));

    // A later scan under the same name replaces the whole file.
    const QStringList paths = {"d:\\A.TXT", "d:\\SUB", "d:\\SUB\\.", "d:\\SUB\\..", "d:\\SUB\\B.TXT"};
    ASSERT_TRUE(writeCatalogue(file, paths).ok);
    EXPECT_EQ(test::readBytes(file),
              QByteArray("\"d:\\A.TXT\"\r\n\"d:\\SUB\"\r\n\"d:\\SUB\\.\"\r\n\"d:\\SUB\\..\"\r\n\"d:\\SUB\\B.TXT\"\r\n"));
    // A shorter list after a longer one: any bytes left over from the five earlier lines would
    // show up here.
    ASSERT_TRUE(writeCatalogue(file, {QStringLiteral("d:\\Z")}).ok);
    EXPECT_EQ(test::readBytes(file), QByteArray("\"d:\\Z\"\r\n"));
    EXPECT_EQ(QDir(divers).entryList(QDir::Files), QStringList{"PCMAX.lst"});
    // A file created private to its owner, as temporary files usually are, would fail this if it
    // were moved into place unchanged.
    EXPECT_TRUE(QFileInfo(file).permissions() & QFileDevice::ReadOther);
}

TEST(CatalogueFile, AccentsRoundTripAndNamesThatCannotBeStoredBecomeQuestionMarks)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ACCENTS.lst"));
    const QStringList paths = {
        QString::fromUtf8("d:\\\u00c9t\u00e9\\5\u20ac.txt"),   // É é €
        QString::fromUtf8("d:\\\u65e5\u672c.txt"),            // not in the code page
        QStringLiteral("d:\\a\nb"), QStringLiteral("d:\\cr\rx"), QStringLiteral("d:\\tab\tx"),
        QStringLiteral("d:\\say \"hi\""),
    };
    ASSERT_TRUE(writeCatalogue(file, paths).ok);

    // In code page 1252, É is C9, é is E9 and € is 80, one byte each. The two Japanese characters
    // become one question mark each. Control characters are replaced too, so a line feed inside a
    // name cannot be taken for part of a line end. Inner quotes are stored as they are, without
    // escaping, so the last line ends in two quotes.
    const QByteArray expected = QByteArray("\"d:\\\xC9t\xE9\\5\x80.txt\"\r\n"
                                           "\"d:\\??.txt\"\r\n"
                                           "\"d:\\a?b\"\r\n"
                                           "\"d:\\cr?x\"\r\n"
                                           "\"d:\\tab?x\"\r\n"
                                           "\"d:\\say \"hi\"\"\r\n");
    EXPECT_EQ(test::readBytes(file), expected);

    // Starts false, so only the reader can make the check below pass.
    bool opened = false;
    const QStringList raw = readCatalogueLines(file, &opened);
    EXPECT_TRUE(opened);
    ASSERT_EQ(raw.size(), 6);
    EXPECT_EQ(raw[0], QString::fromUtf8("\"d:\\\u00c9t\u00e9\\5\u20ac.txt\""));
    EXPECT_EQ(raw[2], QStringLiteral("\"d:\\a?b\""));

    // Raw lines keep their outer quotes, while search lines lose them and are put in upper case.
    const QStringList search = readSearchLines(file);
    ASSERT_EQ(search.size(), 6);
    EXPECT_EQ(search[0], QString::fromUtf8("D:\\\u00c9T\u00c9\\5\u20ac.TXT"));
    // Just one character goes from each end, so the quote that closes "hi" survives although it
    // stood next to the outer one.
    EXPECT_EQ(search[5], QStringLiteral("D:\\SAY \"HI\""));
}

TEST(CatalogueFile, ReaderEndsLinesAtCrLfOnlyAndTakesAMissingLastLineEnd)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("X.lst"));
    // CR LF ends a line rather than separating two: a file holding only CR LF has one empty line,
    // and an empty file has none. In the third case the first two CRs are text, as only the CR
    // directly before the LF belongs to the line end.
    const QList<std::pair<QByteArray, QStringList>> cases = {
        {"\"a\"\r\n\"b\"\r\n", {"\"a\"", "\"b\""}},
        {"\"a\"\n\"b\"\n", {"\"a\"\n\"b\"\n"}},          // a LF alone is part of the line
        {"\"a\rb\"\r\r\n", {"\"a\rb\"\r"}},               // so is a CR alone
        {"\"a\"\r\n\"b\"", {"\"a\"", "\"b\""}},
        {"\"a\"\r\n\r\n\"b\"\n", {"\"a\"", "", "\"b\"\n"}},
        {"\r\n", {""}},
        {"", {}},
        {"\"\xE9\"", {QString::fromUtf8("\"\u00e9\"")}},
    };
    for (const auto &[bytes, lines] : cases) {
        ASSERT_TRUE(test::writeBytes(file, bytes));
        EXPECT_EQ(readCatalogueLines(file), lines) << bytes.toStdString();
    }

    // Lines of 2 characters or fewer keep their ends; upper case within the code page.
    const QList<std::pair<QString, QString>> forms = {
        {"\"d:\\a.txt\"", "D:\\A.TXT"}, {"\"x\"", "X"}, {"ab", "AB"}, {"a", "A"}, {"", ""},
        {QString::fromUtf8("\"d:\\\u0153u\u00ff\u00df\""), QString::fromUtf8("D:\\\u0152U\u0178\u00df")},
    };
    // In the last form œ and ÿ have capitals in the code page, but ß has none and must stay one
    // character instead of turning into SS.
    for (const auto &[line, form] : forms)
        EXPECT_EQ(searchLine(line), form) << line.toStdString();
}

TEST(CatalogueFile, ReaderRefusesWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("PIPE.lst"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
    // refuse it could hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    for (const QString &path : {dir.filePath(QStringLiteral("MISSING.lst")), dir.path(), fifo}) {
        // Starts true, so the reader must clear it on failure and not merely leave it alone.
        bool opened = true;
        EXPECT_TRUE(readCatalogueLines(path, &opened).isEmpty()) << path.toStdString();
        EXPECT_FALSE(opened) << path.toStdString();
        EXPECT_TRUE(readSearchLines(path).isEmpty());
    }
}

TEST(CatalogueFile, ManyLinesRoundTripAcrossBufferBoundaries)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BIG.lst"));
    QStringList paths;
    // File names run from 0 to 52 accented letters, so line lengths vary and line ends fall at
    // shifting offsets across some 4.7 MB.
    for (int i = 0; i < 100000; ++i)
        paths << QStringLiteral("d:\\DOSSIER%1\\%2.TXT").arg(i % 97).arg(QString(i % 53, u'\u00e9'));
    ASSERT_TRUE(writeCatalogue(file, paths).ok);

    const QStringList raw = readCatalogueLines(file);
    // Must stop the test on a mismatch, because the loop below indexes raw by the positions in
    // paths.
    ASSERT_EQ(raw.size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i)
        ASSERT_EQ(raw[i], u'"' + paths[i] + u'"') << i;
    // The input paths have no quotes, so upper-casing the last one gives the whole expected search
    // line.
    EXPECT_EQ(readSearchLines(file).last(), cp1252::toUpper(paths.last()));
}

TEST(CatalogueFile, FailedWriteKeepsTheEarlierCatalogue)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PCMAX.lst"));
    ASSERT_TRUE(writeCatalogue(file, {QStringLiteral("d:\\OLD.TXT")}).ok);
    const QByteArray old = test::readBytes(file);

    // A disk that fills up part way: files may grow to 4 KiB only.
    QStringList many;
    // These lines come to 88,890 bytes, far over the limit, so the write cannot fit.
    for (int i = 0; i < 5000; ++i)
        many << QStringLiteral("d:\\NEW%1.TXT").arg(i);
    // The lambda's scope ends the limit object before the checks and the second write run.
    const CatalogueWrite w = [&] {
        test::FileSizeLimit fourKiB(4096);
        return writeCatalogue(file, many);
    }();

    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.error.startsWith(QStringLiteral("Le fichier d'archives ") + file)) << w.error.toStdString();
    EXPECT_EQ(test::readBytes(file), old);
    // Hidden files are listed as well, so a partial copy under a dotted name would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PCMAX.lst"});

    // A folder that does not exist: nothing is written, and the caller is told.
    const QString nowhere = dir.filePath(QStringLiteral("Absent/PCMAX.lst"));
    const CatalogueWrite missing = writeCatalogue(nowhere, {QStringLiteral("d:\\A.TXT")});
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, QStringLiteral("Le fichier d'archives ") + nowhere
                                 + QStringLiteral(" n'a pas pu être écrit : le dossier n'existe pas"));
    // The missing folder must not be created on the way either.
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST(CatalogueFile, NeverWritesThroughALinkPlantedUnderTheCataloguesName)
{
    QTemporaryDir dir, outside;
    const QString target = outside.filePath(QStringLiteral("precious.txt"));
    ASSERT_TRUE(test::writeBytes(target, "keep me"));
    const QString file = dir.filePath(QStringLiteral("PCMAX.lst"));
    // The link has the catalogue's own name but leads to a file in another folder.
    ASSERT_TRUE(QFile::link(target, file));

    const CatalogueWrite w = writeCatalogue(file, {QStringLiteral("d:\\A.TXT")});
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.error.endsWith(QStringLiteral(" : un lien symbolique porte ce nom"))) << w.error.toStdString();
    // Two separate outcomes are excluded: writing through the link would change the target, and
    // replacing the link would leave a regular file under its name.
    EXPECT_EQ(test::readBytes(target), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(file).isSymLink());
}

TEST(CatalogueFile, MediumNamesThatCouldLeaveTheFolderAreRefused)
{
    const QString slashes = QStringLiteral("Le nom ne doit contenir ni barre oblique (/), ni barre inverse (\\), "
                                           "ni deux-points (:), ni caractère de contrôle.");
    const QString dots = QStringLiteral("Le nom ne peut être ni « . » ni « .. ».");
    const QString hidden = QStringLiteral("Le nom ne peut pas commencer par un point (.).");
    // The cases also fix which message wins. "..\X" starts with a dot but is reported for its
    // backslash, and "." and ".." get their own message, while "..." and "..A" count as hidden
    // names. Blank and empty names are accepted, so "" gives a path ending in "/.lst".
    const QList<std::pair<QString, QString>> cases = {
        {"PCMAX", ""}, {"PC MAG", ""}, {"   ", ""}, {"..A", hidden}, {"A.B", ""}, {"...", hidden}, {".X", hidden}, {"A.", ""},
        {QString::fromUtf8("\u00c9T\u00c9\u20ac"), ""}, {"", ""},
        {"A/B", slashes}, {"..\\X", slashes}, {"/", slashes}, {"C:", slashes},
        {"A\nB", slashes}, {"A\tB", slashes}, {QString(QChar(0)), slashes}, {"A\x7F", slashes},
        {".", dots}, {"..", dots},
    };
    QTemporaryDir dir;
    for (const auto &[name, error] : cases) {
        EXPECT_EQ(mediumNameError(name), error) << name.toStdString();
        // Both functions must agree: a name with an error message gets an empty path, so a caller
        // that skips the message still has no file to write to.
        const QString path = cataloguePath(dir.path(), name);
        if (error.isEmpty())
            EXPECT_EQ(path, dir.path() + u'/' + name + QStringLiteral(".lst"));
        else
            EXPECT_TRUE(path.isEmpty()) << name.toStdString();
    }
    // Without a folder even a good name gives no path, rather than one at the file system's root.
    EXPECT_TRUE(cataloguePath(QString(), QStringLiteral("PCMAX")).isEmpty());
}

// A catalogue an older version (or a FAT medium) wrote as PCMAX.LST is the one
// a new scan of PCMAX replaces: a medium never has two.
TEST(CatalogueFile, ReplacesTheCatalogueOfTheNameInAnyCase)
{
    for (const QString onDisk : {"PCMAX.LST", "pcmax.lst", "PcMax.Lst"}) {
        SCOPED_TRACE(onDisk.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(test::writeBytes(dir.filePath(onDisk), "\"d:\\OLD.TXT\"\r\n"));
        ASSERT_TRUE(writeCatalogue(cataloguePath(dir.path(), QStringLiteral("PCMAX")), {QStringLiteral("d:\\NEW")}).ok);
        // The entry keeps the spelling it had on disk; only its contents are replaced.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{onDisk});
        EXPECT_EQ(test::readBytes(dir.filePath(onDisk)), QByteArray("\"d:\\NEW\"\r\n"));
    }

    // A link under another case of the name is refused like one under the name.
    QTemporaryDir dir, outside;
    const QString target = outside.filePath(QStringLiteral("precious.txt"));
    ASSERT_TRUE(test::writeBytes(target, "keep me"));
    ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("PCMAX.LST"))));
    // The path is built by hand here, so writeCatalogue itself has to notice the link spelled
    // PCMAX.LST.
    const CatalogueWrite w = writeCatalogue(dir.filePath(QStringLiteral("PCMAX.lst")), {QStringLiteral("d:\\A")});
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.error.endsWith(QStringLiteral(" : un lien symbolique porte ce nom"))) << w.error.toStdString();
    EXPECT_EQ(test::readBytes(target), QByteArray("keep me"));
    // The wide filter shows every kind of entry, so neither a second catalogue nor a leftover copy
    // may stand beside the link.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"PCMAX.LST"});
}
