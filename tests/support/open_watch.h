#pragma once

#include <QFile>
#include <QString>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

namespace mvt::test {

// Tells whether something opened a given file, pipe or folder: inotify sees
// every open, even one that is closed again at once.
class OpenWatch {
public:
    OpenWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool available() const { return fd_ >= 0; }

    // Whether `path` was opened while `action` ran.
    bool opensDuring(const QString &path, const std::function<void()> &action)
    {
        const int w = ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN);
        action();
        char events[4096];
        const bool opened = w >= 0 && ::read(fd_, events, sizeof events) > 0;
        if (w >= 0)
            ::inotify_rm_watch(fd_, w);
        while (::read(fd_, events, sizeof events) > 0) {
        }
        return opened;
    }

private:
    int fd_;
};

} // namespace mvt::test
