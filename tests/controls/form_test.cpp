/*
 * Drives windows, a timer and twip geometry with real Qt events. The window tests share a fixture
 * whose slot makes counting windows; the counts of loads and unloads show when a window was made
 * anew or let go. A modal opening blocks its caller, so whatever is done to the open window is
 * queued on a zero timer beforehand and runs inside the modal loop.
 */
#include "platform/services/events.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/controls/timer.h"
#include "platform/pictures/twips.h"
#include "tests/support/test_env.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mvt;
using mvt::test::ScriptedServices;

namespace {

// A window that counts its loads and unloads.
class CountingForm : public Form {
public:
    // The counters belong to the test and are taken by reference, so the counts outlast each
    // window.
    CountingForm(Context &c, int &loads, int &unloads)
        : Form(c, QStringLiteral("form9"), QStringLiteral("Essai")), loads_(loads), unloads_(unloads)
    {
        caption = new Label(QStringLiteral("Label1"), this);
    }
    Label *caption;

protected:
    void formLoad() override
    {
        // Counted before the caption is set, so the caption carries the number of this load: "1"
        // after the first.
        ++loads_;
        caption->setCaption(QString::number(loads_));
    }
    void formUnload() override { ++unloads_; }

private:
    int &loads_;
    int &unloads_;
};

struct Fixture : ::testing::Test {
    ScriptedServices services;
    Context context{services, QStringLiteral("/tmp")};
    int loads = 0, unloads = 0;
    // Declared last and so destroyed first, while the context and the counters that its factory
    // uses still exist.
    FormSlot slot{[this] { return new CountingForm(context, loads, unloads); }};
};

using WindowOpening = Fixture;

TEST_F(WindowOpening, ModalShowReturnsWhenTheWindowIsHiddenOrClosed)
{
    // Hidden from inside its own modal loop.
    QTimer::singleShot(0, [&] { slot.form()->hide(); });
    // This call does not return until the window is hidden or closed, so the hide had to be queued
    // before it. The lambda asks the slot for its form only when the timer fires, once the window
    // is loaded.
    openWindow(slot);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(slot.loaded()); // hidden, still loaded

    // Closed with the close box: unloaded.
    QTimer::singleShot(0, [&] { slot.form()->close(); });
    openWindow(slot);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(unloads, 2); // the hidden one was unloaded before the second opening
    EXPECT_FALSE(slot.loaded());
}

TEST_F(WindowOpening, EveryOpeningLoadsAfresh)
{
    QString shown;
    for (int i = 0; i < 3; ++i) {
        QTimer::singleShot(0, [&] {
            shown += static_cast<CountingForm *>(slot.form())->caption->caption();
            slot.form()->close();
        });
        openWindow(slot);
    }
    // Had the first window been shown again without a new load, the text would be "111".
    EXPECT_EQ(shown, QStringLiteral("123"));
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(unloads, 3);
}

TEST_F(WindowOpening, WindowClosedUnderItsOwnRunningHandlerStaysAliveUntilTheHandlerEnds)
{
    bool sawClosing = false;
    bool finishedOnLiveObject = false;
    Form *form = slot.load();
    QPointer<Form> watch(form);
    form->show();
    // A long handler that lets events run, as a scan or a slideshow does; the
    // user closes the window meanwhile.
    auto handler = [&] {
        // Posted rather than sent, so the close arrives inside doEvents while this handler is
        // still on the stack.
        QCoreApplication::postEvent(form, new QCloseEvent);
        for (int i = 0; i < 20 && !form->isUnloaded(); ++i)
            doEvents();
        sawClosing = form->isUnloaded();
        // watch turns null when the window is destroyed, so the name is read only if the window
        // still exists.
        finishedOnLiveObject = !watch.isNull() && form->objectName() == QLatin1String("form9");
    };
    QTimer::singleShot(0, form, handler);
    QElapsedTimer t;
    t.start();
    while (!sawClosing && t.elapsed() < 2000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(sawClosing);
    EXPECT_TRUE(finishedOnLiveObject);
    EXPECT_EQ(unloads, 1);
    // processEvents, called here outside a running event loop, leaves deferred deletions queued,
    // so they are delivered by hand; the window must be gone after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST(TimerControl, TicksWhileAHandlerLetsEventsRun)
{
    QObject owner;
    Timer timer(QStringLiteral("TimerRecherche"), &owner, 5, true);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // A handler that never returns to the main loop but lets events run.
    QElapsedTimer t;
    t.start();
    // The time limit turns a timer that never fires into a failed test instead of an endless loop.
    while (ticks < 3 && t.elapsed() < 2000)
        doEvents();
    EXPECT_GE(ticks, 3);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.enabled());
}

TEST(Twips, GeometryRoundTripsAtFifteenTwipsAPixel)
{
    ScriptedServices services;
    Context context{services, QStringLiteral("/tmp")};
    Form form(context, QStringLiteral("mavetro1"), QStringLiteral("x"));
    // 6000 twips is 400 pixels. 1500 and 300 are whole pixels too, 100 and 20, so the position
    // reads back unchanged.
    form.resizeTwips(6000, 4500);
    form.moveTwips(1500, 300);
    EXPECT_EQ(form.width(), 400);
    EXPECT_EQ(form.leftTwips(), 1500);
    EXPECT_EQ(form.topTwips(), 300);
    // 6000 x 4500 twips centred on 12500 x 9000: 3250 twips is 216 whole
    // pixels, 3240 twips; 2250 twips is 150 pixels exactly.
    form.centreInTwips(12500, 9000);
    EXPECT_EQ(form.pos(), QPoint(216, 150));
    EXPECT_EQ(form.leftTwips(), 3240);
    EXPECT_EQ(form.topTwips(), 2250);
}

TEST(WindowMenu, StandsAboveControlsPlacedInTwips)
{
    ScriptedServices services;
    Context context{services, QStringLiteral("/tmp")};
    // Controls placed before the menu is made, and after it on the client area.
    for (bool placedFirst : {true, false}) {
        SCOPED_TRACE(placedFirst ? "controls placed first" : "menu made first");
        Form form(context, QStringLiteral("form11"), QStringLiteral("x"));
        form.resizeTwips(6000, 3000);
        Label *top = nullptr, *hidden = nullptr;
        auto place = [&] {
            top = new Label(QStringLiteral("Label1"), form.clientArea(), QStringLiteral("haut"));
            placeTwips(top, 0, 0, 3000, 300);
            hidden = new Label(QStringLiteral("Label2"), form.clientArea());
            placeTwips(hidden, 1500, 2700, 1500, 300);
            hidden->hide();
        };
        if (placedFirst)
            place();
        QMenu *menu = form.menuBar()->addMenu(QStringLiteral("Séquences automatisées"));
        menu->addAction(QStringLiteral("Fichiers DIZ et TXT"));
        if (!placedFirst)
            place();
        form.show();

        const QRect bar = form.menuBar()->geometry();
        EXPECT_GT(bar.height(), 0);
        // mapTo gives the label's place in the form's coordinates, the ones the menu bar uses; its
        // own geometry() is relative to the client area.
        const QRect label(top->mapTo(&form, QPoint(0, 0)), top->size());
        EXPECT_FALSE(bar.intersects(label));
        // QRect::bottom() is the last row inside the rectangle, so one more is the first row under
        // the bar.
        EXPECT_EQ(label.top(), bar.bottom() + 1);
        // Twips stay relative to the client area, whose size is the one asked for.
        EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 20));
        EXPECT_EQ(hidden->geometry(), QRect(100, 180, 100, 20));
        EXPECT_TRUE(top->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        EXPECT_EQ(form.scaleWidthTwips(), 6000);
        EXPECT_EQ(form.scaleHeightTwips(), 3000);
        // 3000 twips is 200 pixels of client area; the bar's height is added to the window, not
        // taken from that area.
        EXPECT_EQ(form.height(), 200 + bar.height());
        EXPECT_EQ(form.findChild<Label *>(QStringLiteral("Label1")), top);
    }
}

} // namespace
