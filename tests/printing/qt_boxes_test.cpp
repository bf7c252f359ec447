// The real message, input and folder boxes: over the window that asks, and in French.
#include "platform/services/french_dialogs.h"
#include "platform/services/qt_services.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace mvt::test {
namespace {

// Runs `look` on the next modal dialog once it is shown and `ready` says it
// may be read, then closes it as a user pressing Cancel.
void onNextDialog(std::function<void(QDialog &)> look, std::function<bool(QDialog &)> ready = {})
{
    // A modal box blocks its caller in an event loop of its own, so a timer started beforehand has
    // to do the looking. Its parent is qApp because this function returns before the box opens.
    auto *poll = new QTimer(qApp);
    // `look` and `ready` are copied, as the parameters are gone by the first tick. What the
    // callers capture by reference must live until the box has closed.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, look, ready] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Leaves the timer running, so the same test is made again 10 ms later.
        if (!dialog || !dialog->isVisible() || (ready && !ready(*dialog)))
            return;
        // Stopped before `look` runs, so a second tick cannot handle the same dialog again. The
        // timer is inside its own signal here, hence deleteLater rather than delete.
        poll->stop();
        poll->deleteLater();
        look(*dialog);
        dialog->reject();
    });
    poll->start(10);
}

TEST(QtBoxes, StandOverTheWindowThatAsks)
{
    QtServices qt;
    Services &services = qt;
    QWidget other;
    other.setGeometry(0, 0, 200, 150);
    other.show();
    QWidget asking;
    // Spans x 300 to 779 and y 200 to 579, so it fits the screen and does not overlap the other
    // window. A box centred over the other window would fail the test.
    asking.setGeometry(300, 200, 480, 380);   // the offscreen screen is 800 x 600
    asking.show();
    other.activateWindow();   // another window is the active one

    // Each box is wrapped in a function so that it opens only after onNextDialog has been armed
    // for it.
    const std::pair<const char *, std::function<void()>> boxes[] = {
        {"message", [&] { services.msgBox(&asking, QStringLiteral("Bonjour")); }},
        {"question", [&] { confirm(services, &asking, QStringLiteral("Sûr ?"), QStringLiteral("Titre")); }},
        {"input", [&] { services.inputBox(&asking, QStringLiteral("Nom ?")); }},
        {"folder", [&] { services.chooseFolder(&asking, QString()); }},
    };
    for (const auto &[name, ask] : boxes) {
        const QWidget *parent = nullptr;
        QPoint centre;
        onNextDialog([&](QDialog &d) {
            // Parent and position are read while the box is still open, before it is rejected.
            parent = d.parentWidget();
            centre = d.frameGeometry().center();
        });
        ask();
        EXPECT_EQ(parent, &asking) << name;
        EXPECT_TRUE(asking.frameGeometry().contains(centre)) << name << " at " << centre.x() << "," << centre.y();
    }
}

// Gathers what a user could read in the dialog: labels, buttons, then the headers and cells of
// item views. Hidden widgets are skipped, so their texts can neither satisfy nor spoil a check.
QStringList visibleTexts(QDialog &d)
{
    QStringList texts;
    for (auto *label : d.findChildren<QLabel *>())
        if (label->isVisible())
            texts << label->text();
    for (auto *button : d.findChildren<QAbstractButton *>())
        if (button->isVisible())
            texts << button->text();
    for (auto *view : d.findChildren<QAbstractItemView *>()) {
        if (!view->isVisible())
            continue;
        // A file dialog's model covers more than the folder on show, so rows and columns are
        // counted below the view's root index.
        auto *model = view->model();
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
            texts << model->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                texts << model->index(r, c, view->rootIndex()).data().toString();
    }
    return texts;
}

TEST(QtBoxes, TheFolderChooserReadsInFrenchWhateverTheLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("photos")));
    // Taken from the folder itself, to be compared later with the date shown in its row.
    const QDateTime modified = QFileInfo(dir.filePath(QStringLiteral("photos"))).lastModified();

    QtServices services;
    QWidget asking;
    asking.show();
    QStringList texts;
    onNextDialog([&](QDialog &d) { texts = visibleTexts(d); },
                 [&](QDialog &d) {
                     // Where a chooser opens depends on the last one shown: open ours.
                     auto &chooser = static_cast<QFileDialog &>(d);
                     // The first tick that finds another folder only changes it and reports not
                     // ready; a later tick goes on to look for rows.
                     if (chooser.directory().absolutePath() != QDir(dir.path()).absolutePath()) {
                         chooser.setDirectory(dir.path());
                         return false;
                     }
                     // The file list is filled in the background, so the texts are read only once
                     // a visible tree has a row. Earlier, "photos" could still be absent.
                     for (auto *view : d.findChildren<QTreeView *>())
                         if (view->isVisible() && view->model()->rowCount(view->rootIndex()) > 0)
                             return true;
                     return false;
                 });
    services.chooseFolder(&asking, QString());

    ASSERT_TRUE(texts.contains(QStringLiteral("photos"))) << texts.join(QLatin1Char('|')).toStdString();
    // contains() compares whole entries, so "&Choisir" needs its ampersand, and "Dossier :" does
    // not stand in for "Dossier".
    for (const char *french : {"Voir dans :", "Dossier :", "&Choisir", "Annuler", "Nom", "Dernière modification", "Dossier"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(french))) << french << " in " << texts.join(QLatin1Char('|')).toStdString();
    for (const char *english : {"Look in:", "Directory:", "Folder", "&Choose", "Choose", "Cancel", "Name", "Size", "Date Modified"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(english))) << english;
    // The date must follow the French format whatever the default locale is, so the locale is
    // named here.
    EXPECT_TRUE(texts.contains(QLocale(QLocale::French, QLocale::France).toString(modified, QLocale::ShortFormat)))
        << texts.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace mvt::test
