/*
 * Runs the archive creation window against temporary folders that stand for drives and for the
 * program folder, and checks the captions, lists, catalogue files, messages and beeps that follow.
 * The fixture's services object supplies the drive table and keeps the messages and beeps for the
 * tests to read back. A typical test prepares the medium and the drive table, calls open(), types
 * a medium name and clicks Picture2, which scans the medium and then writes its paths to a .lst
 * file in the chosen archive folder. The window handles pending events during both stages, so
 * DuringScan timers and callbacks given to services.at can act in the middle. Such hooks must be
 * in place before the click, because the outcome is checked as soon as it returns.
 */
#include "catalogue/creation_window.h"

#include "catalogue/catalogue_file.h"
#include "platform/controls/drive_list.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/source_list.h"
#include "platform/controls/text_box.h"
#include "platform/controls/timer.h"
#include "tests/support/disk_faults.h"
#include "tests/support/pdf_text.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

#include <sys/resource.h>

using namespace mvt;
using namespace mvt::test;

namespace {

// The letter of the first CD-ROM drive is appended to this text, or nothing when the table has
// none. The refusal of a hard disk ends with the same joined text, so both places change together.
const QString DrivePrompt = QStringLiteral(
    "Choisissez ci-dessous le lecteur où se trouve le support que vous souhaitez archiver : "
    "a ,b ,d ,f ,g ,...la lettre du premier lecteur CD-ROM rencontré est : ");
// The refusal texts are compared in full, accents and punctuation included, both when the click
// checks the name and when the name is checked again at the end of a scan.
const QString TooLong = QStringLiteral("Nom trop long (8 caractères maxi)");
const QString Missing = QStringLiteral("Vous devez indiquer un nom de fichier (PCFun75,PCMag13...)");
const QString Slashes = QStringLiteral("Le nom ne doit contenir ni barre oblique (/), ni barre inverse (\\), "
                                       "ni deux-points (:), ni caractère de contrôle.");

// The root folder plays the content of the drive: with letter d, the file A.TXT directly inside
// root is expected in the catalogue as d:\A.TXT.
Drive drive(char letter, int type, const QString &root) { return Drive{QChar(letter), type, root, {}}; }

// A tiny medium: names ending in '/' are folders, the others empty files.
void makeTree(const QString &root, const QStringList &entries)
{
    // Entries are created in the order given, and callers list a folder before what it holds, so
    // the parent is there when a file is written. A failing ASSERT leaves this helper but not the
    // calling test, which carries on with a partial tree.
    for (const QString &e : entries) {
        if (e.endsWith(u'/'))
            ASSERT_TRUE(QDir().mkpath(root + u'/' + e)) << e.toStdString();
        else
            ASSERT_TRUE(writeBytes(root + u'/' + e, {})) << e.toStdString();
    }
}

// Builds the expected bytes of a catalogue: one path per line, in double quotes, ended by CR LF.
// The single path d:\A.TXT has 8 characters and so makes a line of 12 bytes. Latin-1 is enough for
// the paths used here, where é takes one byte.
QByteArray lines(const QStringList &paths)
{
    QByteArray out;
    for (const QString &p : paths)
        out += '"' + p.toLatin1() + "\"\r\n";
    return out;
}

// Hidden files are listed too, so a temporary file with a leading dot left behind by a write would
// show up. Sub-folders are left out, and a folder that does not exist gives an empty list, just
// like an empty one.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs `act` once, from inside the scan, at its `pass`-th processing of
// pending events (the walk processes them before every entry it records).
class DuringScan {
public:
    // Counting starts at construction, so the object is created just before the click that starts
    // the scan. If it is destroyed before the count runs out, the action never happens.
    DuringScan(std::function<void()> act, int pass = 1) : act_(std::move(act)), left_(pass)
    {
        // An interval of zero makes the timer due whenever pending events are processed, which
        // ties the count to the walk's progress and not to elapsed time.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // With pass 3, left_ goes 2, 1, 0 and the action runs at the third timeout. The timer
            // is stopped first because the action may process events itself, for example when it
            // clicks Picture2 again.
            if (--left_ == 0) {
                timer_.stop();
                act_();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
    std::function<void()> act_;
    // Timeouts still to come before the action; it rests at 0 once the action has run.
    int left_;
};

// The drive table, message list and beep count live in the fixture and not in the window, so they
// carry over when a test opens several windows. Tests that loop over cases therefore reset beeps
// themselves.
struct CreationWindow : ::testing::Test {
    TempHome home;
    QTemporaryDir medium;
    ScriptedServices services;
    // Built from the two members above, so it has to stay below them in declaration order.
    Context context{services, home.path()};
    // Declared last so that it is destroyed first, while the context, the services and the
    // temporary folders it works with still exist.
    std::unique_ptr<mavetro1> w;

    CreationWindow()
    {
        // After loading, Divers is at index 0 of List2 and Images at index 1. Tests depend on
        // this: catalogues land in Divers by default, and setListIndex(1) switches to Images.
        for (const char *folder : {"Divers", "Images"})
            QDir(home.path()).mkdir(QString::fromLatin1(folder));
        // c: is a fixed disk, there to be refused, and d: is the CD-ROM drive that the window
        // preselects, so most tests need not choose a drive.
        services.driveTable = {drive('c', DriveFixed, QStringLiteral("/")),
                               drive('d', DriveCdRom, medium.path())};
    }

    mavetro1 &open()
    {
        // The new window is constructed before the assignment destroys the previous one, and the
        // old one is gone by the time load() runs. Files, current folder and drive table must be
        // prepared before this call if the load is meant to see them.
        w = std::make_unique<mavetro1>(context);
        w->load();
        w->show();
        return *w;
    }
    // Replaces what the box holds instead of adding to it. An empty name sends no key at all, so
    // type("") simply leaves the box cleared.
    void type(const QString &name)
    {
        w->Text1->clear();
        bool ascii = true;
        // One character at 0x80 or above sends the whole name through insert(). In "pcété" the é
        // is U+00E9, so none of its letters go through key events.
        for (QChar c : name)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(w->Text1, name);
        else
            w->Text1->insert(name);   // as typed, for keys the test keyboard lacks
    }
    QString divers(const QString &file) const { return home.file(QStringLiteral("Divers/") + file); }
    // The end state shared by refused, failed, empty and cancelled runs. The beep count is
    // compared with 0, so a test that has already had a successful scan must reset it first.
    void expectNothingDone()
    {
        EXPECT_FALSE(w->Label1->isVisible());
        EXPECT_EQ(services.beeps, 0);
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << "busy pointer left on";
    }
};

} // namespace

// Everything the load should find is put on disk before open(): folders for List2, catalogues for
// File1 and icons for the two picture buttons.
TEST_F(CreationWindow, LoadListsArchiveFoldersAndPreselectsTheFirstCdDrive)
{
    QDir(home.path()).mkdir(QStringLiteral("mes CD"));
    writeBytes(divers(QStringLiteral("PCFUN7.lst")), "\"d:\\X\"\r\n");
    // Must be missing from File1, which shows .lst files. IMG.LST below checks that the extension
    // is accepted in capitals as well.
    writeBytes(divers(QStringLiteral("notes.txt")), "x");
    writeBytes(home.file(QStringLiteral("Images/IMG.LST")), "\"d:\\Y\"\r\n");
    // Icons taken from the program folder by bare name.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(home.file("inkjet.ico"), "ICO"));
    ASSERT_TRUE(icon.save(home.file("file005.ICO"), "ICO"));
    open();

    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mavetro2 Création de fichiers d'archives "));
    EXPECT_EQ(w->List2->items(), (QStringList{"Divers", "Images", "mes CD"}));
    EXPECT_EQ(w->List2->listIndex(), 0);
    EXPECT_EQ(w->Label51->caption(), home.path() + QStringLiteral("/Divers"));
    EXPECT_EQ(w->File1->items(), QStringList{"PCFUN7.lst"});
    EXPECT_EQ(w->Label5->caption(), DrivePrompt + QStringLiteral("d"));
    EXPECT_EQ(w->Drive2->value(), QStringLiteral("d:"));
    // Loading makes the program folder the current one. The canonical path is compared because the
    // system reports the current folder with symbolic links resolved, and a temporary folder may
    // be reached through one.
    EXPECT_EQ(QDir::currentPath(), QDir(home.path()).canonicalPath());
    // Design state the load leaves alone.
    EXPECT_EQ(w->List3->count(), 0);
    EXPECT_TRUE(w->NbFic->caption().isEmpty());
    EXPECT_TRUE(w->Text1->text().isEmpty());
    EXPECT_FALSE(w->Label1->isVisible());
    EXPECT_EQ(w->Label1->caption(), QStringLiteral("L'archivage est terminé"));
    EXPECT_EQ(w->Picture2->toolTip(), QStringLiteral("Créer un fichier d'archive"));
    EXPECT_TRUE(w->Picture1->hasPicture());
    EXPECT_TRUE(w->Picture2->hasPicture());
    // The timer already runs before any scan. Other tests check that it is off once a scan has
    // ended, whether it succeeded or not.
    EXPECT_TRUE(w->TimerRecherche->enabled());
    EXPECT_EQ(w->TimerRecherche->interval(), 5);
    EXPECT_FALSE(w->Dir1->isVisible());
    EXPECT_EQ(w->Text1->font().pointSize(), 12);
    EXPECT_EQ(w->Text1->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(w->List3->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(w->List3->palette().color(QPalette::Text), QColor(0x00, 0x80, 0x00));

    // Another folder, then a click in the catalogue list re-reads it.
    w->List2->setListIndex(1);
    EXPECT_EQ(w->Label51->caption(), home.path() + QStringLiteral("/Images"));
    EXPECT_EQ(w->File1->items(), QStringList{"IMG.LST"});
    // Written after File1 was filled, so it can appear only if the click reads the folder again.
    // The click lands on IMG.LST, which moves to second place because AUTRE.lst sorts before it.
    writeBytes(home.file(QStringLiteral("Images/AUTRE.lst")), "\"d:\\Z\"\r\n");
    QTest::mouseClick(w->File1->viewport(), Qt::LeftButton, {},
                      w->File1->itemRect(0).center());
    EXPECT_EQ(w->File1->items(), (QStringList{"AUTRE.lst", "IMG.LST"}));
}

// Covers a table with no CD-ROM drive and one with two. The prompt then ends in nothing or in e,
// the first of e: and f:, while the removable d: is passed over in both.
TEST_F(CreationWindow, DrivePromptNamesTheFirstCdDriveOrNoneAndTheCurrentDriveStays)
{
    struct Case {
        QList<Drive> drives;
        QString promptEnd;
        // The drive shown in Drive2 after loading. With no CD-ROM drive to preselect, it is the
        // one holding the current folder.
        QString value;
    };
    // e: holds the program folder, so it is the current drive.
    const QList<Case> cases = {
        {{drive('c', DriveFixed, "/"), drive('d', DriveRemovable, medium.path()),
          drive('e', DriveRemovable, home.path())}, "", "e:"},
        {{drive('c', DriveFixed, "/"), drive('d', DriveRemovable, medium.path()),
          drive('e', DriveCdRom, home.path()), drive('f', DriveCdRom, medium.path())}, "e", "e:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString() + " " + c.promptEnd.toStdString());
        services.driveTable = c.drives;
        // Makes e: the current drive. The root of c: is "/" and contains this folder too, yet e:
        // is expected, since its root is the folder itself.
        QDir::setCurrent(home.path());
        open();
        EXPECT_EQ(w->Label5->caption(), DrivePrompt + c.promptEnd);
        EXPECT_EQ(w->Drive2->value(), c.value);
    }
}

// Trailing blanks and dots are dropped before the length is judged: "abcdefgh. " has 10 characters
// as typed but is accepted as the 8 of ABCDEFGH. A name made of nothing else, such as ". ." or
// "..", counts as missing.
TEST_F(CreationWindow, MediumNameIsOneToEightCharactersStoredUpperCase)
{
    makeTree(medium.path(), {"A.TXT"});
    struct Case {
        QString typed;
        QString message;   // empty: accepted
        // Shows how far the checks went. A name that is too long stays as typed, one refused for a
        // slash or a leading dot is already in capitals, and one reduced to nothing leaves the box
        // empty.
        QString shown;     // the box afterwards
        QString file;      // in Divers
    };
    const QList<Case> cases = {
        {"abcdefghi", TooLong, "abcdefghi", ""},
        {"abcdefgh", "", "ABCDEFGH", "ABCDEFGH.lst"},
        {"", Missing, "", ""},
        {"   ", Missing, "", ""},
        {". .", Missing, "", ""},
        {"pcmax ", "", "PCMAX", "PCMAX.lst"},
        {"pcmax\u00a0", "", "PCMAX", "PCMAX.lst"},   // a no-break space, AltGr+Space
        {"abcdefgh. ", "", "ABCDEFGH", "ABCDEFGH.lst"},
        {"pcmax", "", "PCMAX", "PCMAX.lst"},
        {QString::fromUtf8("pcété"), "", QString::fromUtf8("PCÉTÉ"), QString::fromUtf8("PCÉTÉ.lst")},
        {"a/b", Slashes, "A/B", ""},
        {"..\\x", Slashes, "..\\X", ""},
        {"..", Missing, "", ""},
        {".lst", QStringLiteral("Le nom ne peut pas commencer par un point (.)."), ".LST", ""},
    };
    // One window serves all the cases, so a refusal that follows an accepted name also has to
    // clear the list and the finished label left by that scan.
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        services.beeps = 0;
        // Catalogues from earlier accepted names stay in Divers, so a refusal is checked against
        // this listing and not against an empty folder.
        const QStringList before = filesIn(home.file("Divers"));
        type(c.typed);
        w->Picture2->click();
        EXPECT_EQ(w->Text1->text(), c.shown);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(services.takeMessages().isEmpty());
            EXPECT_EQ(readBytes(divers(c.file)), lines({"d:\\A.TXT"}));
            EXPECT_TRUE(w->Label1->isVisible());
            EXPECT_EQ(services.beeps, 3);
        } else {
            EXPECT_EQ(services.takeMessages(), QStringList{c.message});
            EXPECT_EQ(filesIn(home.file("Divers")), before);
            EXPECT_EQ(w->List3->count(), 0);
            expectNothingDone();
        }
    }
    // Nothing ever landed beside the archive folders.
    EXPECT_EQ(filesIn(home.path()), QStringList{});
    EXPECT_EQ(filesIn(home.file("Images")), QStringList{});
}

// The refusal depends on the drive's type and comes before any walk.
TEST_F(CreationWindow, HardDiskIsRefusedWithTheDrivePromptJoined)
{
    makeTree(medium.path(), {"A.TXT"});
    open();
    type("PCMax");
    // Asserted because, if c: could not be chosen, d: would stay selected and the click would make
    // an ordinary catalogue of the medium.
    ASSERT_TRUE(w->Drive2->setValue("c:"));
    w->Picture2->click();
    EXPECT_EQ(services.takeMessages(),
              QStringList{QStringLiteral("Ce logiciel est destiné uniquement à archiver des CD-Rom ou des "
                                         "disquettes, vous ne pouvez pas archiver un disque dur. ")
                          + DrivePrompt + QStringLiteral("d")});
    EXPECT_EQ(filesIn(home.file("Divers")), QStringList{});
    // Still empty, which shows that nothing was walked: a walk that finds nothing writes "0
    // fichiers trouvés" here.
    EXPECT_TRUE(w->NbFic->caption().isEmpty());
    expectNothingDone();
}

// A root folder that is empty and one that does not exist are treated alike: a count of zero, no
// message, no catalogue and no beep. This differs from a root that exists but cannot be opened,
// which is reported.
TEST_F(CreationWindow, DriveWithoutMediumFindsNothingAndSaysNothing)
{
    QTemporaryDir empty;
    for (const QString &root : {empty.path(), medium.path() + QStringLiteral("/not-mounted")}) {
        SCOPED_TRACE(root.toStdString());
        services.driveTable = {drive('c', DriveFixed, "/"), drive('d', DriveCdRom, root)};
        open();
        type("PCMax");
        w->Picture2->click();
        EXPECT_EQ(w->NbFic->caption(), QStringLiteral("0 fichiers trouvés"));
        EXPECT_EQ(w->List3->count(), 0);
        EXPECT_TRUE(services.takeMessages().isEmpty());
        EXPECT_EQ(filesIn(home.file("Divers")), QStringList{});
        expectNothingDone();
    }
}

TEST_F(CreationWindow, DriveThatCannotBeOpenedIsReportedNotAvailable)
{
    // The drive's folder is there but is no folder: the system refuses it.
    const QString notAFolder = medium.filePath("image.iso");
    writeBytes(notAFolder, "x");
    // Both drives have the same type in the table below, so the wording follows the letter: a:
    // speaks of a floppy disk and d: of a CD-ROM.
    const QList<std::pair<char, QString>> cases = {
        {'d', " Le lecteur d: n'est pas disponible ou ne contient pas le CD-ROM à archiver !"},
        {'a', " Le lecteur a: n'est pas disponible ou ne contient pas la disquette à archiver !"},
    };
    for (const auto &[letter, message] : cases) {
        // There is no CD-ROM drive in this table, so the load has none to preselect and the letter
        // under test is chosen explicitly before the click.
        services.driveTable = {drive(letter, DriveRemovable, notAFolder), drive('c', DriveFixed, "/")};
        open();
        type("PCMax");
        ASSERT_TRUE(w->Drive2->setValue(QString(QChar(letter)) + ':'));
        w->Picture2->click();
        EXPECT_EQ(services.takeMessages(), QStringList{message});
        EXPECT_EQ(filesIn(home.file("Divers")), QStringList{});
        // The timer is on after loading, so a scan that fails at the start has to switch it off as
        // well.
        EXPECT_FALSE(w->TimerRecherche->enabled());
        expectNothingDone();
    }
}

TEST_F(CreationWindow, OneFileMediumIsCataloguedListedAndAnnounced)
{
    makeTree(medium.path(), {"A.TXT"});
    open();
    type("PCMax");
    w->Picture2->click();

    EXPECT_TRUE(services.takeMessages().isEmpty());
    EXPECT_EQ(w->List3->items(), QStringList{"d:\\A.TXT"});
    EXPECT_EQ(w->NbFic->caption(), QStringLiteral("1 fichiers trouvés"));
    // Spelled out byte by byte instead of being built by lines(), so this check of the file format
    // does not depend on the helper that the other tests use.
    EXPECT_EQ(readBytes(divers("PCMAX.lst")), QByteArray("\x22\x64\x3A\x5C\x41\x2E\x54\x58\x54\x22\x0D\x0A"));
    EXPECT_TRUE(w->Label1->isVisible());
    EXPECT_EQ(services.beeps, 3);
    // The catalogue list is read again after the write, so the new file shows without a click on
    // it.
    EXPECT_EQ(w->File1->items(), QStringList{"PCMAX.lst"});
    EXPECT_FALSE(w->TimerRecherche->enabled());
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);

    // Typing again hides the finished label; the found list stays.
    QTest::keyClicks(w->Text1, "2");
    EXPECT_FALSE(w->Label1->isVisible());
    EXPECT_EQ(w->List3->count(), 1);
}

// The first scan gives five lines and the second two. Neither the file, the list nor the count
// keeps anything from the first, and the catalogue name stays listed once.
TEST_F(CreationWindow, ScanningAgainReplacesTheCatalogue)
{
    makeTree(medium.path(), {"OLD/", "OLD/A.TXT", "B.TXT"});
    open();
    type("PCMax");
    w->Picture2->click();
    // The entries of the root come first and those of OLD follow, led by its own "." and "..". The
    // folder itself is recorded as d:\OLD, without a closing backslash.
    ASSERT_EQ(readBytes(divers("PCMAX.lst")),
              lines({"d:\\B.TXT", "d:\\OLD", "d:\\OLD\\.", "d:\\OLD\\..", "d:\\OLD\\A.TXT"}));

    QDir(medium.filePath("OLD")).removeRecursively();
    makeTree(medium.path(), {"Z.TXT"});
    w->Picture2->click();
    EXPECT_EQ(readBytes(divers("PCMAX.lst")), lines({"d:\\B.TXT", "d:\\Z.TXT"}));
    EXPECT_EQ(w->List3->items(), (QStringList{"d:\\B.TXT", "d:\\Z.TXT"}));
    EXPECT_EQ(w->NbFic->caption(), QStringLiteral("2 fichiers trouvés"));
    EXPECT_EQ(w->File1->items(), QStringList{"PCMAX.lst"});
}

// On the file systems the catalogues come from, PCMAX.LST, PCMAX.lst and
// "PCMAX .lst" are one name: a new scan replaces that one file.
TEST_F(CreationWindow, ScanningAgainReplacesTheCatalogueWhateverTheCaseOrTrailingBlanks)
{
    makeTree(medium.path(), {"NEW.TXT"});
    // An older catalogue with its extension in capitals. The scans below must write into this file
    // and keep its spelling, not add a PCMAX.lst next to it on a file system that tells the two
    // apart.
    ASSERT_TRUE(writeBytes(divers("PCMAX.LST"), lines({"d:\\OLD.TXT"})));
    open();
    // Each spelling comes down to PCMAX once trailing spaces, no-break spaces and dots are gone
    // and the letters are in capitals. The last one ends in a narrow no-break space followed by a
    // dot.
    for (const QString typed : {"pcmax", "PCMax ", "pcmax.", "pcmax\u00a0", "PCMAX\u202f."}) {
        SCOPED_TRACE(typed.toStdString());
        type(typed);
        w->Picture2->click();
        EXPECT_TRUE(services.takeMessages().isEmpty());
        EXPECT_EQ(filesIn(home.file("Divers")), QStringList{"PCMAX.LST"});
        EXPECT_EQ(readBytes(divers("PCMAX.LST")), lines({"d:\\NEW.TXT"}));
        EXPECT_EQ(w->File1->items(), QStringList{"PCMAX.LST"});
        // Puts the old content back, so the next spelling passes only if its own scan writes the
        // file.
        ASSERT_TRUE(writeBytes(divers("PCMAX.LST"), lines({"d:\\OLD.TXT"})));
    }
}

TEST_F(CreationWindow, AMediumNameTypedWithItsAccentsApartIsTheNameWithThem)
{
    makeTree(medium.path(), {"NEW.TXT"});
    ASSERT_TRUE(writeBytes(divers(QStringLiteral("\u00c9T\u00c9.lst")), lines({"d:\\OLD.TXT"})));
    open();
    // Six characters are typed: e, accent, t, e, accent, space. Composed, trimmed and in capitals
    // they are the three of ÉTÉ, which matches the composed name of the file already there.
    type(QStringLiteral("e\u0301te\u0301 "));   // accents typed or pasted apart from their letters
    w->Picture2->click();
    EXPECT_TRUE(services.takeMessages().isEmpty());
    EXPECT_EQ(filesIn(home.file("Divers")), QStringList{QStringLiteral("\u00c9T\u00c9.lst")});
    EXPECT_EQ(readBytes(divers(QStringLiteral("\u00c9T\u00c9.lst"))), lines({"d:\\NEW.TXT"}));
}

TEST_F(CreationWindow, ScansTheDriveTheListShowsAndOpeningTheListShowsNewMedia)
{
    makeTree(medium.path(), {"STICK.TXT"});
    open();
    // A disc is mounted after the window opened: the machine's letters move,
    // the USB stick the list shows as d: becomes e:.
    QTemporaryDir disc;
    makeTree(disc.path(), {"DISC.TXT"});
    // The table changes behind the open window. Its list was read earlier, so its d: still stands
    // for the first medium, and the scan records STICK.TXT although the services now place the
    // disc at d:.
    services.driveTable = {drive('c', DriveFixed, QStringLiteral("/")), drive('d', DriveCdRom, disc.path()),
                           drive('e', DriveRemovable, medium.path())};
    type("STICK");
    w->Picture2->click();
    EXPECT_EQ(readBytes(divers("STICK.lst")), lines({"d:\\STICK.TXT"}));

    // Opening the list reads the drives again; the chosen letter stays chosen.
    w->Drive2->showPopup();
    w->Drive2->hidePopup();
    // Two drives were listed at loading, so a count of three proves that the popup read the table
    // again. The selection is kept by letter, and d: now leads to the disc.
    ASSERT_EQ(w->Drive2->count(), 3);
    EXPECT_EQ(w->Drive2->value(), QStringLiteral("d:"));
    type("DISC");
    w->Picture2->click();
    EXPECT_EQ(readBytes(divers("DISC.lst")), lines({"d:\\DISC.TXT"}));
}

// Two failures in a row in one window: the catalogue cannot grow, then its folder is gone. Both
// are reported with a message and leave no partial file.
TEST_F(CreationWindow, FailedWriteIsReportedAndKeepsTheEarlierCatalogue)
{
    makeTree(medium.path(), {"A.TXT", "B.TXT"});
    const QByteArray old = lines({"d:\\OLD.TXT"});
    writeBytes(divers("PCMAX.lst"), old);
    open();
    type("PCMax");

    // A disk that is full: no file may grow past 8 bytes while the catalogue is written.
    {
        // The new catalogue needs 24 bytes, two lines of 12, so it cannot be completed. The limit
        // is confined to this block, so that it is lifted before the test goes on.
        test::FileSizeLimit full(8);
        w->Picture2->click();
    }

    QStringList messages = services.takeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The comparison covers the opening words and the full path of the catalogue; the remainder of
    // the message is left open.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Le fichier d'archives ") + divers("PCMAX.lst")))
        << messages[0].toStdString();
    // The earlier catalogue must survive byte for byte, so the new bytes may not go over it before
    // they are complete.
    EXPECT_EQ(readBytes(divers("PCMAX.lst")), old);
    EXPECT_EQ(filesIn(home.file("Divers")), QStringList{"PCMAX.lst"});
    // The walk itself succeeded, so its two entries stay on show although the catalogue could not
    // be written.
    EXPECT_EQ(w->List3->count(), 2);
    expectNothingDone();

    // The archive folder removed while the medium is walked.
    DuringScan remove([&] { QDir(home.file("Divers")).removeRecursively(); });
    // The medium name is still in the box from the first attempt, so the click alone starts a
    // second scan.
    w->Picture2->click();
    messages = services.takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Le fichier d'archives "))) << messages[0].toStdString();
    // The window must not recreate the missing folder, nor put the catalogue in the program folder
    // instead.
    EXPECT_FALSE(QFileInfo::exists(home.file("Divers")));
    EXPECT_EQ(filesIn(home.path()), QStringList{});
    expectNothingDone();
}

// The catalogue starts on its way to disk with the walk, but whether it can
// be written is decided when the walk is over: an archive folder missing
// when the scan starts and back by its end receives it.
TEST_F(CreationWindow, ArchiveFolderBackByTheEndOfTheScanReceivesTheCatalogue)
{
    makeTree(medium.path(), {"A.TXT", "B.TXT"});
    open();
    type("PCMax");
    // Removed after open(), so the window still has Divers selected when the click comes.
    ASSERT_TRUE(QDir(home.file("Divers")).removeRecursively());
    DuringScan back([&] { QDir(home.path()).mkdir("Divers"); });
    w->Picture2->click();

    EXPECT_TRUE(services.takeMessages().isEmpty());
    EXPECT_EQ(readBytes(divers("PCMAX.lst")), lines({"d:\\A.TXT", "d:\\B.TXT"}));
    EXPECT_EQ(filesIn(home.file("Divers")), QStringList{"PCMAX.lst"});
    EXPECT_EQ(services.beeps, 3);
}

// A close during the walk cancels it without any message, and an earlier catalogue of the same
// name stays as it was. The contrast is a close during the write, which waits until the catalogue
// is finished.
TEST_F(CreationWindow, ClosingDuringTheScanWritesNothing)
{
    makeTree(medium.path(), {"A.TXT", "B.TXT", "C/", "C/D.TXT"});
    const QByteArray old = lines({"d:\\OLD.TXT"});
    writeBytes(divers("PCMAX.lst"), old);
    open();
    type("PCMax");
    // The medium gives six entries, counting "." and ".." of C. Events are processed before an
    // entry is recorded, so at the third pass two are recorded and the walk is well short of its
    // end.
    DuringScan close([&] { w->close(); }, 3);
    w->Picture2->click();

    // The fixture still owns the closed window, so its state can be read after it has been
    // unloaded.
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(readBytes(divers("PCMAX.lst")), old);
    EXPECT_EQ(filesIn(home.file("Divers")), QStringList{"PCMAX.lst"});
    EXPECT_TRUE(services.takeMessages().isEmpty());
    expectNothingDone();
}

// Once the walk is over the catalogue goes to disk while the window handles
// events; what the window shows keeps its order: every entry and the count
// first, then the finished label and the beeps, or the failure's message,
// once the file is in place or has failed.
TEST_F(CreationWindow, CatalogueIsWrittenWhileTheWindowHandlesEventsThenAnnounced)
{
    makeTree(medium.path(), {"A.TXT", "B.TXT", "C/", "C/D.TXT"});
    const QStringList all = {"d:\\A.TXT", "d:\\B.TXT", "d:\\C", "d:\\C\\.", "d:\\C\\..", "d:\\C\\D.TXT"};
    const QByteArray old = lines({"d:\\OLD.TXT"});
    struct Case {
        const char *what;
        rlim_t sizeLimit;   // 0: none
    };
    // The second case allows 8 bytes, less than the first line of the catalogue, so the write is
    // bound to fail after a complete walk.
    for (const Case &c : {Case{"written", 0}, Case{"disk full", 8}}) {
        SCOPED_TRACE(c.what);
        // The first case replaces this content, so it is restored for the second, which has to
        // find it untouched.
        ASSERT_TRUE(writeBytes(divers("PCMAX.lst"), old));
        services.beeps = 0;
        open();
        type("PCMax");
        // Set by the callback below. Without it, a callback that was never run would skip the
        // checks inside and go unnoticed.
        bool during = false;
        // Looks at the window between the end of the walk and the announcement: the entries and
        // the count are final, while the label, the beeps and any message are still to come.
        services.at(0, [&] {
            during = true;
            EXPECT_EQ(w->List3->items(), all);
            EXPECT_EQ(w->NbFic->caption(), QStringLiteral("6 fichiers trouvés"));
            EXPECT_FALSE(w->TimerRecherche->enabled());
            EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor) << "a click now would wait: the pointer says so";
            EXPECT_FALSE(w->Label1->isVisible());
            EXPECT_EQ(services.beeps, 0);
            EXPECT_TRUE(services.takeMessages().isEmpty());
        });
        {
            // Holds a limit in the failing case alone and is released at the closing brace, before
            // the results are read.
            std::unique_ptr<test::FileSizeLimit> full;
            if (c.sizeLimit)
                full = std::make_unique<test::FileSizeLimit>(c.sizeLimit);
            w->Picture2->click();
        }
        EXPECT_TRUE(during) << "no event was handled while the catalogue was written";
        if (c.sizeLimit == 0) {
            EXPECT_TRUE(services.takeMessages().isEmpty());
            EXPECT_EQ(readBytes(divers("PCMAX.lst")), lines(all));
            EXPECT_TRUE(w->Label1->isVisible());
            EXPECT_EQ(services.beeps, 3);
        } else {
            const QStringList messages = services.takeMessages();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Le fichier d'archives ") + divers("PCMAX.lst")))
                << messages[0].toStdString();
            EXPECT_EQ(readBytes(divers("PCMAX.lst")), old);
            expectNothingDone();
        }
        EXPECT_EQ(filesIn(home.file("Divers")), QStringList{"PCMAX.lst"});
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    }
}

// A click on the create button or a close while the catalogue is written
// never cuts it short: it is taken once the catalogue is whole and
// announced, as it was when the window stayed deaf until then.
TEST_F(CreationWindow, CreateOrCloseWhileTheCatalogueIsWrittenIsTakenOnceItIsAnnounced)
{
    for (const bool closing : {true, false}) {
        SCOPED_TRACE(closing ? "close" : "create");
        // The medium and the program folder outlive a round, so the catalogues and the NEW.TXT
        // left by the previous one are removed before the window opens.
        QDir(home.file("Divers")).removeRecursively();
        QDir(home.path()).mkdir("Divers");
        QFile::remove(medium.filePath("NEW.TXT"));
        makeTree(medium.path(), {"A.TXT"});
        services.beeps = 0;
        open();
        type("PCMax");
        services.at(0, [&] {
            makeTree(medium.path(), {"NEW.TXT"});   // after the walk: not in this catalogue
            if (closing) {
                w->close();
            } else {
                // Changes the name while PCMAX.lst is being written. The running catalogue keeps
                // its name, and the new one applies to the scan that this click asks for.
                type("second");
                w->Picture2->click();
            }
            // Neither request has taken effect yet: the window is still loaded and the catalogue
            // is not announced.
            EXPECT_FALSE(w->isUnloaded());
            EXPECT_EQ(services.beeps, 0);
        });
        w->Picture2->click();

        EXPECT_EQ(readBytes(divers("PCMAX.lst")), lines({"d:\\A.TXT"}));
        EXPECT_EQ(services.beeps, 3);
        EXPECT_TRUE(services.takeMessages().isEmpty());
        if (closing) {
            // A close that was held back is carried out before the first click returns, unlike the
            // second create, which waits for the next handling of events.
            EXPECT_TRUE(w->isUnloaded());
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(filesIn(home.file("Divers")), QStringList{"PCMAX.lst"});
        } else {
            EXPECT_FALSE(w->isUnloaded());
            // The first click has returned, but the second scan has not started. It runs in the
            // call below and finds NEW.TXT, which was added too late for the first.
            EXPECT_FALSE(QFileInfo::exists(divers("SECOND.lst")));
            QCoreApplication::processEvents();   // the waiting click
            EXPECT_EQ(readBytes(divers("SECOND.lst")), lines({"d:\\A.TXT", "d:\\NEW.TXT"}));
            EXPECT_EQ(w->List3->items(), (QStringList{"d:\\A.TXT", "d:\\NEW.TXT"}));
            // Three beeps for each of the two catalogues.
            EXPECT_EQ(services.beeps, 6);
            EXPECT_EQ(filesIn(home.file("Divers")), (QStringList{"PCMAX.lst", "SECOND.lst"}));
        }
    }
}

// A second click in the middle of a walk gives up the first scan. A valid new name leaves one
// catalogue and 3 beeps, not two catalogues and 6; an empty name leaves one message and no
// catalogue under either name.
TEST_F(CreationWindow, CreateClickedDuringTheScanStartsOver)
{
    makeTree(medium.path(), {"A.TXT", "B.TXT", "C/", "C/D.TXT"});
    const QStringList all = {"d:\\A.TXT", "d:\\B.TXT", "d:\\C", "d:\\C\\.", "d:\\C\\..", "d:\\C\\D.TXT"};
    struct Case {
        QString second;     // the name typed before the second click
        QStringList files;  // in Divers afterwards
        QStringList messages;
        int beeps;
    };
    const QList<Case> cases = {
        {"second", {"SECOND.lst"}, {}, 3},
        {"", {}, {Missing}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        QDir(home.file("Divers")).removeRecursively();
        QDir(home.path()).mkdir("Divers");
        services.beeps = 0;
        open();
        type("first");
        // A tick has moved the first entry when the user clicks again, two entries later.
        DuringScan tick([&] { w->TimerRecherche_Timer(); }, 2);
        // Both timers count their passes from the same click, so the tick comes at the second and
        // this click at the fourth, when part of the first scan is already in the list.
        DuringScan again([&] {
            type(c.second);
            w->Picture2->click();
        }, 4);
        w->Picture2->click();

        EXPECT_EQ(filesIn(home.file("Divers")), c.files);
        EXPECT_EQ(services.takeMessages(), c.messages);
        EXPECT_EQ(services.beeps, c.beeps);
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        if (!c.files.isEmpty()) {
            EXPECT_EQ(readBytes(divers(c.files[0])), lines(all));
            // The list holds the six entries once, so the one moved by the tick before the restart
            // was cleared away.
            EXPECT_EQ(w->List3->items(), all);
            EXPECT_EQ(w->NbFic->caption(), QStringLiteral("6 fichiers trouvés"));
        } else {
            EXPECT_EQ(w->List3->count(), 0);
            // The cancelled scan moves nothing more into the cleared list.
            w->TimerRecherche_Timer();
            EXPECT_EQ(w->List3->count(), 0);
        }
    }
}

// The folder and the name are read again when the walk ends, and the name is checked again too. An
// edit during the walk can therefore redirect the catalogue to Images/AUTRE.lst or get it refused
// after the click had accepted PCMax.
TEST_F(CreationWindow, FolderAndNameAsTheyStandWhenTheScanEnds)
{
    makeTree(medium.path(), {"A.TXT", "B.TXT"});
    struct Case {
        QString edited;
        QString file;      // relative to the program folder; empty: none
        QString message;
    };
    const QList<Case> cases = {
        {"autre", "Images/AUTRE.lst", ""},
        {"neuf-lettres", "", TooLong},
        {"", "", Missing},
        {"../x", "", Slashes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edited.toStdString());
        services.beeps = 0;
        open();
        type("PCMax");
        // Acts at the first pass, once the click has accepted the original name and started the
        // scan.
        DuringScan edit([&] {
            w->List2->setListIndex(1);
            w->Text1->setText(c.edited);
        });
        w->Picture2->click();
        EXPECT_EQ(filesIn(home.file("Divers")), QStringList{});
        // A name refused at the end keeps the two entries on show, whereas a name refused at the
        // click leaves the list empty.
        EXPECT_EQ(w->List3->count(), 2);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(services.takeMessages().isEmpty());
            EXPECT_EQ(readBytes(home.file(c.file)), lines({"d:\\A.TXT", "d:\\B.TXT"}));
            EXPECT_EQ(services.beeps, 3);
            // Removed so that the refused cases that follow can expect Images to be empty.
            QFile::remove(home.file(c.file));
        } else {
            EXPECT_EQ(services.takeMessages(), QStringList{c.message});
            EXPECT_EQ(filesIn(home.file("Images")), QStringList{});
            expectNothingDone();
        }
    }
    EXPECT_EQ(filesIn(home.path()), QStringList{});
}

// The printout holds what List3 shows at the moment of the click, and printing in the middle of a
// scan must leave the catalogue complete.
TEST_F(CreationWindow, PrintsTheFoundListDuringAndAfterTheScan)
{
    makeTree(medium.path(), {"A.TXT", "SUB/", "SUB/B.TXT"});
    open();
    type("PCMax");
    QStringList printed;
    DuringScan print([&] {
        // Moves found entries into List3 by hand, so that the list is not empty at printing
        // whatever the real timer has done so far.
        w->TimerRecherche_Timer();
        printed = w->List3->items();
        // Prepares the answer to the print request before the click makes it, and is called anew
        // for the second printout.
        services.answerPrintOut();
        w->Picture1->click();
    }, 3);
    w->Picture2->click();
    ASSERT_FALSE(printed.isEmpty());
    QString text = test::pdfText(services.pdfPath, true);
    for (const QString &item : printed)
        EXPECT_TRUE(text.contains(item)) << item.toStdString();
    // SUB\B.TXT is the last of five entries and cannot have been found at the third pass, so the
    // first printout has to be without it.
    EXPECT_FALSE(text.contains("d:\\SUB\\B.TXT"));
    EXPECT_EQ(readBytes(divers("PCMAX.lst")),
              lines({"d:\\A.TXT", "d:\\SUB", "d:\\SUB\\.", "d:\\SUB\\..", "d:\\SUB\\B.TXT"}));

    services.answerPrintOut();
    w->Picture1->click();
    text = test::pdfText(services.pdfPath, true);
    for (const QString &item : w->List3->items())
        EXPECT_TRUE(text.contains(item)) << item.toStdString();
}

TEST_F(CreationWindow, FoundListShowsEveryEntryAsItsCatalogueLineRecordsIt)
{
    // Names as Linux and macOS write them: a line feed and a tab inside a
    // name, accents decomposed (e + U+0301), a character outside the code page.
    makeTree(medium.path(), {QString::fromUtf8("a\nb"), QString::fromUtf8("e\u0301te\u0301/"),
                             QString::fromUtf8("e\u0301te\u0301/q\u0301\tx"), QString::fromUtf8("\u65e5.txt")});
    const QStringList all = {QStringLiteral("d:\\a?b"), QString::fromUtf8("d:\\\u00e9t\u00e9"),
                             QStringLiteral("d:\\?.txt"), QString::fromUtf8("d:\\\u00e9t\u00e9\\."),
                             QString::fromUtf8("d:\\\u00e9t\u00e9\\.."), QString::fromUtf8("d:\\\u00e9t\u00e9\\q??x")};
    open();
    type("PCMax");
    QStringList during;
    DuringScan look([&] {
        w->TimerRecherche_Timer();
        during = w->List3->items();
    }, 3);
    w->Picture2->click();

    ASSERT_FALSE(during.isEmpty());
    // What the list shows during the scan has to be a beginning of the final list, already in its
    // recorded spelling, so no entry changes its look when the scan ends.
    EXPECT_EQ(during, all.mid(0, during.size()));
    EXPECT_EQ(w->List3->items(), all);
    EXPECT_EQ(w->NbFic->caption(), QStringLiteral("6 fichiers trouvés"));
    EXPECT_EQ(readBytes(divers("PCMAX.lst")), lines(all));
    // A search for "été" finds the name written decomposed.
    EXPECT_TRUE(readSearchLines(divers("PCMAX.lst")).contains(QString::fromUtf8("D:\\\u00c9T\u00c9")));

    services.answerPrintOut();
    w->Picture1->click();
    const QString text = test::pdfText(services.pdfPath, true);
    for (const QString &item : all)
        EXPECT_TRUE(text.contains(item)) << item.toStdString();
}

// Both windows come from one slot. The second starts with an empty list, count and name, yet it
// shows the catalogue the first one left on disk.
TEST_F(CreationWindow, ReopenedWindowShowsNoEarlierScan)
{
    makeTree(medium.path(), {"A.TXT"});
    FormSlot slot([this] { return new mavetro1(context); });
    // Counts the two callbacks, so the test cannot pass if one of them never ran.
    int checks = 0;
    // Queued before openWindow, because that call does not return until the window is closed; the
    // callback does its work from inside it and ends it with close().
    QTimer::singleShot(0, [&] {
        auto *first = static_cast<mavetro1 *>(slot.form());
        first->Text1->setText("PCMax");
        first->Picture2->click();
        EXPECT_EQ(first->List3->count(), 1);
        ++checks;
        first->close();
    });
    openWindow(slot);
    QTimer::singleShot(0, [&] {
        auto *again = static_cast<mavetro1 *>(slot.form());
        EXPECT_EQ(again->List3->count(), 0);
        EXPECT_TRUE(again->NbFic->caption().isEmpty());
        EXPECT_TRUE(again->Text1->text().isEmpty());
        EXPECT_FALSE(again->Label1->isVisible());
        EXPECT_EQ(again->File1->items(), QStringList{"PCMAX.lst"});
        ++checks;
        again->close();
    });
    openWindow(slot);
    EXPECT_EQ(checks, 2);
    // The three beeps come from the scan in the first window; opening the second adds none.
    EXPECT_EQ(services.beeps, 3);
}
