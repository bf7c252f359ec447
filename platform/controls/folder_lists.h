#pragma once

#include "platform/controls/list_box.h"

namespace mvt {

// The sub-folders of a folder, alphabetical without regard to case. Items
// show the folder's name; path(i) gives its full path. Only real folders are
// listed: no symbolic links, no hidden (dot) folders. Neither list ever
// shows the temporary copy of a save (isSaveTempName).
class DirList : public ListBox {
    Q_OBJECT
public:
    DirList(const QString &name, QWidget *parent, const QString &folder = {});

    QString folder() const { return folder_; }
    void setFolder(const QString &folder);   // re-reads
    void refresh();
    QString path(int index) const;
    QStringList paths() const;

private:
    QString folder_;
};

// The files of a folder that match its patterns ("*.LST", "*.exe; *.bat;*.com":
// joined by ';', any case), alphabetical without regard to case. No pattern
// lists every file but hidden ones. Optionally also lists executable files,
// Linux's stand-in for the .exe pattern.
class FileList : public ListBox {
    Q_OBJECT
public:
    FileList(const QString &name, QWidget *parent, const QString &pattern = {});

    QString folder() const { return folder_; }
    void setFolder(const QString &folder);   // re-reads
    void setPattern(const QString &pattern); // re-reads
    QString pattern() const { return pattern_; }
    void setListExecutables(bool on);
    void refresh();
    // Name of the current file, empty for none.
    QString fileName() const { return text(); }

private:
    QString folder_;
    QString pattern_;
    bool executables_ = false;
};

} // namespace mvt
