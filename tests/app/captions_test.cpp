// Every caption of every window shows whole in its own control, in the
// program's font: the design texts and the texts the windows write later.
#include "app/main_window.h"
#include "app/windows.h"
#include "platform/controls/check_box.h"
#include "platform/controls/label.h"
#include "platform/controls/program_font.h"
#include "search/pressed_row.h"
#include "search/result_columns.h"
#include "tables/extension_table.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

using namespace mvt;
using namespace mvt::test;

namespace {

const QString Unticked = QStringLiteral("La Sélection de tous les fichiers d'archives est desactivèe");
const QString Ticked = QStringLiteral("La Sélection de tous les fichiers d'archives est activèe");
// Eight of the widest characters a name can hold.
const QString WideName = QStringLiteral("MWMWMWMW");

// Where a control draws its caption, in its own coordinates, and the room it
// has for it.
struct CaptionPlace {
    QRect room;
    QRect text;
};

CaptionPlace placeOf(const QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        return {room, fm.boundingRect(room, flags, l->text())};
    }
    auto *b = qobject_cast<const QAbstractButton *>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const auto *box = qobject_cast<const CheckBox *>(w);
    const bool checkBox = box && !box->drawnAsButton();
    const QRect room = w->style()->subElementRect(checkBox ? QStyle::SE_CheckBoxContents
                                                           : QStyle::SE_PushButtonContents,
                                                  &opt, w);
    const QSize size = fm.size(Qt::TextShowMnemonic, b->text());
    const Qt::Alignment align = checkBox ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    return {room, QStyle::alignedRect(w->layoutDirection(), align, size, room)};
}

// What is wrong with how `w` shows its caption, or empty when it shows whole
// and clear of every other control of its window.
QString captionFault(const QWidget *w)
{
    const CaptionPlace at = placeOf(w);
    const QString where = w->window()->objectName() + QLatin1Char('.') + w->objectName() + QStringLiteral(" \"") +
                          (qobject_cast<const QLabel *>(w) ? qobject_cast<const QLabel *>(w)->text()
                                                           : qobject_cast<const QAbstractButton *>(w)->text()) +
                          QStringLiteral("\": ");
    if (at.text.width() > at.room.width() || at.text.height() > at.room.height())
        return where + QStringLiteral("needs %1 x %2 px, has %3 x %4")
                           .arg(at.text.width())
                           .arg(at.text.height())
                           .arg(at.room.width())
                           .arg(at.room.height());
    // A caption may run over the frame drawn round it and over a caption
    // that leaves it room, never over another control.
    const QRect inParent = at.text.translated(w->pos());
    for (QObject *o : w->parentWidget()->children()) {
        auto *other = qobject_cast<QWidget *>(o);
        if (!other || other == w || other->isWindow() || !other->isVisibleTo(w->window()) ||
            other->geometry().contains(w->geometry()))
            continue;
        const QRect taken = qobject_cast<QLabel *>(other) ? placeOf(other).text.translated(other->pos())
                                                          : other->geometry();
        if (taken.intersects(inParent))
            return where + QStringLiteral("runs over ") + other->objectName();
    }
    return {};
}

// Laid out so by design: a caption no handler uses, partly covered by a list.
const QStringList Covered = {QStringLiteral("form5.Label5")};

bool hasCaption(const QWidget *w)
{
    if (Covered.contains(w->window()->objectName() + QLatin1Char('.') + w->objectName()))
        return false;
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().isEmpty();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return !b->text().isEmpty();
    return false;
}

// A text a window writes into one of its captions, and how it gets there.
struct Written {
    const char *window;
    const char *control;
    QString text;
    // Writes the text as the window does; by default the caption is set.
    std::function<void(QWidget &)> write = {};
};

// Count lines, prompts and names at their longest likely size.
std::vector<Written> writtenTexts()
{
    std::vector<Written> texts = {
        {"form11", "Check1", Unticked, [](QWidget &c) { static_cast<CheckBox &>(c).setValue(0); }},
        {"form11", "Check1", Ticked},
        {"form11", "Label24", insertMediumPrompt(QStringLiteral("D:\\A.TXT"), WideName)},
        {"form11", "Label6", catalogueCountLine(9999)},
        {"form11", "Label7", foundCountLine(30000)},
        {"form11", "Label3", WideName + QStringLiteral(".lst")},
        {"form11", "LblSm", QStringLiteral("1")},
        {"form5", "Check1", Unticked, [](QWidget &c) { static_cast<CheckBox &>(c).setValue(0); }},
        {"form5", "Check1", Ticked},
        {"form5", "Label24", insertMediumPrompt(QStringLiteral("D:\\A.TXT"), WideName + QStringLiteral(".lst"))},
        {"form5", "Label6", catalogueCountLine(9999)},
        {"form5", "Label7", foundCountLine(20001)},
        {"form5", "Label4", QStringLiteral("MWM")},
        {"form11", "Label4", QStringLiteral("MWM")},
        {"quilde17", "Label3", QStringLiteral("MWMWMW05")},
        {"quilde17", "Label72", QStringLiteral("MWMWMW05")},
        {"mavetro1", "NbFic", QStringLiteral("32767 fichiers trouvés")},
        {"form3", "Label2", QStringLiteral("Nbre de CD ou disquettes répertoriés :  9999")},
        {"form3", "Label2", QStringLiteral("Nombre de cd et disques répertoriés :  9999")},
        {"form6", "Label1", QStringLiteral(" 9999 Dossiers")},
        {"Form10", "Label5", QStringLiteral(" 9999 extensions")},
        {"Form10", "Label7", QStringLiteral("9")},
        {"Form13", "Label1", QStringLiteral(" 9999 thèmes")},
    };
    // The chosen category's name, whichever row of the classification list.
    for (const QString &name : categoryNames())
        texts.push_back({"Form10", "Label8", name});
    return texts;
}

struct Captions : ::testing::Test {
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};

    // Every window of the program, built by its real factory, loaded and shown.
    std::vector<std::unique_ptr<Form>> allWindows()
    {
        std::vector<std::unique_ptr<Form>> windows;
        mavetro2::Factories factories = programWindows(context);
        auto main = std::make_unique<mavetro2>(context, factories);
        main->load();
        windows.push_back(std::move(main));
        for (auto &[name, factory] : factories)
            windows.emplace_back(factory());
        auto *search = static_cast<form11 *>(std::find_if(windows.begin(), windows.end(), [](auto &w) {
                                                 return w->objectName() == QLatin1String("form11");
                                             })->get());
        const form11::Viewers viewers = slideshowViewers(context);
        for (const auto &viewer : {viewers.quilde15, viewers.quilde16, viewers.quilde17})
            windows.emplace_back(viewer(*search));
        for (auto &w : windows) {
            w->load();
            w->show();
        }
        QApplication::processEvents(); // captions sized to their text
        return windows;
    }
};

TEST_F(Captions, TheProgramsFontIsInstalledAndInUse)
{
    EXPECT_EQ(QFontInfo(programFont()).family(), programFont().family());
    EXPECT_EQ(QApplication::font(), programFont());
}

TEST_F(Captions, EveryDesignCaptionShowsWhole)
{
    const auto windows = allWindows();
    int captions = 0;
    for (const auto &w : windows) {
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (!c->isVisibleTo(w.get()) || !hasCaption(c))
                continue;
            ++captions;
            EXPECT_EQ(captionFault(c), QString());
        }
    }
    EXPECT_GT(captions, 60); // every window was looked at
}

TEST_F(Captions, EveryTextTheWindowsWriteShowsWhole)
{
    const auto windows = allWindows();
    for (const Written &t : writtenTexts()) {
        SCOPED_TRACE(std::string(t.window) + "." + t.control);
        auto it = std::find_if(windows.begin(), windows.end(),
                               [&](auto &w) { return w->objectName() == QLatin1String(t.window); });
        ASSERT_NE(it, windows.end());
        QWidget *c = child<QWidget>(it->get(), t.control);
        ASSERT_NE(c, nullptr);
        if (t.write)
            t.write(*c);
        else if (auto *l = qobject_cast<Label *>(c))
            l->setCaption(t.text);
        else
            static_cast<QAbstractButton *>(c)->setText(t.text);
        QApplication::processEvents();
        const QString shown =
            qobject_cast<QLabel *>(c) ? static_cast<QLabel *>(c)->text() : static_cast<QAbstractButton *>(c)->text();
        ASSERT_EQ(shown, t.text);
        ASSERT_TRUE(c->isVisibleTo(it->get()));
        EXPECT_EQ(captionFault(c), QString());
    }
}

} // namespace
