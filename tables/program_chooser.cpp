/*
 * Works out which folders the program chooser shows and lays them out as an indented tree in one
 * flat list. showFolderWithParents gets the path from folderChain, which climbs from the folder to
 * the root that chooserRoot picked. Paths are compared as text, so they are cleaned before the
 * comparison.
 */
#include "tables/program_chooser.h"

#include "platform/files/drives.h"
#include "platform/controls/folder_lists.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace mvt {

namespace {
QString indent(int depth) { return QString(2 * depth, u' '); }

bool isUnder(const QString &root, const QString &folder)
{
    if (folder == root)
        return true;
    // The closing slash keeps "/home/al" from counting as a parent of "/home/alice". The root "/"
    // already ends in one, and a second would match no folder.
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return folder.startsWith(prefix);
}
} // namespace

QStringList folderChain(const QString &root, const QString &folder)
{
    const QString top = QDir::cleanPath(root);
    QString at = QDir::cleanPath(folder);
    if (!isUnder(top, at))
        return {at};
    QStringList chain{at};
    // From "/home/ann" up to "/" this gives "/", "/home", "/home/ann". A path that is its own
    // parent ends the climb, which could otherwise go on for ever.
    while (at != top) {
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
        chain.prepend(at);
    }
    return chain;
}

QString chooserRoot(const QList<Drive> &drives, const Drive *chosen, const QString &folder)
{
    const QString at = QDir::cleanPath(folder);
    // The chosen drive is tried first, so the tree keeps starting at its root for as long as the
    // folder lies under it.
    if (chosen && isUnder(QDir::cleanPath(chosen->root), at))
        return chosen->root;
    const Drive *holder = driveOfLocalPath(drives, at);
    return holder ? holder->root : QStringLiteral("/");
}

void showFolderWithParents(DirList &list, const QString &root, const QString &folder)
{
    // Must come first: it fills the list with the sub-folders, and the parent rows are then
    // inserted above them.
    list.setFolder(folder);
    const QStringList chain = folderChain(root, list.folder());
    const QStyle *style = QApplication::style();
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString &path = chain[depth];
        const QString name = depth == 0 ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
        list.insertItem(depth, indent(depth) + name);
        list.setItemIcon(depth, style->standardIcon(QStyle::SP_DirOpenIcon));
        list.setItemValue(depth, path);
        list.setItemBold(depth, depth + 1 == chain.size()); // the folder shown
    }
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    // With a chain of three folders, rows 0 to 2 are the parents and the folder shown, and the
    // sub-folders from row 3 on are indented by six blanks.
    for (int row = int(chain.size()); row < list.count(); ++row) {
        list.setItemIcon(row, closed);
        list.setItemText(row, indent(int(chain.size())) + list.itemText(row));
    }
}

QString driveFolder(const QList<Drive> &drives, const Drive &drive, const QString &currentFolder)
{
    const Drive *holder = driveOfLocalPath(drives, currentFolder);
    if (holder && holder->letter == drive.letter)
        return QDir::cleanPath(currentFolder);
    return drive.root;
}

bool folderListable(const QString &folder)
{
    const QFileInfo info(folder);
    // On Linux a folder needs the execute permission to be entered, besides the read permission to
    // be listed.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace mvt
