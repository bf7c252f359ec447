#pragma once

#include "platform/files/drive.h"
#include "platform/services/events.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace mvt {

// Message box button codes and answers, as the windows compare them.
enum MsgButtons : int { MsgOk = 0, MsgYesNoCritical = 276 };
enum MsgAnswer : int { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// Values of a window's common-dialog component that the dialogs read and set.
struct DialogValues {
    int flags = 0;
    QString fontName;    // empty: none chosen
    double fontSize = 8.25;
    bool fontItalic = false;
    quint32 color = 0;   // &H00BBGGRR
};

// Everything that waits on a person or touches the world outside the program.
// The program runs on QtServices; tests run on ScriptedServices.
class Services {
public:
    virtual ~Services() = default;

    // Message, input and folder boxes stand over `owner`, the window whose
    // handler asks (centred on it, modal to it).
    // Returns one of MsgAnswer. An empty title means the program's own title.
    virtual int msgBox(QWidget *owner, const QString &prompt, int buttons = MsgOk, const QString &title = {},
                       const QString &helpFile = {}, int helpContext = 0) = 0;
    // Returns the typed text, empty when cancelled.
    virtual QString inputBox(QWidget *owner, const QString &prompt, const QString &title = {},
                             const QString &defaultText = {}) = 0;
    virtual void beep() = 0;
    // Folder chooser: the chosen folder's full path, empty when cancelled.
    virtual QString chooseFolder(QWidget *owner, const QString &prompt) = 0;

    // Common dialogs: false when cancelled, in which case `values` is unchanged.
    virtual bool printerDialog(QPrinter &printer, QWidget *owner) = 0;
    virtual bool fontDialog(DialogValues &values, QWidget *owner) = 0;
    virtual bool colorDialog(DialogValues &values, QWidget *owner) = 0;
    // The printer every print-out goes to; it lives as long as the services.
    virtual QPrinter &printer() = 0;

    // Opens a file or a web address with the desktop's opener; false on failure.
    virtual bool openDocument(const QString &pathOrUrl) = 0;
    // Starts a program from an argument list, never through a shell; false on failure.
    virtual bool launch(const QString &program, const QStringList &args,
                        const QString &workingFolder = {}) = 0;

    // Seconds elapsed on a monotonic clock (fractional).
    virtual double clockSeconds() = 0;
    // Lets the window system run what is pending; when nothing is, sleeps
    // until an event comes, but at most `maxSeconds` on clockSeconds()'s
    // clock (no limit when negative). The timed waits of the slideshows rest
    // on it, so that a long wait costs no processor time.
    virtual void waitForEvents(double maxSeconds) { mvt::waitForEvents(maxSeconds); }
    // The drives of the machine in letter order.
    virtual QList<Drive> drives() = 0;
};

// A confirmation question: Yes and No with the critical icon, No by default,
// and the help file and context every question of the program carries.
// True when the answer is Yes.
inline bool confirm(Services &services, QWidget *owner, const QString &prompt, const QString &title)
{
    return services.msgBox(owner, prompt, MsgYesNoCritical, title, QStringLiteral("DEMO.HLP"), 1000) == AnswerYes;
}

} // namespace mvt
