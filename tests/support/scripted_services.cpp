/*
 * Stands in for the user and the desktop while a test runs. Most calls are recorded for the test
 * to inspect, and a dialog takes its reply from the front of its own queue; an empty queue fails
 * the test and gives a refusing or empty reply so the program can go on. Time is the number now_,
 * which waitForEvents moves as it runs the actions that at() has sorted. The destructor turns
 * whatever was left unused into failures.
 */
#include "tests/support/scripted_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

namespace mvt::test {

namespace {
void unexpected(const char *what, const QString &text)
{
    ADD_FAILURE() << "unexpected " << what << ": " << text.toStdString();
}

// Every box stands over the window that asks it, never over whichever one
// happens to be active.
void expectOwner(const QWidget *owner, const char *what, const QString &text)
{
    // Null short-circuits before isWindow(). The check is not fatal, so the box is still recorded
    // and answered.
    EXPECT_TRUE(owner && owner->isWindow()) << what << " over no window: " << text.toStdString();
}
} // namespace

ScriptedServices::ScriptedServices()
{
    driveTable.push_back(Drive{QChar('c'), DriveFixed, QStringLiteral("/"), {}});
    // Test processes run side by side: the name is theirs alone.
    pdfPath = QDir::temp().filePath(QStringLiteral("mavetro-test-%1-%2.pdf")
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(quintptr(this)));
}

ScriptedServices::~ScriptedServices()
{
    // Members outlive this body, so without the reset the printer could still hold the file while
    // it is being removed.
    printer_.reset();
    QFile::remove(pdfPath);
    for (const QString &m : pendingMessages)
        ADD_FAILURE() << "message never checked by the test: " << m.toStdString();
    auto leftover = questionAnswers.size() + inputAnswers.size() + folderAnswers.size()
                    + printerAnswers.size() + fontAnswers.size() + colorAnswers.size();
    if (leftover)
        ADD_FAILURE() << leftover << " queued dialog answer(s) were never asked for";
    if (!actions_.empty())
        ADD_FAILURE() << actions_.size() << " scripted action(s) never came: the program stopped waiting before";
}

// An omitted font or colour still queues an entry, an empty optional that means the dialog is
// cancelled.
void ScriptedServices::answerPrintOut(std::optional<Font> font, std::optional<quint32> color)
{
    answerPrinterDialog(true);
    answerFontDialog(std::move(font));
    answerColorDialog(color);
}

void ScriptedServices::expectConfirmation(const Message &m, const QString &prompt, const QString &title)
{
    EXPECT_EQ(m.prompt.toStdString(), prompt.toStdString());
    EXPECT_EQ(m.title.toStdString(), title.toStdString());
    EXPECT_EQ(m.buttons, int(MsgYesNoCritical));
    EXPECT_EQ(m.helpFile.toStdString(), "DEMO.HLP");
    EXPECT_EQ(m.helpContext, 1000);
}

QStringList ScriptedServices::takeMessages()
{
    QStringList out;
    out.swap(pendingMessages);
    return out;
}

int ScriptedServices::msgBox(QWidget *owner, const QString &prompt, int buttons, const QString &title,
                             const QString &helpFile, int helpContext)
{
    expectOwner(owner, "message", prompt);
    boxOwners.push_back(owner);
    allMessages.push_back(Message{owner, prompt, buttons, title, helpFile, helpContext});
    // The match is exact: OK combined with any other flag counts as a question and needs a queued
    // answer.
    if (buttons == MsgOk) {
        pendingMessages << prompt;
        return AnswerOk;
    }
    if (questionAnswers.empty()) {
        unexpected("question", prompt);
        return AnswerNo;
    }
    int a = questionAnswers.front();
    questionAnswers.pop_front();
    return a;
}

// The default text is ignored: with nothing queued the result is an empty string.
QString ScriptedServices::inputBox(QWidget *owner, const QString &prompt, const QString &, const QString &)
{
    expectOwner(owner, "input box", prompt);
    boxOwners.push_back(owner);
    inputPrompts.push_back(prompt);
    if (inputAnswers.empty()) {
        unexpected("input box", prompt);
        return {};
    }
    QString a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

QString ScriptedServices::chooseFolder(QWidget *owner, const QString &prompt)
{
    expectOwner(owner, "folder chooser", prompt);
    boxOwners.push_back(owner);
    if (folderAnswers.empty()) {
        unexpected("folder chooser", prompt);
        return {};
    }
    QString a = folderAnswers.front();
    folderAnswers.pop_front();
    return a;
}

// The printer is left untouched, and unlike the boxes above the owner is neither checked nor
// recorded.
bool ScriptedServices::printerDialog(QPrinter &, QWidget *)
{
    if (printerAnswers.empty()) {
        unexpected("printer dialog", {});
        return false;
    }
    bool a = printerAnswers.front();
    printerAnswers.pop_front();
    return a;
}

bool ScriptedServices::fontDialog(DialogValues &values, QWidget *)
{
    if (fontAnswers.empty()) {
        unexpected("font dialog", {});
        return false;
    }
    auto a = fontAnswers.front();
    fontAnswers.pop_front();
    // A queued cancel leaves values as they were and is no failure, unlike an empty queue.
    if (!a)
        return false;
    values.fontName = a->name;
    values.fontSize = a->size;
    values.fontItalic = a->italic;
    return true;
}

bool ScriptedServices::colorDialog(DialogValues &values, QWidget *)
{
    if (colorAnswers.empty()) {
        unexpected("colour dialog", {});
        return false;
    }
    auto a = colorAnswers.front();
    colorAnswers.pop_front();
    if (!a)
        return false;
    values.color = *a;
    return true;
}

QPrinter &ScriptedServices::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    // Set on each call, so a pdfPath changed by the test takes effect while the printer itself is
    // kept.
    printer_->setOutputFileName(pdfPath);
    return *printer_;
}

bool ScriptedServices::openDocument(const QString &pathOrUrl)
{
    openedDocuments.push_back(pathOrUrl);
    return openSucceeds;
}

bool ScriptedServices::launch(const QString &program, const QStringList &args, const QString &workingFolder)
{
    launches.push_back(Launch{program, args, workingFolder});
    return launchSucceeds;
}

// The offset shifts only the reading: with now_ 2 and offset 100 this gives 102, yet an action at
// 3 is still one second away.
double ScriptedServices::clockSeconds() { return now_ + clockOffset; }

void ScriptedServices::at(double time, std::function<void()> action)
{
    auto it = actions_.begin();
    // Passing equal times keeps the order given: a new 2 among 1, 2, 5 lands just before the 5.
    while (it != actions_.end() && it->time <= time)
        ++it;
    actions_.insert(it, Action{time, std::move(action)});
}

void ScriptedServices::waitForEvents(double maxSeconds)
{
    ++waitsForEvents;
    QCoreApplication::processEvents(); // what is pending runs, as in a real wait
    const bool endless = maxSeconds < 0;
    const double until = now_ + (endless ? 0 : maxSeconds);
    if (!actions_.empty() && (endless || actions_.front().time <= until)) {
        // Taken off the queue before it runs, because the action may itself wait or call at();
        // left in place, a nested wait would run it again.
        Action next = std::move(actions_.front());
        actions_.pop_front();
        // An action whose time has passed runs now; the clock is not turned back.
        now_ = std::max(now_, next.time);
        next.run();
        // One action ends the wait, even early: from 1, a wait of 5 with actions at 2 and 4
        // returns at 2, not 6.
        return;
    }
    if (endless) {
        // Nothing would ever end this wait: the test has lost its script.
        ADD_FAILURE() << "the program waits for an event with nothing scripted";
        // abort() need not flush stdio buffers, so the failure text could be lost without this.
        std::fflush(nullptr);
        std::abort();
    }
    now_ = until;
}

} // namespace mvt::test
