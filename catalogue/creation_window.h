#pragma once

#include "catalogue/file_finder.h"
#include "platform/services/common_dialog.h"
#include "platform/controls/form.h"

#include <memory>

namespace mvt {

class DirList;
class DriveList;
class FileList;
class Label;
class ListBox;
class PictureButton;
class RowSource;
class SourceList;
class TextBox;
class Timer;

// The catalogue creation window: name a medium, choose an archive folder and
// a drive, then walk the whole drive and write NAME.lst into the folder. The
// entries show in the found list while the walk runs; a click on the create
// button during a walk starts over, and closing the window cancels it.
class mavetro1 : public Form {
public:
    explicit mavetro1(Context &context);
    ~mavetro1() override;

    Label *Label5 = nullptr;            // drive prompt
    DriveList *Drive2 = nullptr;        // the drive to scan
    Label *Label2 = nullptr;            // medium name prompt
    TextBox *Text1 = nullptr;           // medium name
    Label *NbFic = nullptr;             // "N fichiers trouvés"
    Label *Label6 = nullptr;            // caption over File1
    FileList *File1 = nullptr;          // catalogue files of the chosen archive folder
    Label *Label50 = nullptr;           // caption over List2
    ListBox *List2 = nullptr;           // archive folders by short name
    Label *Label51 = nullptr;           // full path of the chosen archive folder
    SourceList *List3 = nullptr;        // entries found by the current or last scan, read from the finder
    PictureButton *Picture1 = nullptr;  // prints List3
    Label *Label1 = nullptr;            // "L'archivage est terminé"
    Label *Label3 = nullptr;            // caption beside Picture2
    PictureButton *Picture2 = nullptr;  // create
    Timer *TimerRecherche = nullptr;    // moves found entries into List3 during a scan
    DirList *Dir1 = nullptr;            // hidden: program folder, then the chosen archive folder
    CommonDialog Dialog;

    void List2_Click();
    void File1_Click();
    void Text1_Change();
    void Picture2_Click();
    void TimerRecherche_Timer();
    void Picture1_Click();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    QString Trouver_Lecteur_CD() const;
    // Checks the typed medium name, less its trailing blanks and dots, and
    // leaves it so, upper-cased, in Text1; false after showing why it is
    // refused.
    bool acceptMediumName();
    // Shows the finder's entries after the moved count in List3, in one batch.
    bool moveFoundEntries();
    mvtcls1 &finder();

    std::unique_ptr<mvtcls1> finder_;   // made at the first scan; lives as long as the window
    std::unique_ptr<RowSource> found_;  // List3's rows: the finder's entries
    qsizetype moved_ = 0;               // finder entries already in List3
    quint64 run_ = 0;                   // the latest create click; older ones end silently
};

} // namespace mvt
