#pragma once

#include <QTimer>

namespace mvt {

// A timer control: ticks come from the event loop, also while a handler
// lets pending events run.
class Timer : public QTimer {
    Q_OBJECT
public:
    Timer(const QString &name, QObject *parent, int intervalMs, bool enabled);

    bool enabled() const { return isActive(); }
    void setEnabled(bool on);
};

} // namespace mvt
