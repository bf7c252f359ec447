/*
 * Keeps a plain-text caption whose changes are signalled synchronously while the resizing they
 * cause is deferred: setCaption() queues at most one adjustSize(), however many captions arrive
 * before the event loop runs.
 */
#include "platform/controls/label.h"

#include "platform/pictures/twips.h"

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
    if (autoSize_)
        postResize();
    emit change();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on) {
        setWordWrap(false);
        adjustSize();
    }
}

void Label::postResize()
{
    // Window update requests wait behind ordinary posted events.
    if (resizePosted_)
        return;
    resizePosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a caption set from here on can queue another resize.
            // autoSize_ is read again because it may have been switched off while the call waited.
            resizePosted_ = false;
            if (autoSize_)
                adjustSize();
        },
        Qt::QueuedConnection);
}

Label *placedLabel(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                   int height)
{
    auto *l = new Label(QString::fromLatin1(name), parent, caption);
    placeTwips(l, left, top, width, height);
    return l;
}

} // namespace mvt
