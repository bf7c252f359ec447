/*
 * Shows one picture per slide by reading it into the hidden PctDim and painting it, fitted, into
 * the visible Picture1. The frame drives the show: it writes the row's path into Label2 and then
 * calls showSlide, which finds the file through that caption. Printing works from PctDim and
 * copying works from Label2, so both act on the slide that is current when their button is
 * clicked.
 */
#include "slideshow/image_viewer.h"

#include "platform/controls/check_box.h"
#include "platform/pictures/colours.h"
#include "platform/controls/command_button.h"
#include "platform/controls/label.h"
#include "platform/files/medium_path.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/picture_button.h"
#include "platform/pictures/picture_file.h"
#include "platform/services/printer.h"
#include "platform/controls/slider.h"
#include "platform/pictures/twips.h"
#include "search/folder_copy.h"
#include "slideshow/picture_fit.h"

#include <QFileInfo>

namespace mvt {

namespace {
constexpr quint32 ViewerColour = 0x00C0FFFF;
constexpr int ClientWidth = 11880;
constexpr int ClientHeight = 8595;
constexpr int BoxTwips = 7095;
constexpr double PrintAt = 1; // twips from the printable area's corner

const QString Caption = QStringLiteral("Visualisation des images:BMP,GIF,JPG,ICO,WMF,DIB,CUR ou EMF ");
} // namespace

quilde16::quilde16(Context &context, form11 &search)
    : SlideshowFrame(context, search, QStringLiteral("quilde16"), Caption), CommonDialog1(services())
{
    setBackColor(ViewerColour);
    resizeTwips(ClientWidth, ClientHeight);

    Picture1 = new PictureBox(QStringLiteral("Picture1"), this);
    placeTwips(Picture1, 240, 240, BoxTwips, BoxTwips);
    PctDim = new PictureBox(QStringLiteral("PctDim"), this);
    PctDim->setAutoSize(true);
    PctDim->hide();

    // The display box ends at 240 + 7095 = 7335 twips, so this column starts 345 twips to its
    // right.
    const int side = 7680;
    placeTwips(Command1, side, 360, 1455, 495);
    placeTwips(case1, side, 1020, 1455, 495);
    placeTwips(case2, side, 1680, 1455, 495);
    Label3 = new Label(QStringLiteral("Label3"), this, QStringLiteral("Temps de défilement : 1 à 10 secondes "));
    placeTwips(Label3, side, 2520, 3960, 300);
    placeTwips(Slider1, side, 2880, 3600, 570);
    placeTwips(Label1, side + 3720, 2880, 360, 300);
    // Only hidden, not unused: the frame still keeps the slide delay in this caption and reads it
    // before each wait.
    Label1->hide();

    Picture2 = new PictureButton(QStringLiteral("Picture2"), this, QStringLiteral("Copier"));
    placeTwips(Picture2, side, 3840, 600, 600);
    Label4 = new Label(QStringLiteral("Label4"), this, QStringLiteral("Copier"));
    placeTwips(Label4, side + 720, 3990, 1200, 300);
    Picture3 = new PictureButton(QStringLiteral("Picture3"), this, QStringLiteral("Imprimer"));
    placeTwips(Picture3, side, 4680, 600, 600);

    // The path line: bold, as wide as its text.
    placeTwips(Label2, 240, 7560, 11400, 300);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    // The qualified name is needed: inside the class, plain setBackColor finds the form's own
    // member, which takes just a colour.
    mvt::setBackColor(Label2, ViewerColour);
    Label2->setAutoSize(true);

    lbldir = new Label(QStringLiteral("lbldir"), this);
    Label14 = new Label(QStringLiteral("Label14"), this);
    lbldir->hide();
    Label14->hide();

    connect(Picture2, &PictureButton::click, this, [this] { Picture2_Click(); });
    connect(Picture3, &PictureButton::click, this, [this] { Picture3_Click(); });
}

void quilde16::formLoad()
{
    moveTwips(0, 0);
    makeProgramFolderCurrent();
    update(); // the window's own parameterless step of its load
    loadIcon(Picture2, "file005.ico");
    setDelayAsAtLoad();
    loadIcon(Picture3, "Inkjet.ico");
}

bool quilde16::showSlide(qint64, ShowRun &)
{
    PctDim->clearDrawing();
    Picture1->clearDrawing();
    // Only a regular file of the medium; one that cannot be read leaves the
    // picture of the slide before.
    const std::optional<QString> file = mediumFile(Label2->caption(), services().drives());
    if (file && QFileInfo(*file).isFile()) {
        const QImage picture = readPicture(*file);
        if (!picture.isNull())
            PctDim->setPicture(picture);
    }
    // Runs even when no new picture was read. Picture1 has been cleared above, so the picture kept
    // in PctDim has to be painted again.
    Ajuster_Image();
    // Each row is a full slide here, so the wait, the pause loop and the stop test follow every
    // one, even when its file could not be read.
    return true;
}

void quilde16::Ajuster_Image()
{
    // By the rule declared for fitPicture, in a box of 7000 x 7000 a picture of 14000 x 7000 is
    // halved to 7000 x 3500 and drawn at (0, 1750), while one of 3000 x 2000 keeps its size and
    // goes to (2000, 2500).
    const FitRect r = fitPicture(PctDim->pictureWidthTwips(), PctDim->pictureHeightTwips(),
                                 Picture1->scaleWidth(), Picture1->scaleHeight());
    Picture1->clearDrawing();
    Picture1->paintPicture(PctDim->picture(), int(r.x), int(r.y), int(r.width), int(r.height));
}

void quilde16::Picture2_Click()
{
    // Held in a local so that both arguments name the same file, whatever path the show writes
    // into Label2 later.
    const QString shown = Label2->caption();
    FolderCopy(*this, *lbldir, *Label14).run(shown, shown);
}

void quilde16::Picture3_Click()
{
    // A cancelled printer dialog prints all the same.
    CommonDialog1.showPrinter(this);
    // Tested after the dialog, so the dialog appears even when there is nothing to print, but no
    // print job is started without a picture.
    if (PctDim->picture().isNull())
        return;
    Printer printer(services().printer());
    printer.drawPicture(PctDim->picture(), PrintAt, PrintAt);
    printer.endDoc();
}

} // namespace mvt
