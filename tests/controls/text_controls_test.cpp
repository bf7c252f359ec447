// The text box and label of the text and image viewers: a text or caption set
// by code is laid out once events run, yet reads back and takes typing at once.
#include "platform/controls/label.h"
#include "platform/controls/text_box.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

namespace mvt::test {
namespace {

TEST(MultiLineTextBoxControl, ASetTextReadsBackAtOnceAndReachesTheDocumentWhenEventsRun)
{
    QWidget host;
    host.resize(400, 300);
    auto *box = new MultiLineTextBox(QStringLiteral("Text1"), &host);
    box->setGeometry(0, 0, 300, 200);
    host.show();
    int changes = 0;
    QObject::connect(box, &MultiLineTextBox::change, [&] { ++changes; });

    box->setText(QStringLiteral("un\r\ndeux"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box->text(), QStringLiteral("un\ndeux")); // line breaks as the box gives them

    box->setText(QStringLiteral("trois"));
    box->setText(QStringLiteral("trois")); // the same text: no change
    EXPECT_EQ(changes, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->document()->toPlainText(), QStringLiteral("trois"));
    EXPECT_EQ(changes, 2); // putting it into the document is no second change

    box->setText(QStringLiteral("quatre"));
    box->grab(); // painted before any event ran: with its new text
    EXPECT_EQ(box->document()->toPlainText(), QStringLiteral("quatre"));
}

TEST(MultiLineTextBoxControl, TypingRightAfterASetGoesIntoTheNewText)
{
    QWidget host;
    auto *box = new MultiLineTextBox(QStringLiteral("Text1"), &host);
    host.show();
    box->setText(QStringLiteral("ancien"));
    QCoreApplication::processEvents();
    int changes = 0;
    QObject::connect(box, &MultiLineTextBox::change, [&] { ++changes; });

    box->setText(QStringLiteral("abc"));
    QTest::keyClicks(box, QStringLiteral("d")); // before any event ran
    EXPECT_EQ(box->text(), QStringLiteral("dabc"));
    EXPECT_EQ(changes, 2); // the set, then the typing
}

TEST(LabelControl, AnAutoSizedLabelTakesItsCaptionsSizeOnOneLine)
{
    QWidget host;
    host.resize(2000, 200);
    auto *label = new Label(QStringLiteral("Label2"), &host);
    label->setGeometry(0, 0, 50, 20);
    label->setAutoSize(true);
    host.show();
    const QString caption = QStringLiteral("D:\\UN DOSSIER AU NOM LONG\\").repeated(6) + QStringLiteral("FICHIER.TXT");
    label->setCaption(caption);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(caption));
    EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing()); // never wrapped
}

} // namespace
} // namespace mvt::test
