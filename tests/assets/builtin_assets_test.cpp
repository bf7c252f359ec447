// The icons, picture and help page built into the program: every file the
// windows load by bare name is there and reads as what its name says.
#include "platform/files/program_folder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// As the windows name them; File005.ico and Inkjet.ico are found as
// file005.ico and inkjet.ico, since bare names are looked up without regard
// to case.
const char *const iconNames[] = {
    "file005.ico",  "cross003.ico", "binoculr.ico", "crdfle10.ico", "words003.ico", "foldrs01.ico",
    "note14.ico",   "Gtico000.ico", "hlp.ico",      "ukar.ico",     "webber.ico",   "inkjet.ico",
    "MAGNI001.ico", "compu008.ico", "land002.ico",  "chart009.ico", "misc24.ico",   "drag1pg.ico",
    "camer002.ico", "note02.ico",   "beide.ico",    "truck.ico",    "keys03.ico",   "card002.ico",
};

QString builtIn(const char *name)
{
    return QStringLiteral(":/assets/") + QLatin1String(name);
}

// Told from the bytes, not from the name.
QByteArray formatOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QImageReader::imageFormat(&f) : QByteArray();
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

} // namespace

TEST(BuiltInAssets, EveryNameTheWindowsLoadIsThere)
{
    for (const char *name : iconNames)
        EXPECT_TRUE(QFile::exists(builtIn(name))) << name;
    EXPECT_TRUE(QFile::exists(builtIn("mavetro.jpg")));
    EXPECT_TRUE(QFile::exists(builtIn("mavetro2.htm")));
}

TEST(BuiltInAssets, EachIconIsARealPictogramOfItsOwn)
{
    QSet<QByteArray> seen;
    for (const char *name : iconNames) {
        QImageReader reader(builtIn(name));
        const QImage icon = reader.read();
        ASSERT_FALSE(icon.isNull()) << name << ": " << reader.errorString().toStdString();
        EXPECT_EQ(formatOf(builtIn(name)), "ico") << name;
        EXPECT_EQ(icon.size(), QSize(32, 32)) << name;
        // A blank or nearly blank icon means the name found no drawing.
        EXPECT_GT(opaquePixels(icon), 120) << name;
        EXPECT_LT(opaquePixels(icon), 32 * 32) << name << " has no transparent background";
        const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
        const QByteArray hash = QCryptographicHash::hash(
            QByteArrayView(argb.constBits(), argb.sizeInBytes()), QCryptographicHash::Sha1);
        EXPECT_FALSE(seen.contains(hash)) << name << " looks exactly like another icon";
        seen.insert(hash);
    }
}

TEST(BuiltInAssets, WindowPictureIsAJpeg)
{
    QImageReader reader(builtIn("mavetro.jpg"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(formatOf(builtIn("mavetro.jpg")), "jpeg");
    EXPECT_EQ(picture.size(), QSize(720, 400));
}

TEST(BuiltInAssets, HelpPageIsSelfContainedUtf8Html)
{
    const QByteArray page = contents(builtIn("mavetro2.htm"));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains("<html"));
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decode(page);
    EXPECT_FALSE(decode.hasError());
    EXPECT_TRUE(text.contains(QStringLiteral("Séquences automatisées")));
    // Opened from the program folder, possibly offline: nothing may be fetched.
    for (const char *outside : {"src=", "href=", "url(", "http", "@import"})
        EXPECT_FALSE(page.contains(outside)) << outside;
}

TEST(BuiltInAssets, OtherSpellingsFindTheSameFile)
{
    // An empty program folder, so the lookup falls through to the built-in copy.
    QTemporaryDir programFolder;
    const struct {
        const char *asked;
        const char *found;
    } cases[] = {
        {"File005.ico", ":/assets/file005.ico"},
        {"Inkjet.ico", ":/assets/inkjet.ico"},
        {"gtico000.ico", ":/assets/Gtico000.ico"},
        {"MAVETRO.JPG", ":/assets/mavetro.jpg"},
    };
    for (const auto &c : cases) {
        const QString path = mvt::assetPath(programFolder.path(), QLatin1String(c.asked));
        EXPECT_EQ(path, QLatin1String(c.found)) << c.asked;
        EXPECT_FALSE(QImage(path).isNull()) << c.asked;
    }
}
