#include "platform/files/folder_listings.h"

#include "platform/files/cp1252.h"
#include "platform/files/file_names.h"

#include <QFile>

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

namespace mvt {
namespace {

constexpr qint64 NsPerSecond = 1'000'000'000;

// Whether `settleNs` or more went by from a time of the folder to `now`
// (counted in seconds first: a file system's times may lie centuries away).
bool settledSince(qint64 sec, qint64 nsec, const timespec &now, qint64 settleNs)
{
    const qint64 seconds = qint64(now.tv_sec) - sec;
    if (seconds > settleNs / NsPerSecond + 1)
        return true;
    if (seconds < -1)
        return false;
    return seconds * NsPerSecond + (qint64(now.tv_nsec) - nsec) >= settleNs;
}

QString firstInScan(const QStringList &names, const QString &wantedUpper)
{
    for (const QString &name : names)
        if (name.size() == wantedUpper.size() && cp1252::toUpper(name) == wantedUpper)
            return name;
    return {};
}

// Whether `name` is stored on disk just as a catalogue records it.
bool inRecordedForm(const QString &name, const QString &recordedUpper)
{
    return cp1252::toUpper(name) == recordedUpper;
}

QString firstRecordedInScan(const QStringList &names, const QString &recordedUpper)
{
    QString first;
    for (const QString &name : names) {
        if (recordedNameUpper(name) != recordedUpper)
            continue;
        if (inRecordedForm(name, recordedUpper))
            return name;
        if (first.isEmpty())
            first = name;
    }
    return first;
}

} // namespace

FolderListings::FolderListings(int capacity, qint64 settleNs)
    : capacity_(std::max(0, capacity)), settleNs_(settleNs)
{
}

FolderListings::Listing *FolderListings::current(const QString &folder, Listing &scratch)
{
    // Qt's resource folders (":/assets") are no folders of the system.
    if (folder.startsWith(u':'))
        return nullptr;
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    Stamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.links = st.st_nlink;
    stamp.size = st.st_size;
    stamp.mtimeSec = st.st_mtim.tv_sec;
    stamp.mtimeNsec = st.st_mtim.tv_nsec;
    stamp.ctimeSec = st.st_ctim.tv_sec;
    stamp.ctimeNsec = st.st_ctim.tv_nsec;

    const auto known = std::find_if(kept_.begin(), kept_.end(), [&](const Listing &l) { return l.folder == folder; });
    if (known != kept_.end()) {
        if (known->stamp == stamp) {
            std::rotate(kept_.begin(), known, known + 1);
            return &kept_.front();
        }
        kept_.erase(known);
    }

    // Taken before the listing: a change made after this moment gives the
    // folder times past those of the stamp, which were at least the
    // settling margin (more than a tick of any file system's clock) older.
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    Listing fresh{folder, stamp, sortedEntries(folder), {}};
    const bool settled = settledSince(stamp.mtimeSec, stamp.mtimeNsec, now, settleNs_)
                         && settledSince(stamp.ctimeSec, stamp.ctimeNsec, now, settleNs_);
    // An empty listing may be a folder that could not be read; it costs
    // nothing to list again.
    if (capacity_ == 0 || fresh.names.isEmpty() || !settled) {
        scratch = std::move(fresh);
        return &scratch;
    }
    kept_.insert(kept_.begin(), std::move(fresh));
    if (kept_.size() > size_t(capacity_))
        kept_.pop_back();
    return &kept_.front();
}

QStringList FolderListings::sorted(const QString &folder)
{
    Listing scratch;
    const Listing *listing = current(folder, scratch);
    return listing ? listing->names : sortedEntries(folder);
}

QString FolderListings::firstNoCase(const QString &folder, const QString &wantedUpper)
{
    Listing scratch;
    Listing *listing = current(folder, scratch);
    if (!listing)
        return firstInScan(sortedEntries(folder), wantedUpper);
    if (listing == &scratch) // used once: not worth an index
        return firstInScan(listing->names, wantedUpper);
    if (listing->firstByUpper.isEmpty()) {
        listing->firstByUpper.reserve(listing->names.size());
        // From the last to the first, so that the first in sorted order stays.
        for (auto name = listing->names.crbegin(); name != listing->names.crend(); ++name)
            listing->firstByUpper.insert(cp1252::toUpper(*name), *name);
    }
    return listing->firstByUpper.value(wantedUpper);
}

QString FolderListings::firstRecorded(const QString &folder, const QString &recordedUpper)
{
    Listing scratch;
    Listing *listing = current(folder, scratch);
    if (!listing)
        return firstRecordedInScan(sortedEntries(folder), recordedUpper);
    if (listing == &scratch)
        return firstRecordedInScan(listing->names, recordedUpper);
    QHash<QString, QString> &index = listing->firstByRecorded;
    if (index.isEmpty()) {
        index.reserve(listing->names.size());
        // From the last to the first, so that the first in sorted order
        // stays; a name in its recorded form is replaced only by another.
        for (auto name = listing->names.crbegin(); name != listing->names.crend(); ++name) {
            QString key = recordedNameUpper(*name);
            const auto known = index.find(key);
            if (known == index.end())
                index.insert(std::move(key), *name);
            else if (inRecordedForm(*name, key) || !inRecordedForm(*known, key))
                *known = *name;
        }
    }
    return index.value(recordedUpper);
}

FolderListings &recentListings()
{
    // One per thread, so lookups need no lock; bounded by its capacity.
    thread_local FolderListings listings;
    return listings;
}

} // namespace mvt
