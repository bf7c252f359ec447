/*
 * Runs name, substring and extension searches through form11's own buttons and checks the result
 * lists, counters, captions and messages they leave. Each test writes its folders, catalogues and
 * extension table first, then opens the window and searches, scripting the typed text before the
 * click that asks for it. Results are read back from four parallel lists, joined by rows() into
 * "file|extension|medium|path", while List6 holds a sorted view of the same rows. Tables of cases
 * cover refused inputs, row limits and malformed catalogue lines.
 */
#include "tests/search/search_window_fixture.h"

#include <QFileInfo>
#include <QTest>

namespace mvt::test {
namespace {

const QString Blanks3(3, u' ');

struct ThreeFolders : SearchWindowTest {
    ThreeFolders()
    {
        folders({"Divers", "Images", "Musique"});
        // "README.TXT.BAK" has the name README.TXT once its extension is off, so a name search for
        // README passes it by while a substring search finds it. The lines for the root and for
        // the folder DOC give no row in either.
        catalogue("Divers", "PCFUN7.lst", {"d:\\", "d:\\DOC", "d:\\DOC\\README.TXT", "d:\\README.TXT.BAK"});
        catalogue("Divers", "CD2.lst", {"d:\\README"});
        // The "." of V1.0 belongs to a folder and must not be taken for the start of an extension.
        // ".README" is not found under the name README.
        catalogue("Images", "IMG.lst", {"e:\\V1.0\\README", "e:\\.README"});
        catalogue("Musique", "SON.lst", {"f:\\A\\readme.txt"});
        extensions({SearchWindowTest::entry("TXT", 4)});
    }
};

TEST_F(ThreeFolders, AllFoldersSearchReadsEveryFolderInTurnAndLeavesTheLastCurrent)
{
    open();
    // Row 0 is CD2.lst, whose README must still be the first result.
    w->List1->setSelected(0, false); // ignored: every catalogue is read
    tick(w->Check2);
    ASSERT_TRUE(w->Check2->isChecked());
    nameSearch("readme");

    // Folders come in List5 order and catalogues by name within each, so CD2 precedes PCFUN7
    // although it was written later. Case is ignored in the typed text and in the recorded paths,
    // and the rows are in upper case.
    EXPECT_EQ(rows(), (QStringList{"README|   |CD2|D:\\README", "README.TXT|TXT|PCFUN7|D:\\DOC\\README.TXT",
                                   "README|   |IMG|E:\\V1.0\\README", "README.TXT|TXT|SON|F:\\A\\README.TXT"}));
    EXPECT_EQ(w->List5->listIndex(), 2);
    EXPECT_EQ(w->Label51->caption(), root() + "Musique");
    EXPECT_EQ(w->List1->items(), QStringList{"SON.lst"});
    EXPECT_EQ(selectedCatalogues(), QStringList{"SON.lst"});
    // The catalogue count and the bar's range belong to the last folder, which has one catalogue,
    // whereas the number of files found adds up all three folders.
    EXPECT_EQ(w->Label6->caption(), QStringLiteral("Nbre de CD ou disquettes répertoriés :  1"));
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(w->Eload->max(), 1);
    EXPECT_EQ(w->Eload->value(), 1);
    EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  4"));
    EXPECT_EQ(w->Label3->caption(), QStringLiteral("SON.lst"));
    EXPECT_EQ(w->Label10->caption(), QStringLiteral("README"));
    EXPECT_EQ(w->LblSm->caption(), QStringLiteral("0"));
    // One prompt for the whole search: the text is not asked for again at each folder.
    EXPECT_EQ(services.inputPrompts, std::vector<QString>{"Nom du fichier, sans extension ? "});
}

TEST_F(ThreeFolders, CurrentFolderSearchReadsTheSelectedCataloguesOnlyAndNamesTheLastOneRead)
{
    catalogue("Divers", "ZZZ.lst", {"d:\\README"});
    open();
    // Catalogues are listed by name, so ZZZ.lst comes third, after CD2.lst and PCFUN7.lst; the
    // other two stay selected.
    w->List1->setSelected(2, false); // ZZZ.lst
    // These two captions stand in for a row pressed before the search, which has to clear them.
    w->Label2->setCaption("\"D:\\OLD\"");
    w->Label18->setCaption("D:\\OLD");
    substringSearch("read");
    EXPECT_EQ(rows(), (QStringList{"README|   |CD2|D:\\README", "README.TXT|TXT|PCFUN7|D:\\DOC\\README.TXT",
                                   "README.TXT.BAK|BAK|PCFUN7|D:\\README.TXT.BAK"}));
    // The last catalogue read, not the last one listed: ZZZ.lst was passed over.
    EXPECT_EQ(w->Label3->caption(), QStringLiteral("PCFUN7.lst"));
    EXPECT_EQ(w->Label30->caption(), QStringLiteral("read"));
    EXPECT_EQ(w->Label10->caption(), QStringLiteral("READ"));
    EXPECT_TRUE(w->Label2->caption().isEmpty());
    EXPECT_TRUE(w->Label18->caption().isEmpty()); // the last pressed row is forgotten
    EXPECT_EQ(w->Eload->max(), 3);
    EXPECT_EQ(w->Eload->value(), 3); // unselected rows count too
    EXPECT_EQ(w->Label51->caption(), root() + "Divers");

    // Nothing selected: nothing read, a count of none.
    tick(w->Check1);
    nameSearch("README");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  0"));
    EXPECT_EQ(w->List6->count(), 0);
    // The bar runs to its end although no catalogue was read, because it counts the listed rows.
    EXPECT_EQ(w->Eload->value(), 3);
}

TEST_F(SearchWindowTest, EveryCatalogueIsSearchedHoweverManyAndFoldersApartByCaseStayApart)
{
    folders({"divers", "Divers"});
    // C000 to C500, 501 catalogues with one matching line each, so the row number equals the
    // catalogue number.
    for (int i = 0; i < 501; ++i)
        catalogue("Divers", QStringLiteral("C%1.lst").arg(i, 3, 10, QLatin1Char('0')), {"d:\\README"});
    catalogue("divers", "MINUS.lst", {"e:\\README"});
    open();
    const QStringList folderNames = w->List5->items();
    ASSERT_EQ(folderNames.size(), 2);
    // The position is looked up with its exact case, since the test does not rely on which of the
    // two names is listed first.
    w->List5->setListIndex(int(folderNames.indexOf("Divers")));
    nameSearch("README");
    EXPECT_EQ(w->List3->count(), 501);
    EXPECT_EQ(w->List7->itemText(500), QStringLiteral("C500"));
    EXPECT_EQ(w->Eload->value(), 501);

    tick(w->Check2);
    nameSearch("README");
    // 501 rows from "Divers" and one from "divers". Were the two names taken for one folder, a
    // catalogue set would be missing or counted twice, which the two counts below would show.
    EXPECT_EQ(w->List3->count(), 502);
    EXPECT_EQ(w->List8->items().count(QStringLiteral("E:\\README")), 1);
    EXPECT_EQ(w->List8->items().count(QStringLiteral("D:\\README")), 501);
    // The last folder is current, whatever the case of the names before it.
    EXPECT_EQ(w->List5->listIndex(), 1);
    EXPECT_EQ(w->Label51->caption(), root() + folderNames[1]);
}

// One refused search: what is done, the message expected, and the captions and bar visibility it
// leaves.
struct RefusedCase {
    const char *what;
    std::function<void(SearchWindowTest &)> act;
    QString message;
    QString lblSm, label30, label10;
    bool barShown;
};

TEST_F(ThreeFolders, RefusedInputsShowTheirMessageAndLeaveTheResultsEmpty)
{
    // Every case follows a finished TXT search, which left LblSm at "1". An empty text or a
    // missing extension is refused before that changes. A text that is too short gets further: it
    // sets "0", fills Label30 and Label10 and shows the bar. "re" plus a combining accent has
    // three characters as typed but two once composed, so it is refused as well.
    const RefusedCase cases[] = {
        {"no name", [](SearchWindowTest &t) { t.nameSearch(""); }, "Vous devez saisir un nom !", "1", "", "",
         false},
        {"no substring", [](SearchWindowTest &t) { t.substringSearch(""); },
         "Vous devez saisir une chaîne de caractères !", "1", "", "", false},
        {"two characters", [](SearchWindowTest &t) { t.substringSearch("ré"); },
         "Chaîne de caractères trop courtes ! ", "0", "ré", "RÉ", true},
        {"two characters once composed", [](SearchWindowTest &t) { t.substringSearch("re\u0301"); },
         "Chaîne de caractères trop courtes ! ", "0", "ré", "RÉ", true},
        {"no extension chosen",
         [](SearchWindowTest &t) {
             t.w->List2->setListIndex(-1);
             t.w->Picture4->click();
         },
         "Vous devez sélectionner une extension pour commencer la recherche !", "1", "", "", false},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.what);
        open();
        w->Eload->click(); // hidden: only a name or substring search that gets its text shows it
        // Gives the lists a row, so that finding them empty afterwards is the work of the refused
        // search.
        extensionSearch("TXT");
        ASSERT_EQ(w->List3->count(), 1);
        w->Label24->setCaption("prompt");
        c.act(*this);
        EXPECT_EQ(services.takeMessages(), QStringList{c.message});
        for (ListBox *l : {w->List3, w->List4, w->List6, w->List7, w->List8})
            EXPECT_EQ(l->count(), 0) << l->objectName().toStdString();
        for (Label *l : {w->Label7, w->Label2, w->Label24})
            EXPECT_TRUE(l->caption().isEmpty()) << l->objectName().toStdString();
        EXPECT_EQ(w->LblSm->caption(), c.lblSm);
        EXPECT_EQ(w->Label30->caption(), c.label30);
        EXPECT_EQ(w->Label10->caption(), c.label10);
        EXPECT_EQ(w->Eload->isVisible(), c.barShown);
        EXPECT_EQ(w->fload->isVisible(), c.barShown);
    }
}

TEST_F(ThreeFolders, ExtensionSearchKeepsTheChosenExtensionUntilItEnds)
{
    open();
    std::vector<QString> label4;
    // The final caption alone would be empty; recording each change shows that the extension stood
    // there during the search and was cleared once, at the end.
    QObject::connect(w->Label4, &Label::change, [&] { label4.push_back(w->Label4->caption()); });
    w->Label24->setCaption("prompt");
    extensionSearch("TXT");
    // README.TXT.BAK is left out, as its extension is what follows the last ".".
    EXPECT_EQ(rows(), (QStringList{"README.TXT|TXT|PCFUN7|D:\\DOC\\README.TXT"}));
    EXPECT_EQ(label4, (std::vector<QString>{"TXT", ""}));
    EXPECT_TRUE(w->Label24->caption().isEmpty());
    EXPECT_EQ(w->LblSm->caption(), QStringLiteral("1"));
    EXPECT_TRUE(w->Label10->caption().isEmpty());
}

// A catalogue of `lines` TXT files, then one more TXT file in the next catalogue.
struct LimitCase {
    const char *what;
    SearchKind kind;
    int lines;
    const char *stoppedIn; // nullptr: the search completes
};

TEST_F(SearchWindowTest, TheExtensionSearchStopsAtItsThirtyThousandthRow)
{
    folders({"Divers"});
    extensions({entry("TXT", 4)});
    // Reaching 30 000 is enough to stop. 29 998 lines plus the one in ZLATER make 29 999 and the
    // search completes; 29 999 plus one make exactly 30 000 and it stops in ZLATER; 30 002 stop it
    // within BIG. The name search passes this limit with 30 006 rows.
    const LimitCase cases[] = {
        {"29 999 rows", SearchKind::Extension, 29998, nullptr},
        {"the 30 000th row in the next catalogue", SearchKind::Extension, 29999, "ZLATER.lst"},
        {"30 000 rows and more in one catalogue", SearchKind::Extension, 30002, "BIG.lst"},
        {"more, by name", SearchKind::Name, 30005, nullptr},
    };
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList paths;
        // The paths repeat after a hundred lines; duplicates are not merged, so each line still
        // counts as a row.
        for (int i = 0; i < c.lines; ++i)
            paths << QStringLiteral("d:\\D%1\\README.TXT").arg(i % 100);
        paths << "d:\\LAST\\OTHER.DOC"; // the rest of the catalogue
        catalogue("Divers", "BIG.lst", paths);
        catalogue("Divers", "ZLATER.lst", {"d:\\Z\\README.TXT"});
        open();
        int rowsAtMessage = -1;
        // Counts the rows at the moment the message shows, which proves that the last row was
        // added before it. The -1 would remain if no message came.
        services.onMessage = [&](const QString &) { rowsAtMessage = w->List3->count(); };
        if (c.kind == SearchKind::Extension)
            extensionSearch("TXT");
        else
            nameSearch("README");
        const int expected = c.stoppedIn ? 30000 : c.lines + 1;
        EXPECT_EQ(w->List3->count(), expected);
        for (ListBox *l : {w->List4, w->List7, w->List8})
            EXPECT_EQ(l->count(), expected);
        EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  %1").arg(expected));
        // A stopped search must close its catalogue just as a finished one does.
        for (const char *name : {"Divers/BIG.lst", "Divers/ZLATER.lst"})
            EXPECT_EQ(openCount(home.file(name)), 0) << name;
        if (c.stoppedIn) {
            EXPECT_EQ(services.takeMessages(),
                      QStringList{"Le nombre de fichiers recherchés comportant l'extension TXT est trop élevé : "
                                  "la recherche est stoppée ! "});
            EXPECT_EQ(rowsAtMessage, 30000);
            // After a stop the sorted view is not filled and the extension stays in Label4; a
            // completed search fills the one and clears the other.
            EXPECT_EQ(w->List6->count(), 0);
            EXPECT_EQ(w->Label4->caption(), QStringLiteral("TXT"));
            EXPECT_EQ(w->Label3->caption(), QString::fromLatin1(c.stoppedIn));
            // The bar's click reads nothing more in.
            const QStringList entries = w->List2->items();
            w->Eload->click();
            EXPECT_EQ(w->List2->items(), entries);
            EXPECT_FALSE(w->Eload->isVisible());
        } else {
            EXPECT_TRUE(services.takeMessages().isEmpty());
            EXPECT_EQ(w->List6->count(), expected);
            EXPECT_TRUE(w->Label4->caption().isEmpty());
            EXPECT_EQ(w->List8->itemText(expected - 1), QStringLiteral("D:\\Z\\README.TXT"));
            EXPECT_EQ(w->List7->itemText(expected - 1), QStringLiteral("ZLATER"));
        }
    }
}

TEST_F(SearchWindowTest, ANameOrSubstringSearchStopsAtItsTwoHundredThousandthRow)
{
    // A hand-made catalogue of long repetitive names: each line gives 249
    // rows for AAA, so 804 lines would give 200 196.
    folders({"Divers"});
    // 255 characters with the extension. Matches may overlap, so 251 letters hold "AAA" at 251 - 3
    // + 1 = 249 places.
    const QString name = QString(251, u'A') + QStringLiteral(".TXT");
    QStringList paths;
    for (int i = 0; i < 804; ++i)
        paths << QStringLiteral("d:\\D%1\\").arg(i) + name;
    catalogue("Divers", "BIG.lst", paths);
    catalogue("Divers", "ZLATER.lst", {"d:\\Z\\AAA.TXT"});
    open();
    int rowsAtMessage = -1;
    services.onMessage = [&](const QString &) { rowsAtMessage = w->List3->count(); };
    substringSearch("aaa");
    EXPECT_EQ(services.takeMessages(),
              QStringList{"Le nombre de fichiers trouvés est trop élevé : la recherche est stoppée ! "});
    EXPECT_EQ(rowsAtMessage, 200000);
    for (ListBox *l : {w->List3, w->List4, w->List7, w->List8})
        EXPECT_EQ(l->count(), 200000);
    EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  200000"));
    // The stop falls inside a line: the first 803 lines give 199 947 rows, and the last line,
    // D803, adds just 53 of its 249.
    EXPECT_EQ(w->List8->itemText(199999), QStringLiteral("D:\\D803\\") + name);
    EXPECT_EQ(w->List6->count(), 0);
    EXPECT_EQ(openCount(home.file("Divers/ZLATER.lst")), 0);
}

TEST_F(SearchWindowTest, SortedViewEndsEachNameWithItsRowNumberAndKeepsItAsItsValue)
{
    folders({"Divers"});
    QStringList paths;
    // Odd rows are named B.TXT and even ones BX.TXT, so thousands of rows share a name and only
    // the row number tells them apart. Row 3 becomes A.TXT, which sorts first.
    for (int i = 0; i < 10001; ++i)
        paths << QStringLiteral("d:\\%1\\B%2.TXT").arg(i).arg(i % 2 ? "" : "X");
    paths[3] = "d:\\A.TXT";
    catalogue("Divers", "CAT.lst", paths);
    open();
    substringSearch(".TXT");
    ASSERT_EQ(w->List3->count(), 10001);
    ASSERT_EQ(w->List6->count(), 10001);
    EXPECT_EQ(w->List6->itemText(0), QStringLiteral("A.TXT") + QString(61, u' ') + "3");
    EXPECT_EQ(w->List6->itemValue(0), QStringLiteral("3"));
    for (int i = 0; i < w->List6->count(); ++i) {
        const QString item = w->List6->itemText(i);
        const int row = w->List6->itemValue(i).toInt();
        // The last five characters hold the number, padded with blanks on the left: row 3 ends in
        // four blanks and "3", and row 10000 fills all five. The name is what remains once they
        // are cut off.
        ASSERT_EQ(item.right(5).trimmed(), QString::number(row)) << i;
        ASSERT_EQ(item.left(item.size() - 5).trimmed(), w->List3->itemText(row)) << i;
        if (i > 0)
            ASSERT_LE(QString::compare(w->List6->itemText(i - 1), item, Qt::CaseInsensitive), 0);
    }
    // Row 9999 ends with a blank and four digits, row 10000 with five digits.
    const auto itemOfRow = [&](int row) {
        // Searches by value, since a row's place in the sorted view differs from its number. The
        // empty string returned for a missing row fails both checks below.
        for (int i = 0; i < w->List6->count(); ++i)
            if (w->List6->itemValue(i) == QString::number(row))
                return w->List6->itemText(i);
        return QString();
    };
    EXPECT_TRUE(itemOfRow(9999).endsWith(QStringLiteral(" 9999")));
    EXPECT_TRUE(itemOfRow(10000).endsWith(QStringLiteral("  10000")));
}

// A catalogue from elsewhere, searched through the window: a line ends at
// CR LF only (a LF or a CR alone is shown as '?', as the finder records
// one), the last line counts without its line end, and a line holding a name
// longer than any file system's gives no row, however often it holds the text.
TEST_F(SearchWindowTest, HostileCatalogueLinesGiveOnlyTheRowsOfRecordedPaths)
{
    folders({"Divers"});
    // The longest name that still gives rows: 255 letters hold "AAA" at 255 - 3 + 1 = 253 places,
    // hence the 253 equal rows expected below.
    const QByteArray name255(255, 'A');
    QByteArray abab;
    // 40 000 letters in which "ABA" occurs 19 999 times; the line is too long to count, so that
    // search expects no row at all.
    for (int i = 0; i < 10000; ++i)
        abab += "abab";
    // Written as raw bytes because catalogue() would end every line with CR LF, the last one
    // included. The overlong lines stand before E.TXT, so finding it shows that the reader picks
    // up the next line correctly after them.
    ASSERT_TRUE(writeBytes(home.file("Divers/CD1.lst"),
                           "\"d:\\LF\\A\nB.TXT\"\r\n\"d:\\CR\\C\rD.TXT\"\r\n\"d:\\F\\" + name255 + "\"\r\n\"d:\\"
                               + QByteArray(20000, 'A') + "\"\r\n\"d:\\H\\" + abab + ".TXT\"\r\n\"d:\\"
                               + QByteArray(262000, 'A') + "\"\r\n\"d:\\END\\E.TXT\""));
    extensions({entry("TXT", 4)});
    const QString a255 = QString::fromLatin1(name255);
    const QStringList txt = {"A?B.TXT|TXT|CD1|D:\\LF\\A?B.TXT", "C?D.TXT|TXT|CD1|D:\\CR\\C?D.TXT",
                             "E.TXT|TXT|CD1|D:\\END\\E.TXT"};
    struct Case {
        const char *what;
        std::function<void(SearchWindowTest &)> search;
        QStringList rows;
    };
    // The abab line ends in .TXT, yet neither the extension search nor ".tx" may list it. A single
    // letter is accepted as a name; the minimum of three characters applies to substrings.
    const Case cases[] = {
        {"extension TXT", [](SearchWindowTest &t) { t.extensionSearch("TXT"); }, txt},
        {"substring .TX", [](SearchWindowTest &t) { t.substringSearch(".tx"); }, txt},
        {"substring AAA", [](SearchWindowTest &t) { t.substringSearch("aaa"); },
         QStringList(253, a255 + "|   |CD1|D:\\F\\" + a255)},
        {"substring ABA", [](SearchWindowTest &t) { t.substringSearch("aba"); }, {}},
        {"name E", [](SearchWindowTest &t) { t.nameSearch("e"); }, {"E.TXT|TXT|CD1|D:\\END\\E.TXT"}},
    };
    // Opened once for all the cases, so each search must also clear the rows of the one before.
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.search(*this);
        EXPECT_TRUE(services.takeMessages().isEmpty());
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(w->List6->count(), c.rows.size());
        EXPECT_EQ(w->Label7->caption(), QStringLiteral("Nombre de fichiers trouvés:  %1").arg(c.rows.size()));
    }
}

} // namespace
} // namespace mvt::test
