#include "platform/controls/form.h"

#include "platform/pictures/colours.h"
#include "platform/pictures/twips.h"

#include <QCloseEvent>
#include <QPalette>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace mvt {

namespace {
// How long a shown window looks for its frame: FrameChecks looks,
// FrameCheckMs apart (a window manager that starts with the session may
// frame the first window late).
constexpr int FrameChecks = 100;
constexpr int FrameCheckMs = 50;
} // namespace

Form::Form(Context &context, const QString &name, const QString &caption)
    : QWidget(nullptr), context_(context)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() = default;

Services &Form::services() const { return context_.services; }

void Form::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    formLoad();
}

void Form::showModal()
{
    load();
    if (unloaded_)
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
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
    unloaded_ = true;
    formUnload();
    hide();
    emit unloadedSignal();
    emit hiddenOrUnloaded();
    // Deferred: a handler of this window may still be running below us.
    if (ownedBySlot_ && runningHandlers_ == 0)
        deleteLater();
}

void Form::handlerEnded()
{
    if (--runningHandlers_ == 0 && unloaded_ && ownedBySlot_)
        deleteLater();
}

void Form::closeEvent(QCloseEvent *e)
{
    // The close box unloads the window.
    e->accept();
    unload();
}

void Form::setVisible(bool visible)
{
    // The bar's height is known for sure once its entries are in.
    if (visible && !isVisible())
        keepClientSize();
    QWidget::setVisible(visible);
}

void Form::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        emit hiddenOrUnloaded();
}

int Form::leftTwips() const { return toTwips(x()); }
int Form::topTwips() const { return toTwips(y()); }
int Form::widthTwips() const { return toTwips(width()); }
int Form::heightTwips() const { return toTwips(height()); }

void Form::moveTwips(int left, int top)
{
    const QPoint at(toPixels(left), toPixels(top));
    move(at);
    // A window manager may take a position given before the window has a
    // frame for its client area, pushing the title bar off the screen: the
    // frame is put there once it is known.
    if (!isVisible())
        wantedFrame_ = at;
}

void Form::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (wantedFrame_ && !e->spontaneous()) {
        frameChecks_ = 0;
        QTimer::singleShot(0, this, &Form::placeFrame);
    }
}

void Form::placeFrame()
{
    if (!wantedFrame_ || !isVisible() || !windowHandle())
        return;
    // The window manager frames the window a moment after it is shown; a
    // platform or a manager without frames never does, and the window stays
    // where it was put.
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        if (++frameChecks_ < FrameChecks)
            QTimer::singleShot(FrameCheckMs, this, &Form::placeFrame);
        else
            wantedFrame_.reset();
        return;
    }
    // Where the display really shows the client area, not the position last
    // asked for.
    const QPoint frameAt = mapToGlobal(QPoint(0, 0)) - QPoint(frame.left(), frame.top());
    if (frameAt != *wantedFrame_)
        setGeometry(QRect(*wantedFrame_ + QPoint(frame.left(), frame.top()), size()));
    wantedFrame_.reset();
}

void Form::resizeTwips(int width, int height)
{
    resize(toPixels(width), toPixels(height) + menuBarHeight(toPixels(width)));
    placeClientArea(); // a hidden window gets no resize event until shown
}

QMenuBar *Form::menuBar()
{
    if (menuBar_)
        return menuBar_;
    const QSize clientSize = size();
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    // The controls placed so far keep their place, now under the bar.
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w == client_ || w->isWindow())
            continue;
        const bool hidden = w->isHidden();
        const QRect at = w->geometry();
        w->setParent(client_);
        w->setGeometry(at);
        w->setVisible(!hidden);
    }
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menubar"));
    // Part of the window, never a desktop's global menu: the client area
    // below it stays where it is on every desktop.
    menuBar_->setNativeMenuBar(false);
    resize(clientSize.width(), clientSize.height() + menuBarHeight(clientSize.width()));
    placeClientArea();
    return menuBar_;
}

QWidget *Form::clientArea() const
{
    return client_ ? client_ : const_cast<Form *>(this);
}

int Form::scaleWidthTwips() const { return toTwips(clientArea()->width()); }
int Form::scaleHeightTwips() const
{
    return toTwips(client_ ? client_->height() : height());
}

int Form::menuBarHeight(int forWidth) const
{
    if (!menuBar_)
        return 0;
    const int h = menuBar_->heightForWidth(forWidth);
    return h > 0 ? h : menuBar_->sizeHint().height();
}

void Form::keepClientSize()
{
    if (!menuBar_)
        return;
    const int bar = menuBarHeight(width());
    if (bar != menuBar_->height() || client_->y() != bar)
        resize(width(), client_->height() + bar);
    placeClientArea();
}

void Form::placeClientArea()
{
    if (!menuBar_)
        return;
    const int bar = menuBarHeight(width());
    menuBar_->setGeometry(0, 0, width(), bar);
    client_->setGeometry(0, bar, width(), qMax(0, height() - bar));
}

void Form::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeClientArea();
}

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
