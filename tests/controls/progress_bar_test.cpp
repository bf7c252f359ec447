#include "platform/controls/progress_bar.h"

#include <gtest/gtest.h>

using namespace mvt;

namespace {

// Qt draws a busy indicator for an empty range: a bar with nothing to count
// must stay an empty bar.
TEST(ProgressBar, EmptyRangeIsAnEmptyBarAndValuesStayWithinTheRange)
{
    ProgressBar bar(QStringLiteral("ProgressBar1"), nullptr);
    EXPECT_EQ(bar.objectName(), QStringLiteral("ProgressBar1"));
    struct Case {
        int max, value;
        int shownMax, shownValue;
    };
    const Case cases[] = {
        {0, 0, 1, 0},     // nothing to count
        {0, 5, 1, 0},     // a value without a range shows nothing
        {10, 4, 10, 4},
        {10, 25, 10, 10}, // past the end: a full bar
        {10, -3, 10, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << ", value " << c.value);
        bar.setMax(c.max);
        bar.setValue(c.value);
        EXPECT_EQ(bar.max(), c.max);
        EXPECT_EQ(bar.value(), c.value);
        EXPECT_EQ(bar.minimum(), 0);
        EXPECT_EQ(bar.maximum(), c.shownMax);
        EXPECT_EQ(bar.QProgressBar::value(), c.shownValue);
    }
}

} // namespace
