#include "platform/list_box.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace mvt;

namespace {

QPoint centreOf(ListBox &list, int row)
{
    return list.itemRect(row).center();
}

TEST(ListBox, SortedOrderIgnoresCaseAndKeepsEqualItemsInArrivalOrder)
{
    QWidget host;
    ListBox list(QStringLiteral("List1"), &host, ListBox::Sorted);
    list.addItem(QStringLiteral("divers"));
    list.addItem(QStringLiteral("Images"));
    list.addItem(QStringLiteral("archives"));
    list.addItem(QStringLiteral("DIVERS"));
    list.addItems({QStringLiteral("Zeta"), QStringLiteral("beta")});
    EXPECT_EQ(list.items(), (QStringList{"archives", "beta", "divers", "DIVERS", "Images", "Zeta"}));

    ListBox bulk(QStringLiteral("List2"), &host, ListBox::Sorted);
    bulk.addItems({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("C")});
    EXPECT_EQ(bulk.items(), (QStringList{"A", "a", "b", "C"}));
}

TEST(ListBox, RemovingTheCurrentItemLeavesNoneCurrent)
{
    QWidget host;
    ListBox list(QStringLiteral("List1"), &host);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.setListIndex(1);
    list.removeItem(1);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.text(), QString());
    list.setListIndex(1);
    list.removeItem(0);
    EXPECT_EQ(list.listIndex(), 0);
    EXPECT_EQ(list.text(), QStringLiteral("c"));
    list.clear();
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.count(), 0);
}

TEST(ListBox, UserPressesReportTheButtonAndOnlyLeftMovesTheCurrentItem)
{
    ListBox list(QStringLiteral("List3"), nullptr);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.resize(200, 200);
    list.show();
    std::vector<std::pair<int, int>> presses; // button, current index seen by the handler
    int clicks = 0;
    QObject::connect(&list, &ListBox::mouseDown, [&](int button, int, int, int) {
        presses.emplace_back(button, list.listIndex());
    });
    QObject::connect(&list, &ListBox::click, [&] { ++clicks; });

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 1));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, centreOf(list, 2));
    QTest::mouseClick(list.viewport(), Qt::MiddleButton, {}, centreOf(list, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 1)); // same item again
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(list, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(100, 190));  // beside the items

    const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {4, 1}, {1, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(presses, expected);
    EXPECT_EQ(clicks, 3); // every press on an item is a click; a press beside them is not
    EXPECT_EQ(list.text(), QStringLiteral("b"));
}

TEST(ListBox, MultipleSelectionClickTogglesOneItem)
{
    ListBox list(QStringLiteral("List1"), nullptr, ListBox::Unsorted, ListBox::Multiple);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.resize(200, 200);
    list.show();
    int clicks = 0;
    QObject::connect(&list, &ListBox::click, [&] { ++clicks; });

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 2));
    EXPECT_TRUE(list.selected(0));
    EXPECT_FALSE(list.selected(1));
    EXPECT_TRUE(list.selected(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 0));
    EXPECT_FALSE(list.selected(0));
    EXPECT_EQ(list.selCount(), 1);
    EXPECT_EQ(clicks, 3);

    list.setSelected(1, true);
    list.setSelected(1, true);
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(list.selCount(), 2);
}

} // namespace
