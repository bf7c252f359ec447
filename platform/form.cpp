/*
 * Gives windows a load, show and unload life cycle, with modal display run by a nested event loop.
 * openWindow drops the slot's previous form, has the factory make and load a new one, then blocks
 * in showModal until that form is hidden or unloaded. The flags loaded_ and unloaded_ let each
 * step happen once per form, so a form that was unloaded is not shown modally again.
 */
#include "platform/form.h"

#include "platform/colours.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QPalette>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace mvt {

Form::Form(Context &context, const QString &name, const QString &caption)
    : QWidget(nullptr), context_(context)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Closing must not delete the window by itself: unload() decides that from ownedBySlot_.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() = default;

Services &Form::services() const { return context_.services; }

void Form::load()
{
    if (loaded_)
        return;
    // Set before formLoad(), so that a load() called from within it returns at once.
    loaded_ = true;
    formLoad();
}

void Form::showModal()
{
    load();
    // formLoad() may itself have unloaded the form.
    if (unloaded_)
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
    // A handler run by show() may already have hidden the form. Its signal came before the
    // connection below, so the loop would have nothing to end it.
    if (!isVisible() || unloaded_)
        return;
    QEventLoop loop;
    connect(this, &Form::hiddenOrUnloaded, &loop, &QEventLoop::quit);
    loop.exec();
}

void Form::unload()
{
    if (unloaded_)
        return;
    // Set first, so that an unload() from formUnload() or a signal handler does not run all this
    // again.
    unloaded_ = true;
    formUnload();
    hide();
    emit unloadedSignal();
    // A visible window has already sent this from hideEvent(); one that was hidden before sends it
    // only here.
    emit hiddenOrUnloaded();
    // Deferred: a handler of this window may still be running below us.
    if (ownedBySlot_)
        deleteLater();
}

void Form::closeEvent(QCloseEvent *e)
{
    // The close box unloads the window.
    e->accept();
    unload();
}

void Form::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Spontaneous hiding comes from the window system, as when the window is minimised, and must
    // not end showModal().
    if (!e->spontaneous())
        emit hiddenOrUnloaded();
}

int Form::leftTwips() const { return toTwips(x()); }
int Form::topTwips() const { return toTwips(y()); }
int Form::widthTwips() const { return toTwips(width()); }
int Form::heightTwips() const { return toTwips(height()); }

void Form::moveTwips(int left, int top) { move(toPixels(left), toPixels(top)); }

void Form::resizeTwips(int width, int height) { resize(toPixels(width), toPixels(height)); }

void Form::centreInTwips(int areaWidth, int areaHeight)
{
    moveTwips((areaWidth - widthTwips()) / 2, (areaHeight - heightTwips()) / 2);
}

void Form::setBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Form::setBackColor(quint32 bgr)
{
    // The window's own background only: its lists and boxes keep theirs.
    QPalette p = palette();
    p.setColor(QPalette::Window, colorFromBgr(bgr));
    setPalette(p);
    setAutoFillBackground(true);
}

FormSlot::~FormSlot()
{
    if (form_)
        delete form_.data();
}

Form *FormSlot::load()
{
    if (!loaded()) {
        form_ = factory_ ? factory_() : nullptr;
        if (form_) {
            // Set before load(), so that a form which unloads itself while loading is still
            // deleted.
            form_->ownedBySlot_ = true;
            form_->load();
        }
    }
    return form_;
}

void FormSlot::unload()
{
    if (form_ && !form_->isUnloaded())
        form_->unload();
    // The slot only lets go here; the form's own unload() has scheduled its deletion.
    form_ = nullptr;
}

void openWindow(FormSlot &slot)
{
    slot.unload();
    Form *f = slot.load();
    if (f)
        f->showModal();
}

} // namespace mvt
