#pragma once

#include "platform/services/services.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace mvt::test {

// The outside world of a test: every dialog answer is queued by the test
// beforehand; a dialog nobody expected fails the running test with its text.
// OK-only messages are answered at once and kept until the test takes them;
// one never taken fails the test when the services go away.
class ScriptedServices : public Services {
public:
    struct Message {
        const QWidget *owner = nullptr;
        QString prompt;
        int buttons = MsgOk;
        QString title;
        QString helpFile;
        int helpContext = 0;
    };
    struct Launch {
        QString program;
        QStringList args;
        QString workingFolder;
    };
    struct Font {
        QString name;
        double size = 8.25;
        bool italic = false;
    };

    ScriptedServices();
    ~ScriptedServices() override;

    // --- what the test queues -------------------------------------------
    void answerQuestion(int answer) { questionAnswers.push_back(answer); }
    void answerInput(const QString &text) { inputAnswers.push_back(text); }
    void answerFolder(const QString &folder) { folderAnswers.push_back(folder); }
    void answerPrinterDialog(bool accept) { printerAnswers.push_back(accept); }
    void answerFontDialog(std::optional<Font> font) { fontAnswers.push_back(std::move(font)); }
    void answerColorDialog(std::optional<quint32> color) { colorAnswers.push_back(color); }
    // The three dialogs of a list print-out at once: printer accepted, then font and colour.
    void answerPrintOut(std::optional<Font> font = std::nullopt, std::optional<quint32> color = std::nullopt);

    // --- what the test reads back ---------------------------------------
    // Checks that `m` is the program's confirmation question with this
    // prompt and title (Yes/No, critical icon, "DEMO.HLP", 1000).
    static void expectConfirmation(const Message &m, const QString &prompt, const QString &title);

    // Prompts of OK-only messages shown since the last call (in order).
    QStringList takeMessages();
    // Every message box shown, questions included (never cleared).
    std::vector<Message> allMessages;
    std::vector<QString> inputPrompts;
    // The window each message, input and folder box was asked over, in order.
    std::vector<const QWidget *> boxOwners;
    std::vector<QString> openedDocuments;
    std::vector<Launch> launches;
    int beeps = 0;
    bool launchSucceeds = true;
    bool openSucceeds = true;

    QList<Drive> driveTable;       // drives(); default: c: on "/"
    QString pdfPath;               // where printer() prints
    // The clock is scripted: it stands still until the program waits for
    // events (waitForEvents) or the test moves it, so no test sleeps.
    double clockOffset = 0;        // added to the scripted clock
    void advanceClock(double seconds) { now_ += seconds; }
    // What the user does at a moment of the scripted clock: a wait for
    // events that reaches it moves the clock there and runs it, nested in
    // the wait as a real event would be. Actions at one moment run in the
    // order they were given.
    void at(double time, std::function<void()> action);
    int waitsForEvents = 0;        // calls of waitForEvents so far

    // --- Services -------------------------------------------------------
    int msgBox(QWidget *owner, const QString &prompt, int buttons, const QString &title,
               const QString &helpFile, int helpContext) override;
    QString inputBox(QWidget *owner, const QString &prompt, const QString &title, const QString &defaultText) override;
    void beep() override { ++beeps; }
    QString chooseFolder(QWidget *owner, const QString &prompt) override;
    bool printerDialog(QPrinter &printer, QWidget *owner) override;
    bool fontDialog(DialogValues &values, QWidget *owner) override;
    bool colorDialog(DialogValues &values, QWidget *owner) override;
    QPrinter &printer() override;
    bool openDocument(const QString &pathOrUrl) override;
    bool launch(const QString &program, const QStringList &args, const QString &workingFolder) override;
    double clockSeconds() override;
    QList<Drive> drives() override { return driveTable; }
    void waitForEvents(double maxSeconds) override;

private:
    std::deque<int> questionAnswers;
    std::deque<QString> inputAnswers;
    std::deque<QString> folderAnswers;
    std::deque<bool> printerAnswers;
    std::deque<std::optional<Font>> fontAnswers;
    std::deque<std::optional<quint32>> colorAnswers;
    QStringList pendingMessages;
    std::unique_ptr<QPrinter> printer_;
    struct Action {
        double time;
        std::function<void()> run;
    };
    std::deque<Action> actions_;   // by time
    double now_ = 0;
};

} // namespace mvt::test
