#pragma once

#include <QPushButton>

namespace mvt {

// A command button with a caption and a click.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString &name, QWidget *parent, const QString &caption = {})
        : QPushButton(caption, parent)
    {
        setObjectName(name);
        connect(this, &QPushButton::clicked, this, &CommandButton::click);
    }

signals:
    void click();
};

} // namespace mvt
