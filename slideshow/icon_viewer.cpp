#include "slideshow/icon_viewer.h"

#include "platform/pictures/colours.h"
#include "platform/controls/command_button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/label.h"
#include "platform/files/medium_path.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/slider.h"
#include "platform/pictures/twips.h"
#include "search/folder_copy.h"

#include <QFileInfo>

namespace mvt {

namespace {
constexpr quint32 ViewerColour = 0x00C0FFFF;
constexpr int ClientWidth = 11880;
constexpr int ClientHeight = 8595;

// The sheet: 10 columns of 7 rows, slot 1 top left.
constexpr int Columns = 10;
constexpr int SlotLeft = 360;
constexpr int ColumnStep = 1080;
constexpr int ImageTop = 165;
constexpr int NameTop = 660;
constexpr int RowStep = 990;
constexpr int ImageWidth = 500;
constexpr int ImageHeight = 510;
constexpr int NameWidth = 1095;
constexpr int NameHeight = 345;
// A slot's name is its row's file name less its extension's four characters.
constexpr int ExtensionLength = 4;

const QString Caption = QStringLiteral("Visualisation des Icônes ");
} // namespace

quilde17::quilde17(Context &context, form11 &search)
    : SlideshowFrame(context, search, QStringLiteral("quilde17"), Caption)
{
    setBackColor(ViewerColour);
    resizeTwips(ClientWidth, ClientHeight);

    for (int k = 1; k <= Slots; ++k) {
        const int left = SlotLeft + ColumnStep * ((k - 1) % Columns);
        const int row = (k - 1) / Columns;
        auto *image = new Image(QStringLiteral("Image%1").arg(k), this);
        placeTwips(image, left, ImageTop + RowStep * row, ImageWidth, ImageHeight);
        auto *name = new Label(QStringLiteral("Label%1").arg(k + 2), this);
        placeTwips(name, left, NameTop + RowStep * row, NameWidth, NameHeight);
        // Clear of the strip where the name overlaps its image.
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        mvt::setBackColor(name, ViewerColour);
        images_[k - 1] = image;
        names_[k - 1] = name;
    }

    // The show's controls along the bottom, under the sheet.
    const int top = 7200;
    placeTwips(Command1, 360, top, 1215, 495);
    placeTwips(case1, 1800, top, 1215, 495);
    placeTwips(case2, 3240, top, 1215, 495);
    Label73 = new Label(QStringLiteral("Label73"), this, QStringLiteral("Temps de défilement : 1 à 20 secondes "));
    placeTwips(Label73, 4680, 7080, 3960, 300);
    placeTwips(Slider1, 4680, 7440, 3600, 570);
    placeTwips(Label1, 8400, 7560, 360, 300);
    Picture1 = new PictureButton(QStringLiteral("Picture1"), this, QStringLiteral("Tout copier"));
    placeTwips(Picture1, 9240, top, 600, 600);
    Label74 = new Label(QStringLiteral("Label74"), this, QStringLiteral("Tout copier"));
    placeTwips(Label74, 9960, top + 150, 1560, 300);

    Label2->hide();
    lbldir = new Label(QStringLiteral("lbldir"), this);
    lbldir->hide();

    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
}

void quilde17::formLoad()
{
    moveTwips(0, 0);
    makeProgramFolderCurrent();
    loadIcon(Picture1, "file005.ico");
    setDelayAsAtLoad();
}

bool quilde17::showSlide(qint64 row, ShowRun &run)
{
    const int k = int(++run.onSheet);
    // Only a regular file of the medium; one that cannot be read leaves the
    // slot's picture as it was.
    const std::optional<QString> file = mediumFile(Label2->caption(), services().drives());
    if (file && QFileInfo(*file).isFile())
        slotImage(k)->loadPicture(*file);
    // A name shorter than an extension leaves the slot's name as it was.
    const QString name = rows().name(row);
    if (name.size() >= ExtensionLength)
        slotName(k)->setCaption(name.left(name.size() - ExtensionLength));
    return run.onSheet == Slots;
}

void quilde17::slideKept(ShowRun &run) { run.onSheet = 0; }

void quilde17::Picture1_Click()
{
    if (!chooseCopyFolder(*this, *lbldir))
        return;
    const QString question = QStringLiteral("Etes-vous sûr de vouloir copier tous les icônes dans le répertoire ")
                             + lbldir->caption() + QStringLiteral(" ?");
    if (!confirm(services(), this, question, QStringLiteral("Copie d'un fichier")))
        return;
    {
        BusyPointer busy(this);
        const QString folder = lbldir->caption();
        const QList<Drive> drives = services().drives();
        // The show's own row index: a show waiting below finds it past its
        // rows and ends after its sheet.
        qint64 &i = sharedRowIndex();
        const qint64 count = rows().count();
        for (i = 0; i < count; ++i)
            copyMediumFileAs(drives, rows().path(i), folder, rows().name(i)); // a failing row is skipped
    }
    lbldir->setCaption(QString());
}

} // namespace mvt
