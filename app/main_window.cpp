/*
 * Builds the main window, then routes each menu entry and picture button to a handler that opens
 * another window, launches a command or opens a page. The constructor makes one slot per known
 * window name and the widgets, while formLoad supplies what depends on the program folder: the
 * pictures, the archive root in Label5 and the default folders. Window handlers go through open(),
 * which looks the name up among the slots. Other windows can reach the archive root through the
 * context, which holds a pointer to Label5 while this window exists.
 */
#include "app/main_window.h"

#include "app/web_page.h"
#include "platform/pictures/colours.h"
#include "platform/files/atomic_save.h"
#include "platform/services/command_line.h"
#include "platform/controls/label.h"
#include "platform/files/file_names.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "platform/files/program_folder.h"
#include "platform/services/services.h"
#include "platform/pictures/twips.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QVBoxLayout>

namespace mvt {

namespace {
// One measure serves as the row's height and both sides of a button, so the buttons stay square
// and fill the row.
constexpr int ButtonRowTwips = 510;

// One button of the row. The name becomes the widget's object name and is the key that
// IconLoadOrder is matched against. The tip is read as UTF-8 because it holds accents, whereas
// name and icon are read as Latin-1 and must stay plain ASCII.
struct ButtonSpec {
    const char *name;
    const char *icon;
    const char *tip;
    void (mavetro2::*handler)();
};

// Left to right along the top edge.
const ButtonSpec Buttons[] = {
    {"Picture1", "file005.ico", "Créer un fichier d'archives", &mavetro2::créer_Click},
    {"Picture2", "cross003.ico", "Supprimer un fichier d'archives", &mavetro2::supprim_Click},
    {"Picture3", "binoculr.ico", "Rechercher un fichier", &mavetro2::recher_Click},
    {"Picture4", "crdfle10.ico", "Rechercher par thème", &mavetro2::rth_Click},
    {"Picture7", "words003.ico", "Ajouter/supprimer une extension", &mavetro2::Extens_Click},
    {"Picture6", "foldrs01.ico", "Ajouter/supprimer un dossier d'archivage", &mavetro2::catego_Click},
    {"Picture8", "note14.ico", "Ajouter/supprimer un thème", &mavetro2::thm_Click},
    {"Picture13", "Gtico000.ico", "", &mavetro2::Affichage_Click},
    {"Picture11", "hlp.ico", "Rechercher une aide", &mavetro2::Aide_Click},
    {"Picture12", "ukar.ico", "Découvrir l'UKAR", &mavetro2::ukar_Click},
    {"Picture14", "webber.ico", "accéder directement au site de l'auteur", &mavetro2::net_Click},
};

// The order in which the load gives the buttons their icons.
const char *const IconLoadOrder[] = {"Picture1", "Picture2", "Picture3", "Picture4", "Picture6", "Picture7",
                                     "Picture8", "Picture11", "Picture12", "Picture13", "Picture14"};

// Compared and created through QLatin1String, so a name added here must be ASCII or Latin-1
// encoded.
const char *const DefaultArchiveFolders[] = {"Divers", "Images", "Musique", "Internet", "Photos"};
} // namespace

// The order of the steps matters: buildMenu and buildButtons both use layout(), so the layout must
// exist first, and the button row must be added before Image2 to sit above it.
mavetro2::mavetro2(Context &context, Factories factories)
    : Form(context, QStringLiteral("mavetro2"), QStringLiteral("Mavetro2   "))
{
    // A slot is made even for a name that has no factory, so every name the handlers use is found
    // in slots_. The spelling, capitals included, must match the handlers and the factory map.
    for (const char *name : {"mavetro1", "form3", "form11", "form5", "Form10", "form6", "Form13"}) {
        auto it = factories.find(QString::fromLatin1(name));
        slots_[QString::fromLatin1(name)] =
            std::make_unique<FormSlot>(it != factories.end() ? it->second : FormSlot::Factory());
    }
    setBackColor(BackColour);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenu();
    buildButtons();
    Image2 = new Image(QStringLiteral("Image2"), this, false);
    // A floor for when no picture can be loaded; formLoad widens the window once the picture's
    // real width is known.
    Image2->setMinimumSize(640, 400);
    layout->addWidget(Image2, 1);
    Label5 = new Label(QStringLiteral("Label5"), this, QStringLiteral("Label5"));
    Label5->hide();
    context.archiveRootLabel = Label5;
}

// The context can outlive this window, so the pointer to Label5 is withdrawn here. It is cleared
// only if it is still this window's label, which leaves a label set by another owner alone.
mavetro2::~mavetro2()
{
    if (context().archiveRootLabel == Label5)
        context().archiveRootLabel = nullptr;
}

void mavetro2::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menubar"));
    // The cast holds because the constructor installs a QVBoxLayout before calling this method.
    static_cast<QVBoxLayout *>(layout())->setMenuBar(bar);
    // The owner may be a drop-down menu or the bar itself, since both are widgets that accept
    // actions. The owner is also the action's parent and so deletes it. Object names are read as
    // UTF-8 because of "créer".
    auto entry = [this](QWidget *owner, const char *name, const QString &caption, void (mavetro2::*handler)()) {
        auto *a = new QAction(caption, owner);
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        owner->addAction(a);
        return a;
    };
    auto *fichier = bar->addMenu(QStringLiteral("   Archiver"));
    fichier->setObjectName(QStringLiteral("fichier"));
    entry(fichier, "créer", QStringLiteral("Créer un fichier d'archives"), &mavetro2::créer_Click);
    entry(fichier, "supprim", QStringLiteral("Supprimer un fichier d'archives"), &mavetro2::supprim_Click);
    auto *rech = bar->addMenu(QStringLiteral("              Rechercher"));
    rech->setObjectName(QStringLiteral("rech"));
    entry(rech, "recher", QStringLiteral("Recherche d'un fichier"), &mavetro2::recher_Click);
    entry(rech, "rth", QStringLiteral("Recherche par thème"), &mavetro2::rth_Click);
    entry(bar, "Extens", QStringLiteral("      Extensions "), &mavetro2::Extens_Click);
    entry(bar, "catego", QStringLiteral("Dossiers d'archivage"), &mavetro2::catego_Click);
    entry(bar, "thm", QStringLiteral("Thèmes"), &mavetro2::thm_Click);
    entry(bar, "Affichage", QStringLiteral("Affichage"), &mavetro2::Affichage_Click);
    entry(bar, "Aide", QStringLiteral("            Aide"), &mavetro2::Aide_Click);
    entry(bar, "ukar", QStringLiteral("     UKAR"), &mavetro2::ukar_Click);
    entry(bar, "net", QStringLiteral("Internet"), &mavetro2::net_Click);
    // Wide enough that every entry of the bar stays in view.
    setMinimumWidth(bar->sizeHint().width() + 8);
}

// Makes the buttons without pictures and records each with its icon file in buttons_; formLoad
// reads the files later.
void mavetro2::buildButtons()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("buttonRow"));
    row->setFixedHeight(toPixels(ButtonRowTwips));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(2, 0, 2, 0);
    h->setSpacing(2);
    for (const ButtonSpec &b : Buttons) {
        auto *button = new PictureButton(QString::fromLatin1(b.name), row, QString::fromUtf8(b.tip));
        button->setFixedSize(toPixels(ButtonRowTwips), toPixels(ButtonRowTwips));
        auto handler = b.handler;
        connect(button, &PictureButton::click, this, [this, handler] { (this->*handler)(); });
        buttons_.emplace_back(button, QString::fromLatin1(b.icon));
        h->addWidget(button);
    }
    // The stretch takes the spare width, keeping the buttons packed to the left when the window is
    // wider than the row.
    h->addStretch(1);
    layout()->addWidget(row);
}

// Must run before Aide_Click or any reader of the archive root, since Label5 gets its path here.
void mavetro2::formLoad()
{
    const QString folder = context().programFolder;
    moveTwips(0, 0);
    // From here on, relative file names resolve against the program folder for the whole process.
    QDir::setCurrent(folder);
    // At least as wide as its picture, which is drawn as wide as the bar.
    if (Image2->loadPicture(assetPath(folder, QStringLiteral("mavetro.jpg"))))
        setMinimumWidth(qMax(minimumWidth(), Image2->pixmap().width()));
    // Looks each name up among the buttons, so the loading order can differ from the display
    // order: Picture6 is loaded before Picture7 but stands to its right. A button missing from
    // IconLoadOrder gets no icon.
    for (const char *name : IconLoadOrder) {
        for (auto &[button, icon] : buttons_)
            if (button->objectName() == QLatin1String(name))
                button->loadPicture(assetPath(folder, icon));
    }
    // The root carries its closing slash, so names are appended to it directly: "/data" becomes
    // "/data/", then "/data/Divers".
    const QString root = folder + QLatin1Char('/');
    Label5->setCaption(root);
    for (const char *sub : DefaultArchiveFolders) {
        // An existing folder is kept, whatever the case of its name.
        if (findNameNoCase(folder, QLatin1String(sub)).isEmpty())
            QDir().mkdir(root + QLatin1String(sub));
    }
    // A run killed while it saved left its temporary copy behind.
    removeStaleSaveTempsOfProgram(folder);
}

void mavetro2::formUnload()
{
    // Closing the main window ends the program, with all its windows; the
    // program's loop ends on unloadedSignal.
    for (auto &[name, slot] : slots_)
        slot->unload();
}

// The lookup is case-sensitive, and a name that has no slot is ignored without a message.
void mavetro2::open(const QString &windowName)
{
    auto it = slots_.find(windowName);
    if (it != slots_.end())
        openWindow(*it->second);
}

// Each handler serves both its menu entry and its picture button, so a change here affects both.
void mavetro2::créer_Click() { open(QStringLiteral("mavetro1")); }
void mavetro2::supprim_Click() { open(QStringLiteral("form3")); }
void mavetro2::recher_Click() { open(QStringLiteral("form11")); }
void mavetro2::rth_Click() { open(QStringLiteral("form5")); }
void mavetro2::Extens_Click() { open(QStringLiteral("Form10")); }
void mavetro2::catego_Click() { open(QStringLiteral("form6")); }
void mavetro2::thm_Click() { open(QStringLiteral("Form13")); }

void mavetro2::Affichage_Click()
{
    // An empty command means there is nothing to run, and the click then does nothing.
    const Command c = commandFor(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3"));
    if (!c.isEmpty())
        services().launch(c.program, c.args, {});
}

// Opens the help page under the spelling found on disk, so a file named MAVETRO2.HTM is used as it
// is. Files copied out of Qt resources are read-only, hence the permissions set after the copy:
// the owner can then edit or replace the page.
void mavetro2::Aide_Click()
{
    const QString name = QStringLiteral("mavetro2.htm");
    const QString found = findNameNoCase(context().programFolder, name);
    const QString page = Label5->caption() + (found.isEmpty() ? name : found);
    // The program folder may not hold the page yet: give it the built-in copy.
    if (found.isEmpty() && QFile::copy(QStringLiteral(":/assets/mavetro2.htm"), page))
        QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    services().openDocument(page);
}

void mavetro2::ukar_Click()
{
    const Command c = commandFor(QStringLiteral("winhlp32 ukar.hlp"));
    services().launch(c.program, c.args, context().programFolder);
}

void mavetro2::net_Click() { services().openDocument(webPageAddress()); }

} // namespace mvt
