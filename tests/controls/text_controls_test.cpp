// The text box and label of the text and image viewers: a text or caption set
// by code is laid out once events run, yet reads back and takes typing at once.
#include "platform/controls/label.h"
#include "platform/controls/text_box.h"
#include "tests/support/test_env.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <functional>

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

// A line longer than the box's longest is held in several lines of the
// document: what is typed around those breaks is given back in its place,
// and the breaks themselves never are.
TEST(MultiLineTextBoxControl, TypingAroundTheBreaksOfALongLineGivesTheTextAsTyped)
{
    constexpr qsizetype Longest = MultiLineTextBox::LongestLine;
    const QString line(Longest + 900, u'a');
    struct Case {
        const char *what;
        int at; // where the cursor is put in the document
        std::function<void(QWidget *)> type;
        QString expected;
    };
    const int second = int(Longest) + 1; // the start of the line's second part
    const Case cases[] = {
        {"nothing typed", 0, [](QWidget *) {}, line},
        {"a letter at the start of the second part", second, [](QWidget *w) { QTest::keyClicks(w, "Z"); },
         QString(Longest, u'a') + u'Z' + QString(900, u'a')},
        {"Enter there", second, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); },
         QString(Longest, u'a') + u'\n' + QString(900, u'a')},
        {"Backspace there", second, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Backspace); }, line},
        {"Backspace again", second, [](QWidget *w) {
             QTest::keyClick(w, Qt::Key_Backspace);
             QTest::keyClick(w, Qt::Key_Backspace);
         },
         QString(Longest + 899, u'a')},
        {"a letter before the first part's end", second - 2, [](QWidget *w) { QTest::keyClicks(w, "Z"); },
         QString(Longest - 1, u'a') + u'Z' + QString(901, u'a')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget host;
        host.resize(400, 300);
        auto *box = new MultiLineTextBox(QStringLiteral("Text1"), &host);
        box->setGeometry(0, 0, 300, 200);
        host.show();
        box->setText(line);
        box->applyText();
        ASSERT_GE(box->document()->blockCount(), 2);
        QTextCursor cursor(box->document());
        cursor.setPosition(c.at);
        box->setTextCursor(cursor);
        c.type(box);
        EXPECT_EQ(box->text(), c.expected);
    }

    // A copy across a break of the box's own takes the text as it is.
    QWidget host;
    auto *box = new MultiLineTextBox(QStringLiteral("Text1"), &host);
    host.show();
    box->setText(QStringLiteral("z").repeated(Longest) + QStringLiteral("yx"));
    box->applyText();
    QTextCursor across(box->document());
    across.setPosition(int(Longest) - 1);
    across.setPosition(int(Longest) + 3, QTextCursor::KeepAnchor);
    box->setTextCursor(across);
    box->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("zyx"));
}

// The text given back before and after the document was typed into (and
// the typing undone by hand) is the same, whatever its breaks and blanks.
TEST(MultiLineTextBoxControl, TheTextGivenBackIsWhatTheDocumentHolds)
{
    QWidget host;
    auto *box = new MultiLineTextBox(QStringLiteral("Text1"), &host);
    host.show();
    QString text = QStringLiteral("un\r\ndeux\rtrois\n\nquatre\r\r\ncinq");
    text += QChar::Nbsp + QStringLiteral("six") + QChar::LineSeparator + QStringLiteral("sept")
            + QChar::ParagraphSeparator + QChar(0) + QString(5000, u'h');
    box->setText(text);
    const QString untouched = box->text();
    QTest::keyClicks(box, QStringLiteral("Z"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), untouched);
}

// A long text reaches the document a part at a time while events run; typed
// into meanwhile, it is given back whole with what was typed.
TEST(MultiLineTextBoxControl, ALongTextTypedIntoWhileItIsPutIntoTheDocumentIsGivenBackWhole)
{
    QWidget host;
    auto *box = new MultiLineTextBox(QStringLiteral("Text1"), &host);
    host.show();
    const QString text = QStringLiteral("ligne\r\n").repeated(20000) + QString(9000, u'b');
    box->setText(text);
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->filling()); // only its first part is in the document yet
    ASSERT_LT(box->document()->characterCount(), text.size() / 2);
    QTest::keyClicks(box, QStringLiteral("X"));
    while (box->filling())
        QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), u'X' + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box->setText(QStringLiteral("court")); // a new text ends the old one's filling
    EXPECT_EQ(box->text(), QStringLiteral("court"));
    EXPECT_FALSE(box->filling());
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
