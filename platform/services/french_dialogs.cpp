/*
 * Puts Qt's dialogs into French through two translators and the default locale, all set once per
 * application object. The dates of a file-system model escape both, so a proxy model placed over
 * it rewrites that one column and passes the rest through.
 */
#include "platform/services/french_dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mvt {
namespace {

QLocale french() { return QLocale(QLocale::French, QLocale::France); }

// The file type names of the file views, which Qt's French translation does
// not hold under their current context.
class FileTypeNames : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No translation file is loaded here, so the base class would report this translator as empty,
    // which Qt checks when installing it.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(source, "Folder") == 0)
            return QStringLiteral("Dossier");
        if (qstrcmp(source, "Drive") == 0)
            return QStringLiteral("Lecteur");
        if (qstrcmp(source, "File") == 0)
            return QStringLiteral("Fichier");
        if (qstrcmp(source, "%1 File") == 0)
            return QStringLiteral("Fichier %1");
        if (qstrcmp(source, "Shortcut") == 0 || qstrcmp(source, "Alias") == 0)
            return QStringLiteral("Raccourci");
        if (qstrcmp(source, "Unknown") == 0)
            return QStringLiteral("Inconnu");
        // A null string means no translation, and Qt goes on to the translators installed earlier.
        return {};
    }
};

class FrenchDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Column 3 of a file-system model is the modification date.
        if (role == Qt::DisplayRole && index.column() == 3) {
            // The index belongs to this proxy and must be mapped before the file model can use it;
            // over another kind of model the text stays as the source gives it.
            if (auto *files = qobject_cast<QFileSystemModel *>(sourceModel()))
                return french().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void useFrenchDialogs()
{
    auto *app = QCoreApplication::instance();
    if (!app || app->property("mavetroFrench").toBool())
        return;
    // The mark sits on the application object, so it ends with it, as do the translators that
    // object owns.
    app->setProperty("mavetroFrench", true);
    auto *qt = new QTranslator(app);
    if (qt->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Qt asks the translator installed last first, so these names come before those of Qt's own
    // file. They are installed even when that file cannot be loaded.
    QCoreApplication::installTranslator(new FileTypeNames(app));
    QLocale::setDefault(french());
}

QAbstractProxyModel *frenchFileDates(QObject *parent) { return new FrenchDates(parent); }

} // namespace mvt
