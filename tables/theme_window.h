#pragma once

#include "platform/services/common_dialog.h"
#include "platform/controls/form.h"
#include "tables/theme_table.h"

namespace mvt {

class CommandButton;
class Label;
class ListBox;
class PictureButton;
class TextBox;

// The theme table window: lists the themes of themes.txt, adds the typed
// word in lower case and deletes the selected theme; the file is rewritten
// after every change.
class Form13 : public Form {
public:
    explicit Form13(Context &context);

    ListBox *List1 = nullptr;   // the themes, sorted
    Label *Label1 = nullptr;    // count
    Label *Label3 = nullptr;
    TextBox *Text1 = nullptr;   // new theme
    Label *Label2 = nullptr;    // theme last chosen in List1
    CommandButton *Command1 = nullptr;
    CommandButton *Command2 = nullptr;
    PictureButton *Picture1 = nullptr;
    CommonDialog Dialog{services()};

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Picture1_Click();

protected:
    void formLoad() override;

private:
    void showCount();

    ThemeTable table_;
};

} // namespace mvt
