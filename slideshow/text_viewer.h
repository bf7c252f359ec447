#pragma once

#include "platform/services/common_dialog.h"
#include "slideshow/slideshow_frame.h"

namespace mvt {

class MultiLineTextBox;

// The text viewer: the DIZ and TXT files of the search window's rows as a
// timed slideshow, one whole file per slide in a text box; it prints the text
// shown and copies the current file into a folder.
class quilde15 : public SlideshowFrame {
    Q_OBJECT
public:
    quilde15(Context &context, form11 &search);

    MultiLineTextBox *Text1 = nullptr;   // the whole current text, 11655 x 7335 twips
    PictureButton *Picture1 = nullptr;   // copy of the current file
    Label *Label3 = nullptr;             // "Copier"
    PictureButton *Picture2 = nullptr;   // print-out of the text shown
    Label *lbldir = nullptr;             // hidden, for the folder copy
    Label *Label14 = nullptr;            // hidden, for the folder copy
    CommonDialog CommonDialog1;

    void Picture1_Click();
    void Picture2_Click();

protected:
    void formLoad() override;
    bool showSlide(qint64 row, ShowRun &run) override;
    void slideKept(ShowRun &run) override;
};

} // namespace mvt
