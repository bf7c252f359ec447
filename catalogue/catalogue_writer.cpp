/*
 * Feeds queued byte pieces to a CatalogueSave, normally from a background thread. append() and
 * finish() change shared state under mutex_ and wake run(), which empties the queue in order,
 * completes the save and stores the result before setting done_. Pieces must be appended before
 * finish(), since run() then leaves once the queue is empty.
 */
#include "catalogue/catalogue_writer.h"

#include <system_error>

namespace mvt {

CatalogueWriter::CatalogueWriter(const QString &filePath, std::function<void()> whenDone)
    : path_(filePath), save_(std::make_unique<CatalogueSave>(filePath)), whenDone_(std::move(whenDone))
{
    failed_ = save_->failed();
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread to be had: finish() writes on the calling thread.
    }
}

// dropped_ is tested only in run()'s loop, so a thread already past it completes the save before
// the join returns.
CatalogueWriter::~CatalogueWriter()
{
    {
        std::lock_guard lock(mutex_);
        dropped_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void CatalogueWriter::append(const QList<QByteArrayView> &pieces)
{
    if (pieces.isEmpty())
        return;
    {
        std::lock_guard lock(mutex_);
        pieces_.insert(pieces_.end(), pieces.begin(), pieces.end());
    }
    wake_.notify_one();
}

void CatalogueWriter::finish()
{
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    // finishing_ is already set, so run() writes the whole queue here without waiting.
    if (!thread_.joinable())
        run();
}

bool CatalogueWriter::done() const
{
    std::lock_guard lock(mutex_);
    return done_;
}

CatalogueWrite CatalogueWriter::result() const
{
    std::lock_guard lock(mutex_);
    return result_;
}

void CatalogueWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return dropped_ || finishing_ || !pieces_.empty(); });
        if (dropped_)
            return;   // the unfinished copy goes with save_
        if (pieces_.empty())
            break;
        const QByteArrayView piece = pieces_.front();
        pieces_.pop_front();
        // Written unlocked, so append() and done() need not wait for the disk.
        lock.unlock();
        if (!save_->write(piece))
            failed_ = true;   // the rest is only let go
        lock.lock();
    }
    lock.unlock();
    const CatalogueWrite result = save_->finish();
    lock.lock();
    result_ = result;
    done_ = true;
    // Unlocked first so that whenDone_ can call done() or result(), which lock the same mutex.
    lock.unlock();
    if (whenDone_)
        whenDone_();
}

} // namespace mvt
