/*
 * Checks the order, current item, selection and press reports of a list box. Small cases are
 * compared with results worked out by hand. Bulk insertion into a sorted list is also held against
 * two references, inserting the same items one at a time and a stable sort with lessNoCase, so the
 * three must keep agreeing on which texts are equal. Mouse tests send real clicks to the viewport
 * and record the signals they raise.
 */
#include "platform/controls/list_box.h"

#include <QTest>
#include <random>
#include <gtest/gtest.h>

using namespace mvt;

namespace {

// itemRect is in viewport coordinates, which is why the tests send their clicks to
// list.viewport().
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
    // "A" precedes "a" because it was given first, not because it is a capital.
    EXPECT_EQ(bulk.items(), (QStringList{"A", "a", "b", "C"}));
}

// A row lays out only the start of a very long text (a deep recorded path),
// so painting a list of them stays quick; the item keeps its whole text.
TEST(ListBox, AVeryLongItemShowsItsStartAndKeepsItsWholeText)
{
    QWidget host;
    ListBox list(QStringLiteral("List8"), &host);
    const QString path = QStringLiteral("D:") + QStringLiteral("\\DOSSIER").repeated(30000) + QStringLiteral("\\A.TXT");
    list.addItems({QStringLiteral("D:\\B.TXT"), path});
    EXPECT_EQ(list.itemText(1), path);
    EXPECT_EQ(list.items().last(), path);
    // The text is 2 + 30000 x 8 + 6 = 240008 characters long; the model's display data stops at
    // 1024, while itemText and items give it whole.
    EXPECT_EQ(list.model()->index(1, 0).data().toString(), path.left(1024));
    EXPECT_EQ(list.model()->index(0, 0).data().toString(), QStringLiteral("D:\\B.TXT"));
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
    // "c" was current at row 1; with the row above it gone, the index follows it to 0.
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
    // The handler reads listIndex during the signal, so the pairs also prove that a left press
    // moves the current item before mouseDown is raised.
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

    // Buttons arrive as 1 for left, 2 for right and 4 for middle. The right and middle presses
    // fall on other rows but still see row 1 current, and so does the press beside the items.
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {4, 1}, {1, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(presses, expected);
    // These are the first, fourth and fifth presses, all made with the left button; the right and
    // middle presses raise mouseDown without a click.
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
    // The first call changes item 1 and raises a click, as the user's own would; the second
    // changes nothing and raises none.
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(list.selCount(), 2);
    // A change of selection made in code makes its item current, as a click does.
    EXPECT_EQ(list.text(), QStringLiteral("b"));
    list.setSelected(2, false);
    // Deselecting makes an item current too: "c" is current though no longer selected.
    EXPECT_EQ(list.text(), QStringLiteral("c"));
}

} // namespace

namespace {

TEST(ListBox, BulkInsertionIntoASortedListIsAStableMerge)
{
    // The before texts go in one at a time without values, then added and values go in together,
    // paired by position. items and itemValues give the outcome row by row, so a value must travel
    // with its item; an item given none reads back as empty.
    struct Case {
        const char *what;
        QStringList before, added, values, items, itemValues;
    };
    const QList<Case> cases = {
        {"empty list", {}, {"b", "A", "a", "C"}, {"1", "2", "3", "4"}, {"A", "a", "b", "C"}, {"2", "3", "1", "4"}},
        {"non-empty list", {"B", "d"}, {"c", "a", "E"}, {"1", "2", "3"}, {"a", "B", "c", "d", "E"},
         {"2", "", "1", "", "3"}},
        {"equal items: existing first, new in given order", {"x", "Y"}, {"y", "X", "x", "y"}, {"1", "2", "3", "4"},
         {"x", "X", "x", "Y", "y", "y"}, {"", "2", "3", "", "1", "4"}},
        {"fewer values than items", {"m"}, {"z", "a"}, {"1"}, {"a", "m", "z"}, {"", "", "1"}},
        {"nothing added", {"b", "a"}, {}, {}, {"a", "b"}, {"", ""}},
        {"accents and prefixes", {"\u00e9t\u00e9", "ab"}, {"\u00c9T\u00c9", "a", "AB"}, {"1", "2", "3"},
         {"a", "ab", "AB", "\u00e9t\u00e9", "\u00c9T\u00c9"}, {"2", "", "3", "", "1"}},
    };
    for (const Case &k : cases) {
        QWidget host;
        ListBox list(QStringLiteral("List6"), &host, ListBox::Sorted);
        for (const QString &t : k.before)
            list.addItem(t);
        // On the empty list this is -1, so nothing is current before or after. The signal is
        // connected later, so only clicks raised by addItems are counted.
        list.setListIndex(list.count() - 1);
        const QString current = list.text();
        int clicks = 0;
        QObject::connect(&list, &ListBox::click, [&] { ++clicks; });
        list.addItems(k.added, k.values);
        EXPECT_EQ(list.items(), k.items) << k.what;
        QStringList values;
        for (int i = 0; i < list.count(); ++i)
            values << list.itemValue(i);
        EXPECT_EQ(values, k.itemValues) << k.what;
        // In the equal-items case "Y" moves from row 1 to row 3 and must still be the current item
        // there.
        EXPECT_EQ(list.text(), current) << k.what;   // the current item stays itself
        EXPECT_EQ(clicks, 0) << k.what;
        // The order is that of one insertion at a time.
        ListBox single(QStringLiteral("List7"), &host, ListBox::Sorted);
        for (const QString &t : k.before + k.added)
            single.addItem(t);
        EXPECT_EQ(single.items(), k.items) << k.what;
    }

    // A larger merge keeps the multiple selection on its items.
    QWidget host;
    ListBox list(QStringLiteral("List1"), &host, ListBox::Sorted, ListBox::Multiple);
    QStringList first, second;
    // 7919 shares no factor with 1000, so the 500 numbers all differ and a text names a single
    // item. Odd i gives odd numbers and even i even ones, so the two halves interleave when
    // merged: i = 1 gives "item 0919", i = 2 gives "item 0838".
    for (int i = 0; i < 500; ++i)
        (i % 2 ? first : second) << QStringLiteral("item %1").arg(i * 7919 % 1000, 4, 10, QLatin1Char('0'));
    list.addItems(first);
    for (int i = 0; i < list.count(); i += 3)
        list.setSelected(i, true);
    QStringList chosen;
    for (int i = 0; i < list.count(); ++i)
        if (list.selected(i))
            chosen << list.itemText(i);
    list.addItems(second);
    QStringList still;
    for (int i = 0; i < list.count(); ++i)
        if (list.selected(i))
            still << list.itemText(i);
    EXPECT_EQ(still, chosen);
    QStringList all = first + second;
    std::stable_sort(all.begin(), all.end(), lessNoCase);
    EXPECT_EQ(list.items(), all);

    // Case, accents, other scripts, signs between the two cases of ASCII,
    // shared prefixes, and characters outside the BMP.
    const QStringList pieces = {"a", "A", "_", "[", "z", "Z", "\u00e9", "\u00c9", "\u00df", "ss", "\u03a3", "\u03c3",
                                "\u03c2", "\u0130", "i", "I", "\u017f", " ", "1", "photo_", "PHOTO ", "\U0001F600",
                                "\U00010428", "\U00010400", "\uff41", "\uff21", "\u1e9e"};
    for (bool astral : {false, true}) {
        // Fixed seeds give the same texts on each run, so a failure can be repeated.
        std::mt19937 random(astral ? 5 : 3);
        QStringList texts;
        for (int i = 0; i < 3000; ++i) {
            QString t;
            // Draws one to six pieces: a remainder of 3 runs for k = 3, 2, 1 and 0, which is four.
            for (int k = int(random() % 6); k >= 0; --k) {
                const QString &p = pieces[qsizetype(random() % pieces.size())];
                // The three pieces that begin with a surrogate are added only in the astral round;
                // in the other round a text drawn from nothing else stays empty.
                if (astral || p.size() == 1 || p.front().unicode() < 0xD800 || p.front().unicode() > 0xDFFF)
                    t += p;
            }
            texts << t;
        }
        ListBox sorted(QStringLiteral("List9"), &host, ListBox::Sorted);
        // The first call fills an empty list and the second merges 2000 texts into a sorted
        // thousand, so both paths are held against the stable sort.
        sorted.addItems(texts.mid(0, 1000));
        sorted.addItems(texts.mid(1000));
        QStringList expected = texts;
        std::stable_sort(expected.begin(), expected.end(), lessNoCase);
        EXPECT_EQ(sorted.items(), expected) << astral;
    }
}

} // namespace
