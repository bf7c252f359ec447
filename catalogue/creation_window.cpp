#include "catalogue/creation_window.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/list_printout.h"
#include "catalogue/medium_drive.h"
#include "platform/pictures/colours.h"
#include "platform/files/cp1252.h"
#include "platform/controls/drive_list.h"
#include "platform/files/drives.h"
#include "platform/services/events.h"
#include "platform/files/file_names.h"
#include "platform/controls/folder_lists.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/services/printer.h"
#include "platform/files/program_folder.h"
#include "platform/services/services.h"
#include "platform/controls/source_list.h"
#include "platform/controls/text_box.h"
#include "platform/controls/timer.h"
#include "platform/pictures/twips.h"

#include <QCloseEvent>
#include <QDir>

namespace mvt {

namespace {
constexpr quint32 PaleYellow = 0x00C0FFFF;
constexpr quint32 DarkGreen = 0x00008000;
constexpr quint32 DarkRed = 0x000000C0;
constexpr quint32 Purple = 0x00800080;
constexpr qsizetype MaxNameLength = 8;

const QString Caption = QStringLiteral("Mavetro2 Création de fichiers d'archives ");
const QString NamePrompt = QStringLiteral("Identification du support:nom du fichier d'archives à créer :    "
                                          "(exemples: PCMax, InfoPC2, GenPC65, PCFun7...  )");
const QString DrivePrompt = QStringLiteral(
    "Choisissez ci-dessous le lecteur où se trouve le support que vous souhaitez archiver : "
    "a ,b ,d ,f ,g ,...la lettre du premier lecteur CD-ROM rencontré est : ");
const QString FoundSuffix = QStringLiteral(" fichiers trouvés");
const QString NameTooLong = QStringLiteral("Nom trop long (8 caractères maxi)");
const QString NameMissing = QStringLiteral("Vous devez indiquer un nom de fichier (PCFun75,PCMag13...)");
const QString HardDiskRefused = QStringLiteral(
    "Ce logiciel est destiné uniquement à archiver des CD-Rom ou des disquettes, vous ne pouvez pas "
    "archiver un disque dur. ");

// The found list's rows: the finder's entries as their catalogue lines
// record them, decoded only when shown or read.
class FoundEntries : public RowSource {
public:
    explicit FoundEntries(const mvtcls1 &finder) : finder_(finder) {}
    QString rowText(int row) const override { return finder_.Lire_Fichiers(row + 1); }

private:
    const mvtcls1 &finder_;
};

} // namespace

mavetro1::mavetro1(Context &context)
    : Form(context, QStringLiteral("mavetro1"), Caption), Dialog(services())
{
    setBackColor(BackColour);
    resizeTwips(11640, 8280);

    // Top left: drive prompt and drive list, medium name, count.
    Label5 = placedLabel(this, "Label5", {}, 120, 120, 4300, 1080);
    setForeColor(Label5, Purple);
    Drive2 = new DriveList(QStringLiteral("Drive2"), this, services().drives(), QDir::currentPath());
    Drive2->setDriveSource([this] { return services().drives(); });
    placeTwips(Drive2, 120, 1260, 4300, 330);
    Label2 = placedLabel(this, "Label2", NamePrompt, 120, 1740, 4300, 660);
    Text1 = new TextBox(QStringLiteral("Text1"), this);
    placeTwips(Text1, 120, 2460, 2600, 420);
    Text1->setFont(printFont(QStringLiteral("MS Sans Serif"), 12, false));
    mvt::setBackColor(Text1, PaleYellow);
    NbFic = placedLabel(this, "NbFic", {}, 120, 2980, 4300, 300);

    // Top middle: the catalogues already in the chosen archive folder.
    Label6 = placedLabel(this, "Label6", QStringLiteral("Supports déjà archivés :"), 4620, 120, 3000, 285);
    File1 = new FileList(QStringLiteral("File1"), this, QStringLiteral("*.LST"));
    placeTwips(File1, 4620, 420, 3000, 2860);

    // Top right: the archive folders and the chosen one's path.
    Label50 = placedLabel(this, "Label50", QStringLiteral("Dossiers d'archivage"), 7820, 120, 3700, 285);
    List2 = new ListBox(QStringLiteral("List2"), this, ListBox::Unsorted);
    placeTwips(List2, 7820, 420, 3700, 2340);
    Label51 = placedLabel(this, "Label51", {}, 7820, 2820, 3700, 460);

    // Across the width: the found list.
    // A scan shows up to millions of rows while it runs: the list reads them
    // from the finder, so a batch costs the rows it adds, not the whole list.
    List3 = new SourceList(QStringLiteral("List3"), this);
    placeTwips(List3, 120, 3420, 11400, 3900);
    mvt::setBackColor(List3, PaleYellow);
    setForeColor(List3, DarkGreen);

    // Along the bottom: print, finished label, create.
    Picture1 = new PictureButton(QStringLiteral("Picture1"), this);
    placeTwips(Picture1, 120, 7500, 540, 540);
    Label1 = placedLabel(this, "Label1", QStringLiteral("L'archivage est terminé"), 900, 7560, 5400, 420);
    QFont finished = Label1->font();
    finished.setPointSize(12);
    Label1->setFont(finished);
    setForeColor(Label1, DarkRed);
    Label1->hide();
    Label3 = placedLabel(this, "Label3", QStringLiteral("Création du fichier d'archives."), 7200, 7680, 3540, 300);
    Picture2 = new PictureButton(QStringLiteral("Picture2"), this, QStringLiteral("Créer un fichier d'archive"));
    placeTwips(Picture2, 10860, 7500, 540, 540);

    TimerRecherche = new Timer(QStringLiteral("TimerRecherche"), this, 5, true);
    Dir1 = new DirList(QStringLiteral("Dir1"), this, QDir::currentPath());
    Dir1->hide();

    connect(List2, &ListBox::click, this, [this] { List2_Click(); });
    connect(File1, &ListBox::click, this, [this] { File1_Click(); });
    connect(Text1, &TextBox::change, this, [this] { Text1_Change(); });
    connect(Picture2, &PictureButton::click, this, [this] { Picture2_Click(); });
    connect(TimerRecherche, &QTimer::timeout, this, [this] { TimerRecherche_Timer(); });
    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
}

// A scan still running below a handler keeps the window alive (unloading
// only defers the deletion), so the finder never goes away under it.
mavetro1::~mavetro1()
{
    List3->setSource(nullptr);
}

mvtcls1 &mavetro1::finder()
{
    if (!finder_) {
        // The scan walks the drive as the list shows it, whatever the
        // machine's letters have become since.
        finder_ = std::make_unique<mvtcls1>([this](QChar letter) {
            const Drive *d = findDrive(Drive2->drives(), letter);
            return d ? d->root : QString();
        });
        found_ = std::make_unique<FoundEntries>(*finder_);
        List3->setSource(found_.get());
    }
    return *finder_;
}

QString mavetro1::Trouver_Lecteur_CD() const
{
    const QList<Drive> &drives = Drive2->drives();
    for (int i = 0; i < Drive2->count(); ++i) {
        const QString letter = Drive2->itemText(i).left(1);
        if (driveType(drives, letter + QStringLiteral(":\\")) == DriveCdRom)
            return letter;
    }
    return {};
}

void mavetro1::formLoad()
{
    centreInTwips(12500, 9000);
    const QString folder = context().programFolder;
    QDir::setCurrent(folder);
    Picture1->loadPicture(assetPath(folder, QStringLiteral("inkjet.ico")));
    Picture2->loadPicture(assetPath(folder, QStringLiteral("File005.ico")));

    const QString root = context().archiveRoot();
    Dir1->setFolder(folder);
    QStringList shortNames;
    for (const QString &path : Dir1->paths())
        shortNames << path.mid(root.size());
    List2->addItems(shortNames);
    List2->setListIndex(0); // raises List2_Click

    Label51->setCaption(root + List2->itemText(0));
    Dir1->setFolder(Label51->caption());
    File1->setFolder(Dir1->folder());

    const QString cd = Trouver_Lecteur_CD();
    Label5->setCaption(DrivePrompt + cd);
    Drive2->setValue(cd + QLatin1Char(':')); // ":" alone names no drive: the current one stays
}

void mavetro1::formUnload()
{
    // A scan still running ends at its next entry; its handler then writes nothing.
    if (finder_ && finder_->State())
        finder_->Annuler();
    TimerRecherche->setEnabled(false);
}

void mavetro1::closeEvent(QCloseEvent *e)
{
    // The walk is over and its catalogue on its way to disk: the window
    // closes once the catalogue is in place and announced.
    if (endingScan_) {
        closeAsked_ = true;
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

void mavetro1::List2_Click()
{
    Label51->setCaption(context().archiveRoot() + List2->text());
    Dir1->setFolder(Label51->caption());
    File1->setFolder(Dir1->folder());
}

void mavetro1::File1_Click() { File1->refresh(); }

void mavetro1::Text1_Change() { Label1->hide(); }

void mavetro1::Picture1_Click() { printList(services(), Dialog, *List3, this); }

bool mavetro1::moveFoundEntries()
{
    if (!finder_)
        return false;
    const qsizetype found = finder_->NbFichiers().toLongLong();
    if (found <= moved_)
        return false;
    // List3 shows the finder's first rows: the new ones cost only themselves.
    List3->showRows(int(found));
    moved_ = found;
    feedWriter();
    return true;
}

void mavetro1::startWriting(const QString &filePath)
{
    writer_.reset();
    // The writer's thread wakes the window's wait once the file is in place.
    writer_ = std::make_unique<CatalogueWriter>(
        filePath, [this] { QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection); });
    fed_ = 0;
    feedWriter();
}

void mavetro1::feedWriter()
{
    if (!writer_ || !finder_)
        return;
    // The finder only appends after the rows List3 shows, so the writer reads
    // them where they are while the walk goes on.
    const qsizetype end = finder_->catalogueSize(moved_);
    writer_->append(finder_->catalogueBytes(fed_, end));
    fed_ = end;
}

CatalogueWrite mavetro1::finishWriting()
{
    writer_->finish();
    do
        services().waitForEvents(0.1);
    while (!writer_->done());
    const CatalogueWrite written = writer_->result();
    writer_.reset();
    return written;
}

void mavetro1::TimerRecherche_Timer()
{
    if (moveFoundEntries())
        NbFic->setCaption(QString::number(moved_) + FoundSuffix);
}

bool mavetro1::acceptMediumName()
{
    // "PCMAX " and "PCMAX." name the catalogue PCMAX.lst, as on the file
    // systems the catalogues come from; blanks or dots alone name nothing.
    const QString name = typedFileName(Text1->text());
    if (name.size() > MaxNameLength) {
        services().msgBox(this, NameTooLong);
        return false;
    }
    Text1->setText(cp1252::toUpper(name)); // raises Text1_Change
    // One file name in the archive folder, never a path out of it.
    const QString refusal = Text1->text().isEmpty() ? NameMissing : mediumNameError(Text1->text());
    if (!refusal.isEmpty()) {
        services().msgBox(this, refusal);
        return false;
    }
    return true;
}

void mavetro1::Picture2_Click()
{
    // After the walk, a click waits until the catalogue is in place and announced.
    if (endingScan_) {
        createAsked_ = true;
        return;
    }
    Form::RunningHandler running(*this);
    // A click during a scan cancels it; the handler that ran it ends silently.
    const quint64 run = ++run_;
    if (finder_ && finder_->State()) {
        finder_->Annuler();
        moved_ = finder_->NbFichiers().toLongLong(); // nothing of the cancelled scan moves any more
    }
    // Its catalogue is dropped before a new walk replaces the rows it reads.
    writer_.reset();

    Label1->hide();
    List3->clear();
    if (!acceptMediumName())
        return;
    const QString drive = Drive2->value();
    if (drive == u"c:") {
        services().msgBox(this, HardDiskRefused + Label5->caption());
        return;
    }
    List3->clear();
    NbFic->setCaption(QStringLiteral("0") + FoundSuffix);
    moved_ = 0;

    TimerRecherche->setEnabled(true);
    BusyPointer busy(this);
    mvtcls1 &walk = finder();
    if (mediumState(Drive2->drives(), drive) == MediumState::Unavailable) {
        TimerRecherche->setEnabled(false);
        busy.release();
        services().msgBox(this, driveUnavailableMessage(drive));
        return;
    }
    walk.Chemin(drive + QLatin1Char('\\'));
    walk.Criteres(QStringLiteral("*.*"));
    // The catalogue is written while the walk goes on, under the folder and
    // name of now; if they change meanwhile it is written again at the end.
    startWriting(cataloguePath(Label51->caption(), Text1->text()));
    walk.Rechercher(); // handlers run in here: ticks, clicks, closing
    if (run != run_)
        return;   // a new scan has dropped this one's writer
    if (isUnloaded()) {
        writer_.reset();
        return;
    }

    endingScan_ = true;
    endScan(busy);
    endingScan_ = false;
    writer_.reset();
    if (closeAsked_ || createAsked_) {
        const bool close = closeAsked_;
        closeAsked_ = createAsked_ = false;
        if (close && !isUnloaded())
            this->close();
        else if (!close)
            // Taken from the event loop, as the click that waited was.
            QMetaObject::invokeMethod(this, [this] {
                if (!isUnloaded())
                    Picture2_Click();
            }, Qt::QueuedConnection);
    }
}

void mavetro1::endScan(BusyPointer &busy)
{
    mvtcls1 &walk = *finder_;
    while (walk.State())
        doEvents();
    TimerRecherche->setEnabled(false);
    moveFoundEntries();
    NbFic->setCaption(walk.NbFichiers() + FoundSuffix);
    busy.release();
    QDir::setCurrent(context().programFolder);

    if (List3->count() == 0)
        return;
    // The name and the folder as they stand now; the name was free to change
    // during the scan, so it is checked again.
    if (!acceptMediumName())
        return;
    const QString path = cataloguePath(Label51->caption(), Text1->text());
    // Written again, every row of List3 as the finder holds them, when the
    // folder or the name changed, or when the save failed meanwhile: what
    // counts is whether it can be written now.
    if (!writer_ || writer_->filePath() != path || writer_->failed())
        startWriting(path);
    // The window handles events until the file is whole, under the busy
    // pointer, since a click meanwhile waits.
    BusyPointer writing(this);
    const CatalogueWrite written = finishWriting();
    writing.release();
    if (isUnloaded())
        return;   // unloaded from outside meanwhile: nothing to show it on
    if (!written.ok) {
        services().msgBox(this, written.error);
        return;
    }
    Label1->show();
    File1->refresh();
    for (int i = 0; i < 3; ++i)
        services().beep();
}

} // namespace mvt
