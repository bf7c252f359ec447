#pragma once

#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/slider.h"
#include "search/search_window.h"
#include "tests/support/test_env.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace mvt::test {

// A search window holding rows, and a viewer of type V opened over it the
// way the search window's menu opens it: unloaded, then shown modal. What
// the user does happens inside the opening, on the scripted clock.
template <class V>
struct ViewerFixture : ::testing::Test {
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};
    std::unique_ptr<form11> search;
    int built = 0;
    QPointer<V> viewer;
    double hiddenAt = -1;     // first time the viewer went out of sight
    double returnedAt = -1;   // when the opening returned
    FormSlot slot{[this]() -> Form * {
        ++built;
        auto *v = new V(context, *search);
        viewer = v;
        QObject::connect(v, &Form::hiddenOrUnloaded, v, [this] {
            if (hiddenAt < 0)
                hiddenAt = services.clockSeconds();
        });
        return v;
    }};

    void SetUp() override
    {
        search = std::make_unique<form11>(context);
        search->load();
        search->show();
    }

    void addRow(const QString &name, const QString &path)
    {
        search->List3->addItem(name);
        search->List8->addItem(path);
    }

    // Opens the viewer and runs `user` once it is shown modal. Once `user`
    // is done, a viewer still open is put away without its stop sequence.
    // A viewer left loaded by an earlier opening is unloaded first, as the
    // search window's opening does: its stop sequence lets events run, and
    // must not run `user` against the old viewer. hiddenAt and returnedAt
    // then tell of this opening.
    void open(const std::function<void()> &user)
    {
        slot.unload();
        hiddenAt = -1;
        returnedAt = -1;
        QTimer::singleShot(0, [this, user] {
            user();
            if (viewer && viewer->isVisible())
                viewer->hide();
        });
        openWindow(slot);
        returnedAt = services.clockSeconds();
    }

    // The user's moves.
    void go() { viewer->Command1->click(); }
    void clickPause() { QTest::mouseClick(viewer->case1, Qt::LeftButton); }
    void clickFin() { QTest::mouseClick(viewer->case2, Qt::LeftButton); }
    void drag(int value) { viewer->Slider1->setSliderPosition(value); }
    void at(double time, std::function<void()> action) { services.at(time, std::move(action)); }
};

} // namespace mvt::test
