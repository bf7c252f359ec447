#pragma once

#include "slideshow/slideshow_frame.h"

#include <array>

namespace mvt {

class Image;

// The icon viewer: the icons, cursors and metafiles of the search window's
// rows as a timed slideshow, seventy at a time on a sheet of slots, each
// picture with its file name under it. The delay, PAUSE and FIN act once a
// sheet is full; "Tout copier" copies the file of every row into a folder.
class quilde17 : public SlideshowFrame {
    Q_OBJECT
public:
    static constexpr int Slots = 70;

    quilde17(Context &context, form11 &search);

    // Slot k (1 to 70): image k (`Image1` to `Image70`) and its name label,
    // the label numbered k + 2 (`Label3` to `Label72`).
    Image *slotImage(int k) const { return images_[k - 1]; }
    Label *slotName(int k) const { return names_[k - 1]; }

    Label *Label73 = nullptr;            // caption over the slider
    PictureButton *Picture1 = nullptr;   // "Tout copier"
    Label *Label74 = nullptr;            // "Tout copier"
    Label *lbldir = nullptr;             // hidden: target folder of "Tout copier"

    void Picture1_Click();

protected:
    void formLoad() override;
    bool showSlide(qint64 row, ShowRun &run) override;
    void slideKept(ShowRun &run) override;

private:
    std::array<Image *, Slots> images_{};
    std::array<Label *, Slots> names_{};
};

} // namespace mvt
