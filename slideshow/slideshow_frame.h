#pragma once

#include "platform/controls/form.h"

#include <QPointer>

namespace mvt {

class CheckBox;
class CommandButton;
class Label;
class ListBox;
class PictureButton;
class Slider;
class form11;

// What a viewer reads of the search window: the file names (List3) and the
// recorded paths (List8), row for row. It writes nothing back. Rows of a
// search window that has gone read as empty.
class ViewerRows {
public:
    explicit ViewerRows(form11 &search);
    qint64 count() const;
    QString name(qint64 row) const;
    QString path(qint64 row) const;

private:
    QPointer<ListBox> names_;
    QPointer<ListBox> paths_;
};

// The slide delay as the viewers read it: the leading decimal number of
// `Label1`'s text, 0 when it holds none (an empty text).
double slideDelay(const QString &text);

// The frame the slideshow viewers share: GO, PAUSE, FIN, the slide delay and
// its slider, the show with its slide wait, pause loop and stop test, and the
// stop sequence of FIN and of the close box. A viewer says what one slide is
// (showSlide) and places the frame's controls in its own layout.
//
// One row index belongs to the window: a show started by GO while another
// runs (nested in its wait) uses the same index, so the interrupted show
// finds it past its rows, or FIN ticked, once the inner one is over.
class SlideshowFrame : public Form {
    Q_OBJECT
public:
    SlideshowFrame(Context &context, form11 &search, const QString &name, const QString &caption);

    CommandButton *Command1 = nullptr;   // "GO"
    CheckBox *case1 = nullptr;           // "PAUSE"
    CheckBox *case2 = nullptr;           // "FIN"
    Slider *Slider1 = nullptr;           // 0 to 10: the slide delay
    Label *Label1 = nullptr;             // the slide delay as text
    Label *Label2 = nullptr;             // recorded path of the current file

    void Command1_Click();
    void case2_Click();
    void Slider1_Scroll();

    qint64 rowIndex() const { return row_; }
    // True while a show runs in the window (nested ones included).
    bool showing() const { return shows_ > 0; }

protected:
    // What a viewer keeps for one run of GO (the icon viewer counts the
    // slots of its sheet there).
    struct ShowRun {
        qint64 onSheet = 0;
    };
    // Shows the slide of `row`, after Label2 has received its path. True
    // when the slide wait, pause loop and stop test follow it.
    virtual bool showSlide(qint64 row, ShowRun &run) = 0;
    // After a stop test that let the show go on.
    virtual void slideKept(ShowRun &) {}
    // Lets go of every file the viewer holds open (the end of a show and
    // the stop sequence).
    virtual void closeFiles() {}

    const ViewerRows &rows() const { return rows_; }
    // The window's row index, for a handler of the viewer's own that walks
    // the rows in step with the show (the icon viewer's "Tout copier").
    qint64 &sharedRowIndex() { return row_; }

    // The frame's parts of a viewer's load, which calls them in its order.
    void makeProgramFolderCurrent();
    void setDelayAsAtLoad();
    void loadIcon(PictureButton *button, const char *bareName);

    void formUnload() override;

private:
    void slideWait();
    void pauseLoop();
    void stopSequence();
    bool stopTest() const;

    ViewerRows rows_;
    qint64 row_ = 0;
    int shows_ = 0;
    bool closing_ = false;   // the close box was used: a running show ends at its stop test
};

} // namespace mvt
