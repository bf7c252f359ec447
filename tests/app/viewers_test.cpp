/*
 * Checks that the search window is wired to its three slideshow viewers, once through the
 * factories themselves and once through the menu. Both tests use one table that pairs a factory
 * with the object name and class it must produce. The first calls each factory over a filled
 * search window and has the viewer read its rows. The second triggers each menu action and
 * inspects the opened window from a timer, because the trigger does not return while a modal
 * viewer is open.
 */
#include "app/windows.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "slideshow/icon_viewer.h"
#include "slideshow/image_viewer.h"
#include "slideshow/text_viewer.h"
#include "tests/search/search_window_fixture.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <memory>

namespace mvt::test {
namespace {

template <class V>
bool is(const Form *f)
{
    return qobject_cast<const V *>(f) != nullptr;
}

struct ViewerCase {
    const char *name;
    // A pointer to a data member: it picks a factory field and is applied with .* to the Viewers
    // object that the test builds.
    form11::ViewerFactory form11::Viewers::*factory;
    bool (*isOfItsClass)(const Form *);
};

// The order matters, as the menu test refers to these entries by index.
const ViewerCase Cases[] = {
    {"quilde15", &form11::Viewers::quilde15, is<quilde15>}, // texts
    {"quilde16", &form11::Viewers::quilde16, is<quilde16>}, // images
    {"quilde17", &form11::Viewers::quilde17, is<quilde17>}, // icon sheets
};

TEST(SlideshowViewers, TheSearchWindowGetsEachViewerOverItsOwnRows)
{
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};
    form11 search(context);
    search.load();
    // One row seen by two lists: List3 has the bare name and List8 the full path, which Label2
    // must show after GO.
    search.List3->addItem(QStringLiteral("A.ICO"));
    search.List8->addItem(QStringLiteral("D:\\A.ICO"));
    const form11::Viewers viewers = slideshowViewers(context);
    for (const ViewerCase &c : Cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(viewers.*c.factory);
        // The viewer is destroyed at the end of each pass, so the search window it was made over
        // outlives it.
        std::unique_ptr<Form> viewer((viewers.*c.factory)(search));
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(c.isOfItsClass(viewer.get()));
        EXPECT_EQ(viewer->objectName(), QString::fromLatin1(c.name));
        auto *frame = qobject_cast<SlideshowFrame *>(viewer.get());
        ASSERT_NE(frame, nullptr);
        frame->load();
        frame->Command1_Click(); // GO reads the rows of this search window
        EXPECT_EQ(frame->Label2->caption(), QStringLiteral("D:\\A.ICO"));
        if (auto *icons = qobject_cast<quilde17 *>(frame))
            EXPECT_EQ(icons->slotName(1)->caption(), QStringLiteral("A"));
    }
}

// The search window the program opens has these viewers behind its menu.
struct ProgramSearchWindow : ArchiveTest {};

TEST_F(ProgramSearchWindow, EachMenuItemOpensItsViewerModal)
{
    folders({"Divers"});
    catalogue("Divers", "ONE.lst", {"d:\\A.TXT", "d:\\B.JPG", "d:\\C.ICO"});
    extensions({entry("TXT", 4), entry("JPG", 1), entry("ICO", 2)});
    std::unique_ptr<Form> made(programWindows(context).at(QStringLiteral("form11"))());
    auto *search = dynamic_cast<form11 *>(made.get());
    ASSERT_NE(search, nullptr);
    search->load();
    search->show();
    const struct {
        const char *extension, *item;
        const ViewerCase &viewer;
    } items[] = {{"TXT", "dizdoctxt", Cases[0]}, {"JPG", "bmpgifjpg", Cases[1]}, {"ICO", "icocuremf", Cases[2]}};
    for (const auto &c : items) {
        SCOPED_TRACE(c.item);
        // Matches on the first three characters only. If no row matches, the earlier selection
        // stays, which is why List4 is checked before the viewer is opened.
        for (int i = 0; i < search->List2->count(); ++i)
            if (search->List2->itemText(i).left(3) == QLatin1String(c.extension))
                search->List2->setListIndex(i);
        search->Picture4->click();
        ASSERT_EQ(search->List4->itemText(0), QLatin1String(c.extension));
        QStringList opened;
        QTimer closeViewer; // goes with this pass even when nothing opened
        closeViewer.setSingleShot(true);
        QObject::connect(&closeViewer, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *f = dynamic_cast<Form *>(top); f && f != search && f->isVisible()) {
                    opened << f->objectName();
                    EXPECT_TRUE(c.viewer.isOfItsClass(f));
                    EXPECT_EQ(f->windowModality(), Qt::ApplicationModal);
                    // Closing the viewer ends its modal loop and lets trigger() return.
                    f->close();
                }
        });
        // Armed before the trigger, since it can only fire from the event loop that runs while the
        // viewer is open.
        closeViewer.start(0);
        search->findChild<QAction *>(QString::fromLatin1(c.item))->trigger();
        // Comparing the whole list also fails when a second window opened or none did.
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.viewer.name)});
        EXPECT_TRUE(services.takeMessages().isEmpty());
    }
}

} // namespace
} // namespace mvt::test
