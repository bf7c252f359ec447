#pragma once

#include "catalogue/catalogue_file.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace mvt {

// Writes one catalogue on a thread of its own, so that the window that waits
// for it goes on handling events while the bytes go to disk and are synced.
// The bytes can be handed over while they are still being recorded; once
// finish() is called and the last ones are written, the file is put in place
// whole (CatalogueSave). Until then an earlier catalogue of the name stays as
// it was, and a writer destroyed unfinished leaves it so.
class CatalogueWriter {
public:
    // Opens the save of `filePath` here, on the calling thread, so that from
    // now on the folder holds its temporary copy. `whenDone` runs on the
    // writer's thread once the file is in place or the save has failed.
    CatalogueWriter(const QString &filePath, std::function<void()> whenDone);
    // Drops an unfinished save and waits for the thread.
    ~CatalogueWriter();
    CatalogueWriter(const CatalogueWriter &) = delete;
    CatalogueWriter &operator=(const CatalogueWriter &) = delete;

    const QString &filePath() const { return path_; }

    // Bytes to write after those given before. The writer's thread reads
    // them where they are: they must stay unchanged until it is done or
    // destroyed.
    void append(const QList<QByteArrayView> &pieces);
    // No more bytes: the file is put in place once the given ones are written.
    void finish();
    bool done() const;
    // True once the save could not be opened or a write has failed: what
    // follows is then let go, and finish() only reports the failure.
    bool failed() const { return failed_; }
    // How the save ended, once done.
    CatalogueWrite result() const;

private:
    void run();

    const QString path_;
    std::unique_ptr<CatalogueSave> save_;
    std::function<void()> whenDone_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<QByteArrayView> pieces_;
    bool finishing_ = false;
    bool dropped_ = false;
    bool done_ = false;
    std::atomic<bool> failed_ = false;
    CatalogueWrite result_;
    std::thread thread_;   // started last, once the rest is made
};

} // namespace mvt
