/*
 * Checks that Lire_Texte() turns a file's bytes into text one for one, gives an empty text for
 * whatever it cannot or should not read, and stops at a fixed size. The tests build real files,
 * folders and pipes in temporary directories and compare the returned strings. Two of them also
 * look at side effects: a file the caller has open must keep its position, and a path that is no
 * regular file must not even be opened.
 */
#include "slideshow/text_reader.h"
#include "tests/support/open_watch.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace mvt::test {
namespace {

struct ReadCase {
    // Names the case in the failure message.
    const char *what;
    QByteArray bytes;
    QString text;
};

TEST(TextReader, ReturnsTheWholeFileDecodedByteForByte)
{
    // Each byte gives one character: 0x80 becomes the euro sign, and the five bytes without a
    // Windows-1252 letter become the code points of the same number. The last case gives its
    // length, 8, because it holds a NUL, and its literal is split after \x1A because the d that
    // follows would be read as another hex digit.
    const ReadCase cases[] = {
        {"empty file", QByteArray(), QString()},
        {"line breaks of every kind", QByteArray("FILE_ID.DIZ\r\nligne 2\nligne 3\rfin\r\n"),
         QStringLiteral("FILE_ID.DIZ\r\nligne 2\nligne 3\rfin\r\n")},
        {"Windows-1252 letters", QByteArray("\x80 \xE9t\xE9 \x9C\x75vre \x85"),
         QStringLiteral("€ été œuvre …")},
        {"unassigned bytes", QByteArray("\x81\x8D\x8F\x90\x9D"), QStringLiteral("\u0081\u008D\u008F\u0090\u009D")},
        {"control characters, NUL and end-of-file mark", QByteArray("a\0b\tc\x1A" "d\x07", 8),
         QString::fromUtf16(u"a\0b\tc\x1A" "d\x07", 8)},
    };
    QTemporaryDir dir;
    for (const ReadCase &c : cases) {
        const QString path = dir.filePath(QStringLiteral("T.TXT"));
        ASSERT_TRUE(writeBytes(path, c.bytes)) << c.what;
        EXPECT_EQ(Lire_Texte(path), c.text) << c.what;
    }
    // The file name goes through the system's encoding as well, so a name with accents and a space
    // gets its own check.
    const QString accented = dir.filePath(QStringLiteral("ÉTÉ 97.TXT"));
    ASSERT_TRUE(writeBytes(accented, "soleil"));
    EXPECT_EQ(Lire_Texte(accented), QStringLiteral("soleil"));
}

TEST(TextReader, WhatIsNotAReadableRegularFileGivesTheEmptyTextAndOtherFilesStayOpen)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("PIPE.TXT"));
    // The owner may read and write the pipe, so permissions are not what keeps it from being read.
    // Opening it for reading would normally wait for a writer and hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString locked = dir.filePath(QStringLiteral("LOCKED.TXT"));
    ASSERT_TRUE(writeBytes(locked, "secret"));
    QFile::setPermissions(locked, QFileDevice::WriteOwner);

    QFile other(dir.filePath(QStringLiteral("OTHER.TXT")));
    ASSERT_TRUE(writeBytes(other.fileName(), "0123456789"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    // Leaves the position at 4, so that the read at the end can show whether the calls in between
    // closed the file or moved it.
    ASSERT_EQ(other.read(4), QByteArray("0123"));

    const QString paths[] = {dir.filePath(QStringLiteral("MISSING.TXT")), QStringLiteral("/nonexistent/d/A.TXT"),
                             dir.path(), fifo, QStringLiteral("/dev/zero"), QString(),
                             // A NUL ends the name for the system: it would read OTHER.TXT.
                             other.fileName() + QChar(0) + QStringLiteral(".bak")};
    // A null QString equals an empty one here, so the check accepts either.
    for (const QString &p : paths)
        EXPECT_EQ(Lire_Texte(p), QString()) << p.toStdString();
    if (::geteuid() != 0) // root reads whatever the permissions say
        EXPECT_EQ(Lire_Texte(locked), QString());

    // The caller's file is still open where it was.
    EXPECT_TRUE(other.isOpen());
    EXPECT_EQ(other.read(6), QByteArray("456789"));
}

// Opening a device or a pipe can act on it (a writer waiting on the pipe goes
// on, a tape rewinds): only a regular file is opened at all.
TEST(TextReader, OpensNothingButARegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("PIPE.TXT"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString file = dir.filePath(QStringLiteral("A.TXT"));
    ASSERT_TRUE(writeBytes(file, "texte"));

    OpenWatch watch;
    // Without the watch the negative checks would prove nothing, so the test is skipped rather
    // than passed.
    if (!watch.available())
        GTEST_SKIP() << "no inotify here";
    // Checks the text and returns whether the path was opened while it was being read.
    const auto opens = [&](const QString &path, const QString &expected) {
        return watch.opensDuring(path, [&] { EXPECT_EQ(Lire_Texte(path), expected) << qPrintable(path); });
    };
    EXPECT_TRUE(opens(file, QStringLiteral("texte"))); // the watch sees an open
    EXPECT_FALSE(opens(fifo, QString()));
    EXPECT_FALSE(opens(dir.path(), QString()));
}

TEST(TextReader, AHugeFileGivesItsFirstFourMebibytesOnly)
{
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("BIG.TXT")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.write("debut"));
    ASSERT_TRUE(big.resize(qint64(1) << 30)); // sparse: 1 GiB on paper, nothing on disk
    big.close();

    const QString text = Lire_Texte(big.fileName());
    EXPECT_EQ(TextReadLimit, 4 * 1024 * 1024);
    // One character per byte makes the length equal to the limit, 4194304.
    ASSERT_EQ(text.size(), TextReadLimit);
    EXPECT_TRUE(text.startsWith(QStringLiteral("debut")));
    // The last character comes from the hole after "debut", which reads as zero bytes; they are
    // kept as characters, not trimmed.
    EXPECT_EQ(text.back(), QChar(u'\0'));
}

} // namespace
} // namespace mvt::test
