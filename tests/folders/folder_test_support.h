#pragma once

#include "platform/controls/list_box.h"
#include "tests/support/test_env.h"
#include "tests/support/window_test.h"


namespace mvt::test {

// Chooses the item of that text, as a click on it would.
inline void choose(ListBox *list, const QString &text)
{
    const int index = list->items().indexOf(text);
    ASSERT_GE(index, 0) << "no item " << text.toStdString();
    list->setListIndex(index);
}

} // namespace mvt::test
