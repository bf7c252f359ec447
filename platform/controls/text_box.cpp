#include "platform/controls/text_box.h"

#include <QEvent>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include <limits>

namespace mvt {

TextBox::TextBox(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(name);
    setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    connect(this, &QLineEdit::textChanged, this, &TextBox::change);
}

namespace {
// A line within the last LineBlankSlack characters of LongestLine goes on
// after a blank, so that text lines are cut between words.
constexpr qsizetype LineBlankSlack = 256;
// The part of a text put into the document at once, and each part that
// follows while events run: a few screens, laid out in a few milliseconds
// whatever the characters.
constexpr qsizetype FirstPart = 16 * 1024;
constexpr qsizetype LaterPart = 16 * 1024;

// The characters the document turns into a line break.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A text as the document gives it back once it holds it: each line break
// (CR LF counting as one) as "\n", no-break spaces as blanks.
QString asGivenBack(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the LF gives the break
        if (isLineBreak(c) || c == QChar::LineSeparator)
            out += u'\n';
        else if (c == QChar::Nbsp)
            out += u' ';
        else
            out += c;
    }
    return out;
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
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Typing changes the document; a set by code says so itself.
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::change);
    connect(document(), &QTextDocument::contentsChange, this, &MultiLineTextBox::contentsChanged);
    fillTimer_.setSingleShot(true);
    fillTimer_.setInterval(0);
    connect(&fillTimer_, &QTimer::timeout, this, [this] {
        appendPart(LaterPart);
        if (filling())
            fillTimer_.start();
    });
}

QString MultiLineTextBox::text()
{
    // Untouched since the set, the document holds (or is to hold) the text
    // set: no need to finish putting it there, which a text of many lines
    // would take long to do.
    if (!edited_)
        return asGivenBack(set_);
    applyText();
    finishFill();
    return withoutAddedBreaks(toPlainText(), 0);
}

QString MultiLineTextBox::withoutAddedBreaks(const QString &shown, int from) const
{
    QString out;
    out.reserve(shown.size());
    qsizetype next = 0;
    for (const int at : addedBreaks_) {
        const qsizetype i = at - from;
        if (i < next || i >= shown.size())
            continue;
        out += QStringView(shown).mid(next, i - next);
        next = i + 1;
    }
    out += QStringView(shown).mid(next);
    return out;
}

QMimeData *MultiLineTextBox::createMimeDataFromSelection() const
{
    // A copy takes the text as it is, not the box's own breaks.
    const QTextCursor selected = textCursor();
    auto *data = new QMimeData;
    data->setText(withoutAddedBreaks(selected.selection().toPlainText(), selected.selectionStart()));
    return data;
}

void MultiLineTextBox::setText(const QString &text)
{
    if (edited_ ? text == this->text() : text == set_)
        return;
    set_ = text;
    edited_ = false;
    hasPending_ = true;
    fillTimer_.stop();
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
    fill_ = set_;
    filled_ = 0;
    run_ = 0;
    addedBreaks_.clear();
    const QString first = nextPart(FirstPart, 0);
    {
        const QSignalBlocker quiet(this); // `change` was raised by the set
        filling_ = true;
        setPlainText(first);
        filling_ = false;
    }
    if (filling())
        fillTimer_.start();
    else
        fill_ = QString();
}

QString MultiLineTextBox::nextPart(qsizetype chars, int at)
{
    const qsizetype end = fill_.size();
    QString part;
    part.reserve(std::min(end - filled_, chars + chars / (LongestLine - LineBlankSlack) + 2));
    qsizetype i = filled_;
    for (; i < end && (part.size() < chars || run_ > 0); ++i) {
        const QChar c = fill_[i];
        if (isLineBreak(c)) {
            // CR LF is one break in the document: never cut between them.
            if (c == u'\r' && i + 1 < end && fill_[i + 1] == u'\n')
                ++i;
            part += u'\n';
            run_ = 0;
            continue;
        }
        if (run_ >= LongestLine - LineBlankSlack && (run_ >= LongestLine || isBlank(fill_[i - 1]))
            && !c.isLowSurrogate()) {
            addedBreaks_.push_back(at + int(part.size()));
            part += u'\n';
            run_ = 0;
            if (part.size() >= chars)
                break; // a part may end at a break of the box's own
        }
        part += c;
        ++run_;
    }
    filled_ = i;
    return part;
}

void MultiLineTextBox::appendPart(qsizetype chars)
{
    if (!filling())
        return;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    const QString part = nextPart(chars, end.position());
    const QSignalBlocker quiet(this);
    filling_ = true;
    // Added a part at a time, so its undo steps would be meaningless.
    document()->setUndoRedoEnabled(false);
    end.insertText(part);
    document()->setUndoRedoEnabled(true);
    filling_ = false;
    if (!filling())
        fill_ = QString();
}

void MultiLineTextBox::finishFill()
{
    fillTimer_.stop();
    appendPart(fill_.size());
}

void MultiLineTextBox::contentsChanged(int position, int removed, int added)
{
    if (filling_)
        return;
    edited_ = true;
    // Typed or pasted: the box's own breaks move with the text after them;
    // one that was deleted is gone.
    std::vector<int> kept;
    kept.reserve(addedBreaks_.size());
    for (const int at : addedBreaks_) {
        if (at < position)
            kept.push_back(at);
        else if (at >= position + removed)
            kept.push_back(at + added - removed);
        else if (removed == added && document()->characterAt(at) == QChar::ParagraphSeparator)
            kept.push_back(at); // a change of format only
    }
    addedBreaks_ = std::move(kept);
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
