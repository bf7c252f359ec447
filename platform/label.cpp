/*
 * A plain-text, word-wrapped label that emits change() when its caption is set to a different
 * text, but not for the constructor's caption.
 */
#include "platform/label.h"

namespace mvt {

Label::Label(const QString &name, QWidget *parent, const QString &caption)
    : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(caption);
}

void Label::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    emit change();
}

} // namespace mvt
