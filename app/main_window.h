#pragma once

#include "platform/controls/form.h"

#include <map>
#include <memory>

class QAction;

namespace mvt {

class Image;
class Label;
class PictureButton;

// The main window: a menu bar and a row of picture buttons that open the
// other windows, the help page, the association help file, the display
// settings and the web page. Its hidden Label5 holds the archive root.
class mavetro2 : public Form {
public:
    // The windows it opens, by name ("mavetro1", "form3", "form11", "form5",
    // "Form10", "form6", "Form13"); a name without a factory opens nothing.
    using Factories = std::map<QString, FormSlot::Factory>;

    mavetro2(Context &context, Factories factories);
    ~mavetro2() override;

    Label *Label5 = nullptr;
    Image *Image2 = nullptr;

    // Menu entries and their picture buttons.
    void créer_Click();
    void supprim_Click();
    void recher_Click();
    void rth_Click();
    void Extens_Click();
    void catego_Click();
    void thm_Click();
    void Affichage_Click();
    void Aide_Click();
    void ukar_Click();
    void net_Click();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void buildMenu();
    void buildButtons();
    void open(const QString &windowName);

    std::map<QString, std::unique_ptr<FormSlot>> slots_;
    std::vector<std::pair<PictureButton *, QString>> buttons_; // button, icon file
};

} // namespace mvt
