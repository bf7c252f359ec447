#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <vector>

namespace mvt {

// A one-line text box; `change` follows every change of its text, typed or set.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString &name, QWidget *parent);

signals:
    void change();
};

// A multi-line text box. Lines wrap at the box's width and a word wider than
// the box is broken at its edge.
//
// A text set by code goes into the box's document once pending events run
// (before the window is next painted), or at once when the box is used or
// read: building the document of a long text costs far more than reading the
// file it came from, and a slideshow without delay replaces each text before
// any of them could be painted. `change` follows every set.
//
// Whatever its characters, a text is shown at once: the document receives
// its first part straight away and the rest in small parts while events run,
// and a line longer than LongestLine characters is held as several lines of
// the document, so laying out what can be seen stays short. `text()` gives
// the text back whole, as set or as typed since.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // The longest line of the document; a longer line of the text goes on in
    // the next line of the box (after a blank when one falls near the end).
    static constexpr qsizetype LongestLine = 4096;

    explicit MultiLineTextBox(const QString &name, QWidget *parent);

    // The text as the box gives it back: line breaks as "\n".
    QString text();
    void setText(const QString &text);
    // Puts a text set by code into the document now: its first part, the
    // rest following while events run.
    void applyText();
    // True while part of the text set is not yet in the document.
    bool filling() const { return filled_ < fill_.size(); }

signals:
    void change();

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // `shown`, the document's text from position `from`, without the box's
    // own breaks.
    QString withoutAddedBreaks(const QString &shown, int from) const;
    // The next part of the text, from `filled_`, of about `chars` characters
    // and ending at a line's end, as it goes into the document at `at`.
    QString nextPart(qsizetype chars, int at);
    void appendPart(qsizetype chars);
    void finishFill();
    void contentsChanged(int position, int removed, int added);

    QString set_;          // the last text set by code
    bool hasPending_ = false;
    bool applyPosted_ = false;
    bool edited_ = false;  // typed into since the last set
    QString fill_;         // the text going into the document
    qsizetype filled_ = 0; // how much of it is there
    qsizetype run_ = 0;    // characters of the document's last line
    bool filling_ = false; // the box itself is changing the document
    // Where the document holds a line break the text has not: positions of
    // those breaks, ascending.
    std::vector<int> addedBreaks_;
    QTimer fillTimer_;
};

} // namespace mvt
