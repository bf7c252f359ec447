// What the slideshow viewers take from the controls: the slider's selection
// and user moves, check boxes drawn as toggle buttons, the timed wait on the
// services clock, a picture box that takes its picture's size, and windows
// kept alive under a running handler.
#include "platform/controls/check_box.h"
#include "platform/services/clock_wait.h"
#include "platform/controls/form.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/slider.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace mvt::test {
namespace {

TEST(SliderControl, OnlyTheUsersMovesRaiseScroll)
{
    QWidget parent;
    Slider slider(QStringLiteral("Slider1"), &parent, 0, 10);
    parent.show();
    int scrolls = 0, changes = 0;
    QObject::connect(&slider, &Slider::scroll, [&] { ++scrolls; });
    QObject::connect(&slider, &Slider::change, [&] { ++changes; });
    EXPECT_EQ(slider.singleStep(), 1);
    EXPECT_EQ(slider.pageStep(), 5);

    struct Case {
        const char *what;
        std::function<void()> move;
        int value;
        int scrolls;
    };
    const Case cases[] = {
        {"set from the program", [&] { slider.setValue(2); }, 2, 0},
        {"right arrow", [&] { QTest::keyClick(&slider, Qt::Key_Right); }, 3, 1},
        {"page up", [&] { QTest::keyClick(&slider, Qt::Key_PageUp); }, 8, 1},
        {"page up at the end", [&] { QTest::keyClick(&slider, Qt::Key_PageUp); }, 10, 1},
        {"right arrow at the end: no move", [&] { QTest::keyClick(&slider, Qt::Key_Right); }, 10, 0},
        {"home", [&] { QTest::keyClick(&slider, Qt::Key_Home); }, 0, 1},
        {"dragged", [&] { slider.setSliderPosition(6); }, 6, 1},
        {"set from the program again", [&] { slider.setValue(4); }, 4, 0},
    };
    for (const Case &c : cases) {
        scrolls = 0;
        changes = 0;
        c.move();
        EXPECT_EQ(slider.value(), c.value) << c.what;
        EXPECT_EQ(scrolls, c.scrolls) << c.what;
        EXPECT_EQ(changes, c.scrolls ? 1 : changes) << c.what;
    }

    slider.setSelStart(0);
    slider.setSelLength(4);
    EXPECT_EQ(slider.selStart(), 0);
    EXPECT_EQ(slider.selLength(), 4);
    EXPECT_FALSE(slider.grab().isNull()); // the band is drawn without trouble
}

TEST(CheckBoxControl, DrawnAsAToggleButtonItTicksFromAClickAnywhere)
{
    QWidget parent;
    CheckBox box(QStringLiteral("case1"), &parent, QStringLiteral("PAUSE"));
    box.setDrawnAsButton(true);
    box.resize(120, 30);
    parent.show();
    int clicks = 0;
    QObject::connect(&box, &CheckBox::click, [&] { ++clicks; });
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(100, 15)); // far right of the caption
    EXPECT_EQ(box.value(), 1);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(clicks, 2);
    const QImage up = box.grab().toImage();
    box.setValue(1);
    EXPECT_EQ(clicks, 3);
    EXPECT_NE(box.grab().toImage(), up); // drawn pressed in while ticked
}

TEST(ClockWait, WaitsOnTheServicesClockLettingEventsRun)
{
    ScriptedServices services;
    struct Case {
        double seconds;
        int waits;   // calls that let events run
    };
    // With nothing scripted a wait sleeps once, to its end.
    const Case cases[] = {{0, 0}, {-1, 0}, {2, 1}, {0.25, 1}};
    for (const Case &c : cases) {
        const double start = services.clockSeconds();
        const int before = services.waitsForEvents;
        waitOnClock(services, c.seconds);
        EXPECT_DOUBLE_EQ(services.clockSeconds() - start, std::max(0.0, c.seconds)) << c.seconds;
        EXPECT_EQ(services.waitsForEvents - before, c.waits) << c.seconds;
    }
    // An event during the wait runs inside it; the wait still ends on time.
    const double start = services.clockSeconds();
    double ranAt = -1;
    services.at(start + 3, [&] { ranAt = services.clockSeconds(); });
    waitOnClock(services, 10);
    EXPECT_DOUBLE_EQ(ranAt, start + 3);
    EXPECT_DOUBLE_EQ(services.clockSeconds(), start + 10);
}

TEST(ClockWait, RealWaitsForEventsEndAtTheirTimeOrAtAnEvent)
{
    // The real services' sleep: a posted event ends it early.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    waitForEvents(30);
    EXPECT_TRUE(ran);
}

TEST(PictureBoxControl, TakesThePicturesSizeAndReportsItInTwips)
{
    QWidget parent;
    PictureBox box(QStringLiteral("PctDim"), &parent);
    box.setAutoSize(true);
    EXPECT_EQ(box.pictureWidthTwips(), 0);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    box.setPicture(picture);
    EXPECT_EQ(box.size(), QSize(40, 30));
    EXPECT_EQ(box.pictureWidthTwips(), 600);
    EXPECT_EQ(box.pictureHeightTwips(), 450);
    // Clearing what was drawn keeps the picture.
    box.paintPicture(picture, 0, 0, 150, 150);
    box.clearDrawing();
    EXPECT_FALSE(box.picture().isNull());
    EXPECT_EQ(box.snapshot().pixelColor(20, 20), QColor(Qt::red));
}

TEST(RunningHandlerGuard, AWindowClosedUnderARunningHandlerOutlivesIt)
{
    ScriptedServices services;
    Context context{services, QStringLiteral("/tmp")};
    FormSlot slot{[&] { return new Form(context, QStringLiteral("quilde16"), QStringLiteral("essai")); }};
    Form *form = slot.load();
    QPointer<Form> watch(form);
    form->show();
    bool aliveAfterEvents = false;
    QTimer::singleShot(0, form, [&] {
        Form::RunningHandler running(*form);
        form->close(); // the close box, nested in the handler
        // Deferred deletions come due in the events the handler goes on running.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        aliveAfterEvents = !watch.isNull() && form->isUnloaded();
    });
    for (int i = 0; i < 5 && !aliveAfterEvents; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(aliveAfterEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

} // namespace
} // namespace mvt::test
