/*
 * Overrides an environment variable for one scope: the constructor records the old state before
 * changing it, and the destructor puts that state back.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace mvt::test {

// Sets (or unsets) one environment variable while the object lives.
class EnvGuard {
public:
    EnvGuard(const char *name, const char *value) : name_(name)
    {
        hadOld_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvGuard()
    {
        if (hadOld_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard.
    const char *name_;
    QByteArray old_;
    bool hadOld_ = false;
};

} // namespace mvt::test
