/*
 * Runs the file finder over small temporary trees and checks which paths it records, in what order
 * and spelling, and the catalogue bytes it gives for them. drive() maps a letter to a folder,
 * walk() sets the start folder and pattern and runs the search, and found() reads the results back
 * by number. The search handles pending events while it runs, so an EveryPass timer can call into
 * the same finder to cancel or restart it. Where the exact bytes of a name matter, files are
 * created with system calls instead of Qt.
 */
#include "catalogue/file_finder.h"

#include "platform/files/cp1252.h"
#include "platform/files/file_names.h"
#include "platform/files/medium_path.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mvt;

namespace {

// A tiny medium: names ending in '/' are folders, the others empty files;
// "name -> target" is a symbolic link.
void makeTree(const QString &root, const QStringList &entries)
{
    // The order given is the order of creation, so a folder has to come before its contents. A
    // failing ASSERT ends this helper but not the test that called it.
    for (const QString &e : entries) {
        const qsizetype arrow = e.indexOf(QStringLiteral(" -> "));
        if (arrow >= 0) {
            const QByteArray link = QFile::encodeName(root + u'/' + e.left(arrow));
            // The text after the four characters of the arrow becomes the link's target unchanged.
            // For "loop -> ." the arrow is at 4 and the target starts at 8. The target need not
            // exist, which allows dangling links.
            const QByteArray target = QFile::encodeName(e.mid(arrow + 4));
            ASSERT_EQ(::symlink(target.constData(), link.constData()), 0) << e.toStdString();
        } else if (e.endsWith(u'/')) {
            ASSERT_TRUE(QDir().mkpath(root + u'/' + e)) << e.toStdString();
        } else {
            ASSERT_TRUE(test::writeBytes(root + u'/' + e, {})) << e.toStdString();
        }
    }
}

// The letter must be given in lower case, since the one asked for is lowered before the
// comparison; "D:" and "d:" then lead to the same folder. Other letters get an empty string,
// meaning no such drive. Both values are captured by copy, so the function can outlive its
// arguments.
DriveRoots drive(QChar letter, const QString &root)
{
    return [letter, root](QChar asked) { return asked.toLower() == letter ? root : QString(); };
}

// Entries are numbered from 1, and the count comes as text. Reading by number also exercises
// Lire_Fichiers for the whole result.
QStringList found(const mvtcls1 &finder)
{
    QStringList out;
    const int n = finder.NbFichiers().toInt();
    for (int k = 1; k <= n; ++k)
        out << finder.Lire_Fichiers(k);
    return out;
}

// Leaves the start folder and the pattern set in the finder, so a later search on the same
// instance would use them again.
QStringList walk(mvtcls1 &finder, const QString &chemin)
{
    finder.Chemin(chemin);
    finder.Criteres(QStringLiteral("*.*"));
    finder.Rechercher();
    return found(finder);
}

// Runs `tick` at every pending-event pass while it lives.
class EveryPass {
public:
    // The callback usually refers to variables of the test, so the object is kept in an inner
    // block that ends the ticking right after the walk.
    explicit EveryPass(std::function<void()> tick)
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start();
    }

private:
    QTimer timer_;
};

const QStringList FiveEntries = {QStringLiteral("A.TXT"), QStringLiteral("SUB/"), QStringLiteral("SUB/B.TXT")};

} // namespace

TEST(FileFinder, FiveEntryMediumGivesFolderEntriesThenSubFolderWithDotEntries)
{
    QTemporaryDir medium;
    makeTree(medium.path(), FiveEntries);
    mvtcls1 finder(drive(u'd', medium.path()));

    // Before any search the finder counts "0" entries, answers "-1" for the first and is not
    // running.
    EXPECT_EQ(finder.NbFichiers(), QStringLiteral("0"));
    EXPECT_EQ(finder.Lire_Fichiers(1), QStringLiteral("-1"));
    EXPECT_FALSE(finder.State());

    const QStringList expected = {"d:\\A.TXT", "d:\\SUB", "d:\\SUB\\.", "d:\\SUB\\..", "d:\\SUB\\B.TXT"};
    EXPECT_EQ(walk(finder, QStringLiteral("d:")), expected);
    EXPECT_EQ(finder.NbFichiers(), QStringLiteral("5"));
    EXPECT_EQ(finder.Lire_Fichiers(5), QStringLiteral("d:\\SUB\\B.TXT"));
    // Numbers past the end, zero and negative ones all give "-1" and not an empty text.
    EXPECT_EQ(finder.Lire_Fichiers(6), QStringLiteral("-1"));
    EXPECT_EQ(finder.Lire_Fichiers(0), QStringLiteral("-1"));
    EXPECT_EQ(finder.Lire_Fichiers(-3), QStringLiteral("-1"));
    EXPECT_FALSE(finder.State());

    // The same instance again, with the drive written in upper case: a fresh
    // result, recorded with the drive as given.
    const QStringList upper = {"D:\\A.TXT", "D:\\SUB", "D:\\SUB\\.", "D:\\SUB\\..", "D:\\SUB\\B.TXT"};
    EXPECT_EQ(walk(finder, QStringLiteral("D:\\")), upper);
}

// The entries of a folder are recorded together, then its sub-folders are walked one after the
// other, each down to its end: M is followed by M\N before Z has its turn. Folders whose names
// begin with a dot appear as entries, but their contents do not.
TEST(FileFinder, WalkIsPreOrderInByteOrderAndDotFoldersAreRecordedNotWalked)
{
    QTemporaryDir medium;
    makeTree(medium.path(), {"b.txt", "A", ".git/", ".git/HEAD", "M/", "M/x", "M/N/", "M/N/y",
                             "Z/", "Z/-z", "Z/.cache/", "Z/.cache/inner", "Z/.../", "Z/.../deep"});
    mvtcls1 finder(drive(u'd', medium.path()));

    // Capitals sort before small letters, so b.txt closes the root. In Z the entries "." and ".."
    // lead although "-" is a lower byte than ".", and "..." precedes ".cache" because its second
    // byte is lower.
    const QStringList expected = {
        "d:\\.git", "d:\\A", "d:\\M", "d:\\Z", "d:\\b.txt",
        "d:\\M\\.", "d:\\M\\..", "d:\\M\\N", "d:\\M\\x",
        "d:\\M\\N\\.", "d:\\M\\N\\..", "d:\\M\\N\\y",
        "d:\\Z\\.", "d:\\Z\\..", "d:\\Z\\-z", "d:\\Z\\...", "d:\\Z\\.cache",
    };
    EXPECT_EQ(walk(finder, QStringLiteral("d:\\")), expected);

    // A start folder below the drive's root has its own "." and "..".
    const QStringList fromM = {"d:\\M\\.", "d:\\M\\..", "d:\\M\\N", "d:\\M\\x",
                               "d:\\M\\N\\.", "d:\\M\\N\\..", "d:\\M\\N\\y"};
    EXPECT_EQ(walk(finder, QStringLiteral("d:\\M")), fromM);
}

// A backslash is added when the path does not end in one and is never doubled. Even an empty path
// becomes "\". No search is run, so the drive's folder need not exist.
TEST(FileFinder, CheminGetsATrailingBackslashAndCriteresReadsBack)
{
    mvtcls1 finder(drive(u'd', QStringLiteral("/nonexistent")));
    const QList<std::pair<QString, QString>> cases = {
        {"d:", "d:\\"}, {"d:\\", "d:\\"}, {"", "\\"}, {"d:\\SUB", "d:\\SUB\\"}, {"d:\\SUB\\", "d:\\SUB\\"},
    };
    for (const auto &[given, stored] : cases) {
        finder.Chemin(given);
        EXPECT_EQ(finder.Chemin(), stored) << given.toStdString();
    }
    finder.Criteres(QStringLiteral("*.*"));
    EXPECT_EQ(finder.Criteres(), QStringLiteral("*.*"));
}

TEST(FileFinder, DriveWithoutMediumAndStartFoldersOutsideTheDriveRecordNothing)
{
    QTemporaryDir medium;
    makeTree(medium.path(), {"SUB/", "SUB/B.TXT", "SUB/LINK -> ..", "OUT/", "OUT/SECRET"});
    // The root of d: is the SUB folder inside the medium, so OUT lies beside it and can be reached
    // only by leaving the drive, through ".." or through LINK.
    mvtcls1 finder([&](QChar l) {
        if (l.toLower() == u'd')
            return medium.path() + QStringLiteral("/SUB");
        if (l.toLower() == u'e')
            return medium.path() + QStringLiteral("/missing");
        return QString();
    });

    // e: has no medium, f: is no drive, "\" and "SUB" name none; the rest
    // would leave d:'s folder.
    for (const char *chemin : {"e:\\", "f:\\", "", "SUB", "d:\\..", "d:\\..\\OUT", "d:\\LINK", "d:\\\\",
                               "d:\\.", "d:\\B.TXT"}) {
        finder.Chemin(QString::fromLatin1(chemin));
        finder.Criteres(QStringLiteral("*.*"));
        finder.Rechercher();
        // The same finder goes through the whole list, and a refused start folder gives a count of
        // 0 just like a missing medium; d:\B.TXT names a file and records nothing either.
        EXPECT_EQ(finder.NbFichiers(), QStringLiteral("0")) << chemin;
        EXPECT_EQ(finder.Lire_Fichiers(1), QStringLiteral("-1")) << chemin;
        EXPECT_FALSE(finder.State());
    }
}

TEST(FileFinder, SymbolicLinksAreRecordedButNeverFollowed)
{
    QTemporaryDir medium;
    // Following these links would never end for loop and SUB/back, and would run over the whole
    // system for top. The dangling link is still expected in the result, as it is an entry of the
    // folder like any other.
    makeTree(medium.path(), {"SUB/", "SUB/back -> ..", "loop -> .", "top -> /", "dangling -> nowhere",
                             "file -> SUB/back"});
    mvtcls1 finder(drive(u'd', medium.path()));

    const QStringList expected = {"d:\\SUB", "d:\\dangling", "d:\\file", "d:\\loop", "d:\\top",
                                  "d:\\SUB\\.", "d:\\SUB\\..", "d:\\SUB\\back"};
    EXPECT_EQ(walk(finder, QStringLiteral("d:")), expected);
}

TEST(FileFinder, FolderOfAnotherFileSystemIsRecordedButNotWalked)
{
    // /dev usually holds mount points of its own (pts, shm, mqueue).
    struct stat devStat;
    ASSERT_EQ(::stat("/dev", &devStat), 0);
    QString mountPoint;
    for (const QString &name : QDir(QStringLiteral("/dev")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        struct stat st;
        // lstat looks at the entry itself, so a link to a folder on another device is not taken
        // for a mount point. Names with a leading dot are skipped because such folders are not
        // walked anyway and would prove nothing here.
        if (::lstat(QFile::encodeName("/dev/" + name).constData(), &st) == 0 && S_ISDIR(st.st_mode)
            && st.st_dev != devStat.st_dev && !name.startsWith(u'.')) {
            mountPoint = name;
            break;
        }
    }
    if (mountPoint.isEmpty())
        GTEST_SKIP() << "no mount point under /dev";

    mvtcls1 finder(drive(u'd', QStringLiteral("/dev")));
    const QStringList paths = walk(finder, QStringLiteral("d:"));
    EXPECT_TRUE(paths.contains("d:\\" + mountPoint));
    // The prefix ends in a backslash, so the mount point's own entry is allowed while anything
    // below it fails the test.
    for (const QString &p : paths)
        EXPECT_FALSE(p.startsWith("d:\\" + mountPoint + "\\")) << p.toStdString();
}

TEST(FileFinder, UnreadableFolderContributesNothingAndTheWalkGoesOn)
{
    QTemporaryDir medium;
    // A temporary folder is open to its owner alone. When the test runs as root it walks under
    // another user, who needs to read this folder.
    ASSERT_EQ(::chmod(QFile::encodeName(medium.path()).constData(), 0755), 0);
    makeTree(medium.path(), {"A.TXT", "LOCKED/", "LOCKED/X.TXT", "OPEN/", "OPEN/Y.TXT"});
    const QByteArray locked = QFile::encodeName(medium.path() + QStringLiteral("/LOCKED"));
    ASSERT_EQ(::chmod(locked.constData(), 0), 0);

    // Permissions bind root only through another effective user.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot && ::seteuid(65534) != 0)
        GTEST_SKIP() << "cannot take another user's rights";
    mvtcls1 finder(drive(u'd', medium.path()));
    const QStringList paths = walk(finder, QStringLiteral("d:"));
    // Root's rights are taken back before the results are judged and before the chmod below, which
    // needs the owner or root. With LOCKED accessible again, the temporary folder can be removed
    // with its contents.
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ::chmod(locked.constData(), 0755);

    // LOCKED is listed by its parent, but not even its "." and ".." are recorded, and OPEN is
    // still walked after it.
    const QStringList expected = {"d:\\A.TXT", "d:\\LOCKED", "d:\\OPEN",
                                  "d:\\OPEN\\.", "d:\\OPEN\\..", "d:\\OPEN\\Y.TXT"};
    EXPECT_EQ(paths, expected);
}

// A backslash is an ordinary character in a Linux file name but separates folders in a recorded
// path, so it is recorded as a question mark. The folder is still walked under its real name, and
// its entries carry x?y in their paths.
TEST(FileFinder, NamesAreDecodedAndABackslashInANameCannotSplitThePath)
{
    QTemporaryDir medium;
    makeTree(medium.path(), {QString::fromUtf8("caf\u00e9.txt"), "a\\b", "x\\y/", "x\\y/c"});
    mvtcls1 finder(drive(u'd', medium.path()));

    const QStringList expected = {"d:\\a?b", QString::fromUtf8("d:\\caf\u00e9.txt"), "d:\\x?y",
                                  "d:\\x?y\\.", "d:\\x?y\\..", "d:\\x?y\\c"};
    EXPECT_EQ(walk(finder, QStringLiteral("d:")), expected);
}

TEST(FileFinder, EveryNameDecodesOnItsOwnAsTheSystemDecodesIt)
{
    // Raw byte names: broken UTF-8, a leading byte-order mark that follows
    // other decoded names, a backslash inside a decoded name and a folder
    // with such a name, whose entries carry it in their paths.
    QTemporaryDir medium;
    const QByteArray root = QFile::encodeName(medium.path()) + '/';
    const QByteArray folder = "d\xc3\xa9\\p";
    // The literal ending in "bom" is split because b is also a hexadecimal digit and would
    // otherwise be read as part of the escape before it.
    const QList<QByteArray> names = {"plain", "bad\xff", "\xc3\xa9t\xc3\xa9", "\xc3\xa9\\x", "\xe2\x82",
                                     "\xef\xbb\xbf" "bom", "x\xef\xbb\xbfmid"};
    // QTemporaryDir cannot remove names that do not decode back to their bytes.
    const auto removeRaw = qScopeGuard([&] {
        // Names are removed by their raw bytes, and the file "in" goes before its folder, since
        // rmdir refuses a folder that is not empty.
        for (const QByteArray &name : names)
            ::unlink((root + name).constData());
        ::unlink((root + folder + "/in").constData());
        ::rmdir((root + folder).constData());
    });
    for (const QByteArray &name : names) {
        // O_EXCL makes creation fail if the name is already there, so two names that a file system
        // treats as one would stop the test here.
        const int fd = ::open((root + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name.toHex().toStdString();
        ::close(fd);
    }
    ASSERT_EQ(::mkdir((root + folder).constData(), 0755), 0);
    ASSERT_EQ(::close(::open((root + folder + "/in").constData(), O_WRONLY | O_CREAT, 0644)), 0);

    QList<QByteArray> sorted = names;
    sorted << folder;
    // Sorts the raw bytes before any decoding, because the walk goes by the bytes on disk and not
    // by the recorded text.
    std::sort(sorted.begin(), sorted.end());
    // As the catalogue stores it: what the system decodes, in Windows-1252.
    const auto recorded = [](const QByteArray &bytes) {
        // The backslash is replaced after decoding, as a character. The passage through
        // Windows-1252 and back then gives the text as the catalogue can hold it, with characters
        // outside the code page replaced.
        return cp1252::decode(cp1252::encode(QFile::decodeName(bytes).replace(QLatin1Char('\\'), QLatin1Char('?'))));
    };
    QStringList expected;
    for (const QByteArray &name : sorted)
        expected << QStringLiteral("d:\\") + recorded(name);
    const QString sub = QStringLiteral("d:\\") + recorded(folder) + QLatin1Char('\\');
    expected << sub + QStringLiteral(".") << sub + QStringLiteral("..") << sub + QStringLiteral("in");
    // Pins one result of the helper above to a written-out value, so the expectations do not rest
    // on the helper alone.
    ASSERT_EQ(recorded(folder), QString::fromUtf8("d\u00e9?p"));

    mvtcls1 finder(drive(u'd', medium.path()));
    EXPECT_EQ(walk(finder, QStringLiteral("d:")), expected);
}

TEST(FileFinder, NamesAreComposedAndRecordedAsTheCatalogueStoresThem)
{
    // Name on disk (UTF-8, as Linux and macOS write them) -> recorded name.
    const QList<std::pair<QByteArray, QString>> cases = {
        {"e\xcc\x81t\xc3\xa9", QString::fromUtf8("\u00e9t\u00e9")},  // decomposed, then composed
        {"A\xcc\x8a" "B", QString::fromUtf8("\u00c5B")},
        {"q\xcc\x81", QStringLiteral("q?")},          // no composed form; the accent alone has no byte
        {"\xc5\x93uvre \xe2\x82\xac", QString::fromUtf8("\u0153uvre \u20ac")},
        {"line\nfeed\r", QStringLiteral("line?feed?")},   // a control character never splits a line
        {"\xc2\x85nel\x7f", QStringLiteral("?nel?")},
        {"\xe6\x97\xa5", QStringLiteral("?")},
        {"z\xcc\x81le", QStringLiteral("?le")},        // composed, then beyond the code page
        {"De\xcc\x81" "cor", QString::fromUtf8("D\u00e9cor")},
    };
    QTemporaryDir medium;
    const QByteArray root = QFile::encodeName(medium.path()) + '/';
    QList<QByteArray> sorted;
    for (const auto &[bytes, name] : cases) {
        const int fd = ::open((root + bytes).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << bytes.toHex().toStdString();
        ::close(fd);
        sorted << bytes;
    }
    std::sort(sorted.begin(), sorted.end());
    QStringList expected;
    // The expected order follows the bytes on disk. The decomposed name starts with a plain e and
    // so sorts among the small letters, although it is recorded with é in front.
    for (const QByteArray &bytes : sorted) {
        for (const auto &[b, name] : cases)
            if (b == bytes)
                expected << QStringLiteral("d:\\") + name;
    }

    mvtcls1 finder(drive(u'd', medium.path()));
    EXPECT_EQ(walk(finder, QStringLiteral("d:")), expected);

    // Each recorded entry, upper-cased as a search gives it, is found again
    // on its medium; a recorded name is what the platform's lookups compare.
    const QList<Drive> drives = {Drive{QChar('d'), DriveCdRom, medium.path(), {}}};
    for (const auto &[bytes, name] : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        // Checks the shared name conversion on its own, next to the finder's result for the same
        // nine names.
        EXPECT_EQ(recordedName(QFile::decodeName(bytes)), name);
        // Goes from a recorded path in capitals back to the real file. The nine recorded names
        // still differ once in capitals, so "?", "?LE" and "?NEL?" each have one file to lead to.
        EXPECT_EQ(resolveRecordedPath(cp1252::toUpper(QStringLiteral("d:\\") + name), drives),
                  medium.path() + u'/' + QFile::decodeName(bytes));
    }
}

TEST(FileFinder, NamesSortAsBytesAcrossLongCommonStarts)
{
    // Common starts shorter and longer than eight bytes, names that are the
    // start of others, bytes above 0x7F.
    const QList<QByteArray> names = {"fichier_", "fichier_0", "fichier_00000001", "fichier_00000001x",
                                     "fichier_0000000\xc3\xa9", "fichier_000000010", "Fichier", "abcdefg",
                                     "abcdefgh", "abcdefgh~", "abcdefgg~~~~~~~~~", "b", "\xc3\xa9t\xc3\xa9"};
    QTemporaryDir medium;
    const QByteArray root = QFile::encodeName(medium.path()) + '/';
    for (const QByteArray &name : names) {
        const int fd = ::open((root + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name.toStdString();
        ::close(fd);
    }
    QList<QByteArray> sorted = names;
    // Gives fichier_00000001, fichier_000000010, fichier_00000001x and then the name ending in é,
    // whose first byte is above the digits when bytes are unsigned. The longer abcdefgg~~~~~~~~~
    // still precedes abcdefgh, because the eighth letter decides.
    std::sort(sorted.begin(), sorted.end());   // unsigned bytes, shorter first
    QStringList expected;
    for (const QByteArray &name : sorted)
        expected << QStringLiteral("d:\\") + QString::fromUtf8(name);

    mvtcls1 finder(drive(u'd', medium.path()));
    EXPECT_EQ(walk(finder, QStringLiteral("d:")), expected);
}

// The pattern decides what is recorded, not where the walk goes: with "*.txt" the folder SUB is
// missing from the result while SUB\B.TXT is there. Matching ignores case and covers the whole
// name, so b.txt.bak does not match.
TEST(FileFinder, CriteresFiltersRecordedEntriesButEveryFolderIsWalked)
{
    QTemporaryDir medium;
    makeTree(medium.path(), FiveEntries + QStringList{"SUB/readme", "SUB/b.txt.bak"});
    mvtcls1 finder(drive(u'd', medium.path()));
    finder.Chemin(QStringLiteral("d:"));

    // "*.*" also takes names without a dot, such as SUB and readme, while an empty pattern takes
    // nothing.
    const QList<std::pair<QString, QStringList>> cases = {
        {"*.*", {"d:\\A.TXT", "d:\\SUB", "d:\\SUB\\.", "d:\\SUB\\..", "d:\\SUB\\B.TXT", "d:\\SUB\\b.txt.bak",
                 "d:\\SUB\\readme"}},
        {"*.txt", {"d:\\A.TXT", "d:\\SUB\\B.TXT"}},
        {"?.T*", {"d:\\A.TXT", "d:\\SUB\\B.TXT", "d:\\SUB\\b.txt.bak"}},
        {"READ*", {"d:\\SUB\\readme"}},
        {"", {}},
    };
    // The start folder was set once before the loop; changing the pattern leaves it in place for
    // the next search.
    for (const auto &[pattern, expected] : cases) {
        finder.Criteres(pattern);
        finder.Rechercher();
        EXPECT_EQ(found(finder), expected) << pattern.toStdString();
    }
}

TEST(FileFinder, AnnulerFromAHandlerDuringTheWalkStopsRecording)
{
    QTemporaryDir medium;
    makeTree(medium.path(), FiveEntries);
    mvtcls1 finder(drive(u'd', medium.path()));

    int passes = 0;
    int countAtCancel = -1;
    bool stateDuringWalk = false;
    {
        EveryPass handler([&] {
            ++passes;
            stateDuringWalk = finder.State();
            const int n = finder.NbFichiers().toInt();
            // The negative start value makes the cancel happen once, at the first pass that sees
            // at least two entries, and keeps the count of that moment for comparison.
            if (countAtCancel < 0 && n >= 2) {
                countAtCancel = n;
                finder.Annuler();
            }
        });
        walk(finder, QStringLiteral("d:"));
    }
    ASSERT_GT(passes, 0) << "pending events were never processed during the walk";
    ASSERT_GE(countAtCancel, 2);
    EXPECT_LT(countAtCancel, 5);
    EXPECT_TRUE(stateDuringWalk);
    // Equal to the count at the cancel, so nothing was added afterwards and what had been found
    // stays readable.
    EXPECT_EQ(finder.NbFichiers().toInt(), countAtCancel);
    EXPECT_EQ(found(finder).first(), QStringLiteral("d:\\A.TXT"));
    EXPECT_FALSE(finder.State());

    // Cancelling does not outlive its walk.
    finder.Annuler();
    // The cancel just above came with no walk running, and it must not stop this one: all five
    // entries are found.
    EXPECT_EQ(walk(finder, QStringLiteral("d:")).size(), 5);
}

// A search started from inside a running one completes there, and the interrupted one adds nothing
// when control returns to it. The final result therefore holds the five paths of e: and none of
// d:.
TEST(FileFinder, NestedRechercherReplacesTheInterruptedWalk)
{
    QTemporaryDir first, second;
    makeTree(first.path(), {"ONE/", "ONE/1.TXT", "ONE/2.TXT", "TWO/", "TWO/3.TXT"});
    makeTree(second.path(), FiveEntries);
    mvtcls1 finder([&](QChar l) {
        return l == u'd' ? first.path() : l == u'e' ? second.path() : QString();
    });

    bool nested = false;
    QString countAfterNested;
    bool stateAfterNested = true;
    {
        EveryPass handler([&] {
            // The flag is set before the inner search, which handles events itself and could
            // otherwise start yet another one. Three entries ensure that the first walk has
            // something to be replaced.
            if (!nested && finder.NbFichiers().toInt() >= 3) {
                nested = true;
                finder.Chemin(QStringLiteral("e:"));
                finder.Rechercher();
                countAfterNested = finder.NbFichiers();
                stateAfterNested = finder.State();
            }
        });
        walk(finder, QStringLiteral("d:"));
    }
    ASSERT_TRUE(nested);
    EXPECT_EQ(countAfterNested, QStringLiteral("5"));
    // The inner search is over while the outer call is still on the stack, and the finder already
    // reports that it is not running.
    EXPECT_FALSE(stateAfterNested);
    const QStringList expected = {"e:\\A.TXT", "e:\\SUB", "e:\\SUB\\.", "e:\\SUB\\..", "e:\\SUB\\B.TXT"};
    EXPECT_EQ(found(finder), expected);
    EXPECT_FALSE(finder.State());
}

// The chain has 300 nested folders, more than the walk goes down into, so the result stops part of
// the way without an error.
TEST(FileFinder, FoldersFarBelowTheStartAreRecordedButNotWalked)
{
    QTemporaryDir medium;
    QString chain;
    for (int i = 0; i < 300; ++i)
        chain += QStringLiteral("/d");
    ASSERT_TRUE(QDir().mkpath(medium.path() + chain));
    mvtcls1 finder(drive(u'd', medium.path()));

    const QStringList paths = walk(finder, QStringLiteral("d:"));
    // The root's "d", then ".", ".." and "d" in each of the 256 folders walked below it.
    EXPECT_EQ(paths.size(), 1 + 256 * 3);
    QString deepest = QStringLiteral("d:");
    // The folder at depth 256 is the last one walked and records its "d" at depth 257, so the
    // deepest path has 257 parts below the drive.
    for (int i = 0; i < 257; ++i)
        deepest += QStringLiteral("\\d");
    EXPECT_EQ(paths.last(), deepest);
}

// More than a megabyte of lines, so that some go on from one of the blocks
// the finder holds them in to the next: each reads back whole, and the bytes
// given to be written are every line in order.
TEST(FileFinder, LinesHeldAcrossBlocksReadBackWholeAndInOrder)
{
    QTemporaryDir medium;
    QStringList names;
    for (int i = 0; i < 5200; ++i)
        names << QStringLiteral("%1_").arg(i, 5, 10, QLatin1Char('0')) + QString(200 + i % 37, QLatin1Char('x'));
    makeTree(medium.path(), names);
    std::sort(names.begin(), names.end());

    mvtcls1 finder(drive(u'd', medium.path()));
    const QStringList paths = walk(finder, QStringLiteral("d:"));
    ASSERT_EQ(paths.size(), names.size());
    QByteArray expected;
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_EQ(paths[i], QStringLiteral("d:\\") + names[i]) << i;
        expected += "\"d:\\" + names[i].toLatin1() + "\"\r\n";
    }
    // These two checks guard the test itself: the lines must exceed 1,048,576 bytes, and the last
    // byte of that first megabyte must not end a line. Otherwise the case of a divided line would
    // go untested.
    ASSERT_GT(expected.size(), 1 << 20);
    ASSERT_NE(expected[(1 << 20) - 1], '\n') << "no line goes on across the first megabyte";

    // The argument is a number of lines counted from the first, and the result is their size in
    // bytes. The first name has 206 characters, so one line takes 213 bytes.
    EXPECT_EQ(finder.catalogueSize(names.size()), expected.size());
    EXPECT_EQ(finder.catalogueSize(1), names[0].size() + 7);
    // Any range, given as pieces, is the same bytes.
    for (const auto &[from, to] : {std::pair<qsizetype, qsizetype>{0, expected.size()},
                                   {(1 << 20) - 100, (1 << 20) + 100}, {5, 5}}) {
        // The end of the range is not included, so 5 to 5 yields no bytes, and the second range
        // spans the megabyte mark by 100 bytes on either side.
        QByteArray joined;
        // The pieces are views that own no memory, so they are joined here while the finder is
        // alive and its result unchanged.
        for (QByteArrayView piece : finder.catalogueBytes(from, to))
            joined += piece;
        EXPECT_EQ(joined, expected.mid(from, to - from)) << from;
    }
}
