/*
 * Runs the real font, colour and printer dialogs and closes each from a timer, as if the user had
 * pressed a button at once. DialogValues carries the starting values in and the result out. OK
 * without changes must give the same values back, and Cancel must leave them alone and return
 * false. closeNextDialog has to come before each run, because the run returns only when its dialog
 * has closed.
 */
#include "platform/services/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

namespace mvt::test {
namespace {

// Closes the next modal dialog as soon as it is shown, as a user pressing OK
// or Cancel without touching anything.
void closeNextDialog(bool accept)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, accept] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Each call closes one dialog, so a test arms a new timer for every dialog it opens.
        poll->stop();
        poll->deleteLater();
        accept ? dialog->accept() : dialog->reject();
    });
    poll->start(10);
}

TEST(QtFontDialog, OkWithoutChangesGivesBackTheStartingFont)
{
    struct Case {
        QString name;
        double size;
        bool italic;
        QString expectedName;
    } cases[] = {
        {QStringLiteral("DejaVu Serif"), 12, true, QStringLiteral("DejaVu Serif")},
        {QStringLiteral("DejaVu Sans"), 20, false, QStringLiteral("DejaVu Sans")},
        {QStringLiteral("DejaVu Sans"), 9, true, QStringLiteral("DejaVu Sans")},
        {QStringLiteral("DejaVu Serif"), 8.25, false, QStringLiteral("DejaVu Serif")},
        {QString(), 10, false, QStringLiteral("DejaVu Sans")},   // none chosen yet: the sans font
    };
    for (const Case &c : cases) {
        DialogValues values;
        values.fontName = c.name;
        values.fontSize = c.size;
        values.fontItalic = c.italic;
        closeNextDialog(true);
        ASSERT_TRUE(runFontDialog(values, nullptr)) << c.name.toStdString();
        EXPECT_EQ(values.fontName, c.expectedName);
        // Compared exactly: the 8.25 case fails if the dialog rounds the size to 8.
        EXPECT_EQ(values.fontSize, c.size) << c.name.toStdString();
        EXPECT_EQ(values.fontItalic, c.italic) << c.name.toStdString() << " " << c.size;
    }
}

TEST(QtDialogs, CancelLeavesTheValuesAsTheyWere)
{
    DialogValues values;
    values.fontName = QStringLiteral("DejaVu Serif");
    values.fontSize = 14;
    values.fontItalic = true;
    // None of these starting values is a plain zero, false or empty one, so a cancelled dialog
    // that reset them would be noticed.
    values.color = 0x00123456;
    closeNextDialog(false);
    EXPECT_FALSE(runFontDialog(values, nullptr));
    closeNextDialog(false);
    EXPECT_FALSE(runColorDialog(values, nullptr));
    EXPECT_EQ(values.fontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(values.fontSize, 14);
    EXPECT_TRUE(values.fontItalic);
    EXPECT_EQ(values.color, 0x00123456u);

    QPrinter printer;
    closeNextDialog(false);
    EXPECT_FALSE(runPrinterDialog(printer, nullptr));
}

TEST(QtColorDialog, OkWithoutChangesGivesBackTheStartingColour)
{
    // 0x00123456 has three different colour bytes, so swapping red and blue on the way in or out
    // would show up as 0x00563412.
    for (quint32 color : {0x00000000u, 0x00FFC0C0u, 0x000000FFu, 0x00123456u}) {
        DialogValues values;
        values.color = color;
        closeNextDialog(true);
        ASSERT_TRUE(runColorDialog(values, nullptr));
        EXPECT_EQ(values.color, color);
    }
}

} // namespace
} // namespace mvt::test
