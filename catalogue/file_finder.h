#pragma once

#include "platform/services/events.h"
#include "platform/services/services.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include <sys/types.h>

namespace mvt {

// Maps a drive letter (any case) to the local folder it stands for; empty
// when the letter names no drive.
using DriveRoots = std::function<QString(QChar letter)>;

// Drive roots from a fixed drive table.
DriveRoots driveRootsFrom(QList<Drive> drives);
// Drive roots as the services report them at the moment of the question, so
// a medium mounted after the finder was made is found.
DriveRoots driveRootsFrom(Services &services);

// The recursive file finder: walks a whole tree, depth first, and keeps the
// recorded path of every entry ("d:\SUB\B.TXT", the drive as `Chemin` gives
// it) in a list numbered from 1. The walk reads the local folder that the
// drive letter maps to.
//
// A recorded path is what a catalogue line stores: each name on disk is
// decoded as the system decodes file names, composed (a name written
// decomposed, "e" and a combining accent, records as "é"), then held in
// Windows-1252, where a character without a byte, a control character and a
// backslash inside a name become "?". The entries are kept as their
// catalogue lines, one after another in blocks that never move once made:
// `Lire_Fichiers` decodes one on demand and `catalogueBytes` gives them to
// be written, also to another thread while the walk goes on.
//
// Pending events are let run before every recorded entry (through an
// EventPump: while the window system is idle it is asked at least every
// millisecond), so handlers of any window run in the middle of `Rechercher`
// and may call every member:
// `NbFichiers`/`Lire_Fichiers` report the entries so far, `Annuler` stops the
// walk, and a nested `Rechercher` starts a new walk whose results the
// interrupted one then returns with. The finder must not be destroyed from
// such a handler.
//
// Order: a folder's entries (sorted by their byte names; "." and ".." first
// in every folder but a drive's root) before the entries of its sub-folders,
// which are walked one after another in that order. A sub-folder whose name
// begins with "." is recorded but not walked; so is a symbolic link (never
// followed) and a folder on another file system than the start folder. A
// folder that cannot be read contributes nothing and raises nothing. Folders
// more than 256 levels below the start folder are recorded, not walked.
class mvtcls1 {
public:
    explicit mvtcls1(DriveRoots driveRoots);
    mvtcls1(const mvtcls1 &) = delete;
    mvtcls1 &operator=(const mvtcls1 &) = delete;

    // Stops a running walk at its next entry or folder; the entries recorded
    // so far stay.
    void Annuler();
    // Recorded path number `NumFichier` (1 is the first); "-1" when there is
    // no such entry.
    QString Lire_Fichiers(qsizetype NumFichier) const;
    // The size in bytes of the catalogue lines of the first `count` recorded
    // entries (all of them when fewer are recorded).
    qsizetype catalogueSize(qsizetype count) const;
    // Bytes [from, to) of the catalogue lines (to <= catalogueSize), byte for
    // byte as the catalogue file stores them, in the pieces they are held in.
    // A walk only appends after the bytes it has recorded, so the pieces stay
    // as they are, readable from any thread, until the next walk starts.
    QList<QByteArrayView> catalogueBytes(qsizetype from, qsizetype to) const;
    // The number of recorded entries in decimal digits ("0" before any walk).
    QString NbFichiers() const;
    // Runs one whole walk from `Chemin`; returns when it is over, cancelled
    // or superseded by a nested walk.
    void Rechercher();

    // True while `Rechercher` runs.
    void State(bool vData);
    bool State() const;
    // Name pattern of the recorded entries: "*.*" (or "*") matches every name;
    // otherwise '*' and '?' wildcards, compared without regard to case. Every
    // sub-folder is walked whatever the pattern.
    void Criteres(const QString &vData);
    QString Criteres() const;
    // Start folder, a drive-letter path such as "d:" or "d:\SUB"; stored with
    // a trailing "\" (an empty value becomes "\", which names no drive).
    void Chemin(const QString &vData);
    QString Chemin() const;

private:
    struct Folder;

    // `path`: the folder's recorded path, in catalogue bytes, ending in "\".
    void Explorer_Dossier(const QByteArray &path, int folderFd, bool driveRoot, int depth);
    void Lister_Entrees(const QByteArray &path, const Folder &folder);
    void record(QByteArrayView folderPath, QByteArrayView name);
    void appendBytes(QByteArrayView bytes);
    qsizetype lineStart(qsizetype index) const;   // index 0 is the first entry

    DriveRoots driveRoots_;
    QString chemin_;
    QString criteres_;
    bool state_ = false;
    bool running_ = false;
    EventPump pump_;
    // The catalogue lines of the recorded entries, in order, as one run of
    // bytes cut into blocks of BlockBytes; a line may go on in the next block.
    struct BlockRelease {
        void operator()(char *block) const;
    };
    std::vector<std::unique_ptr<char, BlockRelease>> blocks_;
    qsizetype size_ = 0;            // bytes recorded
    // Where each entry's line begins in that run, less its 4 GiB steps: the
    // entries whose lines begin a step further are listed in wraps_.
    QList<quint32> lineStarts_;
    QList<qsizetype> wraps_;
    dev_t device_ = 0;   // file system of the running walk's start folder
};

} // namespace mvt
