#pragma once

#include <QByteArrayView>
#include <QString>

namespace mvt {

// Saves a whole file so that it is either the old file or the new one, never
// a part: the bytes go to a temporary copy beside it (named as
// isSaveTempName recognises), which is synced to disk and then renamed over
// the file, and the folder is synced. An unfinished copy is removed when the
// object goes. The target is never followed: a symbolic link under its name
// is refused (ELOOP), so nothing outside the folder is ever replaced. An
// existing file keeps its permissions; a new one gets the usual ones.
class AtomicSave {
public:
    explicit AtomicSave(QString targetPath);
    ~AtomicSave();
    AtomicSave(const AtomicSave &) = delete;
    AtomicSave &operator=(const AtomicSave &) = delete;

    const QString &targetPath() const { return target_; }

    // Makes the temporary copy; copies earlier saves into this folder left
    // behind are cleared first.
    bool open();
    // Appends bytes; a short write is retried, so that a full disk reports
    // its own reason.
    bool write(QByteArrayView bytes);
    // Puts the copy in place of the file. False when the copy could not be
    // completed; the old file is then as it was.
    bool commit();
    // Drops the copy; the file stays as it was.
    void discard();

    // The errno of the first failure (ELOOP for a link under the name).
    int error() const { return error_; }

private:
    bool fail();

    QString target_;
    QString temp_;
    int fd_ = -1;
    int error_ = 0;
};

// Removes the temporary copies in `folder` left by saves of processes that
// no longer run; returns how many went.
int removeStaleSaveTemps(const QString &folder);

} // namespace mvt
