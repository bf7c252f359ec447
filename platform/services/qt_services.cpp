/*
 * Carries out the program's requests to the desktop with Qt message and input boxes, the shared
 * dialog functions and detached processes. Two things are kept between calls: the printer, made
 * when first asked for, and a clock running since construction. openDocument only works out a
 * command and leaves the start to launch, so both follow the same program lookup.
 */
#include "platform/services/qt_services.h"

#include "platform/services/command_line.h"
#include "platform/files/drives.h"
#include "platform/services/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>

namespace mvt {

QString programTitle() { return QStringLiteral("Mavetro"); }

QtServices::QtServices() { clock_.start(); }
// Defined here because destroying the unique_ptr needs the full QPrinter type, which the header
// only forward declares.
QtServices::~QtServices() = default;

// The help file and context are ignored. Any button code other than MsgYesNoCritical shows a
// single OK button and returns AnswerOk.
int QtServices::msgBox(QWidget *owner, const QString &prompt, int buttons, const QString &title, const QString &, int)
{
    QMessageBox box(owner);
    // Keeps Qt from detecting markup in a prompt, so characters such as < appear as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    box.setWindowTitle(title.isEmpty() ? programTitle() : title);
    if (buttons == MsgYesNoCritical) {
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        // Escape or closing the box counts as No, so AnswerYes needs an explicit Yes.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? AnswerYes : AnswerNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return AnswerOk;
}

QString QtServices::inputBox(QWidget *owner, const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner,
                                               title.isEmpty() ? programTitle() : title, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    // A cancelled box and an accepted empty text both come back empty; isEmpty() cannot tell them
    // apart.
    return ok ? text : QString();
}

void QtServices::beep() { QApplication::beep(); }

QString QtServices::chooseFolder(QWidget *owner, const QString &prompt)
{
    return runFolderChooser(owner, prompt);
}

bool QtServices::printerDialog(QPrinter &printer, QWidget *owner) { return runPrinterDialog(printer, owner); }
bool QtServices::fontDialog(DialogValues &values, QWidget *owner) { return runFontDialog(values, owner); }
bool QtServices::colorDialog(DialogValues &values, QWidget *owner) { return runColorDialog(values, owner); }

QPrinter &QtServices::printer()
{
    // Later calls return this same object, so settings changed on it carry over to the next
    // print-out.
    if (!printer_)
        printer_ = makeDefaultPrinter();
    return *printer_;
}

bool QtServices::openDocument(const QString &pathOrUrl)
{
    // The desktop's opener, started by name from PATH's absolute folders
    // like every other program (Qt's own lookup would also search relative
    // folders, the program folder among them).
    const Command opener = documentOpener(pathOrUrl);
    return !opener.isEmpty() && launch(opener.program, opener.args, {});
}

bool QtServices::launch(const QString &program, const QStringList &args, const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    // A bare name is looked up on PATH's absolute folders only: the process
    // starts in `workingFolder`, the program folder, whose files must never
    // stand in for a program.
    const QString file = program.contains(QLatin1Char('/')) ? program : findProgramOnPath(program);
    if (file.isEmpty())
        return false;
    // True means the process was started, not that it did its work; nothing waits for it to
    // finish.
    return QProcess::startDetached(file, args, workingFolder);
}

// Nanoseconds to seconds: 1500000000 gives 1.5.
double QtServices::clockSeconds() { return clock_.nsecsElapsed() / 1e9; }

QList<Drive> QtServices::drives() { return systemDrives(); }

} // namespace mvt
