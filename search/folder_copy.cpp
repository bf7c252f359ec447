/*
 * Asks for a destination folder, has the user confirm, and copies one file of a medium there. The
 * hidden labels carry the state: chooseCopyFolder() writes the folder into `lbldir`, and run()
 * reads it back for the question, the target and the copy, then empties it. The free functions at
 * the end need no window; copyMediumFile() only derives the name, and copyMediumFileAs() holds the
 * checks for both.
 */
#include "search/folder_copy.h"

#include "platform/files/file_copy.h"
#include "platform/files/file_names.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/files/medium_path.h"

#include <QFileInfo>

namespace mvt {

namespace {

QString fileNamePart(const QString &recordedSource)
{
    // "D:\A\B.TXT" gives "B.TXT". Without a "\" lastIndexOf gives -1, so mid(0) returns the whole
    // text; a final "\" gives an empty name, which isSingleName refuses.
    return recordedSource.mid(recordedSource.lastIndexOf(u'\\') + 1);
}

// A name that stays in the chosen folder, and that no later save there takes
// for a temporary copy left behind.
bool isSingleName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(u'/') && !name.contains(QChar(0)) && !isSaveTempName(name);
}

} // namespace

FolderCopy::FolderCopy(Form &owner, Label &lbldir, Label &label14)
    : owner_(owner), lbldir_(lbldir), label14_(label14)
{
}

bool FolderCopy::chooseFolder() { return chooseCopyFolder(owner_, lbldir_); }

bool chooseCopyFolder(Form &owner, Label &lbldir)
{
    const QString folder = owner.services().chooseFolder(&owner, QString());
    if (folder.isEmpty()) {
        lbldir.setCaption(QString());
        owner.services().msgBox(&owner, QStringLiteral("<Annuler> a été activé"));
        return false;
    }
    lbldir.setCaption(folderWithSeparator(folder));
    return true;
}

bool FolderCopy::run(const QString &shownFile, const QString &recordedSource)
{
    if (!chooseFolder())
        return false;
    const QString question = QStringLiteral("Etes-vous sûr de vouloir copier  ") + shownFile
                             + QStringLiteral(" dans le répertoire ") + lbldir_.caption() + QStringLiteral(" ?");
    if (!confirm(owner_.services(), &owner_, question, QStringLiteral("Copie d'un fichier")))
        return false;
    // The caption already ends in "/", which the target and the copy need, as both join folder and
    // name by plain concatenation.
    const QString folder = lbldir_.caption();
    label14_.setCaption(copyTarget(folder, recordedSource));
    bool copied = false;
    {
        // The inner block ends the busy pointer as soon as the copy returns, before the label is
        // emptied.
        BusyPointer busy(&owner_);
        copied = copyMediumFile(owner_.services().drives(), recordedSource, folder);
    }
    lbldir_.setCaption(QString());
    return copied;
}

QString folderWithSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString copyTarget(const QString &folder, const QString &recordedSource)
{
    return folder + fileNamePart(recordedSource);
}

bool copyMediumFile(const QList<Drive> &drives, const QString &recordedSource, const QString &folder)
{
    return copyMediumFileAs(drives, recordedSource, folder, fileNamePart(recordedSource));
}

bool copyMediumFileAs(const QList<Drive> &drives, const QString &recordedSource, const QString &folder,
                      const QString &targetName)
{
    // Refused before the drives are looked at, so a bad name or an empty folder costs no access to
    // the medium.
    if (!isSingleName(targetName) || folder.isEmpty())
        return false;
    const std::optional<QString> source = mediumFile(recordedSource, drives);
    if (!source || !QFileInfo(*source).isFile())
        return false;
    return copyFileWhole(*source, folder + targetName);
}

} // namespace mvt
