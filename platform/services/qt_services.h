#pragma once

#include "platform/services/services.h"

#include <QElapsedTimer>
#include <memory>

namespace mvt {

// The outside world of the real program: Qt's dialogs, the desktop's opener,
// detached processes, the machine's drives.
class QtServices : public Services {
public:
    QtServices();
    ~QtServices() override;

    int msgBox(QWidget *owner, const QString &prompt, int buttons, const QString &title,
               const QString &helpFile, int helpContext) override;
    QString inputBox(QWidget *owner, const QString &prompt, const QString &title, const QString &defaultText) override;
    void beep() override;
    QString chooseFolder(QWidget *owner, const QString &prompt) override;
    bool printerDialog(QPrinter &printer, QWidget *owner) override;
    bool fontDialog(DialogValues &values, QWidget *owner) override;
    bool colorDialog(DialogValues &values, QWidget *owner) override;
    QPrinter &printer() override;
    bool openDocument(const QString &pathOrUrl) override;
    bool launch(const QString &program, const QStringList &args, const QString &workingFolder) override;
    double clockSeconds() override;
    QList<Drive> drives() override;

private:
    std::unique_ptr<QPrinter> printer_;
    QElapsedTimer clock_;
};

// The title of message boxes that name none.
QString programTitle();

} // namespace mvt
