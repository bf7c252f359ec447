#pragma once

#include "catalogue/file_finder.h"
#include "platform/services/common_dialog.h"
#include "platform/controls/form.h"

#include <memory>

class QCloseEvent;

namespace mvt {

class DirList;
class DriveList;
class FileList;
class Label;
class ListBox;
class PictureButton;
class BusyPointer;
class CatalogueWriter;
struct CatalogueWrite;
class RowSource;
class SourceList;
class TextBox;
class Timer;

// The catalogue creation window: name a medium, choose an archive folder and
// a drive, then walk the whole drive and write NAME.lst into the folder. The
// entries show in the found list while the walk runs; a click on the create
// button during a walk starts over, and closing the window cancels it.
//
// The catalogue is written on a thread of its own while the walk goes on and
// put in place once the walk is over, the window handling events meanwhile.
// Once the walk is over the catalogue is always finished: a click on the
// create button or a close asked while it is being written is taken when it
// is in place and announced, as a click waited behind a busy window.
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
    void closeEvent(QCloseEvent *e) override;

private:
    QString Trouver_Lecteur_CD() const;
    // Checks the typed medium name, less its trailing blanks and dots, and
    // leaves it so, upper-cased, in Text1; false after showing why it is
    // refused.
    bool acceptMediumName();
    // Shows the finder's entries after the moved count in List3, in one batch.
    bool moveFoundEntries();
    mvtcls1 &finder();
    // Starts writing List3's rows to `filePath`, the rows still to come
    // following as they move in; any earlier writer is dropped first.
    void startWriting(const QString &filePath);
    void feedWriter();
    // Puts the catalogue in place, handling events until it is.
    CatalogueWrite finishWriting();
    // The part of a create after the walk: the last rows, the count, the
    // catalogue and its announcement. `busy` is the walk's pointer.
    void endScan(BusyPointer &busy);

    std::unique_ptr<mvtcls1> finder_;   // made at the first scan; lives as long as the window
    std::unique_ptr<RowSource> found_;  // List3's rows: the finder's entries
    qsizetype moved_ = 0;               // finder entries already in List3
    quint64 run_ = 0;                   // the latest create click; older ones end silently
    std::unique_ptr<CatalogueWriter> writer_;   // the catalogue of the current scan, being written
    qsizetype fed_ = 0;                 // bytes of List3's rows handed to writer_
    bool endingScan_ = false;           // the walk is over, its catalogue not yet announced
    bool createAsked_ = false;          // the create button clicked meanwhile
    bool closeAsked_ = false;           // the window closed meanwhile
};

} // namespace mvt
