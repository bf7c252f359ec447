/*
 * Shows one text file per slide: the path in Label2 is resolved to a file on its medium, and the
 * decoded text goes into Text1. The frame calls showSlide for each row and slideKept once the stop
 * test lets the show go on. Printing takes the text from the box, while copying takes the path
 * from Label2.
 */
#include "slideshow/text_viewer.h"

#include "platform/controls/check_box.h"
#include "platform/pictures/colours.h"
#include "platform/controls/command_button.h"
#include "platform/controls/label.h"
#include "platform/files/medium_path.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/slider.h"
#include "platform/controls/text_box.h"
#include "platform/pictures/twips.h"
#include "search/folder_copy.h"
#include "slideshow/text_printout.h"
#include "slideshow/text_reader.h"

namespace mvt {

namespace {
constexpr int ClientWidth = 11880;
constexpr int ClientHeight = 8595;
constexpr int TextHeightTwips = 7335;

const QString Caption = QStringLiteral("Mavetro2: Fichiers DIZ ou  TXT");
// Stands in the box until the first slide replaces it.
const QString DesignText = QStringLiteral("Text1");
} // namespace

quilde15::quilde15(Context &context, form11 &search)
    : SlideshowFrame(context, search, QStringLiteral("quilde15"), Caption), CommonDialog1(services())
{
    setBackColor(BackColour);
    resizeTwips(ClientWidth, ClientHeight);

    // No scroll bars.
    Text1 = new MultiLineTextBox(QStringLiteral("Text1"), this);
    // With both scroll bars off, long lines have to wrap at the box's width to be seen whole.
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setText(DesignText);
    // The print-out centres this same width on the page, so changing the constant also moves where
    // printed text starts.
    placeTwips(Text1, 105, 90, int(TextBoxWidthTwips), TextHeightTwips);

    // The text box ends at 90 + 7335 = 7425 twips, which leaves 120 above this row.
    const int row = 7545;
    placeTwips(Command1, 105, row, 1095, 495);
    placeTwips(case1, 1305, row, 1095, 495);
    placeTwips(case2, 2505, row, 1095, 495);
    placeTwips(Slider1, 3705, row, 3600, 495);
    placeTwips(Label1, 7365, row + 90, 360, 300);
    // Hidden, yet still the place where the frame keeps and reads the slide delay.
    Label1->hide();

    Picture1 = new PictureButton(QStringLiteral("Picture1"), this, QStringLiteral("Copier"));
    placeTwips(Picture1, 7905, row - 30, 555, 555);
    Label3 = new Label(QStringLiteral("Label3"), this, QStringLiteral("Copier"));
    placeTwips(Label3, 8520, row + 120, 900, 300);
    Picture2 = new PictureButton(QStringLiteral("Picture2"), this, QStringLiteral("Imprimer"));
    placeTwips(Picture2, 9540, row - 30, 555, 555);

    // The path line: bold, as wide as its text.
    placeTwips(Label2, 105, 8175, 11655, 300);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    mvt::setBackColor(Label2, BackColour);
    Label2->setAutoSize(true);

    lbldir = new Label(QStringLiteral("lbldir"), this);
    Label14 = new Label(QStringLiteral("Label14"), this);
    lbldir->hide();
    Label14->hide();

    connect(Picture1, &PictureButton::click, this, [this] { Picture1_Click(); });
    connect(Picture2, &PictureButton::click, this, [this] { Picture2_Click(); });
}

void quilde15::formLoad()
{
    moveTwips(0, 0);
    makeProgramFolderCurrent();
    loadIcon(Picture1, "file005.ico");
    setDelayAsAtLoad();
    loadIcon(Picture2, "Inkjet.ico");
}

bool quilde15::showSlide(qint64, ShowRun &)
{
    // Only the medium's own regular file is read; anything else (no medium
    // in its drive, a missing file, a link off the medium) shows an empty box.
    const std::optional<QString> file = mediumFile(Label2->caption(), services().drives());
    // The box is set in either case, so the text of an earlier slide cannot remain beside a new
    // path.
    Text1->setText(file ? Lire_Texte(*file) : QString());
    return true;
}

// Empties the box between slides and after the last one. A show ended by FIN returns before this
// call, so its last text stays. Label2 is not touched and still names the file.
void quilde15::slideKept(ShowRun &) { Text1->setText(QString()); }

void quilde15::Picture1_Click()
{
    // Taken before the copy starts, so source and name stay the same even if Label2 receives
    // another path.
    const QString shown = Label2->caption();
    FolderCopy(*this, *lbldir, *Label14).run(shown, shown);
}

// Prints what the box holds at the click without reading the file again, so a longer file is
// printed only up to TextReadLimit.
void quilde15::Picture2_Click() { printText(services(), CommonDialog1, Text1->text(), this); }

} // namespace mvt
