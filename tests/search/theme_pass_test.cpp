#include "catalogue/catalogue_file.h"
#include "platform/files/cp1252.h"
#include "search/catalogue_search.h"
#include "search/result_columns.h"
#include "tests/support/test_env.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace mvt;

namespace {

const QString Blanks4(4, u' ');

struct Catalogue {
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("CD1.lst")) const { return dir.filePath(name); }
};

// The rows of a theme search of one catalogue, as "file|extension|medium|path".
QStringList themeRows(const QString &file, const QString &theme, qsizetype limit = 0,
                      CatalogueSearch::Outcome expected = CatalogueSearch::Outcome::Read)
{
    ResultColumns rows(limit);
    EXPECT_EQ(CatalogueSearch(SearchKind::Theme, theme).searchCatalogue(file, QStringLiteral("CD1.lst"), rows),
              expected);
    QStringList out;
    for (qsizetype i = 0; i < rows.size(); ++i)
        out << rows.fileNames[i] + u'|' + rows.extensions[i] + u'|' + rows.media[i] + u'|' + rows.paths[i];
    return out;
}

QString utf(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(ThemeSearch, OneRowPerPathHoldingTheThemeAnywhere)
{
    Catalogue c;
    ASSERT_TRUE(writeCatalogue(c.path(), {"d:\\PHOTOS", "d:\\PHOTOS\\.", "d:\\PHOTOS\\..", "d:\\PHOTOS\\IMG1.JPG",
                                          "d:\\ALBUM\\MAPHOTO.BMP", "d:\\ALBUM\\PHOTO", "d:\\PHOTO\\PHOTO.JPG",
                                          "d:\\PHOTOS\\README", "d:\\ALBUM\\PHOT.O", "d:\\ALBUM\\IMG2.JPG",
                                          "d:\\V1.0\\photo", utf("d:\\\u00c9t\u00e9\\Ph\u00f4to.jpg")})
                    .ok);
    const QStringList photo = {
        "PHOTOS|" + Blanks4 + "|CD1.lst|D:\\PHOTOS",            // a folder
        ".|S\\.|CD1.lst|D:\\PHOTOS\\.",                          // its "." and ".." lines hold a "."
        "..|\\..|CD1.lst|D:\\PHOTOS\\..",
        "IMG1.JPG|JPG|CD1.lst|D:\\PHOTOS\\IMG1.JPG",             // in a folder name
        "MAPHOTO.BMP|BMP|CD1.lst|D:\\ALBUM\\MAPHOTO.BMP",        // inside a file name
        "PHOTO|" + Blanks4 + "|CD1.lst|D:\\ALBUM\\PHOTO",        // at the very end
        "PHOTO.JPG|JPG|CD1.lst|D:\\PHOTO\\PHOTO.JPG",            // twice in the path: one row
        "README|" + Blanks4 + "|CD1.lst|D:\\PHOTOS\\README",     // no "." at all: four blanks
        "PHOTO|OTO|CD1.lst|D:\\V1.0\\PHOTO",                     // a "." in a folder counts
    };
    struct Case {
        QString theme;
        QStringList rows;
    };
    const Case cases[] = {
        {"photo", photo},
        {"PhOtO", photo},
        {utf("\u00e9t\u00e9"), {utf("PH\u00d4TO.JPG|JPG|CD1.lst|D:\\\u00c9T\u00c9\\PH\u00d4TO.JPG")}},
        {"d:\\album\\img", {"IMG2.JPG|JPG|CD1.lst|D:\\ALBUM\\IMG2.JPG"}},      // the drive and folders count
        {"img", {"IMG1.JPG|JPG|CD1.lst|D:\\PHOTOS\\IMG1.JPG", "IMG2.JPG|JPG|CD1.lst|D:\\ALBUM\\IMG2.JPG"}},
        {"d:\\photos\\img1.jpg\\", {}},                                         // longer than the line
        {"\"d:", {}},                                                           // the quotes are no part of a path
        {"", {}},
        {utf("ph\u65e5"), {}},                                                  // not in the code page
    };
    for (const Case &k : cases)
        EXPECT_EQ(themeRows(c.path(), k.theme), k.rows) << k.theme.toStdString();

    // The sink's limit stops the catalogue at once.
    EXPECT_EQ(themeRows(c.path(), "photo", 3, CatalogueSearch::Outcome::Stopped), photo.mid(0, 3));
    EXPECT_EQ(mediumNameOf(QStringLiteral("PCMAX.lst"), SearchKind::Theme), QStringLiteral("PCMAX.lst"));
    EXPECT_EQ(mediumNameOf(QStringLiteral("notes.txt"), SearchKind::Theme), QStringLiteral("notes.txt"));
}

TEST(ThemeSearch, ShortLinesAndFilesThatAreNoCatalogues)
{
    Catalogue c;
    // Lines of 2 bytes or fewer keep their ends, the others lose them.
    ASSERT_TRUE(test::writeBytes(c.path(), "ab\r\nx\r\n\"\"\r\n\"ab\"\r\nQabQ\r\n\"a.b\"\r\n"));
    EXPECT_EQ(themeRows(c.path(), "ab"), (QStringList{"AB|" + Blanks4 + "|CD1.lst|AB", "AB|" + Blanks4 + "|CD1.lst|AB",
                                                      "AB|" + Blanks4 + "|CD1.lst|AB"}));
    EXPECT_EQ(themeRows(c.path(), "\"\""), QStringList{"\"\"|" + Blanks4 + "|CD1.lst|\"\""});
    EXPECT_EQ(themeRows(c.path(), "a.b"), QStringList{"A.B|A.B|CD1.lst|A.B"});

    // Any bytes at all between the lines, and a last line without its end.
    QByteArray binary = "\"d:\\PHOTO\\A.JPG\"\r\n";
    QRandomGenerator random(5);
    for (int i = 0; i < 300000; ++i)
        binary += char(random.bounded(256));
    binary += "\r\n\"d:\\PHOTO\\B.JPG\"\r\n\"d:\\C\\photo\"";
    ASSERT_TRUE(test::writeBytes(c.path(QStringLiteral("BIN.dat")), binary));
    const QStringList rows = themeRows(c.path(QStringLiteral("BIN.dat")), "photo");
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.first(), "A.JPG|JPG|CD1.lst|D:\\PHOTO\\A.JPG");
    EXPECT_EQ(rows.mid(rows.size() - 2),
              (QStringList{"B.JPG|JPG|CD1.lst|D:\\PHOTO\\B.JPG", "PHOTO|" + Blanks4 + "|CD1.lst|D:\\C\\PHOTO"}));
    for (const QString &path : {c.dir.path(), QStringLiteral("/dev/zero"), c.path(QStringLiteral("NONE.lst"))})
        EXPECT_TRUE(themeRows(path, "photo", 0, CatalogueSearch::Outcome::Unopened).isEmpty()) << path.toStdString();
}

// The chunked scan against the plain rule applied to every line that the
// line reader gives, on a catalogue that crosses many buffers.
TEST(ThemeSearch, AgreesWithALineByLineReadingOfALargeCatalogue)
{
    Catalogue c;
    QRandomGenerator random(13);
    const QStringList parts = {"ph", "O", "to", utf("\u00e9"), utf("\u00c9"), ".", "\\", "\"", "x", " ", utf("\u0153")};
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i) {
        QString path = QStringLiteral("d:");
        for (int k = random.bounded(0, 12); k > 0; --k)
            path += parts[random.bounded(parts.size())];
        bytes += i % 1000 == 999 ? cp1252::encode(path) + "\n" : catalogueLineBytes(path);
    }
    ASSERT_TRUE(test::writeBytes(c.path(), bytes));
    const QStringList lines = readSearchLines(c.path());
    for (const QString &theme : {QStringLiteral("photo"), utf("\u00e9\\"), QStringLiteral("x\"ph"), QStringLiteral("."),
                                 QStringLiteral("d:")}) {
        const QString t = cp1252::toUpper(theme);
        QStringList expected;
        for (const QString &l : lines)
            if (l.contains(t))
                expected << QString(l.mid(l.lastIndexOf(u'\\') + 1) + u'|' + (l.contains(u'.') ? l.right(3) : Blanks4)
                                    + QStringLiteral("|CD1.lst|") + l)
                                .replace(u'\n', u'?');   // a LF alone is part of its line, shown as '?'
        EXPECT_EQ(themeRows(c.path(), theme), expected) << theme.toStdString();
        EXPECT_FALSE(expected.isEmpty());
    }
}
