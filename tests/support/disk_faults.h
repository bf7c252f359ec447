#pragma once

#include <csignal>
#include <sys/resource.h>

namespace mvt::test {

// While it lives, no file of this process may grow past `bytes`, as on a
// full disk; root is held to it too, unlike a read-only folder.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// While it lives, this process can open no file at all (descriptors already
// open stay usable), as when the system refuses an opening; root is held to
// it too, unlike a file without read permission.
class NoFileOpens {
public:
    NoFileOpens()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = 0;
        ::setrlimit(RLIMIT_NOFILE, &limited);
    }
    ~NoFileOpens() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    NoFileOpens(const NoFileOpens &) = delete;
    NoFileOpens &operator=(const NoFileOpens &) = delete;

private:
    rlimit saved_{};
};

} // namespace mvt::test
