#include "slideshow/slideshow_frame.h"
#include "tests/slideshow/viewer_fixture.h"

#include <QCoreApplication>
#include <QTest>

namespace mvt::test {
namespace {

// A viewer whose slide only notes when it came and what it showed.
class RecordingViewer : public SlideshowFrame {
public:
    struct Slide {
        double at;
        qint64 row;
        QString path;
        int waitsBefore;
    };
    RecordingViewer(Context &c, form11 &s) : SlideshowFrame(c, s, QStringLiteral("quilde16"), QStringLiteral("essai"))
    {
        resizeTwips(11880, 8595);
    }
    std::vector<Slide> slides;
    std::vector<double> filesClosed;

protected:
    void formLoad() override
    {
        moveTwips(0, 0);
        makeProgramFolderCurrent();
        setDelayAsAtLoad();
    }
    bool showSlide(qint64 row, ShowRun &) override
    {
        auto &s = static_cast<ScriptedServices &>(services());
        slides.push_back({s.clockSeconds(), row, Label2->caption(), s.waitsForEvents});
        return true;
    }
    void closeFiles() override { filesClosed.push_back(services().clockSeconds()); }
};

struct Frame : ViewerFixture<RecordingViewer> {
    void rows(int n)
    {
        for (int i = 0; i < n; ++i)
            addRow(QStringLiteral("F%1.JPG").arg(i), QStringLiteral("D:\\F%1.JPG").arg(i));
    }
    // "row@time" for every slide shown.
    QStringList shown() const
    {
        QStringList out;
        for (const auto &s : viewer->slides)
            out << QStringLiteral("%1@%2").arg(s.row).arg(s.at);
        return out;
    }
};

TEST_F(Frame, LoadSetsTheDelayAndTheSlider)
{
    open([&] {
        EXPECT_EQ(viewer->Label1->caption(), QStringLiteral("2"));
        EXPECT_EQ(viewer->Slider1->value(), 2);
        EXPECT_EQ(viewer->Slider1->selStart(), 0);
        EXPECT_EQ(viewer->Slider1->selLength(), 2);
        EXPECT_EQ(viewer->Slider1->minimum(), 0);
        EXPECT_EQ(viewer->Slider1->maximum(), 10);
        EXPECT_TRUE(viewer->case1->drawnAsButton());
        EXPECT_EQ(viewer->case2->text(), QStringLiteral("FIN"));
        EXPECT_EQ(viewer->Command1->text(), QStringLiteral("GO"));
    });
}

TEST_F(Frame, ShowsTheRowsInOrderEachWithItsWait)
{
    rows(3);
    open([&] { go(); });
    EXPECT_EQ(shown(), (QStringList{"0@0", "1@2", "2@4"}));
    for (qint64 i = 0; i < 3; ++i)
        EXPECT_EQ(viewer->slides[i].path, QStringLiteral("D:\\F%1.JPG").arg(i)); // Label2 set before the slide
    // The last slide has its wait too; then the files are closed, once.
    EXPECT_EQ(viewer->filesClosed, std::vector<double>{6});
    EXPECT_DOUBLE_EQ(returnedAt, 6);
    EXPECT_EQ(viewer->Label2->caption(), QStringLiteral("D:\\F2.JPG"));
    // The search window's rows are as they were.
    EXPECT_EQ(search->List3->count(), 3);
    EXPECT_EQ(search->List8->itemText(2), QStringLiteral("D:\\F2.JPG"));
}

TEST_F(Frame, NoRowsShowNothingAndWaitForNothing)
{
    open([&] {
        go();
        EXPECT_EQ(services.waitsForEvents, 0);
    });
    EXPECT_TRUE(viewer->slides.empty());
    EXPECT_EQ(viewer->filesClosed, std::vector<double>{0});
}

TEST_F(Frame, SliderSetsTheDelayForTheNextSlides)
{
    rows(4);
    // Moved to 0 during the first wait: that wait keeps its 2 seconds, the
    // next slides follow one another without letting any event run.
    at(1, [&] { drag(0); });
    open([&] { go(); });
    EXPECT_EQ(shown(), (QStringList{"0@0", "1@2", "2@2", "3@2"}));
    EXPECT_EQ(viewer->slides[2].waitsBefore, viewer->slides[1].waitsBefore);
    EXPECT_EQ(viewer->slides[3].waitsBefore, viewer->slides[1].waitsBefore);
    EXPECT_EQ(viewer->Label1->caption(), QStringLiteral("0"));
}

TEST_F(Frame, SliderMovesShowTheirValueAndSelection)
{
    struct Case {
        int to;
        const char *label;
    };
    const Case cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {1, "1"}};
    open([&] {
        for (const Case &c : cases) {
            drag(c.to);
            EXPECT_EQ(viewer->Label1->caption(), QString::fromLatin1(c.label));
            EXPECT_EQ(viewer->Slider1->selStart(), 0);
            EXPECT_EQ(viewer->Slider1->selLength(), c.to);
        }
        // The keys move it as a user does: small change 1, large change 5.
        QTest::keyClick(viewer->Slider1, Qt::Key_Right);
        EXPECT_EQ(viewer->Label1->caption(), QStringLiteral("2"));
        QTest::keyClick(viewer->Slider1, Qt::Key_PageUp);
        EXPECT_EQ(viewer->Label1->caption(), QStringLiteral("7"));
    });
}

TEST_F(Frame, GoSetsTheDelayBackToTwo)
{
    rows(3);
    open([&] {
        drag(7);
        EXPECT_EQ(viewer->Label1->caption(), QStringLiteral("7"));
        go();
        EXPECT_EQ(viewer->Slider1->value(), 2);
        EXPECT_EQ(viewer->Slider1->selLength(), 2);
    });
    EXPECT_EQ(shown(), (QStringList{"0@0", "1@2", "2@4"}));
}

// A second opening in one test, as the search window's menu does it: the
// viewer left loaded goes first (its stop sequence takes its second), then a
// fresh one shows the rows.
TEST_F(Frame, OpeningAgainUnloadsTheViewerLeftLoaded)
{
    rows(2);
    open([&] { go(); });
    EXPECT_EQ(shown(), (QStringList{"0@0", "1@2"}));
    const QPointer<RecordingViewer> first = viewer;
    open([&] { go(); });
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(!first || first->isUnloaded());
    EXPECT_NE(viewer.data(), first.data());
    EXPECT_EQ(shown(), (QStringList{"0@5", "1@7"}));
    EXPECT_DOUBLE_EQ(returnedAt, 9);
}

TEST_F(Frame, FinDuringATenSecondWaitHidesAfterOneSecondAndReturnsWhenTheWaitIsOver)
{
    rows(3);
    at(1, [&] { drag(10); });  // from the second slide on
    at(5, [&] { clickFin(); });
    open([&] { go(); });
    EXPECT_EQ(shown(), (QStringList{"0@0", "1@2"}));
    EXPECT_DOUBLE_EQ(hiddenAt, 6);
    EXPECT_DOUBLE_EQ(returnedAt, 12);
    EXPECT_TRUE(viewer->Label1->caption().isEmpty());
    EXPECT_EQ(viewer->case2->value(), 1);
    EXPECT_EQ(viewer->filesClosed, std::vector<double>{5}); // by the stop sequence alone
}

TEST_F(Frame, FinWithoutAShowHidesAfterOneSecond)
{
    open([&] { clickFin(); });
    EXPECT_DOUBLE_EQ(hiddenAt, 1);
    EXPECT_DOUBLE_EQ(returnedAt, 1);
}

TEST_F(Frame, FinDuringAPauseEndsTheHoldAndTheShow)
{
    rows(3);
    at(1, [&] { clickPause(); });
    at(5, [&] { clickFin(); });
    open([&] { go(); });
    EXPECT_EQ(shown(), (QStringList{"0@0"}));
    EXPECT_EQ(viewer->case1->value(), 0);
    EXPECT_DOUBLE_EQ(hiddenAt, 6);
    EXPECT_DOUBLE_EQ(returnedAt, 6);
}

TEST_F(Frame, PauseHoldsAfterTheWaitAndGoesOnWhenUnticked)
{
    rows(2);
    at(1, [&] { clickPause(); });
    at(7, [&] { clickPause(); });
    open([&] { go(); });
    EXPECT_EQ(shown(), (QStringList{"0@0", "1@7"}));
}

TEST_F(Frame, PauseTickedAgainDuringTheStopSecondKeepsTheWindowUntilUnticked)
{
    at(0.5, [&] { clickPause(); });
    at(4, [&] { clickPause(); });
    open([&] { clickFin(); });
    EXPECT_DOUBLE_EQ(hiddenAt, 4);
    EXPECT_DOUBLE_EQ(returnedAt, 4);
}

TEST_F(Frame, GoDuringAShowRestartsAtRowZeroAndTheFirstShowShowsNoMore)
{
    rows(3);
    at(1, [&] { go(); });
    open([&] { go(); });
    EXPECT_EQ(shown(), (QStringList{"0@0", "0@1", "1@3", "2@5"}));
    EXPECT_DOUBLE_EQ(returnedAt, 7);
    EXPECT_EQ(viewer->rowIndex(), 4); // past the rows for the interrupted show too
}

TEST_F(Frame, CloseBoxDuringAShowEndsItWithoutTheWindowComingBack)
{
    rows(3);
    at(1, [&] { drag(10); });
    at(5, [&] { viewer->close(); });
    open([&] { go(); });
    EXPECT_EQ(shown(), (QStringList{"0@0", "1@2"}));
    EXPECT_DOUBLE_EQ(hiddenAt, 6);
    EXPECT_DOUBLE_EQ(returnedAt, 12);
    EXPECT_EQ(built, 1); // never re-created
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isUnloaded());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(slot.loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer); // gone once no handler of it runs
}

TEST_F(Frame, GoDuringTheStopSecondRunsTheStopAgainThenEveryRowWithoutWaits)
{
    rows(3);
    at(1, [&] { clickFin(); });
    at(1.5, [&] { go(); });
    open([&] { go(); });
    // Unticking FIN ran the stop sequence again (hidden at 2.5, delay empty);
    // the new show then ran its rows on the hidden window at once.
    EXPECT_EQ(shown(), (QStringList{"0@0", "0@2.5", "1@2.5", "2@2.5"}));
    EXPECT_DOUBLE_EQ(hiddenAt, 2.5);
    EXPECT_DOUBLE_EQ(returnedAt, 2.5);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(Frame, TheDelayReadsAsItsLeadingNumber)
{
    struct Case {
        const char *text;
        double seconds;
    };
    const Case cases[] = {{"2", 2}, {"", 0}, {"10", 10}, {"0", 0}, {"3.5s", 3.5}, {"abc", 0}, {" 4", 4}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(slideDelay(QString::fromLatin1(c.text)), c.seconds) << c.text;
}

TEST_F(Frame, AShowOfMoreThan32767RowsRunsToItsEnd)
{
    const int n = 32770;
    QStringList names, paths;
    for (int i = 0; i < n; ++i) {
        names << QStringLiteral("P%1.JPG").arg(i);
        paths << QStringLiteral("D:\\P%1.JPG").arg(i);
    }
    search->List3->addItems(names);
    search->List8->addItems(paths);
    at(1, [&] { drag(0); }); // the rows after the first follow without waits
    open([&] { go(); });
    EXPECT_EQ(viewer->rowIndex(), n);
    ASSERT_EQ(viewer->slides.size(), size_t(n));
    EXPECT_EQ(viewer->slides.back().row, n - 1);
    EXPECT_EQ(viewer->Label2->caption(), QStringLiteral("D:\\P32769.JPG"));
    EXPECT_DOUBLE_EQ(returnedAt, 2);
}

} // namespace
} // namespace mvt::test
