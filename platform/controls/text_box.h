#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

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
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(const QString &name, QWidget *parent);

    // The text as the box gives it back: line breaks as "\n".
    QString text();
    void setText(const QString &text);
    // Puts a text set by code into the document now.
    void applyText();

signals:
    void change();

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QString pending_;
    bool hasPending_ = false;
    bool applyPosted_ = false;
};

} // namespace mvt
