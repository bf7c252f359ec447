#pragma once

#include "platform/controls/list_box.h"
#include "tests/support/test_env.h"
#include "tests/support/window_test.h"

#include <QDirIterator>

namespace mvt::test {

// Every entry under `folder`, relative and sorted, hidden ones included: a
// tree that must not change is compared before and after.
inline QStringList treeOf(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Chooses the item of that text, as a click on it would.
inline void choose(ListBox *list, const QString &text)
{
    const int index = list->items().indexOf(text);
    ASSERT_GE(index, 0) << "no item " << text.toStdString();
    list->setListIndex(index);
}

} // namespace mvt::test
