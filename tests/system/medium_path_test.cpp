#include "platform/files/medium_path.h"
#include "platform/files/file_names.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace mvt;

namespace {

// A tiny medium: the tree a CD-ROM mounted on Linux shows.
class MediumTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Names written decomposed (e + U+0301), as media from other systems hold them.
        for (const char *file : {"Sub/b.txt", "Sub/Deep/Note.Txt", "Docs/READ.ME", "Docs/Read.me",
                                 "Docs/read.me.bak", "Café/été.txt", "Polski/łódź.txt", "emoji/a😀.txt",
                                 "De\u0301cor/Ame\u0301lie.jpg", "E\u0301te\u0301.txt", "Polski/z\u0301le.txt",
                                 "Mixte/e\u0301te\u0301.txt", "Mixte/été.txt", "Ctrl/a\tb.txt", "Ctrl/back\\slash"})
            ASSERT_TRUE(test::writeBytes(dir_.filePath(QString::fromUtf8(file)), "x"));
        drives_ = {makeDrive(u'c', DriveFixed, QStringLiteral("/")),
                   makeDrive(u'd', DriveCdRom, dir_.path())};
    }

    static Drive makeDrive(char16_t letter, int type, const QString &root)
    {
        Drive d;
        d.letter = QChar(letter);
        d.type = type;
        d.root = root;
        return d;
    }

    // The local path relative to the medium's folder, "-" when refused.
    QString resolved(const QString &recorded) const
    {
        const std::optional<QString> path = resolveRecordedPath(recorded, drives_);
        if (!path)
            return QStringLiteral("-");
        if (*path == dir_.path())
            return QStringLiteral(".");
        // The slash is part of the test: without it, a sibling folder whose name merely starts
        // like the medium's would pass as inside.
        if (!path->startsWith(dir_.path() + u'/'))
            return QStringLiteral("outside:") + *path;
        return path->mid(dir_.path().size() + 1);
    }

    QTemporaryDir dir_;
    QList<Drive> drives_;
};

} // namespace

TEST_F(MediumTree, ComponentsAreFoundWithoutRegardToCase)
{
    struct Case { const char *recorded; const char *expected; };
    const Case cases[] = {
        {"d:\\SUB\\B.TXT", "Sub/b.txt"},
        {"D:\\sub\\deep\\NOTE.TXT", "Sub/Deep/Note.Txt"},
        {"d:\\Docs\\Read.me", "Docs/Read.me"},              // the exact name wins
        {"d:\\DOCS\\READ.ME", "Docs/READ.ME"},
        {"d:\\docs\\read.ME", "Docs/READ.ME"},              // else the first in sorted order
        {"d:\\CAFÉ\\ÉTÉ.TXT", "Café/été.txt"},              // accents by the code page's case
        {"d:\\POLSKI\\?ÓD?.TXT", "Polski/łódź.txt"},        // '?' recorded for what it cannot hold
        {"d:\\EMOJI\\A?.TXT", "emoji/a😀.txt"},
        {"d:\\POLSKI\\??D?.TXT", "Polski/??D?.TXT"},        // '?' is no wildcard for ordinary letters
        {"d:\\DÉCOR\\AMÉLIE.JPG", "De\u0301cor/Ame\u0301lie.jpg"}, // composed as the catalogue holds it
        {"D:\\ÉTÉ.TXT", "E\u0301te\u0301.txt"},
        {"d:\\POLSKI\\?LE.TXT", "Polski/z\u0301le.txt"},    // composed, then beyond the code page
        {"d:\\MIXTE\\ÉTÉ.TXT", "Mixte/été.txt"},            // the name stored as recorded first
        {"d:\\MIXTE\\E?TE?.TXT", "Mixte/E?TE?.TXT"},        // never recorded so
        {"d:\\CTRL\\A?B.TXT", "Ctrl/a\tb.txt"},             // control characters and '\' are recorded as '?'
        {"d:\\CTRL\\BACK?SLASH", "Ctrl/back\\slash"},
        {"d:\\", "."},
        {"d:\\SUB\\", "Sub"},
        {"d:\\SUB\\MISSING\\X.TXT", "Sub/MISSING/X.TXT"},   // not found: kept as written
        {"d:\\NOPE", "NOPE"},
        {"d:\\SUB\\B.TXT\\MORE", "Sub/b.txt/MORE"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolved(QString::fromUtf8(c.recorded)), QString::fromUtf8(c.expected)) << c.recorded;
}

TEST_F(MediumTree, PathsThatCouldLeaveTheMediumOrNameNoDriveAreRefused)
{
    // Dot parts are refused, not worked out: even "d:\SUB\..", which would stay on the medium,
    // gets no path. One closing backslash is accepted elsewhere, but an empty part between two is
    // not.
    const char *refused[] = {
        "d:\\..",  "d:\\..\\etc\\passwd", "d:\\SUB\\..\\..\\x", "d:\\SUB\\..", "d:\\.", "d:\\SUB\\.\\B.TXT",
        "d:\\\\SUB", "d:\\SUB\\\\B.TXT", "d:\\SUB\\\\", "d:\\SUB/../../x", "d:\\a/b",
        "d:SUB\\B.TXT", "SUB\\B.TXT", "\\SUB", "d:", "", "/etc/passwd", "d:/SUB",
        "q:\\SUB\\B.TXT",  // no such drive
        "1:\\SUB",
    };
    for (const char *r : refused)
        EXPECT_EQ(resolved(QString::fromUtf8(r)), QStringLiteral("-")) << r;
    // The zero is added as a QChar because a C string would end there.
    EXPECT_EQ(resolved(QStringLiteral("d:\\a") + QChar(0) + QStringLiteral("b")), QStringLiteral("-"));
}

TEST_F(MediumTree, DriveOnTheSystemRootJoinsWithOneSlash)
{
    // The root already ends in a slash, so plain joining would give "//MAVETRO-NOT-THERE/X".
    EXPECT_EQ(resolveRecordedPath(QStringLiteral("c:\\MAVETRO-NOT-THERE\\X"), drives_),
              QStringLiteral("/MAVETRO-NOT-THERE/X"));
    EXPECT_EQ(resolveRecordedPath(QStringLiteral("c:\\"), drives_), QStringLiteral("/"));
}

TEST_F(MediumTree, FindNameNoCaseReturnsTheNameOnDisk)
{
    const QString docs = dir_.filePath(QStringLiteral("Docs"));
    struct Case { const char *name; const char *expected; };
    const Case cases[] = {
        {"Read.me", "Read.me"}, {"READ.ME", "READ.ME"}, {"rEaD.mE", "READ.ME"},
        {"READ.ME.BAK", "read.me.bak"}, {"READ", ""}, {"", ""}, {".", ""}, {"..", ""},
        {"../Docs", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findNameNoCase(docs, QString::fromLatin1(c.name)), QString::fromLatin1(c.expected)) << c.name;
    EXPECT_EQ(findNameNoCase(dir_.filePath(QStringLiteral("absent")), QStringLiteral("x")), QString());
}
