/*
 * Sets up one-line and multi-line text boxes that pass Qt's textChanged on as change.
 */
#include "platform/text_box.h"

#include <limits>

namespace mvt {

TextBox::TextBox(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(name);
    setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    connect(this, &QLineEdit::textChanged, this, &TextBox::change);
}

MultiLineTextBox::MultiLineTextBox(const QString &name, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::change);
}

void MultiLineTextBox::setText(const QString &text)
{
    // Setting the same text again raises no change and leaves the cursor and undo history alone.
    if (text == toPlainText())
        return;
    setPlainText(text);
}

} // namespace mvt
