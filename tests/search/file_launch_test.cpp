#include "platform/services/command_line.h"
#include "search/file_launch.h"
#include "search/pressed_row.h"
#include "search/row_press.h"
#include "platform/controls/label.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mvt;

// Covers the cut at the last dot: up to three characters are taken after it, whatever they are. In
// "D:\V1.0\README" the last dot stands inside the folder name, so the result is "0\R" and not an
// empty extension.
TEST(PressedRow, ExtensionLabelTakesWhatFollowsTheLastDotFromTheSecondPosition)
{
    struct Case { const char *recorded; const char *expected; }; // nullptr: the label keeps its text
    const Case cases[] = {
        {"D:\\PHOTOS\\A.JPG", "JPG"},
        {"D:\\V1.0\\README", "0\\R"},   // a "." in a folder counts
        {"D:\\A.B\\C.D", "D"},
        {"D:\\A\\B.JPEG", "JPE"},       // at most three characters
        {"D:\\A\\B.", ""},              // a final "."
        {"D:\\A\\README", nullptr},     // no "."
        {".", nullptr},                 // a "." in the first position is not looked at
        {".AB", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        // An engaged but empty result differs from no result: "D:\A\B." gives an empty extension
        // that replaces the label's text, while "D:\A\README" gives nothing and the old text
        // stays.
        const std::optional<QString> got = pressedExtension(QString::fromLatin1(c.recorded));
        if (c.expected)
            EXPECT_EQ(got, std::optional<QString>(QString::fromLatin1(c.expected))) << c.recorded;
        else
            EXPECT_FALSE(got.has_value()) << c.recorded;
    }
}

// The path line only adds quotes, so an empty path still yields a pair of them. The prompt takes
// the first character of the recorded path as the drive and the medium's name unchanged, ending
// included, as with "CD1.lst". Empty input gives empty places in the sentence.
TEST(PressedRow, PathLineAndPromptNameTheRecordedPath)
{
    EXPECT_EQ(pathLineText(QStringLiteral("D:\\PHOTOS\\A.JPG")), QStringLiteral("\"D:\\PHOTOS\\A.JPG\""));
    EXPECT_EQ(pathLineText(QString()), QStringLiteral("\"\""));
    struct Case { const char *recorded; const char *medium; const char *expected; };
    const Case cases[] = {
        {"D:\\PHOTOS\\A.JPG", "VACANCES", "Mettez dans le lecteur \"D\" : VACANCES"},
        {"E:\\X", "CD1.lst", "Mettez dans le lecteur \"E\" : CD1.lst"},
        {"", "", "Mettez dans le lecteur \"\" : "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(insertMediumPrompt(QString::fromLatin1(c.recorded), QString::fromLatin1(c.medium)),
                  QString::fromLatin1(c.expected));
}

namespace {

// A medium with one file of every kind a right press treats apart, and a
// folder of installed programs standing in for PATH.
class LaunchMedium : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        base_ = QDir(dir_.path()).canonicalPath();
        cd_ = base_ + QStringLiteral("/cd");
        bin_ = base_ + QStringLiteral("/bin");
        file("cd/readme.txt", "texte");
        file("cd/Setup.exe", "MZ\x90");
        file("cd/tool.exe", "\x7f" "ELF", true);
        file("cd/run.bat", "#!/bin/sh\n", true);
        file("cd/plain.com", "\xe9\x00", true);     // executable bit, but no native program
        file("cd/aide.hlp", "?_");
        file("cd/icone.ico", "ico");
        file("cd/V1.0/README", "x");
        file("cd/NOTE.TXTX", "x");
        QDir().mkpath(cd_ + QStringLiteral("/dossier.txt"));
        ASSERT_TRUE(QFile::link(QStringLiteral("/bin/true"), cd_ + QStringLiteral("/esc.exe")));
        file("host/secret.txt", "secret");
        ASSERT_TRUE(QFile::link(QStringLiteral("../host/secret.txt"), cd_ + QStringLiteral("/a.txt")));
        for (const char *program : {"wine", "winhlp32", "gedit"})
            file((QByteArray("bin/") + program).constData(), "#!/bin/sh\n", true);
        ASSERT_TRUE(QFile::link(QStringLiteral("../host"), cd_ + QStringLiteral("/hors")));
        ASSERT_TRUE(QDir().mkpath(base_ + QStringLiteral("/out")));
        drives_ = {drive(u'c', QStringLiteral("/")), drive(u'd', cd_),
                   drive(u'e', base_ + QStringLiteral("/no-medium")), // a drive whose folder is not there
                   drive(u'f', base_ + QStringLiteral("/out"))};       // its medium is out
    }

    // Writes a file under base_, with relative always using "/". Nothing here creates the parent
    // folders first, so writeBytes has to. A failed ASSERT_TRUE leaves only this helper; SetUp
    // goes on.
    void file(const char *relative, const QByteArray &bytes, bool executable = false)
    {
        const QString path = base_ + u'/' + QString::fromLatin1(relative);
        ASSERT_TRUE(test::writeBytes(path, bytes)) << relative;
        // The executable bits are added to the present permissions, so the file stays readable and
        // writable.
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    }

    static Drive drive(char16_t letter, const QString &root)
    {
        Drive d;
        d.letter = QChar(letter);
        d.type = DriveCdRom;
        d.root = root;
        return d;
    }

    // Builds the program search handed to the planner. It looks in bin_ only, so results do not
    // depend on what the machine has installed, and it can hide wine although the file exists. An
    // empty string means not found. The closure keeps the fixture's pointer and must not outlive
    // the test.
    ProgramFinder finder(bool wineInstalled) const
    {
        return [this, wineInstalled](const QString &name) {
            if (!wineInstalled && name == QStringLiteral("wine"))
                return QString();
            return findProgramOnPath(name, bin_);
        };
    }

    // Paths of the plan written short: <cd>/..., <bin>/..., <out>/...
    QString shortly(const QString &path) const
    {
        QString s = path;
        s.replace(cd_, QStringLiteral("<cd>"));
        s.replace(bin_, QStringLiteral("<bin>"));
        s.replace(base_ + QStringLiteral("/out"), QStringLiteral("<out>"));
        return s;
    }

    // Removes the whole tree when the fixture is destroyed.
    QTemporaryDir dir_;
    QString base_, cd_, bin_;
    QList<Drive> drives_;
};

// The extension list of a search window, in its sorted order.
const QStringList Lookup = {
    QStringLiteral("DOC         &4gedit"),                 // found by name
    QStringLiteral("EXE         &7/usr/bin/gedit"),        // never used: EXE is built in
    QStringLiteral("JS          &4/usr/bin/js"),           // "JS " never equals "JS"
    QStringLiteral("PDF         &4/opt/un lecteur/bin"),   // a program path with a blank, whole
    QStringLiteral("RTF         &4"),                      // no opening program
    QStringLiteral("TXT         &4/usr/bin/mousepad"),
    QStringLiteral("TXT         &9/usr/bin/other"),        // only the first match counts
    QStringLiteral("XYZ         &9tools/prog"),            // a relative path names no installed program
    QStringLiteral("js          &4/usr/bin/js"),           // lower case never matches
    QStringLiteral("0\\R         &9/usr/bin/odd"),
};

} // namespace

TEST_F(LaunchMedium, RightPressDecidesOnTheExtensionAndTheMediumFile)
{
    struct Case {
        const char *extension;
        const char *recorded;
        bool wine;
        LaunchKind kind;
        const char *command;   // program and arguments joined by '|'
        const char *pathLine;  // nullptr: the path line stays
    };
    using K = LaunchKind;
    const Case cases[] = {
        {"TXT", "D:\\README.TXT", true, K::Program, "/usr/bin/mousepad|<cd>/readme.txt",
         "/usr/bin/mousepad \"D:\\README.TXT\""},
        {"txt", "D:\\README.TXT", true, K::Program, "/usr/bin/mousepad|<cd>/readme.txt",
         "/usr/bin/mousepad \"D:\\README.TXT\""},
        {"DOC", "D:\\README.TXT", true, K::Program, "<bin>/gedit|<cd>/readme.txt",
         "gedit \"D:\\README.TXT\""},
        {"PDF", "D:\\README.TXT", true, K::Program, "/opt/un lecteur/bin|<cd>/readme.txt",
         "/opt/un lecteur/bin \"D:\\README.TXT\""},
        {"XYZ", "D:\\README.TXT", true, K::Nothing, "", "tools/prog \"D:\\README.TXT\""},
        {"0\\R", "D:\\V1.0\\README", true, K::Program, "/usr/bin/odd|<cd>/V1.0/README",
         "/usr/bin/odd \"D:\\V1.0\\README\""},
        {"RTF", "D:\\README.TXT", true, K::Nothing, "", nullptr},
        {"JS", "D:\\README.TXT", true, K::Nothing, "", nullptr},
        {"", "D:\\README.TXT", true, K::Nothing, "", nullptr},
        {"ZZZ", "D:\\README.TXT", true, K::Nothing, "", nullptr},
        {"EXE", "D:\\SETUP.EXE", true, K::Program, "<bin>/wine|<cd>/Setup.exe", nullptr},
        {"EXE", "D:\\SETUP.EXE", false, K::Nothing, "", nullptr},
        {"EXE", "D:\\TOOL.EXE", false, K::Program, "<cd>/tool.exe", nullptr},
        {"BAT", "D:\\RUN.BAT", true, K::Program, "<cd>/run.bat", nullptr},
        {"COM", "D:\\PLAIN.COM", true, K::Program, "<bin>/wine|<cd>/plain.com", nullptr},
        {"COM", "D:\\PLAIN.COM", false, K::Nothing, "", nullptr},
        {"HLP", "D:\\AIDE.HLP", false, K::Program, "<bin>/winhlp32|<cd>/aide.hlp", nullptr},
        {"HLP", "Label18", true, K::Nothing, "", nullptr},   // no row pressed yet
        {"ICO", "D:\\ICONE.ICO", true, K::IconPreview, "", nullptr},
        {"CUR", "D:\\ICONE.ICO", true, K::IconPreview, "", nullptr},
        // A file not there (its medium is out, or another is in): the opening
        // program gets where it would lie on the drive's folder and says it is missing.
        {"TXT", "F:\\DOCS\\README.TXT", true, K::Program, "/usr/bin/mousepad|<out>/DOCS/README.TXT",
         "/usr/bin/mousepad \"F:\\DOCS\\README.TXT\""},
        {"TXT", "D:\\ABSENT.TXT", true, K::Program, "/usr/bin/mousepad|<cd>/ABSENT.TXT",
         "/usr/bin/mousepad \"D:\\ABSENT.TXT\""},
        {"DOC", "D:\\V1.0\\NEUF\\A.DOC", true, K::Program, "<bin>/gedit|<cd>/V1.0/NEUF/A.DOC",
         "gedit \"D:\\V1.0\\NEUF\\A.DOC\""},
        {"XYZ", "F:\\README.TXT", true, K::Nothing, "", "tools/prog \"F:\\README.TXT\""},
        // ...but nothing starts, the path line showing the command, for a path
        // that maps to no drive's folder, a folder, or a place off the medium.
        {"TXT", "E:\\README.TXT", true, K::Nothing, "", "/usr/bin/mousepad \"E:\\README.TXT\""},
        {"TXT", "Q:\\README.TXT", true, K::Nothing, "", "/usr/bin/mousepad \"Q:\\README.TXT\""},
        {"TXT", "README.TXT", true, K::Nothing, "", "/usr/bin/mousepad \"README.TXT\""},
        {"TXT", "D:\\DOSSIER.TXT", true, K::Nothing, "", "/usr/bin/mousepad \"D:\\DOSSIER.TXT\""},
        {"TXT", "D:\\A.TXT", true, K::Nothing, "", "/usr/bin/mousepad \"D:\\A.TXT\""}, // a link off it
        {"TXT", "D:\\HORS\\NEUF.TXT", true, K::Nothing, "", "/usr/bin/mousepad \"D:\\HORS\\NEUF.TXT\""},
        {"TXT", "D:\\README.TXT\\NEUF.TXT", true, K::Nothing, "",
         "/usr/bin/mousepad \"D:\\README.TXT\\NEUF.TXT\""},
        // The built-in extensions need the file itself.
        {"ICO", "E:\\ICONE.ICO", true, K::Nothing, "", nullptr},
        {"ICO", "F:\\ICONE.ICO", true, K::Nothing, "", nullptr},
        {"EXE", "E:\\SETUP.EXE", true, K::Nothing, "", nullptr},
        {"EXE", "F:\\SETUP.EXE", true, K::Nothing, "", nullptr},
        {"BAT", "D:\\ABSENT.BAT", true, K::Nothing, "", nullptr},
        {"HLP", "F:\\AIDE.HLP", true, K::Nothing, "", nullptr},
        {"EXE", "D:\\ESC.EXE", true, K::Nothing, "", nullptr}, // a link off the medium
        // No row pressed since the last search: the opening program alone; no built-in action.
        {"TXT", "", true, K::Program, "/usr/bin/mousepad", "/usr/bin/mousepad "},
        {"XYZ", "", true, K::Nothing, "", "tools/prog "},
        {"RTF", "", true, K::Nothing, "", nullptr},
        {"EXE", "", true, K::Nothing, "", nullptr},
        {"HLP", "", true, K::Nothing, "", nullptr},
        {"ICO", "", true, K::Nothing, "", nullptr},
    };
    for (const Case &c : cases) {
        const QString label = QString::fromLatin1(c.extension);
        const QString recorded = QString::fromLatin1(c.recorded);
        const FileLaunch plan = planFileLaunch(label, recorded, Lookup, drives_, finder(c.wine));
        const QString what = label + QStringLiteral(" on ") + recorded + (c.wine ? " (wine)" : "");
        EXPECT_EQ(int(plan.kind), int(c.kind)) << what.toStdString();
        QString command = plan.command.program;
        for (const QString &a : plan.command.args)
            command += u'|' + a;
        EXPECT_EQ(shortly(command), QString::fromLatin1(c.command)) << what.toStdString();
        if (c.pathLine)
            EXPECT_EQ(plan.pathLine, std::optional<QString>(QString::fromLatin1(c.pathLine))) << what.toStdString();
        else
            EXPECT_FALSE(plan.pathLine.has_value()) << what.toStdString();
        if (c.kind == K::IconPreview)
            EXPECT_EQ(shortly(plan.localFile), QStringLiteral("<cd>/icone.ico"));
    }
}

// Only a plan of kind Program reaches the launcher. The unusable program and the icon preview both
// return false and add no launch, which leaves exactly one record.
TEST_F(LaunchMedium, TheLauncherGetsProgramAndArgumentsOnly)
{
    test::ScriptedServices services;
    const FileLaunch open = planFileLaunch(QStringLiteral("TXT"), QStringLiteral("D:\\README.TXT"), Lookup,
                                           drives_, finder(true));
    EXPECT_TRUE(startFileLaunch(services, open));
    const FileLaunch none = planFileLaunch(QStringLiteral("XYZ"), QStringLiteral("D:\\README.TXT"), Lookup,
                                           drives_, finder(true));
    EXPECT_FALSE(startFileLaunch(services, none));
    const FileLaunch icon = planFileLaunch(QStringLiteral("ICO"), QStringLiteral("D:\\ICONE.ICO"), Lookup,
                                           drives_, finder(true));
    EXPECT_FALSE(startFileLaunch(services, icon));
    ASSERT_EQ(services.launches.size(), 1u);
    EXPECT_EQ(services.launches[0].program, QStringLiteral("/usr/bin/mousepad"));
    // The file is one whole argument with its real path; the quotes of the path line are for
    // display and must not get in here.
    EXPECT_EQ(services.launches[0].args, QStringList{cd_ + QStringLiteral("/readme.txt")});
    EXPECT_EQ(services.launches[0].workingFolder, QString());
}

// Follows the labels through several presses. Label18 holds the recorded path and is what a launch
// reads; Label2 is for display and is overwritten by the command.
TEST_F(LaunchMedium, PressesWorkOnTheLabelsOfTheLastLeftPress)
{
    test::ScriptedServices services;
    services.driveTable = drives_;
    // Declared before its labels, so they are destroyed first and detach themselves; a parent
    // destroyed earlier would try to delete objects on the stack.
    QWidget window;
    Label label2(QStringLiteral("Label2"), &window);
    Label label18(QStringLiteral("Label18"), &window, QStringLiteral("Label18"));
    // Starts on a built-in extension, so the first right press is stopped by the missing file and
    // not by an unknown extension.
    Label label4(QStringLiteral("Label4"), &window, QStringLiteral("HLP"));
    Label label24(QStringLiteral("Label24"), &window);
    // As the search window's chosen extension does: a change empties the prompt.
    QObject::connect(&label4, &Label::change, [&] { label24.setCaption(QString()); });
    const PressedRowLabels labels{label2, label18, label4, label24};
    // The local name hides the fixture's method, hence the explicit this.
    const auto finder = this->finder(true);

    // Before any left press no row is pressed: a built-in action starts nothing.
    EXPECT_EQ(int(launchPressedRow(services, labels, Lookup, finder).kind), int(LaunchKind::Nothing));
    EXPECT_TRUE(services.launches.empty());

    // The extension has to be set before the prompt, because the change handler on Label4 empties
    // Label24.
    showPressedRow(labels, QStringLiteral("D:\\V1.0\\README"), QStringLiteral("CD1"));
    EXPECT_EQ(label2.caption(), QStringLiteral("\"D:\\V1.0\\README\""));
    EXPECT_EQ(label18.caption(), QStringLiteral("D:\\V1.0\\README"));
    EXPECT_EQ(label4.caption(), QStringLiteral("0\\R"));
    EXPECT_EQ(label24.caption(), QStringLiteral("Mettez dans le lecteur \"D\" : CD1")); // written after the change

    showPressedRow(labels, QStringLiteral("D:\\README.TXT"), QStringLiteral("CD1"));
    // Simulates a lower-case extension typed by the user; the launch matches it and writes it back
    // in upper case.
    label4.setCaption(QStringLiteral("txt"));
    launchPressedRow(services, labels, Lookup, finder);
    EXPECT_EQ(label4.caption(), QStringLiteral("TXT"));
    const QString command = QStringLiteral("/usr/bin/mousepad \"D:\\README.TXT\"");
    EXPECT_EQ(label2.caption(), command);
    // A second right press starts the same file: the path line's command is not built on again.
    launchPressedRow(services, labels, Lookup, finder);
    EXPECT_EQ(label2.caption(), command);
    // Three right presses were made, but the one before any left press started nothing.
    ASSERT_EQ(services.launches.size(), 2u);
    for (const auto &launch : services.launches) {
        EXPECT_EQ(launch.program, QStringLiteral("/usr/bin/mousepad"));
        EXPECT_EQ(launch.args, QStringList{cd_ + QStringLiteral("/readme.txt")});
    }

    // A press on an empty result list: no row.
    showPressedRow(labels, QString(), QString());
    EXPECT_EQ(label2.caption(), QStringLiteral("\"\""));
    EXPECT_EQ(label18.caption(), QString());
    // An empty path has no dot, so the extension label keeps the text of the previous row while
    // the other three are rewritten.
    EXPECT_EQ(label4.caption(), QStringLiteral("TXT"));
    EXPECT_EQ(label24.caption(), QStringLiteral("Mettez dans le lecteur \"\" : "));
}
