#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace mvt {

// The sorted listings of the last few folders looked into, so that many
// lookups in one folder (a sheet of icons on a medium whose names show in
// another case) list it once. A listing is given again only while a fresh
// stat of the folder shows the identity and times it was made under (another
// medium in the drive, or a folder changed, is listed afresh), and only if
// it was made `settleNs` or more after the folder's last change: a change in
// the same tick of the file system's clock (two seconds on FAT, and the
// kernel's clock lags a little) leaves the times as they were. A folder that
// cannot be examined, or an empty listing, is never kept.
class FolderListings {
public:
    static constexpr int DefaultCapacity = 4;
    static constexpr qint64 DefaultSettleNs = 3'000'000'000;

    explicit FolderListings(int capacity = DefaultCapacity, qint64 settleNs = DefaultSettleNs);

    // What sortedEntries(folder) gives now.
    QStringList sorted(const QString &folder);
    // The first name of sorted(folder) that is `wantedUpper` once in upper
    // case (the code page's case mapping); empty when there is none.
    QString firstNoCase(const QString &folder, const QString &wantedUpper);
    // The first name of sorted(folder) whose recordedNameUpper is
    // `recordedUpper`, a name already in its recorded form (composed, in the
    // code page) before one that only reads so; empty when there is none.
    QString firstRecorded(const QString &folder, const QString &recordedUpper);

private:
    struct Stamp {
        quint64 device = 0, inode = 0, links = 0;
        qint64 size = 0;
        qint64 mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const Stamp &) const = default;
    };
    struct Listing {
        QString folder;
        Stamp stamp;
        QStringList names;
        QHash<QString, QString> firstByUpper;    // made on first use
        QHash<QString, QString> firstByRecorded; // made on first use
    };

    // The listing of `folder` as it stands, kept at the front when it may be
    // given again; nullptr when the folder cannot be examined.
    Listing *current(const QString &folder, Listing &scratch);

    int capacity_;
    qint64 settleNs_;
    std::vector<Listing> kept_; // most recently used first
};

// The listings this thread's lookups without regard to case share.
FolderListings &recentListings();

} // namespace mvt
