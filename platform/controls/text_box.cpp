#include "platform/controls/text_box.h"

#include <QEvent>

#include <limits>

namespace mvt {

TextBox::TextBox(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(name);
    setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    connect(this, &QLineEdit::textChanged, this, &TextBox::change);
}

namespace {
// Breaking a word anywhere costs the document's layout time that grows with
// the square of the word's length: a text of one unbroken 4 MiB line would
// hold the window for many minutes. In a text holding a longer word, words
// are only broken at blanks and run off the box's edge instead.
constexpr qsizetype LongestBrokenWord = 16 * 1024;

bool holdsVeryLongWord(const QString &text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongestBrokenWord)
            return true;
    }
    return false;
}

bool isUse(QEvent::Type type)
{
    switch (type) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

MultiLineTextBox::MultiLineTextBox(const QString &name, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    // Typing changes the document; a set by code says so itself.
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::change);
}

QString MultiLineTextBox::text()
{
    applyText();
    return toPlainText();
}

void MultiLineTextBox::setText(const QString &text)
{
    if (hasPending_ ? text == pending_ : text == toPlainText())
        return;
    pending_ = text;
    hasPending_ = true;
    // Posted before the window's update request, which waits behind every
    // ordinary event: the box is painted once, with its new text.
    if (!applyPosted_) {
        applyPosted_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                applyPosted_ = false;
                applyText();
            },
            Qt::QueuedConnection);
    }
    viewport()->update();
    emit change();
}

void MultiLineTextBox::applyText()
{
    if (!hasPending_)
        return;
    hasPending_ = false;
    const QString text = std::move(pending_);
    pending_ = QString();
    const QTextOption::WrapMode mode =
        holdsVeryLongWord(text) ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere;
    const QSignalBlocker quiet(this); // `change` was raised by the set
    if (wordWrapMode() != mode) {
        setPlainText(QString()); // a new mode lays out again what the document holds
        setWordWrapMode(mode);
    }
    setPlainText(text);
}

bool MultiLineTextBox::event(QEvent *e)
{
    if (isUse(e->type()))
        applyText();
    return QPlainTextEdit::event(e);
}

bool MultiLineTextBox::viewportEvent(QEvent *e)
{
    if (isUse(e->type()))
        applyText();
    return QPlainTextEdit::viewportEvent(e);
}

void MultiLineTextBox::paintEvent(QPaintEvent *e)
{
    applyText(); // painted before pending events ran (a grab, say)
    QPlainTextEdit::paintEvent(e);
}

} // namespace mvt
