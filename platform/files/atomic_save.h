#pragma once

#include <QByteArrayView>
#include <QString>

namespace mvt {

// How a save holds its bytes until they are whole.
enum class SaveTemp {
    // A file with no name in the target's folder (O_TMPFILE), named only once
    // complete, so a run killed part way leaves nothing; a named copy where
    // the file system cannot make one.
    UnnamedWhereAllowed,
    // Always a named copy (as isSaveTempName recognises) from the start.
    Named,
};

// Saves a whole file so that it is either the old file or the new one, never
// a part: the bytes go to a temporary copy beside it, which is synced to
// disk, given a temporary name (as isSaveTempName recognises) if it had
// none, and then renamed over the file, and the folder is synced. An
// unfinished copy is removed when the object goes. The target is never
// followed: a symbolic link under its name is refused (ELOOP), so nothing
// outside the folder is ever replaced. An existing file keeps its
// permissions; a new one gets the usual ones. Objects share nothing, so
// saves may run on several threads at once.
class AtomicSave {
public:
    explicit AtomicSave(QString targetPath, SaveTemp temp = SaveTemp::UnnamedWhereAllowed);
    ~AtomicSave();
    AtomicSave(const AtomicSave &) = delete;
    AtomicSave &operator=(const AtomicSave &) = delete;

    const QString &targetPath() const { return target_; }

    // Makes the temporary copy; copies earlier saves into this folder left
    // behind are cleared first.
    bool open();
    // Appends bytes; a short write is retried, so that a full disk reports
    // its own reason. Every few megabytes the disk is asked to start taking
    // what was written, so that the sync of a large file at commit is short.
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
    bool openNamed(const QString &folder);
    bool nameUnnamed();

    QString target_;
    SaveTemp tempKind_;
    QString temp_;               // the copy's name, empty while it has none
    int fd_ = -1;
    int error_ = 0;
    qint64 written_ = 0;         // bytes in the copy
    qint64 handedOn_ = 0;        // bytes the disk was asked to take already
};

// Removes the temporary copies in `folder` left by saves of processes that
// no longer run: regular files named exactly as a save names its copy (the
// prefix, the saving process's id, '-' and six letters or digits), never a
// folder, a link or a file of any other name. Returns how many went.
int removeStaleSaveTemps(const QString &folder);
// The same in the program folder and in each of its sub-folders (the
// archive folders); a link to a folder is not followed. For the start,
// before this process saves anything: a copy under its own id is then a
// former run's, whose id the system gave again, and goes too.
int removeStaleSaveTempsOfProgram(const QString &programFolder);

} // namespace mvt
