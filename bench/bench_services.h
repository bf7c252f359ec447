#pragma once

#include "platform/services/services.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QStringList>
#include <cstdio>
#include <deque>
#include <memory>

namespace mvt {

// The outside world of a bench run: no person answers. Typed texts come from
// `inputs`, every message is answered OK and kept in `messages` (and shown on
// stderr while `echo` holds), beeps are counted, print-outs go to a PDF in the
// temporary folder, the clock is a monotonic one.
class BenchServices : public Services {
public:
    BenchServices(QList<Drive> drives, QString pdfName) : drives_(std::move(drives)), pdfName_(std::move(pdfName))
    {
        clock_.start();
    }

    int msgBox(QWidget *, const QString &prompt, int, const QString &, const QString &, int) override
    {
        if (echo)
            std::fprintf(stderr, "message: %s\n", qPrintable(prompt));
        messages << prompt;
        return AnswerOk;
    }
    QString inputBox(QWidget *, const QString &, const QString &, const QString &) override
    {
        if (inputs.empty())
            return {};
        const QString answer = inputs.front();
        inputs.pop_front();
        return answer;
    }
    void beep() override { ++beeps; }
    QString chooseFolder(QWidget *, const QString &) override { return {}; }
    bool printerDialog(QPrinter &, QWidget *) override { return false; }
    bool fontDialog(DialogValues &, QWidget *) override { return false; }
    bool colorDialog(DialogValues &, QWidget *) override { return false; }
    QPrinter &printer() override
    {
        if (!printer_) {
            printer_ = std::make_unique<QPrinter>();
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(QDir::temp().filePath(pdfName_));
        }
        return *printer_;
    }
    bool openDocument(const QString &) override { return false; }
    bool launch(const QString &, const QStringList &, const QString &) override { return false; }
    double clockSeconds() override { return clock_.nsecsElapsed() / 1e9; }
    QList<Drive> drives() override { return drives_; }

    std::deque<QString> inputs;
    QStringList messages;
    int beeps = 0;
    bool echo = true;

private:
    QList<Drive> drives_;
    QString pdfName_;
    std::unique_ptr<QPrinter> printer_;
    QElapsedTimer clock_;
};

} // namespace mvt
