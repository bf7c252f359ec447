// The search window's result rows: left presses take a row, a right press
// launches its file, "Copier" copies it.
#include "platform/controls/picture_box.h"
#include "tests/search/search_window_fixture.h"
#include "tests/system/env_guard.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace mvt::test {
namespace {

const QString Prompt = QStringLiteral("Mettez dans le lecteur \"D\" : CD1");

// Found by a substring search for "FIC", in this order, over the medium in d:.
const QStringList Recorded = {
    "d:\\DOCS\\FIC.TXT",       // 0
    "d:\\V1.0\\RFICADME",      // 1: a "." in a folder
    "d:\\DOCS\\FIC.",          // 2: a final "."
    "d:\\A\\FICHE.DAT",        // 3
    "d:\\DOCS\\FICNODOT",      // 4: no "."
    "d:\\PROG\\FIC.EXE",       // 5
    "d:\\ICO\\FIC.ICO",        // 6
    "d:\\DOCS\\FIC.JS",        // 7
    "d:\\DOCS\\FIC.PDF",       // 8
    "d:\\B\\FICHE.DAT",        // 9: the same name as row 3
    "d:\\DOCS\\FIC.HLP",       // 10
    "d:\\DOCS\\FICGONE.TXT",   // 11: not on the medium
    "d:\\DOCS\\FIC.NOP",       // 12
    "d:\\ICO\\FICBAD.ICO",     // 13: no picture
};

struct SearchWindowRows : SearchWindowTest {
    QTemporaryDir media;
    QString cd, bin, target;
    std::unique_ptr<EnvGuard> path;

    SearchWindowRows()
    {
        const QString base = QDir(media.path()).canonicalPath();
        cd = base + "/cd";
        bin = base + "/bin";
        target = base + "/copies";
        for (const QString &r : Recorded) {
            if (r.contains(QStringLiteral("GONE")) || r.endsWith(QStringLiteral("FIC.ICO")))
                continue;
            EXPECT_TRUE(writeBytes(cd + '/' + r.mid(3).replace(u'\\', u'/'), r.toLatin1()));
        }
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        EXPECT_TRUE(QDir().mkpath(cd + "/ICO") && red.save(cd + "/ICO/FIC.ICO", "ICO"));
        // The help viewer and wine, installed.
        for (const char *program : {"wine", "winhlp32"}) {
            const QString file = bin + '/' + QString::fromLatin1(program);
            EXPECT_TRUE(writeBytes(file, "#!/bin/sh\n"));
            QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
        }
        path = std::make_unique<EnvGuard>("PATH", bin.toLocal8Bit().constData());
        EXPECT_TRUE(QDir().mkpath(target));

        folders({"Divers"});
        catalogue("Divers", "CD1.lst", Recorded);
        extensions({entry("TXT", 4, "/usr/bin/x"), entry("DAT", 9, "/usr/bin/dat"), entry("EXE", 7, "/usr/bin/ex"),
                    entry("JS", 1), QStringLiteral("pdf         &4/usr/bin/pdf"), entry("NOP", 9, QString())});
        Drive d;
        d.letter = u'd';
        d.type = DriveCdRom;
        d.root = cd;
        services.driveTable = {d};
    }
    void openAndSearch()
    {
        open();
        substringSearch(QStringLiteral("FIC"));
        ASSERT_EQ(w->List3->count(), Recorded.size());
    }
    QString onMedium(const QString &relative) const { return cd + '/' + relative; }
    QString launched() const
    {
        if (services.launches.empty())
            return {};
        const auto &l = services.launches.back();
        return (QStringList{l.program} + l.args).join(u' ');
    }
};

TEST_F(SearchWindowRows, ALeftPressTakesItsRowAndARightPressLaunchesItsFileByItsExtension)
{
    openAndSearch();
    for (const QString &listed : {entry("JS", 1), QStringLiteral("pdf         &4/usr/bin/pdf"), entry("NOP", 9, {})})
        ASSERT_TRUE(w->List2->items().contains(listed)) << listed.toStdString();
    struct Case {
        int row;
        const char *extension;
        const char *launch;   // program and arguments, "" for none; cd/ stands for the medium
        const char *pathLine; // nullptr: the quoted recorded path
    };
    const Case cases[] = {
        {0, "TXT", "/usr/bin/x cd/DOCS/FIC.TXT", "/usr/bin/x \"D:\\DOCS\\FIC.TXT\""},
        {4, "TXT", "/usr/bin/x cd/DOCS/FICNODOT", "/usr/bin/x \"D:\\DOCS\\FICNODOT\""}, // the previous extension
        {1, "0\\R", "", nullptr},
        {2, "", "", nullptr},
        {7, "JS", "", nullptr},  // "JS " never equals "JS"
        {8, "PDF", "", nullptr}, // a lower-case entry never matches
        {5, "EXE", "bin/wine cd/PROG/FIC.EXE", nullptr}, // its own entry is not looked at
        {10, "HLP", "bin/winhlp32 cd/DOCS/FIC.HLP", nullptr},
        {12, "NOP", "", nullptr}, // an entry without an opening program
        // Not on the medium in the drive: its program says so itself.
        {11, "TXT", "/usr/bin/x cd/DOCS/FICGONE.TXT", "/usr/bin/x \"D:\\DOCS\\FICGONE.TXT\""},
        {9, "DAT", "/usr/bin/dat cd/B/FICHE.DAT", "/usr/bin/dat \"D:\\B\\FICHE.DAT\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const QString quoted = '"' + Recorded[c.row].toUpper() + '"';
        services.launches.clear();
        press(w->List8, c.row, Qt::LeftButton);
        EXPECT_EQ(currentRows(), QStringList(4, QString::number(c.row)));
        EXPECT_EQ(w->Label2->caption(), quoted);
        EXPECT_EQ(w->Label18->caption(), Recorded[c.row].toUpper());
        EXPECT_EQ(w->Label4->caption(), QString::fromLatin1(c.extension));
        EXPECT_EQ(w->Label24->caption(), Prompt); // written after the extension's change

        press(w->List3, 0, Qt::RightButton); // the last pressed row, whatever row is under the pointer
        QString expected = QString::fromLatin1(c.launch);
        expected.replace(QStringLiteral("cd/"), cd + '/').replace(QStringLiteral("bin/w"), bin + "/w");
        EXPECT_EQ(launched(), expected);
        EXPECT_LE(services.launches.size(), 1u);
        EXPECT_EQ(w->Label2->caption(), c.pathLine ? QString::fromLatin1(c.pathLine) : quoted);
        EXPECT_EQ(currentRows(), QStringList(4, QString::number(c.row)));
        EXPECT_EQ(w->Label24->caption(), Prompt);
    }

    // Again: the command is built from the row's recorded path, not from the
    // command now on the path line.
    press(w->List3, 0, Qt::RightButton);
    EXPECT_EQ(launched(), "/usr/bin/dat " + onMedium("B/FICHE.DAT"));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("/usr/bin/dat \"D:\\B\\FICHE.DAT\""));
}

TEST_F(SearchWindowRows, ASortedViewItemTakesTheRowItStandsForAmongRowsOfOneName)
{
    openAndSearch();
    ASSERT_EQ(w->List3->itemText(3), QStringLiteral("FICHE.DAT"));
    ASSERT_EQ(w->List3->itemText(9), QStringLiteral("FICHE.DAT"));
    press(w->List6, sortedItemOf(w->List6, 9), Qt::LeftButton);
    EXPECT_EQ(currentRows(), (QStringList{"9", "9", "9", "9"}));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("\"D:\\B\\FICHE.DAT\""));
    press(w->List6, sortedItemOf(w->List6, 9), Qt::RightButton);
    EXPECT_EQ(launched(), "/usr/bin/dat " + onMedium("B/FICHE.DAT"));

    press(w->List6, sortedItemOf(w->List6, 3), Qt::LeftButton);
    EXPECT_EQ(currentRows(), (QStringList{"3", "3", "3", "3"}));
    EXPECT_EQ(w->Label18->caption(), QStringLiteral("D:\\A\\FICHE.DAT"));
    EXPECT_EQ(w->Label24->caption(), Prompt);
    press(w->List3, 9, Qt::LeftButton);
    EXPECT_EQ(currentRows(), (QStringList{"9", "9", "9", "9"}));
    EXPECT_EQ(w->Label18->caption(), QStringLiteral("D:\\B\\FICHE.DAT"));
}

TEST_F(SearchWindowRows, OtherButtonsAndTheMediumAndExtensionListsLeaveTheLastPressedRow)
{
    openAndSearch();
    // Before any left press since the search nothing names a file: an opening
    // program starts alone, a built-in action not at all.
    struct Case { const char *extension; const char *launch; const char *pathLine; };
    const Case cases[] = {
        {"HLP", "", ""},
        {"EXE", "", ""},
        {"DAT", "/usr/bin/dat", "/usr/bin/dat "},
        {"TXT", "/usr/bin/x", "/usr/bin/x "}, // not built on the command now on the path line
    };
    for (const Case &c : cases) {
        services.launches.clear();
        w->Label4->setCaption(QString::fromLatin1(c.extension));
        press(w->List8, 0, Qt::RightButton);
        EXPECT_EQ(launched(), QString::fromLatin1(c.launch)) << c.extension;
        EXPECT_EQ(w->Label2->caption(), QString::fromLatin1(c.pathLine)) << c.extension;
    }
    EXPECT_EQ(currentRows(), (QStringList{"-1", "-1", "-1", "-1"}));
    services.launches.clear();

    press(w->List3, 4, Qt::LeftButton);
    press(w->List3, 6, Qt::MiddleButton);
    press(w->List8, 6, Qt::MiddleButton);
    press(w->List6, 0, Qt::MiddleButton);
    EXPECT_EQ(currentRows(), (QStringList{"4", "4", "4", "4"}));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("\"D:\\DOCS\\FICNODOT\""));
    for (ListBox *list : {w->List4, w->List7}) {
        press(list, 0, Qt::RightButton);
        EXPECT_TRUE(services.launches.empty());
    }

    // A click on the extension or the medium list moves the four lists, no label.
    w->List7->setListIndex(8);
    EXPECT_EQ(currentRows(), (QStringList{"8", "8", "8", "8"}));
    w->List4->setListIndex(2);
    EXPECT_EQ(currentRows(), (QStringList{"2", "2", "2", "2"}));
    EXPECT_EQ(w->Label2->caption(), QStringLiteral("\"D:\\DOCS\\FICNODOT\""));
    EXPECT_EQ(w->Label18->caption(), QStringLiteral("D:\\DOCS\\FICNODOT"));
    EXPECT_EQ(w->Label24->caption(), Prompt);

    // An extension chosen afterwards launches the last pressed row's file
    // with its program; the launch looks only in the list as it stands.
    const int dat = int(w->List2->items().indexOf(entry("DAT", 9, "/usr/bin/dat")));
    ASSERT_GE(dat, 0);
    w->List2->setListIndex(dat);
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("DAT"));
    EXPECT_TRUE(w->Label24->caption().isEmpty());
    press(w->List3, 0, Qt::RightButton);
    EXPECT_EQ(launched(), "/usr/bin/dat " + onMedium("DOCS/FICNODOT"));
    w->Picture13->click(); // "Divers": DAT and NOP only
    press(w->List3, 0, Qt::LeftButton);
    press(w->List3, 0, Qt::RightButton);
    EXPECT_EQ(w->Label4->caption(), QStringLiteral("TXT"));
    EXPECT_EQ(services.launches.size(), 1u);
}

TEST_F(SearchWindowRows, AnIconRowShowsInThePreviewBoxAndOneWithoutAPictureLeavesIt)
{
    openAndSearch();
    press(w->List3, 6, Qt::LeftButton);
    press(w->List3, 6, Qt::RightButton);
    EXPECT_TRUE(w->Picture2->isVisible());
    EXPECT_EQ(w->Picture2->picture().pixelColor(8, 8), QColor(Qt::red));
    press(w->List3, 13, Qt::LeftButton);
    press(w->List3, 13, Qt::RightButton);
    EXPECT_TRUE(w->Picture2->isVisible());
    EXPECT_EQ(w->Picture2->picture().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_TRUE(services.launches.empty());
}

TEST_F(SearchWindowRows, CopierCopiesTheLastPressedRowsFileIntoTheChosenFolder)
{
    openAndSearch();
    const QString copied = target + "/FICHE.DAT";
    press(w->List3, 3, Qt::LeftButton);

    services.answerFolder(QString());
    w->Picture15->click();
    EXPECT_EQ(services.takeMessages(), QStringList{"<Annuler> a été activé"});
    EXPECT_TRUE(w->lbldir->caption().isEmpty());

    services.answerFolder(target);
    services.answerQuestion(AnswerNo);
    w->Picture15->click();
    EXPECT_TRUE(QDir(target).isEmpty());
    EXPECT_EQ(w->lbldir->caption(), target + '/');

    // After a launch the question names the command; the row's file is copied.
    press(w->List3, 0, Qt::RightButton);
    services.answerFolder(target);
    services.answerQuestion(AnswerYes);
    w->Picture15->click();
    ScriptedServices::expectConfirmation(services.allMessages.back(),
                                         "Etes-vous sûr de vouloir copier  /usr/bin/dat \"D:\\A\\FICHE.DAT\" dans "
                                         "le répertoire " + target + "/ ?",
                                         QStringLiteral("Copie d'un fichier"));
    EXPECT_EQ(readBytes(copied), QByteArray("d:\\A\\FICHE.DAT"));
    EXPECT_EQ(w->Label14->caption(), copied);
    EXPECT_TRUE(w->lbldir->caption().isEmpty());

    // A search empties the path line: a Yes then copies nothing.
    ASSERT_TRUE(QFile::remove(copied));
    substringSearch(QStringLiteral("FIC"));
    services.answerFolder(target);
    services.answerQuestion(AnswerYes);
    w->Picture15->click();
    EXPECT_TRUE(QDir(target).isEmpty());
}

} // namespace
} // namespace mvt::test
