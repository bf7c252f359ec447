#include "search/catalogue_search.h"
#include "search/catalogue_chunks.h"

#include "catalogue/catalogue_file.h"
#include "platform/files/cp1252.h"
#include "tests/support/test_env.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace mvt;

namespace {

// Keeps every row; stops after `limit` rows when one is set.
class Rows : public RowSink {
public:
    // A negative limit means no limit.
    explicit Rows(qsizetype limit = -1) : limit_(limit) {}
    bool addRow(ResultRow &&row) override
    {
        rows.push_back(std::move(row));
        // The row that reaches the limit is still kept; false only prevents further ones. With a
        // limit of 1 the sink holds one row and the search ends.
        return limit_ < 0 || qsizetype(rows.size()) < limit_;
    }
    // "file name|extension|medium|path" per row.
    QStringList shown() const
    {
        QStringList out;
        for (const ResultRow &r : rows)
            out << r.fileName + u'|' + r.extension + u'|' + r.medium + u'|' + r.path;
        return out;
    }
    std::vector<ResultRow> rows;

private:
    qsizetype limit_;
};

// The temporary directory goes away with this object, so it must outlive the searches on its
// files.
struct Catalogue {
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("CD1.lst")) const { return dir.filePath(name); }
};

// Runs one search with the fixed medium CD1 and also checks its outcome. A mismatch is reported
// but the rows still come back, so the caller's comparison runs as well.
QStringList search(const QString &file, SearchKind kind, const QString &text,
                   CatalogueSearch::Outcome expected = CatalogueSearch::Outcome::Read)
{
    Rows rows;
    EXPECT_EQ(CatalogueSearch(kind, text).searchCatalogue(file, QStringLiteral("CD1"), rows), expected);
    return rows.shown();
}

QString utf(const char *utf8) { return QString::fromUtf8(utf8); }

// A text as a result row shows it: control characters as '?'.
QString shown(QString text)
{
    for (QChar &ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = u'?';
    return text;
}

} // namespace

TEST(CatalogueSearch, MatchingRulesAndExtensionColumns)
{
    Catalogue c;
    // Mixes dots in folder names, files without a dot, a leading dot, the entries "." and "..", a
    // two-letter extension, accents, and a '?' inside a name.
    const QStringList paths = {
        "d:\\DOC\\readme.txt", "d:\\README", "d:\\V1.0\\README", "d:\\README.TXT.BAK", "d:\\.README",
        "d:\\SUB", "d:\\SUB\\.", "d:\\SUB\\..", "d:\\A\\README.TXT", "d:\\ABCABC.DOC", "d:\\DOC\\FILE.TXT",
        "d:\\A\\FILETXT", "d:\\A.B\\FILETXT", "d:\\A\\B.JS",
        utf("d:\\\u00c9t\u00e9\\r\u00e9sum\u00e9.doc"), utf("d:\\\u0153uvre\\\u0153uf.txt"), "d:\\A\\WHY?.TXT",
    };
    ASSERT_TRUE(writeCatalogue(c.path(), paths).ok);

    struct Case { SearchKind kind; QString text; QStringList rows; };
    // A name is what lies between the last backslash and the last dot after it, so README.TXT
    // finds README.TXT.BAK and "." finds "..". A substring may lie anywhere in the file name,
    // extension included, but not in the folders, and gives a row per hit: ABC finds ABCABC.DOC
    // twice. An extension is compared with the last three characters of the path, dot or not,
    // which is why FILETXT is found by TXT and JS, whose path ends in ".JS", is not.
    const QList<Case> cases = {
        {SearchKind::Name, "readme",
         {"README.TXT|TXT|CD1|D:\\DOC\\README.TXT", "README|   |CD1|D:\\README", "README|   |CD1|D:\\V1.0\\README",
          "README.TXT|TXT|CD1|D:\\A\\README.TXT"}},
        {SearchKind::Name, "README.TXT", {"README.TXT.BAK|BAK|CD1|D:\\README.TXT.BAK"}},
        {SearchKind::Name, ".", {"..|\\..|CD1|D:\\SUB\\.."}},
        {SearchKind::Name, "", {}},
        {SearchKind::Name, utf("R\u00e9sum\u00c9"), {utf("R\u00c9SUM\u00c9.DOC|DOC|CD1|D:\\\u00c9T\u00c9\\R\u00c9SUM\u00c9.DOC")}},
        {SearchKind::Substring, "txt",
         {"README.TXT|TXT|CD1|D:\\DOC\\README.TXT", "README.TXT.BAK|BAK|CD1|D:\\README.TXT.BAK",
          "README.TXT|TXT|CD1|D:\\A\\README.TXT", "FILE.TXT|TXT|CD1|D:\\DOC\\FILE.TXT",
          "FILETXT|   |CD1|D:\\A\\FILETXT", "FILETXT|   |CD1|D:\\A.B\\FILETXT",
          utf("\u0152UF.TXT|TXT|CD1|D:\\\u0152UVRE\\\u0152UF.TXT"), "WHY?.TXT|TXT|CD1|D:\\A\\WHY?.TXT"}},
        {SearchKind::Substring, "ABC", {"ABCABC.DOC|DOC|CD1|D:\\ABCABC.DOC", "ABCABC.DOC|DOC|CD1|D:\\ABCABC.DOC"}},
        {SearchKind::Substring, "DOC", {"ABCABC.DOC|DOC|CD1|D:\\ABCABC.DOC",
                                        utf("R\u00c9SUM\u00c9.DOC|DOC|CD1|D:\\\u00c9T\u00c9\\R\u00c9SUM\u00c9.DOC")}},
        {SearchKind::Substring, "FILE", {"FILE.TXT|TXT|CD1|D:\\DOC\\FILE.TXT", "FILETXT|   |CD1|D:\\A\\FILETXT",
                                         "FILETXT|   |CD1|D:\\A.B\\FILETXT"}},
        {SearchKind::Substring, utf("\u0153uf"), {utf("\u0152UF.TXT|TXT|CD1|D:\\\u0152UVRE\\\u0152UF.TXT")}},
        // Stored names hold '?' for what the code page lacks; a typed character
        // the code page lacks must not find them.
        {SearchKind::Substring, utf("WHY\u65e5"), {}},
        {SearchKind::Substring, "WHY?", {"WHY?.TXT|TXT|CD1|D:\\A\\WHY?.TXT"}},
        {SearchKind::Extension, "TXT",
         {"README.TXT|TXT|CD1|D:\\DOC\\README.TXT", "README.TXT|TXT|CD1|D:\\A\\README.TXT",
          "FILE.TXT|TXT|CD1|D:\\DOC\\FILE.TXT", "FILETXT|   |CD1|D:\\A\\FILETXT", "FILETXT|TXT|CD1|D:\\A.B\\FILETXT",
          utf("\u0152UF.TXT|TXT|CD1|D:\\\u0152UVRE\\\u0152UF.TXT"), "WHY?.TXT|TXT|CD1|D:\\A\\WHY?.TXT"}},
        {SearchKind::Extension, "TXT         &4NOTEPAD", {"README.TXT|TXT|CD1|D:\\DOC\\README.TXT",
                                                        "README.TXT|TXT|CD1|D:\\A\\README.TXT",
                                                        "FILE.TXT|TXT|CD1|D:\\DOC\\FILE.TXT",
                                                        "FILETXT|   |CD1|D:\\A\\FILETXT",
                                                        "FILETXT|TXT|CD1|D:\\A.B\\FILETXT",
                                                        utf("\u0152UF.TXT|TXT|CD1|D:\\\u0152UVRE\\\u0152UF.TXT"),
                                                        "WHY?.TXT|TXT|CD1|D:\\A\\WHY?.TXT"}},
        {SearchKind::Extension, "JS ", {}},   // a padded entry never matches
        {SearchKind::Extension, "JS", {}},
        {SearchKind::Extension, "bak", {}},   // compared as the entry holds it
        {SearchKind::Extension, "BAK", {"README.TXT.BAK|BAK|CD1|D:\\README.TXT.BAK"}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(search(c.path(), k.kind, k.text), k.rows) << int(k.kind) << " " << k.text.toStdString();
}

TEST(CatalogueSearch, ShortAndUnquotedLinesAreTestedAsTheyStand)
{
    Catalogue c;
    // Lines of 2 bytes or fewer keep their ends; longer ones lose them, quotes or not.
    ASSERT_TRUE(test::writeBytes(c.path(), "ab\r\nx\r\n\"\"\r\nQTXTQ\r\nZTXT\r\n\"a.b\"\r\n\"c\"\r\n\"d:\\x\\\xe9t\xe9\"\r\n"));
    // Two bytes, so nothing is cut off; the row shows the line upper-cased.
    EXPECT_EQ(search(c.path(), SearchKind::Name, "AB"), QStringList{"AB|   |CD1|AB"});
    EXPECT_EQ(search(c.path(), SearchKind::Name, "x"), QStringList{"X|   |CD1|X"});
    // A pair of quotes is also just two bytes and stays as a name of its own.
    EXPECT_EQ(search(c.path(), SearchKind::Name, "\"\""), QStringList{"\"\"|   |CD1|\"\""});
    EXPECT_EQ(search(c.path(), SearchKind::Name, "c"), QStringList{"C|   |CD1|C"});
    // Without its quotes the line is a.b: the name ends at the dot and is A, while the extension
    // column takes the last three characters, here all of A.B.
    EXPECT_EQ(search(c.path(), SearchKind::Name, "A"), QStringList{"A.B|A.B|CD1|A.B"});
    // QTXTQ loses both ends and becomes TXT, whereas ZTXT becomes TX and is not found. The column
    // is blank because the line has no dot.
    EXPECT_EQ(search(c.path(), SearchKind::Extension, "TXT"), QStringList{"TXT|   |CD1|TXT"});
    // The file holds the byte E9, a lower-case é in code page 1252; both it and the searched text
    // must fold to É.
    EXPECT_EQ(search(c.path(), SearchKind::Substring, utf("\u00c9T\u00c9")),
              QStringList{utf("\u00c9T\u00c9|   |CD1|D:\\X\\\u00c9T\u00c9")});
}

TEST(CatalogueSearch, MediumNamesAndSortedViewItems)
{
    struct Case { QString file; SearchKind kind; QString medium; };
    // For a file named just .lst the kinds differ: searches by name and substring give an empty
    // medium, a search by extension keeps .lst. The ending is also removed when it is written in
    // capitals.
    const QList<Case> cases = {
        {"PCMAX.lst", SearchKind::Name, "PCMAX"},   {"PCMAX.lst", SearchKind::Substring, "PCMAX"},
        {"PCMAX.lst", SearchKind::Extension, "PCMAX"}, {".lst", SearchKind::Name, ""},
        {".lst", SearchKind::Substring, ""},        {".lst", SearchKind::Extension, ".lst"},
        {"A.LST", SearchKind::Extension, "A"},     {"LONGER NAME.lst", SearchKind::Name, "LONGER NAME"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(mediumNameOf(k.file, k.kind), k.medium) << k.file.toStdString() << int(k.kind);

    const QString item4 = sortedViewItem(QStringLiteral("A.TXT"), 1234);
    // The name is followed by 61 blanks and then the row number, without any padding to a fixed
    // width.
    EXPECT_EQ(item4, QStringLiteral("A.TXT") + QString(61, u' ') + QStringLiteral("1234"));
    // The last five characters hold the whole number: 1234 comes with one of the blanks before it,
    // 29999 fills them.
    EXPECT_EQ(item4.right(5), QStringLiteral(" 1234"));
    EXPECT_EQ(sortedViewItem(QStringLiteral("A.TXT"), 29999).right(5), QStringLiteral("29999"));
    EXPECT_EQ(sortedViewItem(QString(), 0), QString(61, u' ') + u'0');
    // One character of name, 61 blanks and five digits.
    EXPECT_EQ(sortedViewItem(QStringLiteral("B"), 40000).size(), 1 + 61 + 5);
}

TEST(CatalogueSearch, FilesThatAreNoCataloguesNeitherBlockNorCrash)
{
    Catalogue c;
    const QString fifo = c.path(QStringLiteral("PIPE.lst"));
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer t;
    t.start();
    // A pipe, a missing file, a directory and a device that never runs out of bytes must all be
    // reported as Unopened, without a row.
    for (const QString &path : {fifo, c.path(QStringLiteral("MISSING.lst")), c.dir.path(),
                                QStringLiteral("/dev/zero")}) {
        for (SearchKind kind : {SearchKind::Name, SearchKind::Substring, SearchKind::Extension})
            EXPECT_TRUE(search(path, kind, "TXT", CatalogueSearch::Outcome::Unopened).isEmpty()) << path.toStdString();
    }
    // Bounds the twelve searches together. A search that blocked for good would hang before this
    // line and not fail here.
    EXPECT_LT(t.elapsed(), 5000);

    // Every byte value, NULs and lone CRs included, between lines that match.
    QByteArray binary = "\"d:\\A.TXT\"\r\n";
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int i = 0; i < 300000; ++i)
        binary += char(random.bounded(256));
    // The line end in front closes whatever line the random bytes left open, so that B.TXT starts
    // a line of its own.
    binary += "\r\n\"d:\\B.TXT\"\r\n\"d:\\C.TXT\"";   // the last line has no line end
    ASSERT_TRUE(test::writeBytes(c.path(QStringLiteral("BIN.lst")), binary));
    const QStringList rows = search(c.path(QStringLiteral("BIN.lst")), SearchKind::Extension, "TXT");
    // Random bytes may form matching lines too, so only the first row and the last two are known
    // in advance.
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.first(), "A.TXT|TXT|CD1|D:\\A.TXT");
    EXPECT_EQ(rows.mid(rows.size() - 2), (QStringList{"B.TXT|TXT|CD1|D:\\B.TXT", "C.TXT|TXT|CD1|D:\\C.TXT"}));
    for (SearchKind kind : {SearchKind::Name, SearchKind::Substring})
        search(c.path(QStringLiteral("BIN.lst")), kind, utf("\u00e9"));   // rows or none, no crash
    EXPECT_EQ(search(c.path(QStringLiteral("BIN.lst")), SearchKind::Name, "c"), QStringList{"C.TXT|TXT|CD1|D:\\C.TXT"});
}

TEST(CatalogueSearch, LinesTooLongForTheBufferAreSkippedWithBoundedMemory)
{
    Catalogue c;
    // 64 << 20 is 67,108,864 bytes.
    const QByteArray huge(64 << 20, 'A');   // 64 MB without a line end
    QByteArray bytes = "\"d:\\FIRST.TXT\"\r\n\"d:\\" + huge + ".TXT\"\r\n\"d:\\AFTER.TXT\"\r\n";
    ASSERT_TRUE(test::writeBytes(c.path(), bytes));
    // The long line also ends in .TXT but gives no row, while its neighbours do: the search picks
    // up again after the next line end.
    EXPECT_EQ(search(c.path(), SearchKind::Extension, "TXT"),
              (QStringList{"FIRST.TXT|TXT|CD1|D:\\FIRST.TXT", "AFTER.TXT|TXT|CD1|D:\\AFTER.TXT"}));
    // The long line is nearly all A, so a hit here would mean that pieces of it were searched
    // before it was dropped.
    EXPECT_EQ(search(c.path(), SearchKind::Substring, "AAA"), QStringList{});
    EXPECT_EQ(search(c.path(), SearchKind::Name, "after"), QStringList{"AFTER.TXT|TXT|CD1|D:\\AFTER.TXT"});

    // A whole file of one line with no line end at all gives nothing.
    ASSERT_TRUE(test::writeBytes(c.path(QStringLiteral("ONE.lst")), "\"d:\\" + huge + ".TXT\""));
    // The outcome is still Read, the helper's default: a line that is too long counts as skipped,
    // not as a failure to read.
    EXPECT_EQ(search(c.path(QStringLiteral("ONE.lst")), SearchKind::Extension, "TXT"), QStringList{});

    // A line of ordinary length keeps its rows even when it is the file's only one.
    ASSERT_TRUE(test::writeBytes(c.path(QStringLiteral("TWO.lst")), "\"d:\\X\\NO END.TXT\""));
    EXPECT_EQ(search(c.path(QStringLiteral("TWO.lst")), SearchKind::Name, "no end"),
              QStringList{"NO END.TXT|TXT|CD1|D:\\X\\NO END.TXT"});
}

TEST(CatalogueSearch, ASinkThatStopsEndsTheSearchAtOnce)
{
    Catalogue c;
    QStringList paths;
    for (int i = 0; i < 50000; ++i)
        paths << QStringLiteral("d:\\F%1\\ABCABC%1.TXT").arg(i);
    ASSERT_TRUE(writeCatalogue(c.path(), paths).ok);
    for (SearchKind kind : {SearchKind::Name, SearchKind::Substring, SearchKind::Extension}) {
        const QString text = kind == SearchKind::Name ? QStringLiteral("ABCABC30000")
                             : kind == SearchKind::Substring ? QStringLiteral("ABC") : QStringLiteral("TXT");
        // The name occurs once, so its limit is 1; the other two kinds have far more hits than
        // their limit of 30000.
        Rows rows(kind == SearchKind::Name ? 1 : 30000);
        EXPECT_EQ(CatalogueSearch(kind, text).searchCatalogue(c.path(), QStringLiteral("CD1"), rows),
                  CatalogueSearch::Outcome::Stopped);
        ASSERT_EQ(rows.rows.size(), kind == SearchKind::Name ? 1u : 30000u);
        // The last path shows where the search stopped. ABC occurs twice in each name, so 30000
        // rows are used up by 15000 files, the last being 14999. By extension each file gives one
        // row, which ends at 29999.
        EXPECT_EQ(rows.rows.back().path,
                  kind == SearchKind::Name        ? QStringLiteral("D:\\F30000\\ABCABC30000.TXT")
                  : kind == SearchKind::Substring ? QStringLiteral("D:\\F14999\\ABCABC14999.TXT")
                                                  : QStringLiteral("D:\\F29999\\ABCABC29999.TXT"));
    }
}

// The chunked, case-folded scan against the plain rule applied to every line
// that the line reader gives, on a large catalogue that crosses many buffers.
TEST(CatalogueSearch, AgreesWithALineByLineReadingOfALargeCatalogue)
{
    Catalogue c;
    QRandomGenerator random(11);
    const QStringList parts = {"a", "B", utf("\u00e9"), utf("\u00c9"), ".", "\\", "txt", "TxT", "ab", "x", " ", utf("\u0153"), "\r", "\"", "TXT\r"};
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i) {
        QString path = QStringLiteral("d:");
        for (int k = random.bounded(1, 12); k > 0; --k)
            path += parts[random.bounded(parts.size())];
        // Now and then a line as no writer of the program stores it: unquoted,
        // CRs of its own, a LF alone (which joins it to the next line).
        bytes += i % 50 == 49 ? cp1252::encode(path) + (i % 100 == 99 ? "\r\n" : "\n") : catalogueLineBytes(path);
    }
    bytes += "\"d:\\LAST.TXT\"\r";   // a last line without its LF
    ASSERT_TRUE(test::writeBytes(c.path(), bytes));
    const QStringList lines = readSearchLines(c.path());

    for (const auto &[kind, text] : QList<std::pair<SearchKind, QString>>{
             {SearchKind::Name, utf("AB\u00e9")}, {SearchKind::Name, "."}, {SearchKind::Substring, utf("\u00e9T")},
             {SearchKind::Substring, "Ab"}, {SearchKind::Extension, "TXT"}, {SearchKind::Extension, "X.X"}}) {
        const QString t = kind == SearchKind::Extension ? text : cp1252::toUpper(text);
        QStringList expected;
        for (const QString &l : lines) {
            const qsizetype s = l.lastIndexOf(u'\\'), d = l.lastIndexOf(u'.');
            const QString name = l.mid(s + 1);
            const QString column = (kind == SearchKind::Extension ? d >= 0 : d > s) ? l.right(3) : QStringLiteral("   ");
            const QString row = shown(name + u'|' + column + QStringLiteral("|CD1|") + l);
            if (kind == SearchKind::Name && l.mid(s + 1, (d > s ? d : l.size()) - s - 1) == t)
                expected << row;
            if (kind == SearchKind::Extension && l.size() >= 3 && l.right(3) == t)
                expected << row;
            for (qsizetype p = s + 1; kind == SearchKind::Substring && p + t.size() <= l.size(); ++p)
                if (QStringView(l).sliced(p, t.size()) == t)
                    expected << row;
        }
        EXPECT_EQ(search(c.path(), kind, text), expected) << int(kind) << text.toStdString();
        EXPECT_FALSE(expected.isEmpty());
    }
}

// Catalogues from elsewhere: a line ends at CR LF only, and a line that holds
// a name longer than any file system's gives no row however often it holds
// the text, so neither the rows nor their texts grow with such a line.
TEST(CatalogueSearch, HostileLinesGiveOnlyTheRowsOfRecordedPaths)
{
    Catalogue c;
    const QByteArray name255(255, 'A');
    const QByteArray txt255 = QByteArray(251, 'B') + ".TXT", txt256 = QByteArray(252, 'B') + ".TXT";
    QByteArray abab;
    for (int i = 0; i < 10000; ++i)
        abab += "abab";
    const QByteArray bytes = "\"d:\\LF\\A\nB.TXT\"\r\n"                     // a LF alone inside the line
                             "\"d:\\CR\\C\rD.TXT\"\r\n"                     // a CR alone
                             "\"d:\\T\\E\tF.TXT\"\r\n"                      // a TAB
                             "\"d:\\F\\" + name255 + "\"\r\n"              // the longest name there is
                             "\"d:\\G\\" + txt255 + "\"\r\n"
                             "\"d:\\G\\" + txt256 + "\"\r\n"                    // one byte too long
                             "\"d:\\" + QByteArray(20000, 'A') + "\"\r\n"
                             "\"d:\\H\\" + abab + ".TXT\"\r\n"
                             "\"d:\\" + QByteArray(262000, 'A') + "\"\r\n" // just within the buffer
                             "\"d:\\END\\E.TXT\"";                          // no line end
    ASSERT_TRUE(test::writeBytes(c.path(), bytes));

    const QString a255 = QString::fromLatin1(name255), b255 = QString::fromLatin1(txt255);
    const QStringList txt = {"A?B.TXT|TXT|CD1|D:\\LF\\A?B.TXT", "C?D.TXT|TXT|CD1|D:\\CR\\C?D.TXT",
                             "E?F.TXT|TXT|CD1|D:\\T\\E?F.TXT", b255 + "|TXT|CD1|D:\\G\\" + b255,
                             "E.TXT|TXT|CD1|D:\\END\\E.TXT"};
    struct Case { SearchKind kind; QString text; QStringList rows; };
    const QList<Case> cases = {
        {SearchKind::Extension, "TXT", txt},
        {SearchKind::Substring, ".TX", txt},
        {SearchKind::Name, "e", {"E.TXT|TXT|CD1|D:\\END\\E.TXT"}},
        {SearchKind::Name, a255, {a255 + "|   |CD1|D:\\F\\" + a255}},
        {SearchKind::Name, QString(251, u'B'), {b255 + "|TXT|CD1|D:\\G\\" + b255}},
        {SearchKind::Name, QString(252, u'B'), {}},
        {SearchKind::Substring, "ABA", {}},
        {SearchKind::Substring, "AAA", QStringList(253, a255 + "|   |CD1|D:\\F\\" + a255)},
        {SearchKind::Theme, "TXT", txt},
        {SearchKind::Theme, "AAA", {a255 + "|   |CD1|D:\\F\\" + a255}},
    };
    for (const Case &k : cases) {
        QStringList rows = search(c.path(), k.kind, k.text);
        if (k.kind == SearchKind::Theme)   // four blanks in its extension column
            rows.replaceInStrings(QStringLiteral("|    |"), QStringLiteral("|   |"));
        EXPECT_EQ(rows, k.rows) << int(k.kind) << " " << k.text.toStdString();
    }

    // The rows that one name gives share the line's texts rather than copy them.
    Rows rows;
    CatalogueSearch(SearchKind::Substring, "AAA").searchCatalogue(c.path(), QStringLiteral("CD1"), rows);
    ASSERT_EQ(rows.rows.size(), 253u);
    EXPECT_EQ(rows.rows.front().path.constData(), rows.rows.back().path.constData());
    EXPECT_EQ(rows.rows.front().fileName.constData(), rows.rows.back().fileName.constData());
}

// A path as deep as the finder records (folders of ordinary names, far longer
// than any one name) is a recorded path: the theme finds it.
TEST(CatalogueSearch, DeepPathsAreFoundWhole)
{
    Catalogue c;
    QString deep = QStringLiteral("d:");
    for (int i = 0; i < 250; ++i)
        deep += u'\\' + QString(250, QChar(u'A' + i % 26));
    deep += QStringLiteral("\\PHOTO.JPG");
    ASSERT_TRUE(writeCatalogue(c.path(), {deep}).ok);
    const QStringList expected = {"PHOTO.JPG|JPG|CD1|" + deep.toUpper()};
    EXPECT_EQ(search(c.path(), SearchKind::Theme, "photo"), expected);
    EXPECT_EQ(search(c.path(), SearchKind::Substring, "photo"), expected);
    EXPECT_EQ(search(c.path(), SearchKind::Extension, "JPG"), expected);
}

// A line too long for the buffer is skipped up to its CR LF, wherever that
// falls against the buffer's edge: its CR last in one read and its LF first
// in the next, or a LF alone first in the next read, which ends nothing.
TEST(CatalogueSearch, ASkippedLineEndsAtItsCrLfWhereverTheBufferEnds)
{
    Catalogue c;
    const QByteArray first = "\"d:\\FIRST.TXT\"\r\n", after = "\"d:\\AFTER.TXT\"\r\n";
    const qsizetype n = CatalogueChunks::BufferSize;
    // The long line fills the buffer from its first byte: its byte k is the buffer's byte k.
    const QList<QByteArray> longLines = {
        QByteArray(n - 1, 'A'),                                  // CR last in the read
        QByteArray(n - 2, 'A'),                                  // CR LF last in the read: a line of its own
        QByteArray(n, 'A'),                                      // CR first in the next read
        QByteArray(n, 'A') + "\nB.TXT\"",                        // a LF alone first in the next read
        QByteArray(n - 1, 'A') + '\r' + QByteArray(n, 'A'),      // a CR alone last in the read
    };
    for (const QByteArray &line : longLines) {
        ASSERT_TRUE(test::writeBytes(c.path(), first + line + "\r\n" + after));
        EXPECT_EQ(search(c.path(), SearchKind::Extension, "TXT"),
                  (QStringList{"FIRST.TXT|TXT|CD1|D:\\FIRST.TXT", "AFTER.TXT|TXT|CD1|D:\\AFTER.TXT"}))
            << line.size();
    }
}
