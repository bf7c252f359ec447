// Setting a control's value from code raises its handler at once, nested in
// the statement, and only when the value changes.
#include "platform/controls/check_box.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace mvt;

namespace {

// An act gets the controls in one fixed state: the list on row 0 of Alpha, beta, Gamma, the check
// box at 0 and the label captioned x. The three counts are exact, so a signal raised by the wrong
// control fails the row as well as a missing one.
struct Case {
    const char *what;
    std::function<void(ListBox &, CheckBox &, Label &)> act;
    int listClicks, checkClicks, labelChanges;
};

class Raising : public ::testing::TestWithParam<Case> {};

TEST_P(Raising, FiresOnceOnChangeAndNeverOnEqualValue)
{
    QWidget host;
    ListBox list(QStringLiteral("List1"), &host);
    list.addItems({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Gamma")});
    list.setListIndex(0);
    CheckBox check(QStringLiteral("Check1"), &host);
    Label label(QStringLiteral("Label1"), &host, QStringLiteral("x"));

    int listClicks = 0, checkClicks = 0, labelChanges = 0;
    // The counters are connected only after setListIndex(0) above. That call moves a list with no
    // current row and so raises a click of its own, which would add one to each row's listClicks.
    QObject::connect(&list, &ListBox::click, [&] { ++listClicks; });
    QObject::connect(&check, &CheckBox::click, [&] { ++checkClicks; });
    QObject::connect(&label, &Label::change, [&] { ++labelChanges; });

    GetParam().act(list, check, label);
    EXPECT_EQ(listClicks, GetParam().listClicks);
    EXPECT_EQ(checkClicks, GetParam().checkClicks);
    EXPECT_EQ(labelChanges, GetParam().labelChanges);
}

// Text is matched without regard to case: "BETA" finds beta and moves from row 0 to 1, one click;
// "alpha" finds the row already current and "delta" finds none, so neither raises. In "add and
// clear" the three rows are 0 to 2, so the added z is row 3. Clearing then takes the current row
// away without a click, unlike setListIndex(-1).
INSTANTIATE_TEST_SUITE_P(
    Controls, Raising,
    ::testing::Values(
        Case{"index changes", [](ListBox &l, CheckBox &, Label &) { l.setListIndex(2); }, 1, 0, 0},
        Case{"index equal", [](ListBox &l, CheckBox &, Label &) { l.setListIndex(0); }, 0, 0, 0},
        Case{"index to none", [](ListBox &l, CheckBox &, Label &) { l.setListIndex(-1); }, 1, 0, 0},
        Case{"text other case", [](ListBox &l, CheckBox &, Label &) { l.setText(QStringLiteral("BETA")); }, 1, 0, 0},
        Case{"text current", [](ListBox &l, CheckBox &, Label &) { l.setText(QStringLiteral("alpha")); }, 0, 0, 0},
        Case{"text missing", [](ListBox &l, CheckBox &, Label &) { l.setText(QStringLiteral("delta")); }, 0, 0, 0},
        Case{"select other", [](ListBox &l, CheckBox &, Label &) { l.setSelected(1, true); }, 1, 0, 0},
        Case{"select same", [](ListBox &l, CheckBox &, Label &) { l.setSelected(0, true); }, 0, 0, 0},
        Case{"add and clear", [](ListBox &l, CheckBox &, Label &) { l.addItem(QStringLiteral("z")); l.removeItem(3); l.clear(); }, 0, 0, 0},
        Case{"check on", [](ListBox &, CheckBox &c, Label &) { c.setValue(1); }, 0, 1, 0},
        Case{"check equal", [](ListBox &, CheckBox &c, Label &) { c.setValue(0); }, 0, 0, 0},
        Case{"check on twice", [](ListBox &, CheckBox &c, Label &) { c.setValue(1); c.setValue(1); }, 0, 1, 0},
        Case{"caption changes", [](ListBox &, CheckBox &, Label &lb) { lb.setCaption(QStringLiteral("y")); }, 0, 0, 1},
        Case{"caption equal", [](ListBox &, CheckBox &, Label &lb) { lb.setCaption(QStringLiteral("x")); }, 0, 0, 0}),
    [](const auto &info) {
        // GoogleTest takes only letters, digits and underscores in these names, and they must
        // differ within the suite: "index to none" becomes index_to_none. The cast is needed
        // because isalnum is undefined for a negative char.
        std::string n = info.param.what;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(Raising, HandlerRunsInsideTheStatementAndMayReenter)
{
    QWidget host;
    ListBox list(QStringLiteral("List1"), &host);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    Label label(QStringLiteral("Label1"), &host);
    std::vector<QString> seen;
    // The list's click sets the label; the label's change moves the list on
    // once more: both run nested before setListIndex returns.
    QObject::connect(&list, &ListBox::click, [&] {
        // Noted before the caption is set, since setCaption runs the label's handler before it
        // returns. The other way round, "change a" would come ahead of "click a".
        seen.push_back(QStringLiteral("click ") + list.text());
        label.setCaption(list.text());
    });
    QObject::connect(&label, &Label::change, [&] {
        seen.push_back(QStringLiteral("change ") + label.caption());
        // Only the caption a moves the list on. Row 2 then raises a second click inside the first,
        // which sets the caption to c, and the chain ends there.
        if (label.caption() == QLatin1String("a"))
            list.setListIndex(2);
    });
    list.setListIndex(0);
    seen.push_back(QStringLiteral("returned"));
    const std::vector<QString> expected = {QStringLiteral("click a"), QStringLiteral("change a"),
                                           QStringLiteral("click c"), QStringLiteral("change c"),
                                           QStringLiteral("returned")};
    EXPECT_EQ(seen, expected);
}

TEST(Raising, UserClickOnCheckBoxChangesValueFirst)
{
    QWidget host;
    CheckBox check(QStringLiteral("Check1"), &host, QStringLiteral("Images"));
    check.resize(100, 20);
    host.show();
    // Neither 0 nor 1, so a handler that never ran can be told from one that ran before the value
    // changed.
    int valueSeen = -1;
    QObject::connect(&check, &CheckBox::click, [&] { valueSeen = check.value(); });
    QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(valueSeen, 1);
}

} // namespace
