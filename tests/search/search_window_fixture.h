#pragma once

#include "platform/controls/check_box.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/progress_bar.h"
#include "search/search_window.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <memory>

namespace mvt::test {

// Open file descriptors of this process on `path`.
inline int openCount(const QString &path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    int n = 0;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (fd.symLinkTarget() == wanted)
            ++n;
    return n;
}

// The scripted world, able to look at the window at the moment a message shows.
class WatchingServices : public ScriptedServices {
public:
    std::function<void(const QString &)> onMessage;
    int msgBox(QWidget *owner, const QString &prompt, int buttons, const QString &title, const QString &helpFile,
               int helpContext) override
    {
        if (onMessage)
            onMessage(prompt);
        return ScriptedServices::msgBox(owner, prompt, buttons, title, helpFile, helpContext);
    }
};

// A tiny archive: archive folders with catalogues and an extension table,
// all in a private program folder.
struct ArchiveTest : ::testing::Test {
    TempHome home;
    WatchingServices services;
    Context context{services, home.path()};

    // The stored lines of a catalogue: each path in quotes, CR LF.
    static QByteArray catalogueBytes(const QStringList &paths)
    {
        QByteArray out;
        for (const QString &p : paths)
            out += '"' + p.toLatin1() + "\"\r\n";
        return out;
    }
    void catalogue(const QString &folder, const QString &name, const QStringList &paths)
    {
        ASSERT_TRUE(writeBytes(home.file(folder + u'/' + name), catalogueBytes(paths)));
    }
    void folders(const QStringList &names)
    {
        for (const QString &n : names)
            ASSERT_TRUE(QDir(home.path()).mkpath(n));
    }
    void extensions(const QStringList &entries)
    {
        QByteArray out;
        for (const QString &e : entries)
            out += e.toLatin1() + "\r\n";
        ASSERT_TRUE(writeBytes(home.file(QStringLiteral("extens.txt")), out));
    }
    // An entry as the extension window writes it.
    static QString entry(const QString &ext, int code, const QString &program = QStringLiteral("/usr/bin/x"))
    {
        return ext.leftJustified(3, u' ') + QString(9, u' ') + u'&' + QString::number(code) + program;
    }
    // A user's click on a check box: on its box, as a person clicks it.
    static void tick(CheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // A user's press with `button` on a row of a list.
    static void press(ListBox *list, int row, Qt::MouseButton button)
    {
        list->scrollTo(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), button, {}, list->itemRect(row).center());
    }
    // The item of a sorted view that stands for a result row; -1 when none.
    static int sortedItemOf(const ListBox *view, int row)
    {
        for (int i = 0; i < view->count(); ++i)
            if (view->itemValue(i) == QString::number(row))
                return i;
        return -1;
    }
    QString root() const { return home.path() + u'/'; }
};

// A search window of type W over the tiny archive, opened afresh by open().
template <class W>
struct SearchWindowFixture : ArchiveTest {
    std::unique_ptr<W> w;

    W &open()
    {
        w = std::make_unique<W>(context);
        w->load();
        w->show();
        return *w;
    }
    QStringList selectedCatalogues() const
    {
        QStringList out;
        for (int i = 0; i < w->List1->count(); ++i)
            if (w->List1->selected(i))
                out << w->List1->itemText(i);
        return out;
    }
    // The current index of List3, List4, List7 and List8.
    QStringList currentRows() const
    {
        QStringList out;
        for (ListBox *l : {w->List3, w->List4, w->List7, w->List8})
            out << QString::number(l->listIndex());
        return out;
    }
    // The result rows as "file|extension|medium|path".
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < w->List3->count(); ++i)
            out << QStringList{w->List3->itemText(i), w->List4->itemText(i), w->List7->itemText(i),
                               w->List8->itemText(i)}
                       .join(u'|');
        return out;
    }
};

struct SearchWindowTest : SearchWindowFixture<form11> {
    void nameSearch(const QString &typed)
    {
        services.answerInput(typed);
        w->Picture14->click();
    }
    void substringSearch(const QString &typed)
    {
        services.answerInput(typed);
        w->Picture1->click();
    }
    void extensionSearch(const QString &extension)
    {
        for (int i = 0; i < w->List2->count(); ++i)
            if (w->List2->itemText(i).left(3) == extension)
                w->List2->setListIndex(i);
        w->Picture4->click();
    }
};

} // namespace mvt::test
