// A medium written on another system, its accents decomposed (e + U+0301),
// catalogued by the program's own finder: the catalogue holds the names
// composed, and every way of reaching a found file finds it on the medium.
#include "app/windows.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/file_finder.h"
#include "platform/controls/command_button.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/text_box.h"
#include "slideshow/icon_viewer.h"
#include "slideshow/image_viewer.h"
#include "slideshow/text_viewer.h"
#include "tests/search/search_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace mvt::test {
namespace {

// The constructor writes the medium, catalogues it as Divers/CD1.lst and opens the search window
// on it. A test then calls found() before any of the ways, since launch(), preview() and copy()
// work on the row it took and the viewers on the search it ran.
struct DecomposedMedium : ArchiveTest {
    QTemporaryDir media;
    QString cd, target;
    std::unique_ptr<form11> w;

    DecomposedMedium()
    {
        // Links in the temporary folder's own path are resolved here, because the launch case
        // compares a whole path built from cd.
        const QString base = QDir(media.path()).canonicalPath();
        cd = base + "/cd";
        target = base + "/copies";
        EXPECT_TRUE(QDir().mkpath(target));
        // One plain colour, so whichever pixel a way samples tells whether this picture was really
        // loaded.
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        EXPECT_TRUE(QDir().mkpath(cd + "/De\u0301cor") && red.save(cd + "/De\u0301cor/Ame\u0301lie.jpg", "JPG"));
        EXPECT_TRUE(QDir().mkpath(cd + "/Ico\u0302nes") && red.save(cd + "/Ico\u0302nes/Ame\u0301lie.ico", "ICO"));
        EXPECT_TRUE(writeBytes(cd + "/E\u0301te\u0301/Ame\u0301lie.txt", "Lettre d'\xE9t\xE9"));

        // Letter d stands for the folder cd, both for the finder here and for the window, which
        // gets the same services.
        Drive d;
        d.letter = u'd';
        d.type = DriveCdRom;
        d.root = cd;
        services.driveTable = {d};
        folders({"Divers"});
        mvtcls1 finder(driveRootsFrom(services.driveTable));
        finder.Chemin(QStringLiteral("d:"));
        finder.Criteres(QStringLiteral("*.*"));
        finder.Rechercher();
        QByteArray lines;
        const qsizetype count = finder.NbFichiers().toInt();
        // The catalogue comes in parts, which are joined so that it is written in one go.
        for (QByteArrayView part : finder.catalogueBytes(0, finder.catalogueSize(count)))
            lines += part;
        EXPECT_TRUE(writeCatalogue(home.file("Divers/CD1.lst"), lines).ok);
        // The accent is now the single byte E9, not a letter and a mark. The literal is cut after
        // D\xE9 because the c of "cor" is itself a hex digit and would be read as part of the
        // escape.
        EXPECT_TRUE(readBytes(home.file("Divers/CD1.lst")).contains("\"d:\\D\xE9" "cor\\Am\xE9lie.jpg\"\r\n"));
        extensions({entry("JPG", 1, "/usr/bin/x"), entry("TXT", 4), entry("ICO", 2)});

        w = std::make_unique<form11>(context, slideshowViewers(context));
        w->load();
        w->show();
    }

    // Searches (an extension search for three letters, else a substring
    // search for the typed text), then takes the one row found with a left press.
    bool found(const QString &typedOrExtension)
    {
        // The length alone decides: "JPG" is an extension, while the decomposed "mélie.jpg" has
        // ten characters and is typed. A typed text of exactly three characters would be taken for
        // an extension.
        if (typedOrExtension.size() == 3) {
            for (int i = 0; i < w->List2->count(); ++i)
                if (w->List2->itemText(i).left(3) == typedOrExtension)
                    w->List2->setListIndex(i);
            w->Picture4->click();
        } else {
            services.answerInput(typedOrExtension);
            w->Picture1->click();
        }
        // Exactly one row is required, as the ways press row 0 without looking at its name; no row
        // or several count as not found.
        if (w->List3->count() != 1)
            return false;
        press(w->List3, 0, Qt::LeftButton);
        return true;
    }
    static QString colourName(QColor c)
    {
        // JPEG does not keep colours exactly, so a near red such as 254,0,0 passes. Any other
        // colour comes back as its own name, which a failed comparison then prints.
        return c.red() > 200 && c.green() < 50 && c.blue() < 50 ? QStringLiteral("red") : c.name();
    }
    QString copies() const
    {
        // Gives name=size for each file, in name order, such as AMÉLIE.TXT=12 for the letter.
        // Hidden files are listed too, so a temporary file left by a copy would spoil the
        // comparison.
        QStringList out;
        for (const QString &name : QDir(target).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            out << name + u'=' + QString::number(QFileInfo(target + u'/' + name).size());
        return out.join(u' ');
    }

    // What each way gives.
    QString launch()
    {
        press(w->List3, 0, Qt::RightButton);
        if (services.launches.empty())
            return QStringLiteral("nothing");
        return (QStringList{services.launches.back().program} + services.launches.back().args).join(u' ');
    }
    QString preview()
    {
        press(w->List3, 0, Qt::RightButton);
        return w->Picture2->isVisible() ? colourName(w->Picture2->picture().pixelColor(8, 8)) : QStringLiteral("hidden");
    }
    QString copy()
    {
        // Both answers are queued before the click, which asks for them while it runs.
        services.answerFolder(target);
        services.answerQuestion(AnswerYes);
        w->Picture15->click();
        return copies();
    }
    // Opens the viewer of the menu item and runs `user` in it once shown.
    QString inViewer(const char *item, const std::function<QString(SlideshowFrame &)> &user)
    {
        // Stays as it is when no viewer ever shows, so the failure tells that apart from a wrong
        // picture.
        QString result = QStringLiteral("no viewer");
        // Until the viewer shows: the one of an earlier opening is unloaded
        // first, and its stop sequence lets events run.
        QTimer shown;
        shown.setInterval(0);
        QObject::connect(&shown, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<SlideshowFrame *>(top); f && f->isVisible() && f->isModal()) {
                    // Stopped before user runs: a show lets events through, and a timer still
                    // going would enter this function again for the same viewer.
                    shown.stop();
                    result = user(*f);
                    f->hide();
                    return;
                }
        });
        // The timer must be going before the trigger, which returns only when the modal viewer is
        // hidden; the function above does its work from inside that wait.
        shown.start();
        w->findChild<QAction *>(QString::fromLatin1(item))->trigger();
        return result;
    }
    // Runs the show and tells what its first slide showed during its wait.
    QString firstSlide(SlideshowFrame &viewer, const std::function<QString()> &shown)
    {
        QString result = QStringLiteral("no slide");
        // Set on the scripted clock before the click, because the click runs the show. One second
        // on falls within the first slide's wait; if that moment never comes, "no slide" is
        // returned.
        services.at(services.clockSeconds() + 1, [&] { result = shown(); });
        viewer.Command1->click();
        return result;
    }
    QString imageViewer()
    {
        return inViewer("bmpgifjpg", [&](SlideshowFrame &f) {
            auto &v = static_cast<quilde16 &>(f);
            return firstSlide(v, [&] {
                // The centre is sampled, so a border round a picture smaller than its box does not
                // matter.
                const QImage shot = v.Picture1->snapshot();
                return colourName(shot.pixelColor(shot.width() / 2, shot.height() / 2));
            });
        });
    }
    QString textViewer()
    {
        return inViewer("dizdoctxt", [&](SlideshowFrame &f) {
            auto &v = static_cast<quilde15 &>(f);
            return firstSlide(v, [&] { return v.Text1->text(); });
        });
    }
    QString iconViewer()
    {
        return inViewer("icocuremf", [&](SlideshowFrame &f) {
            // A sheet that is not full has no wait, and stays.
            auto &v = static_cast<quilde17 &>(f);
            v.Command1->click();
            // The sheet is still up after the click, so its first slot can be read directly,
            // without firstSlide(). An empty slot is told apart from one of the wrong colour.
            const QPixmap p = v.slotImage(1)->pixmap();
            return p.isNull() ? QStringLiteral("no picture") : colourName(p.toImage().pixelColor(4, 4));
        });
    }
    QString copyAll()
    {
        return inViewer("icocuremf", [&](SlideshowFrame &f) {
            services.answerFolder(target);
            services.answerQuestion(AnswerYes);
            static_cast<quilde17 &>(f).Picture1->click();
            return copies();
        });
    }
};

TEST_F(DecomposedMedium, EveryWayToAFoundFileFindsItOnTheMedium)
{
    // Sizes are read from the medium itself, so a copy that is cut short or empty does not match.
    const qint64 txtSize = QFileInfo(cd + "/E\u0301te\u0301/Ame\u0301lie.txt").size();
    const qint64 icoSize = QFileInfo(cd + "/Ico\u0302nes/Ame\u0301lie.ico").size();
    struct Case {
        const char *what;
        QString search;   // typed for a substring search (decomposed), or an extension
        QString (DecomposedMedium::*way)();
        QString expected;
    };
    const Case cases[] = {
        {"right press: the opening program", "me\u0301lie.jpg", &DecomposedMedium::launch,
         "/usr/bin/x " + cd + "/De\u0301cor/Ame\u0301lie.jpg"},
        {"right press: the icon preview", "me\u0301lie.ico", &DecomposedMedium::preview, "red"},
        {"Copier", "me\u0301lie.txt", &DecomposedMedium::copy, "AMÉLIE.TXT=" + QString::number(txtSize)},
        {"image viewer", "JPG", &DecomposedMedium::imageViewer, "red"},
        {"text viewer", "TXT", &DecomposedMedium::textViewer, "Lettre d'été"},
        {"icon viewer", "ICO", &DecomposedMedium::iconViewer, "red"},
        {"Tout copier", "ICO", &DecomposedMedium::copyAll, "AMÉLIE.ICO=" + QString::number(icoSize)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The target is shared by all the cases: without this, the AMÉLIE.TXT made by "Copier"
        // would still be listed beside AMÉLIE.ICO after "Tout copier".
        for (const QString &name : QDir(target).entryList(QDir::Files))
            QFile::remove(target + u'/' + name);
        // launch() reads the last launch recorded, so one left by an earlier case could pass for
        // its own.
        services.launches.clear();
        if (!found(c.search)) {
            // Recorded without leaving the test, so the remaining ways are still tried.
            ADD_FAILURE() << "the search does not find the file";
            continue;
        }
        EXPECT_EQ((this->*c.way)(), c.expected);
        services.takeMessages(); // the copies' questions
    }
}

} // namespace
} // namespace mvt::test
