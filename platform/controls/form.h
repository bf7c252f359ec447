#pragma once

#include "platform/controls/context.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QMenuBar;

namespace mvt {

// A window of named controls. Its life follows the toolkit rules the windows
// rely on: loaded (formLoad runs; hidden until shown), shown modal or
// modeless, hidden, unloaded (formUnload runs; a later use loads it afresh).
// Unloading never destroys the object under a handler that is still running:
// the object goes away once control is back in the event loop, and the
// handler can see isUnloaded().
class Form : public QWidget {
    Q_OBJECT
public:
    Form(Context &context, const QString &name, const QString &caption);
    ~Form() override;

    Context &context() const { return context_; }
    Services &services() const;

    // Runs formLoad once; called when the window is first used.
    void load();
    bool isUnloaded() const { return unloaded_; }
    // Shows the window modal and returns once it is hidden or unloaded.
    void showModal();
    // Runs formUnload, hides the window and lets it go.
    void unload();

    // Geometry in twips.
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;
    void moveTwips(int left, int top);
    void resizeTwips(int width, int height);
    // Left = (areaWidth - width) / 2, Top = (areaHeight - height) / 2.
    void centreInTwips(int areaWidth, int areaHeight);

    // Held by a handler that lets events run for long (a slideshow): while
    // one is alive, a window unloaded meanwhile stays in memory, so nested
    // processing of deferred deletions never removes it under the handler.
    class RunningHandler {
    public:
        explicit RunningHandler(Form &form) : form_(form) { ++form_.runningHandlers_; }
        ~RunningHandler() { form_.handlerEnded(); }
        RunningHandler(const RunningHandler &) = delete;
        RunningHandler &operator=(const RunningHandler &) = delete;

    private:
        Form &form_;
    };

    // The busy (hourglass) pointer over the window, or the default one.
    void setBusy(bool busy);

    void setBackColor(quint32 bgr);
    void setVisible(bool visible) override;

    // The window's menu bar, made on first use. It stands above the client
    // area, so controls placed in twips on clientArea() are never covered by
    // it; the controls already placed on the window move into the client area
    // at the same twips. Once there is a bar, resizeTwips sizes the client
    // area and the window is taller by the bar.
    QMenuBar *menuBar();
    bool hasMenuBar() const { return menuBar_ != nullptr; }
    // Where controls are placed: the window itself, or the area under its
    // menu bar.
    QWidget *clientArea() const;
    // Size of the client area in twips.
    int scaleWidthTwips() const;
    int scaleHeightTwips() const;

signals:
    void hiddenOrUnloaded();
    void unloadedSignal();

protected:
    virtual void formLoad() {}
    virtual void formUnload() {}

    void closeEvent(QCloseEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    friend class FormSlot;

    void placeFrame();
    // Where the window's frame goes once shown, until it is there.
    std::optional<QPoint> wantedFrame_;
    int frameChecks_ = 0;

    int menuBarHeight(int forWidth) const;
    void placeClientArea();
    void keepClientSize();

    QMenuBar *menuBar_ = nullptr;
    QWidget *client_ = nullptr;

    Context &context_;
    void handlerEnded();

    bool ownedBySlot_ = false; // a slot's window goes away once unloaded
    int runningHandlers_ = 0;
    bool loaded_ = false;
    bool unloaded_ = false;
};

// Shows the busy pointer over a window for the life of the guard, so every
// way out of a handler restores the default pointer.
class BusyPointer {
public:
    explicit BusyPointer(Form *form) : form_(form) { form_->setBusy(true); }
    ~BusyPointer() { release(); }
    void release()
    {
        if (form_)
            form_->setBusy(false);
        form_ = nullptr;
    }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    QPointer<Form> form_;
};

// Where one window of the program lives between openings: empty, or loaded.
class FormSlot {
public:
    using Factory = std::function<Form *()>;
    explicit FormSlot(Factory factory) : factory_(std::move(factory)) {}
    ~FormSlot();
    FormSlot(const FormSlot &) = delete;
    FormSlot &operator=(const FormSlot &) = delete;

    bool loaded() const { return form_ && !form_->isUnloaded(); }
    Form *form() const { return loaded() ? form_.data() : nullptr; }
    // The loaded window, loading it first when needed; nullptr for a slot
    // without a window.
    Form *load();
    void unload();

private:
    Factory factory_;
    QPointer<Form> form_;
};

// Opening a window: unload it if loaded, load it afresh, show it modal and
// wait until it is closed or hidden.
void openWindow(FormSlot &slot);

} // namespace mvt
