#include "platform/controls/source_list.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

using namespace mvt;

namespace {

// A million rows that note which of them were asked for.
class CountingRows : public RowSource {
public:
    QString rowText(int row) const override
    {
        asked.insert(row);
        return QStringLiteral("d:\\ROW%1.TXT").arg(row);
    }
    mutable std::set<int> asked;
};

constexpr int Million = 1000000;

} // namespace

TEST(SourceList, ShowsTheSourcesFirstRowsAndReadsThemBack)
{
    CountingRows rows;
    SourceList list(QStringLiteral("List3"), nullptr);
    EXPECT_EQ(list.objectName(), QStringLiteral("List3"));
    list.setSource(&rows);
    EXPECT_EQ(list.count(), 0);

    list.showRows(3);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.items(), (QStringList{"d:\\ROW0.TXT", "d:\\ROW1.TXT", "d:\\ROW2.TXT"}));
    EXPECT_EQ(list.itemText(2), QStringLiteral("d:\\ROW2.TXT"));
    EXPECT_EQ(list.itemText(3), QString());
    EXPECT_EQ(list.itemText(-1), QString());

    list.setListIndex(2);
    EXPECT_EQ(list.listIndex(), 2);
    list.showRows(2);   // fewer: the rest goes, and the current row with it
    EXPECT_EQ(list.items(), (QStringList{"d:\\ROW0.TXT", "d:\\ROW1.TXT"}));
    EXPECT_EQ(list.listIndex(), -1);

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.items().isEmpty());
}

TEST(SourceList, OnlyTheRowsInSightAreAskedForWhateverTheListHolds)
{
    CountingRows rows;
    SourceList list(QStringLiteral("List3"), nullptr);
    list.setSource(&rows);
    list.resize(300, 200);
    list.show();

    list.showRows(Million);
    list.grab();
    EXPECT_FALSE(rows.asked.empty());
    EXPECT_LT(rows.asked.size(), 50u);
    EXPECT_EQ(*rows.asked.begin(), 0);

    // Rows appended out of sight are not read; the scroll bar catches up.
    rows.asked.clear();
    list.showRows(Million - 1);
    list.showRows(Million);
    EXPECT_TRUE(rows.asked.empty());
    QScrollBar *bar = list.verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > Million - 50; }, 2000));

    // At the end of the list, the last rows are the ones drawn.
    rows.asked.clear();
    bar->setValue(bar->maximum());
    list.grab();
    EXPECT_LT(rows.asked.size(), 50u);
    EXPECT_EQ(*rows.asked.rbegin(), Million - 1);

    // The keys move the current row and keep it in sight.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.listIndex(), 0);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.listIndex(), 1);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.listIndex(), Million - 1);
    EXPECT_EQ(bar->value(), bar->maximum());
}
