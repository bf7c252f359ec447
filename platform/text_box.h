#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace mvt {

// A one-line text box; `change` follows every change of its text, typed or set.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString &name, QWidget *parent);

signals:
    void change();
};

// A multi-line text box.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(const QString &name, QWidget *parent);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);

signals:
    void change();
};

} // namespace mvt
