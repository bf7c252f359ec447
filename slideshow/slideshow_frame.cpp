/*
 * Runs the show that the viewers share: GO walks the rows, hands each to the viewer's showSlide,
 * then waits, honours PAUSE and tests for FIN. Clicks are handled while the show waits, so other
 * handlers, even a second GO, can run nested inside its loop. They talk to it through shared
 * state: row_, closing_, the two check boxes and the caption of Label1. Stopping is therefore
 * cooperative, and an interrupted show ends when it reaches its own stop test.
 */
#include "slideshow/slideshow_frame.h"

#include "platform/controls/check_box.h"
#include "platform/services/clock_wait.h"
#include "platform/controls/command_button.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/files/program_folder.h"
#include "platform/controls/slider.h"
#include "search/search_window.h"

#include <QDir>
#include <QRegularExpression>

namespace mvt {

namespace {
// The same delay as text for Label1 and as a number for the slider; change both together.
const QString DelayAtStart = QStringLiteral("2");
constexpr int SliderAtStart = 2;
constexpr double StopSeconds = 1.0;
} // namespace

// The list pointers are taken once, here, so the search window must have created both lists before
// a viewer is built.
ViewerRows::ViewerRows(form11 &search) : names_(search.List3), paths_(search.List8) {}

qint64 ViewerRows::count() const { return names_ ? names_->count() : 0; }

QString ViewerRows::name(qint64 row) const
{
    return names_ && row >= 0 && row < names_->count() ? names_->itemText(int(row)) : QString();
}

QString ViewerRows::path(qint64 row) const
{
    return paths_ && row >= 0 && row < paths_->count() ? paths_->itemText(int(row)) : QString();
}

double slideDelay(const QString &text)
{
    // Text after the number is ignored: " 2.5 s" gives 2.5, ".5" gives 0.5 and "1,5" gives 1. A
    // sign is accepted, so "-3" gives -3.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

SlideshowFrame::SlideshowFrame(Context &context, form11 &search, const QString &name, const QString &caption)
    : Form(context, name, caption), rows_(search)
{
    Command1 = new CommandButton(QStringLiteral("Command1"), this, QStringLiteral("GO"));
    case1 = new CheckBox(QStringLiteral("case1"), this, QStringLiteral("PAUSE"));
    case2 = new CheckBox(QStringLiteral("case2"), this, QStringLiteral("FIN"));
    case1->setDrawnAsButton(true);
    case2->setDrawnAsButton(true);
    Slider1 = new Slider(QStringLiteral("Slider1"), this, 0, 10);
    Label1 = new Label(QStringLiteral("Label1"), this);
    Label2 = new Label(QStringLiteral("Label2"), this);

    // PAUSE has no handler: pauseLoop reads its value instead.
    connect(Command1, &CommandButton::click, this, [this] { Command1_Click(); });
    connect(case2, &CheckBox::click, this, [this] { case2_Click(); });
    connect(Slider1, &Slider::scroll, this, [this] { Slider1_Scroll(); });
}

void SlideshowFrame::makeProgramFolderCurrent() { QDir::setCurrent(context().programFolder); }

void SlideshowFrame::setDelayAsAtLoad()
{
    Label1->setCaption(DelayAtStart);
    Slider1->setValue(SliderAtStart);
    Slider1->setSelStart(0);
    Slider1->setSelLength(SliderAtStart);
}

void SlideshowFrame::loadIcon(PictureButton *button, const char *bareName)
{
    // A missing icon leaves the button without a picture; it still works.
    button->loadPicture(assetPath(context().programFolder, QString::fromLatin1(bareName)));
}

void SlideshowFrame::Command1_Click()
{
    // A window being closed shows nothing more.
    if (closing_ || isUnloaded())
        return;
    RunningHandler running(*this);
    ++shows_;
    // Counts the show down on every way out, the early return included, so showing() stays right
    // for nested shows.
    struct ShowEnd {
        int &shows;
        ~ShowEnd() { --shows; }
    } end{shows_};

    setDelayAsAtLoad();
    case1->setValue(0);
    case2->setValue(0); // a ticked FIN runs the stop sequence here, nested
    // Counted once: rows added during the show are not visited, and rows removed meanwhile read as
    // empty strings.
    const qint64 count = rows_.count();
    ShowRun run;
    // The index is the shared member. If a show at row 3 of 10 is interrupted by a second GO that
    // runs to its end, row_ comes back as 10, the increment makes it 11 and the outer loop ends.
    for (row_ = 0; row_ < count; ++row_) {
        // Must come before showSlide, because the viewers take the path of their file from this
        // caption.
        Label2->setCaption(rows_.path(row_));
        // A viewer that is still filling a sheet goes straight to the next row, so a last, partly
        // filled sheet gets no wait and no stop test.
        if (!showSlide(row_, run))
            continue;
        slideWait();
        pauseLoop();
        if (stopTest())
            return; // the stop sequence has closed the files
        slideKept(run);
    }
    closeFiles();
}

void SlideshowFrame::case2_Click() { stopSequence(); }

void SlideshowFrame::formUnload()
{
    // The close box: the same stop sequence; a show running below ends at
    // its stop test and never touches the window again.
    closing_ = true;
    // closing_ has to be set first, since the stop sequence waits, and the close box does not tick
    // FIN: the flag is all that tells an interrupted show to end.
    stopSequence();
}

void SlideshowFrame::Slider1_Scroll()
{
    const int v = Slider1->value();
    // This caption is what changes the delay; the slider's own value is not read by the wait.
    Label1->setCaption(QString::number(v));
    Slider1->setSelLength(v);
    Slider1->setSelStart(0);
}

void SlideshowFrame::slideWait()
{
    // Read once: a new delay applies from the next slide.
    waitOnClock(services(), slideDelay(Label1->caption()));
}

void SlideshowFrame::pauseLoop()
{
    // Sleeps until the next event each time; clicks on PAUSE end it.
    while (case1->value() != 0)
        services().waitForEvents(-1);
}

bool SlideshowFrame::stopTest() const { return case2->value() != 0 || closing_; }

void SlideshowFrame::stopSequence()
{
    RunningHandler running(*this);
    makeProgramFolderCurrent();
    // Releases a show that was interrupted in its pause loop, so that it can go on to its stop
    // test.
    case1->setValue(0);
    closeFiles();
    Label1->setCaption(QString());
    waitOnClock(services(), StopSeconds);
    // PAUSE clicked during the second of waiting keeps the window visible until it is clicked off.
    pauseLoop();
    hide();
}

} // namespace mvt
