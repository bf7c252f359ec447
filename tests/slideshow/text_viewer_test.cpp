/*
 * Runs the text viewer over files on a temporary drive D and checks what its box shows during each
 * slide, what is printed and copied, and what remains when the show ends. Probes are queued with
 * at() and fire in the two-second waits, so the shown text and the path label are read while a
 * slide stands. Tests that open several viewers in turn unload the old one, clear the row lists
 * and reckon times from the present clock. The last test goes the whole way from a search window,
 * through its menu item, to the finished show.
 */
#include "platform/pictures/colours.h"
#include "platform/files/cp1252.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/text_box.h"
#include "slideshow/text_viewer.h"
#include "tests/printing/pdf_reader.h"
#include "tests/slideshow/viewer_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace mvt::test {
namespace {

struct TextViewer : ViewerFixture<quilde15> {
    QTemporaryDir medium;

    void SetUp() override
    {
        ViewerFixture::SetUp();
        services.driveTable.push_back(Drive{QChar('d'), DriveCdRom, medium.path(), {}});
    }
    // A text file on the medium, stored in Windows-1252, and its result row.
    void text(const QString &name, const QString &content)
    {
        // In Windows-1252 é is a single byte, so a viewer that took the file for UTF-8 would show
        // something else.
        ASSERT_TRUE(writeBytes(medium.filePath(name.toLower()), cp1252::encode(content)));
        addRow(name, QStringLiteral("D:\\") + name);
    }
    QString shown() const { return viewer->Text1->text(); }
    // The lines of the one page printed.
    QStringList printedLines() const
    {
        const std::vector<PdfPage> pages = readPdfPages(services.pdfPath);
        QStringList out;
        // A page count other than one gives a marker such as <0 pages>, so that a print-out that
        // was not made cannot pass for a blank page, which gives an empty list.
        if (pages.size() != 1)
            return {QStringLiteral("<%1 pages>").arg(pages.size())};
        for (const PdfLine &l : pages[0].lines)
            out << l.text;
        return out;
    }
};

TEST_F(TextViewer, LoadsAsItsWindowSays)
{
    open([&] {
        EXPECT_EQ(viewer->objectName(), QStringLiteral("quilde15"));
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Mavetro2: Fichiers DIZ ou  TXT"));
        EXPECT_EQ(viewer->palette().color(QPalette::Window), colorFromBgr(0x00FFC0C0));
        EXPECT_EQ(viewer->leftTwips(), 0);
        EXPECT_EQ(viewer->topTwips(), 0);
        EXPECT_EQ(viewer->scaleWidthTwips(), 11880);
        EXPECT_EQ(viewer->scaleHeightTwips(), 8595);

        QPlainTextEdit *box = child<QPlainTextEdit>(viewer, "Text1");
        // The child found by its name must be the very control the member points to; the same is
        // checked for the other named controls below.
        ASSERT_EQ(box, viewer->Text1);
        EXPECT_EQ(viewer->Text1->text(), QStringLiteral("Text1"));
        EXPECT_EQ(viewer->Text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(viewer->Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(viewer->Text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // 777 x 489 pixels at 15 twips each. The 11655 twips are also the width the lines have to
        // wrap at.
        EXPECT_EQ(viewer->Text1->width(), 11655 / 15);
        EXPECT_EQ(viewer->Text1->height(), 7335 / 15);
        EXPECT_TRUE(viewer->Text1->isVisible());

        EXPECT_EQ(child<QWidget>(viewer, "Command1"), viewer->Command1);
        EXPECT_EQ(child<QWidget>(viewer, "case1"), viewer->case1);
        EXPECT_EQ(child<QWidget>(viewer, "case2"), viewer->case2);
        EXPECT_EQ(child<QWidget>(viewer, "Slider1"), viewer->Slider1);
        EXPECT_EQ(viewer->Slider1->minimum(), 0);
        EXPECT_EQ(viewer->Slider1->maximum(), 10);
        // The hidden label, the slider's value and its selection agree on 2, the seconds each
        // slide lasts in these tests.
        EXPECT_EQ(viewer->Label1->caption(), QStringLiteral("2"));
        EXPECT_EQ(viewer->Slider1->value(), 2);
        EXPECT_EQ(viewer->Slider1->selLength(), 2);
        EXPECT_FALSE(viewer->Label1->isVisible());
        EXPECT_FALSE(viewer->lbldir->isVisible());
        EXPECT_FALSE(viewer->Label14->isVisible());
        EXPECT_EQ(child<QWidget>(viewer, "lbldir"), viewer->lbldir);
        EXPECT_EQ(child<QWidget>(viewer, "Label14"), viewer->Label14);

        EXPECT_TRUE(viewer->Label2->isVisible());
        EXPECT_TRUE(viewer->Label2->font().bold());
        EXPECT_EQ(viewer->Label2->palette().color(QPalette::Window), colorFromBgr(0x00FFC0C0));
        EXPECT_EQ(viewer->Label3->caption(), QStringLiteral("Copier"));
        EXPECT_EQ(child<QWidget>(viewer, "Picture1"), viewer->Picture1);
        EXPECT_EQ(child<QWidget>(viewer, "Picture2"), viewer->Picture2);
        EXPECT_TRUE(viewer->Picture1->hasPicture()); // file005.ico, built in
        EXPECT_TRUE(viewer->Picture2->hasPicture()); // Inkjet.ico
        EXPECT_EQ(QDir::currentPath(), QDir(home.path()).canonicalPath());
    });
}

TEST_F(TextViewer, AShowRunToItsEndLeavesTheBoxEmpty)
{
    const QString first = QStringLiteral("FILE_ID.DIZ\r\n\tMavetro : été 1999\r\nLigne trois");
    // 4600 characters without a line break: 1600 in short words, where a line can break at a
    // blank, then 3000 in one word, where it cannot.
    const QString second = QStringLiteral("mot ").repeated(400) + QString(3000, u'x'); // wider than the box
    text(QStringLiteral("FILE_ID.DIZ"), first);
    // An empty file is a slide like the others, with its path in the label and its own wait.
    text(QStringLiteral("VIDE.TXT"), QString());
    text(QStringLiteral("LISEZ.TXT"), second);
    std::vector<QString> texts, paths;
    for (double t : {1, 3, 5})
        at(t, [&] {
            texts.push_back(shown());
            paths.push_back(viewer->Label2->caption());
        });
    int lines = 0;
    at(5.5, [&] {
        // The text is applied before the layout is measured, so that the count is that of the
        // third slide.
        viewer->Text1->applyText();
        // For a plain text document Qt gives this height in lines and not in pixels.
        lines = viewer->Text1->document()->documentLayout()->documentSize().height();
    });
    open([&] { go(); });

    // The box gives its line breaks as "\n"; every other character is kept.
    EXPECT_EQ(texts, (std::vector<QString>{QString(first).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                           QString(), second}));
    EXPECT_EQ(paths, (std::vector<QString>{"D:\\FILE_ID.DIZ", "D:\\VIDE.TXT", "D:\\LISEZ.TXT"}));
    EXPECT_GT(lines, 1); // the long line wrapped at the box's width
    EXPECT_DOUBLE_EQ(returnedAt, 6);
    // A show that reaches its end empties the box but leaves the last path in the label.
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(viewer->Label2->caption(), QStringLiteral("D:\\LISEZ.TXT"));
    EXPECT_EQ(viewer->Label2->width(), viewer->Label2->sizeHint().width()); // sized to its text
}

TEST_F(TextViewer, AFileOfOneUnbrokenLineIsShownWholeAndTheShowGoesOn)
{
    // One word of 1 048 576 characters with no place to break; it has to come back from the box
    // unchanged.
    const QString line(1024 * 1024, u'x'); // a file that is no text, say
    text(QStringLiteral("UNE.TXT"), line);
    text(QStringLiteral("B.TXT"), QStringLiteral("suite ") + QString(300, u'y'));
    QString first;
    int linesOfSecond = 0;
    at(1, [&] { first = shown(); });
    at(3, [&] {
        viewer->Text1->applyText();
        linesOfSecond = viewer->Text1->document()->documentLayout()->documentSize().height();
    });
    open([&] { go(); });
    EXPECT_EQ(first, line);
    // The 300 letters after the blank need more than one line of their own, so the way the huge
    // line was handled must not carry over to the next file.
    EXPECT_GT(linesOfSecond, 2); // an ordinary long word is still broken at the box's edge
    EXPECT_DOUBLE_EQ(returnedAt, 4);
}

// Texts that are slow to lay out whole: each is shown at once, given back
// whole, and drawn as the box draws its characters, its long lines broken at
// the box's edge.
TEST_F(TextViewer, TextsSlowToLayOutAreShownWholeAndWrapAtTheBoxsEdge)
{
    const QString prose = QStringLiteral("mot ").repeated(5000); // one line of 20 000 characters
    struct Case {
        const char *what;
        QByteArray bytes;
        bool wraps;       // its first line fills the box's width and goes on
        bool linesAlike;  // its first two lines are drawn alike, and not blank
    };
    const Case cases[] = {
        {"NUL bytes", QByteArray(300 * 1024, '\0'), true, true},
        {"one huge word", QByteArray(300 * 1024, 'A'), true, true},
        {"many short lines", QByteArray("a\r\n").repeated(100 * 1000) + "fin", false, true},
        {"control bytes", QByteArray("\x01\x02\x1b\x7f\x81").repeated(50 * 1000), true, true},
        {"no-break spaces", QByteArray(300 * 1024, '\xa0'), true, false},
        {"a long line of words, then a short one", cp1252::encode(prose) + "\r\nfin", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts afresh: the last viewer is unloaded and both lists are cleared, so that
        // the case's file is the only row.
        slot.unload();
        search->List3->clear();
        search->List8->clear();
        ASSERT_TRUE(writeBytes(medium.filePath(QStringLiteral("lent.txt")), c.bytes));
        addRow(QStringLiteral("LENT.TXT"), QStringLiteral("D:\\LENT.TXT"));
        // The clock runs on from case to case, so probes are set relative to its present reading.
        // With a first case that ended at 2, the second would be probed at 3.
        const double start = services.clockSeconds();
        QString whole;
        QTextLayout *firstLine = nullptr;
        int lines = 0;
        qreal firstWidth = 0;
        QImage drawn;
        QRect firstRect, secondRect;   // where the first two lines are drawn
        at(start + 1, [&] {
            drawn = viewer->Text1->viewport()->grab().toImage();
            QTextCursor cursor(viewer->Text1->document());
            firstRect = viewer->Text1->cursorRect(cursor);
            // Down goes to the next line as drawn, which in a wrapped text is the second part of
            // the same long line.
            cursor.movePosition(QTextCursor::Down);
            secondRect = viewer->Text1->cursorRect(cursor);
            const QTextBlock first = viewer->Text1->document()->firstBlock();
            firstLine = first.layout();
            // Counts the lines the first paragraph is broken into; without a layout the count
            // stays 0 and the checks below fail instead of crashing.
            lines = firstLine ? firstLine->lineCount() : 0;
            // The width the characters really take up, not the width the line was offered.
            firstWidth = lines ? firstLine->lineAt(0).naturalTextWidth() : 0;
            whole = shown();
        });
        open([&] {
            go();
            clickFin();
        });
        // The box gives back the file's characters, line breaks as "\n" and
        // no-break spaces as blanks, as it always has.
        EXPECT_EQ(whole, cp1252::decode(c.bytes)
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                             .replace(QChar::Nbsp, u' '));
        // More than two lines prove that the text wraps, and a first line over 80 % of the width
        // proves that it breaks near the edge and not long before it.
        if (c.wraps) {
            EXPECT_GT(lines, 2);
            EXPECT_GT(firstWidth, viewer->Text1->viewport()->width() * 0.8);
        }
        if (c.linesAlike) {
            // The second line must lie wholly below the first, or the two strips would overlap and
            // a line would partly be compared with itself.
            ASSERT_GE(secondRect.top(), firstRect.bottom());
            const int height = firstRect.height();
            // Both strips have the full width and the same height, so lines of the same characters
            // must match pixel by pixel.
            const QImage one = drawn.copy(0, firstRect.top(), drawn.width(), height);
            EXPECT_TRUE(one == drawn.copy(0, secondRect.top(), drawn.width(), height)) << "lines drawn unlike";
            // The paper's colour is taken from the bottom right corner of the box.
            const QRgb paper = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
            bool inked = false;
            // Two blank strips would also be equal, so some ink has to be found. The left quarter
            // is enough, as the lines start there, and the search stops at the first inked pixel.
            for (int y = 0; y < one.height() && !inked; ++y)
                for (int x = 0; x < one.width() / 4 && !inked; ++x)
                    inked = one.pixel(x, y) != paper;
            EXPECT_TRUE(inked) << "nothing drawn";
        }
    }
}

// The print-out takes the text as the file holds it: the box's own line
// breaks in a long line are not printed.
TEST_F(TextViewer, PrintsALongLineAsOneLine)
{
    // In the box these 6000 letters are spread over many lines; on paper they must stay one, with
    // the second line of the file right after it.
    text(QStringLiteral("LONG.TXT"), QString(6000, u'x') + QStringLiteral("\r\nbout"));
    QStringList printed;
    at(1, [&] {
        services.answerPrintOut();
        viewer->Picture2->click();
        // The pages are read right after the click, as the PDF is finished when click() returns.
        printed = printedLines();
    });
    open([&] {
        go();
        clickFin();
    });
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].startsWith(QStringLiteral("xxxx")));
    EXPECT_EQ(printed[1], QStringLiteral("bout"));
}

TEST_F(TextViewer, FinOnTheLastTextKeepsItInTheBox)
{
    text(QStringLiteral("A.TXT"), QStringLiteral("premier"));
    text(QStringLiteral("B.TXT"), QStringLiteral("dernier"));
    // The last slide runs from 2 to 4. FIN at 3 lets the wait end and hides the window at 4, and
    // the text stays, unlike after a show that runs to its end.
    at(3, [&] { clickFin(); });
    open([&] { go(); });
    EXPECT_DOUBLE_EQ(hiddenAt, 4);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(shown(), QStringLiteral("dernier"));
    EXPECT_EQ(viewer->Label2->caption(), QStringLiteral("D:\\B.TXT"));
}

TEST_F(TextViewer, PrintsTheDesignTextBeforeAnyShowTheTextShownDuringAWaitAndABlankPageAfter)
{
    text(QStringLiteral("A.TXT"), QStringLiteral("Ligne un\r\nLigne deux"));
    text(QStringLiteral("B.TXT"), QStringLiteral("Deuxième"));
    QStringList beforeShow, duringWait;
    // Queued first but run second: the print-out in open() comes before the show and is read
    // before this one writes the same PDF again.
    at(1, [&] {
        services.answerPrinterDialog(false); // cancelled dialogs print all the same
        services.answerFontDialog(std::nullopt);
        services.answerColorDialog(std::nullopt);
        viewer->Picture2->click();
        duringWait = printedLines();
    });
    open([&] {
        services.answerPrintOut();
        viewer->Picture2->click();
        beforeShow = printedLines();
        go();
    });
    EXPECT_EQ(beforeShow, QStringList{QStringLiteral("Text1")});
    EXPECT_EQ(duringWait, (QStringList{QStringLiteral("Ligne un"), QStringLiteral("Ligne deux")}));
    // Two slides of two seconds: printing in the first wait neither ended the show nor made it
    // longer.
    EXPECT_DOUBLE_EQ(returnedAt, 4); // the show went on after the print-out

    // The show emptied the box: its print-out is one blank page.
    ASSERT_TRUE(QFile::remove(services.pdfPath));
    services.answerPrintOut();
    viewer->Picture2->click();
    // The empty list stands for one page without text, since printedLines() would give a marker if
    // there were no page.
    EXPECT_EQ(printedLines(), QStringList());
}

TEST_F(TextViewer, CopiesTheFileShownDuringAWait)
{
    text(QStringLiteral("A.TXT"), QStringLiteral("a"));
    text(QStringLiteral("B.TXT"), QStringLiteral("bé\r\n"));
    QTemporaryDir target;
    // The second slide is showing at 3, so B.TXT is the file to copy and A.TXT must not appear in
    // the target.
    at(3, [&] {
        services.answerFolder(target.path());
        services.answerQuestion(AnswerYes);
        viewer->Picture1->click();
    });
    open([&] { go(); });
    ASSERT_EQ(services.allMessages.size(), 1u);
    ScriptedServices::expectConfirmation(services.allMessages[0],
                                         QStringLiteral("Etes-vous sûr de vouloir copier  D:\\B.TXT dans le répertoire ")
                                             + target.path() + QStringLiteral("/ ?"),
                                         QStringLiteral("Copie d'un fichier"));
    // The copy has the file's own bytes: é is still one byte and the line break still two
    // characters, though the box shows that text decoded.
    EXPECT_EQ(readBytes(target.filePath(QStringLiteral("B.TXT"))), QByteArray("b\xe9\r\n"));
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("A.TXT"))));
    EXPECT_EQ(viewer->Label14->caption(), target.path() + QStringLiteral("/B.TXT"));
    EXPECT_DOUBLE_EQ(returnedAt, 4); // the show went on after the copy
}

TEST_F(TextViewer, WhatCannotBeReadOnItsMediumShowsAnEmptyBoxForItsSlide)
{
    QTemporaryDir outside;
    // The file the link leads to exists and holds text, so an empty box means that the link was
    // not followed off the medium.
    ASSERT_TRUE(writeBytes(outside.filePath(QStringLiteral("secret.txt")), "hors du support"));
    struct Case {
        const char *what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a drive the program does not know", [&] { addRow(QStringLiteral("A.TXT"), QStringLiteral("E:\\A.TXT")); }},
        {"no medium in its drive",
         [&] {
             // The drive is in the table, but the folder it points to does not exist, as when no
             // disc is in.
             services.driveTable.push_back(Drive{QChar('e'), DriveCdRom, medium.path() + QStringLiteral("/vide"), {}});
             addRow(QStringLiteral("A.TXT"), QStringLiteral("E:\\A.TXT"));
         }},
        {"a missing file", [&] { addRow(QStringLiteral("GONE.TXT"), QStringLiteral("D:\\GONE.TXT")); }},
        {"a folder",
         [&] {
             ASSERT_TRUE(QDir(medium.path()).mkdir(QStringLiteral("dir.txt")));
             addRow(QStringLiteral("DIR.TXT"), QStringLiteral("D:\\DIR.TXT"));
         }},
        {"a link off the medium",
         [&] {
             ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.txt")),
                                     medium.filePath(QStringLiteral("lien.txt"))));
             addRow(QStringLiteral("LIEN.TXT"), QStringLiteral("D:\\LIEN.TXT"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        slot.unload(); // the last case's viewer goes (its stop sequence lets events run)
        search->List3->clear();
        search->List8->clear();
        // The table is set anew because one case adds a drive E that the cases after it must not
        // find.
        services.driveTable = {Drive{QChar('d'), DriveCdRom, medium.path(), {}}};
        // The first two cases ask for A.TXT on drive E. With a readable file of that name on D, a
        // viewer that looked on the wrong drive would show its text.
        ASSERT_TRUE(writeBytes(medium.filePath(QStringLiteral("a.txt")), "lisible"));
        c.make();
        // Read before LAST.TXT is added, while the case's own row is the only one; the label must
        // show this path even though nothing could be read.
        const QString path = search->List8->itemText(0);
        text(QStringLiteral("LAST.TXT"), QStringLiteral("dernier"));
        QString atFirst, labelAtFirst, atLast;
        const double start = services.clockSeconds();
        at(start + 1, [&] {
            atFirst = shown();
            labelAtFirst = viewer->Label2->caption();
        });
        // The second slide stands from 2 to 4 after the start and shows a good file, which proves
        // that the one before it did not stop the show.
        at(start + 3, [&] { atLast = shown(); });
        open([&] { go(); });
        EXPECT_EQ(atFirst, QString());
        EXPECT_EQ(labelAtFirst, path);
        EXPECT_EQ(atLast, QStringLiteral("dernier")); // the show goes on
        EXPECT_DOUBLE_EQ(returnedAt - start, 4);      // the slide had its wait
    }
}

// The menu item "Fichiers DIZ et TXT" of a search window whose last search by
// extension found TXT files on one medium.
TEST_F(TextViewer, TheSearchWindowsMenuItemOpensItOverTheTxtRows)
{
    // The medium's file list, from which the search takes its rows. The JPG entry is there to be
    // left out, so two of the three paths are expected.
    ASSERT_TRUE(writeBytes(home.file(QStringLiteral("Divers/CD1.lst")),
                           "\"d:\\LIRE.TXT\"\r\n\"d:\\DOCS\\NOTES.TXT\"\r\n\"d:\\P\\A.JPG\"\r\n"));
    ASSERT_TRUE(writeBytes(home.file(QStringLiteral("extens.txt")), "TXT         &4/usr/bin/x\r\n"));
    ASSERT_TRUE(writeBytes(medium.filePath(QStringLiteral("lire.txt")), "Lisez-moi"));
    ASSERT_TRUE(writeBytes(medium.filePath(QStringLiteral("docs/notes.txt")), "Notes"));

    form11::Viewers viewers;
    // Stores the viewer the search window asks for and counts the calls, so that the test can
    // reach it and check that it was built just once.
    viewers.quilde15 = [this](form11 &s) {
        ++built;
        auto *v = new quilde15(context, s);
        viewer = v;
        return v;
    };
    search = std::make_unique<form11>(context, std::move(viewers));
    search->load();
    search->show();
    // The item is found by its first three letters, as its place in the list and the rest of its
    // text do not matter here.
    for (int i = 0; i < search->List2->count(); ++i)
        if (search->List2->itemText(i).left(3) == QStringLiteral("TXT"))
            search->List2->setListIndex(i);
    search->Picture4->click();
    // The rows come in the order of the file list, with the drive letter in upper case although
    // the list has it in lower case.
    ASSERT_EQ(search->List8->items(), (QStringList{"D:\\LIRE.TXT", "D:\\DOCS\\NOTES.TXT"}));

    QStringList seen;
    for (double t : {1, 3})
        at(t, [&] { seen << viewer->Label2->caption() + u'=' + shown(); });
    // Has to be queued before the menu item is triggered, because trigger() returns only when the
    // modal viewer has been hidden. The timer fires inside the viewer's own event loop, runs the
    // show and then closes the window with FIN.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(viewer);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->windowModality(), Qt::ApplicationModal);
        go();
        clickFin();
    });
    QAction *item = search->findChild<QAction *>(QStringLiteral("dizdoctxt"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("Fichiers DIZ et TXT"));
    item->trigger();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(seen, (QStringList{"D:\\LIRE.TXT=Lisez-moi", "D:\\DOCS\\NOTES.TXT=Notes"}));
    EXPECT_TRUE(services.takeMessages().isEmpty());
    // The two slides take four seconds; the fifth passes between the click on FIN and the return.
    EXPECT_DOUBLE_EQ(services.clockSeconds(), 5); // returned once FIN had hidden it
    // FIN came after the show had run to its end, so the box is already empty.
    EXPECT_EQ(shown(), QString());
}

} // namespace
} // namespace mvt::test
