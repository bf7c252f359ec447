#include "platform/files/cp1252.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_listings.h"
#include "platform/files/medium_path.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace mvt;

namespace {

// Gives the folder a modification time long past, as a CD's folders have.
// (Its change time stays now, which only a settling margin of 0 accepts.)
bool age(const QString &folder)
{
    const timespec times[2] = {{978307200, 0}, {978307200, 0}}; // 2001-01-01
    return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) == 0;
}

// The lookup without any listing kept: the first entry in sorted order.
QString firstUncached(const QString &folder, const QString &name)
{
    const QString upper = cp1252::toUpper(name);
    for (const QString &entry : sortedEntries(folder))
        if (entry.size() == upper.size() && cp1252::toUpper(entry) == upper)
            return entry;
    return {};
}

} // namespace

// Listings kept from the first lookup on: every change to the folder shows
// in the next lookup.
TEST(FolderListings, AFolderChangedBetweenTwoLookupsGivesTheNewAnswer)
{
    QTemporaryDir dir, away;
    const QString d = dir.path();
    ASSERT_TRUE(test::writeBytes(dir.filePath("a.txt"), "x"));
    ASSERT_TRUE(test::writeBytes(dir.filePath("B.TXT"), "x"));
    FolderListings listings(FolderListings::DefaultCapacity, 0);

    ASSERT_TRUE(age(d));
    EXPECT_EQ(listings.firstNoCase(d, "C.TXT"), QString());
    EXPECT_EQ(listings.firstNoCase(d, "A.TXT"), "a.txt");
    ASSERT_TRUE(test::writeBytes(dir.filePath("c.txt"), "x")); // a file added
    EXPECT_EQ(listings.firstNoCase(d, "C.TXT"), "c.txt");

    ASSERT_TRUE(age(d));
    EXPECT_EQ(listings.firstNoCase(d, "A.TXT"), "a.txt");
    ASSERT_TRUE(QFile::rename(dir.filePath("a.txt"), dir.filePath("A.txt"))); // renamed to another case
    EXPECT_EQ(listings.firstNoCase(d, "A.TXT"), "A.txt");
    EXPECT_EQ(listings.sorted(d), (QStringList{"A.txt", "B.TXT", "c.txt"}));

    ASSERT_TRUE(age(d));
    EXPECT_EQ(listings.firstNoCase(d, "B.TXT"), "B.TXT");
    ASSERT_TRUE(QFile::remove(dir.filePath("B.TXT")));
    EXPECT_EQ(listings.firstNoCase(d, "B.TXT"), QString());

    // Another medium in the drive: another folder at the same path, with the
    // same modification time.
    const QString sub = dir.filePath("Cd");
    ASSERT_TRUE(test::writeBytes(sub + "/first.txt", "x"));
    ASSERT_TRUE(age(sub));
    EXPECT_EQ(listings.firstNoCase(sub, "FIRST.TXT"), "first.txt");
    ASSERT_TRUE(QDir().rename(sub, away.filePath("Cd"))); // still there: its inode is not reused
    ASSERT_TRUE(test::writeBytes(sub + "/second.txt", "x"));
    ASSERT_TRUE(age(sub));
    EXPECT_EQ(listings.firstNoCase(sub, "FIRST.TXT"), QString());
    EXPECT_EQ(listings.firstNoCase(sub, "SECOND.TXT"), "second.txt");

    // A folder gone, or never one.
    ASSERT_TRUE(QDir(sub).removeRecursively());
    EXPECT_EQ(listings.firstNoCase(sub, "SECOND.TXT"), QString());
    EXPECT_EQ(listings.sorted(sub), QStringList());
    EXPECT_EQ(listings.firstNoCase(dir.filePath("c.txt"), "X"), QString());
}

// With the usual margin, a folder changed moments ago (in the same tick of
// the file system's clock, perhaps) is listed afresh every time.
TEST(FolderListings, AFolderChangedMomentsAgoIsListedAgain)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    FolderListings listings;
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        ASSERT_TRUE(test::writeBytes(dir.filePath(name), "x"));
        EXPECT_EQ(listings.firstNoCase(d, name.toUpper()), name);
        ASSERT_TRUE(QFile::rename(dir.filePath(name), dir.filePath(name.toUpper())));
        EXPECT_EQ(listings.firstNoCase(d, name.toUpper()), name.toUpper());
    }
}

// Kept or not, a listing answers as a fresh one: the first name in sorted
// order, the code page's case mapping, hidden entries, links and folders.
TEST(FolderListings, KeptListingsAnswerAsAFreshListing)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    for (const char *file : {"READ.ME", "Read.me", "read.me.bak", "été.txt", "ÉTÉ.TXT", "łódź.txt", "a😀.txt",
                             "straße.txt", "ÿ.txt", ".Hidden", "Sub/x", "e\u0301te\u0301.txt", "Ame\u0301lie.jpg"})
        ASSERT_TRUE(test::writeBytes(dir.filePath(QString::fromUtf8(file)), "x"));
    ASSERT_TRUE(QFile::link(dir.filePath("READ.ME"), dir.filePath("Lien")));
    ASSERT_TRUE(QFile::link(dir.filePath("missing"), dir.filePath("Perdu")));
    ASSERT_TRUE(age(d));

    QStringList names;
    for (const QString &entry : sortedEntries(d))
        names << entry << entry.toUpper() << entry.toLower() << cp1252::toUpper(entry) << cp1252::toLower(entry);
    names << "READ" << "" << "." << ".." << "sub/x" << "Ÿ.TXT" << "STRASSE.TXT" << "Ł?DŹ.TXT";

    FolderListings kept(FolderListings::DefaultCapacity, 0);
    FolderListings none(0);
    for (int round = 0; round < 2; ++round) {
        for (const QString &name : std::as_const(names)) {
            const QString upper = cp1252::toUpper(name);
            const QString expected = firstUncached(d, name);
            EXPECT_EQ(kept.firstNoCase(d, upper), expected) << name.toStdString();
            EXPECT_EQ(none.firstNoCase(d, upper), expected) << name.toStdString();
            const bool plain = !name.isEmpty() && name != "." && name != ".." && !name.contains(u'/');
            const bool exact = plain && (QFileInfo(dir.filePath(name)).exists() || QFileInfo(dir.filePath(name)).isSymLink());
            EXPECT_EQ(findNameNoCase(d, name), !plain ? QString() : exact ? name : expected) << name.toStdString();
            const QString recorded = recordedNameUpper(name);
            EXPECT_EQ(kept.firstRecorded(d, recorded), none.firstRecorded(d, recorded)) << name.toStdString();
        }
        // Composed names before a decomposed one that sorts first.
        EXPECT_EQ(kept.firstRecorded(d, "ÉTÉ.TXT"), "ÉTÉ.TXT");
        EXPECT_EQ(kept.firstRecorded(d, "AMÉLIE.JPG"), "Ame\u0301lie.jpg");
        EXPECT_EQ(kept.firstRecorded(d, "Ł?DŹ.TXT"), "");
        EXPECT_EQ(kept.sorted(d), sortedEntries(d));
    }
}

// Through the recorded paths, on a medium whose folders were changed long
// enough ago to be kept: a file added or renamed since is found as it is.
TEST(FolderListings, RecordedPathsFollowAMediumChangedBetweenLookups)
{
    QTemporaryDir dir;
    ASSERT_TRUE(test::writeBytes(dir.filePath("icones/a.ico"), "x"));
    ASSERT_TRUE(test::writeBytes(dir.filePath("icones/b.ico"), "x"));
    const QList<Drive> drives = {Drive{QChar('d'), DriveCdRom, dir.path(), {}}};
    QThread::msleep(FolderListings::DefaultSettleNs / 1'000'000 + 100);
    const QString icones = dir.filePath("icones");
    EXPECT_EQ(resolveRecordedPath("d:\\ICONES\\A.ICO", drives), icones + "/a.ico");
    EXPECT_EQ(resolveRecordedPath("d:\\ICONES\\B.ICO", drives), icones + "/b.ico");
    EXPECT_EQ(resolveRecordedPath("d:\\ICONES\\C.ICO", drives), icones + "/C.ICO");

    ASSERT_TRUE(test::writeBytes(dir.filePath("icones/c.ico"), "x"));
    ASSERT_TRUE(QFile::rename(dir.filePath("icones/a.ico"), dir.filePath("icones/A.Ico")));
    EXPECT_EQ(resolveRecordedPath("d:\\ICONES\\C.ICO", drives), icones + "/c.ico");
    EXPECT_EQ(resolveRecordedPath("d:\\ICONES\\A.ICO", drives), icones + "/A.Ico");
    EXPECT_EQ(mediumFile("d:\\ICONES\\A.ICO", drives), QFileInfo(icones + "/A.Ico").canonicalFilePath());
    ASSERT_TRUE(QFile::rename(dir.filePath("icones/b.ico"), dir.filePath("icones/c\u0327a.ico"))); // decomposed
    EXPECT_EQ(resolveRecordedPath("d:\\ICONES\\ÇA.ICO", drives), icones + "/c\u0327a.ico");
    EXPECT_EQ(resolveRecordedPath("d:\\ICONES\\B.ICO", drives), icones + "/B.ICO");
}
