#pragma once

#include "platform/services/common_dialog.h"
#include "slideshow/slideshow_frame.h"

namespace mvt {

class PictureBox;

// The image viewer: the pictures of the search window's rows as a timed
// slideshow, each fitted into a square display box; it prints the current
// picture at its own size and copies the current file into a folder.
class quilde16 : public SlideshowFrame {
    Q_OBJECT
public:
    quilde16(Context &context, form11 &search);

    PictureBox *Picture1 = nullptr;      // display box, 7095 x 7095 twips
    PictureBox *PctDim = nullptr;        // hidden: the current picture at its own size
    Label *Label3 = nullptr;             // caption of the slider
    PictureButton *Picture2 = nullptr;   // copy of the current file
    Label *Label4 = nullptr;             // "Copier"
    PictureButton *Picture3 = nullptr;   // print-out of the current picture
    Label *lbldir = nullptr;             // hidden, for the folder copy
    Label *Label14 = nullptr;            // hidden, for the folder copy
    CommonDialog CommonDialog1;

    void Picture2_Click();
    void Picture3_Click();
    // Draws the picture of PctDim fitted into Picture1.
    void Ajuster_Image();

protected:
    void formLoad() override;
    bool showSlide(qint64 row, ShowRun &run) override;
};

} // namespace mvt
