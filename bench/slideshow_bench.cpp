// Shows a folder of pictures through the real image viewer, offscreen, with
// the slide delay at 0, and in the same run decodes the same files with
// QImageReader alone, the two in turn a share of the files at a time: the
// median of the pairs' ratios. Prints the time per slide, the peak memory
// after 1 000 slides against after 10, and the processor time a 10-second
// slide wait takes; then 1 000 small icons through the icon viewer, delay 0:
// the time per sheet of 70 against decoding 70 icons alone, once named on
// disk as recorded and once in lower case; then 200 texts of 100 KiB through
// the text viewer, delay 0, against reading and decoding them alone; then
// texts at a delay of 1 s until painted, each against reading it and laying
// it out and drawing it in a bare QPlainTextEdit; then texts slow to lay out
// (4 MiB each) until shown, goal 0.5 s. Last line: "ratio N", the larger of
// the picture and painted text ratios, the figures with a goal.
//
//   slideshow_bench [LARGE [SMALL]]   (default 200 JPEGs of 4000 x 3000, 200 small PNGs)
#include "platform/services/clock_wait.h"
#include "platform/files/cp1252.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "bench/bench_services.h"
#include "platform/controls/program_font.h"
#include "platform/services/services.h"
#include "platform/controls/slider.h"
#include "platform/controls/text_box.h"
#include "platform/controls/command_button.h"
#include "search/search_window.h"
#include "slideshow/icon_viewer.h"
#include "slideshow/image_viewer.h"
#include "slideshow/text_reader.h"
#include "slideshow/text_viewer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include <sys/resource.h>

using namespace mvt;

namespace {

// A photograph-like picture: smooth gradients and some grain.
QImage photo(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 180, 220));
    g.setColorAt(1, QColor::fromHsv((seed * 47 + 160) % 360, 120, 90));
    p.fillRect(image.rect(), g);
    QRandomGenerator rng(seed);
    for (int i = 0; i < 400; ++i)
        p.fillRect(QRect(rng.bounded(w), rng.bounded(h), 5 + rng.bounded(200), 5 + rng.bounded(200)),
                   QColor::fromRgb(rng.generate()));
    return image;
}

qint64 peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Show {
    double seconds = 0;        // from the second slide to the end
    qint64 peakAfter10 = 0;
    qint64 peakAtEnd = 0;
};

// One show through the viewer: GO, the delay dragged to 0 during the first
// slide's wait; every later slide follows at once.
Show runShow(quilde16 &viewer, form11 &search, const QStringList &names, const QStringList &paths)
{
    search.List3->clear();
    search.List8->clear();
    search.List3->addItems(names);
    search.List8->addItems(paths);
    Show show;
    int slides = 0;
    QElapsedTimer t;
    auto conn = QObject::connect(viewer.Label2, &Label::change, [&] {
        ++slides;
        if (slides == 2)
            t.start();
        if (slides == 11)
            show.peakAfter10 = peakKb();
    });
    QTimer::singleShot(0, [&] { viewer.Slider1->setSliderPosition(0); });
    viewer.Command1_Click();
    show.seconds = t.isValid() ? t.nsecsElapsed() / 1e9 : 0;
    show.peakAtEnd = peakKb();
    QObject::disconnect(conn);
    return show;
}

// 1 000 small icons through the icon viewer, the delay dragged to 0 in the
// first sheet's wait: seconds per full sheet from the second sheet on, and
// decoding the same 70-icon sheets alone.
struct IconSheets {
    int icons = 0;
    double perSheet = 0;
    double decodePerSheet = 0;
};

// 1 000 icons I0000.ICO... in `folder`, named on disk as recorded or in
// lower case (i0000.ico...), as a CD-ROM often shows them on Linux.
QStringList makeIcons(const QString &folder, bool lowerCase)
{
    constexpr int Icons = 1000;
    QStringList files;
    for (int i = 0; i < Icons; ++i) {
        const QString name = QStringLiteral("I%1.ICO").arg(i, 4, 10, QLatin1Char('0'));
        const QString path = folder + u'/' + (lowerCase ? name.toLower() : name);
        if (i < 70) {
            if (!photo(32, 32, 2000 + i).save(path, "ICO"))
                photo(32, 32, 2000 + i).save(path, "PNG"); // no ICO writer: read by content all the same
        } else {
            QFile::copy(files[i % 70], path);
        }
        files << path;
    }
    return files;
}

// The icons of `files` through the viewer, recorded in upper case on the
// drive `letter`.
IconSheets runIconSheets(Context &context, form11 &search, const QStringList &files, QChar letter)
{
    const int Icons = int(files.size());
    QStringList names, paths;
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName().toUpper();
        names << name;
        paths << letter + QStringLiteral(":\\") + name;
    }
    search.List3->clear();
    search.List8->clear();
    search.List3->addItems(names);
    search.List8->addItems(paths);

    quilde17 viewer(context, search);
    viewer.load();
    viewer.show();
    int rows = 0;
    QElapsedTimer t;
    QObject::connect(viewer.Label2, &Label::change, [&] {
        if (++rows == quilde17::Slots + 1)
            t.start();
    });
    QTimer::singleShot(0, [&] { viewer.Slider1->setSliderPosition(0); });
    viewer.Command1_Click();
    const double shown = t.nsecsElapsed() / 1e9;
    const double sheets = double(Icons - quilde17::Slots) / quilde17::Slots;

    QElapsedTimer d;
    d.start();
    qint64 pixels = 0;
    for (int i = quilde17::Slots; i < Icons; ++i)
        pixels += QImageReader(files[i]).read().width();
    const double decode = pixels >= 0 ? d.nsecsElapsed() / 1e9 : 0;
    return {Icons, shown / sheets, decode / sheets};
}

// The end of the first paint of one widget since `firstEnd` was last set to
// -1, on the bench's clock: the filter paints the widget itself, so it sees
// the paint finish.
class PaintClock : public QObject {
public:
    explicit PaintClock(QWidget *widget) { widget->installEventFilter(this); }
    qint64 firstEnd = -1; // nanoseconds on `clock`
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || inside_)
            return false;
        inside_ = true;
        QCoreApplication::sendEvent(watched, e);
        inside_ = false;
        if (firstEnd < 0)
            firstEnd = clock.nsecsElapsed();
        return true;
    }

private:
    bool inside_ = false;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Shows the rows through the text viewer with the slide delay at 1 s (set
// during the first slide's wait, which is left out). For every later slide:
// the time from its start (its path in Label2) to the end of the text box's
// first paint, and the longest time the window then went without running
// its events until the slide's end. `during` runs 0.3 s into each later
// slide's wait, with the row's index.
struct PaintedSlides {
    std::vector<double> shown;   // seconds, per slide from the second
    std::vector<double> stalled; // seconds, per slide from the second
};

PaintedSlides runPaintedSlides(quilde15 &viewer, form11 &search, const QStringList &names, const QStringList &paths,
                               const std::function<void(int)> &during)
{
    search.List3->clear();
    search.List8->clear();
    search.List3->addItems(names);
    search.List8->addItems(paths);
    PaintedSlides out;
    PaintClock paints(viewer.Text1->viewport());
    paints.clock.start();
    QElapsedTimer &clock = paints.clock;
    int row = -1;
    qint64 start = 0, lastTick = 0, longest = 0;
    auto endSlide = [&] {
        if (row < 1)
            return;
        out.shown.push_back(paints.firstEnd > start ? (paints.firstEnd - start) / 1e9 : 0);
        out.stalled.push_back(longest / 1e9);
    };
    QTimer ticks; // the events the window runs
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    const QMetaObject::Connection slides = QObject::connect(viewer.Label2, &Label::change, [&] {
        endSlide();
        ++row;
        start = lastTick = clock.nsecsElapsed();
        longest = 0;
        paints.firstEnd = -1;
        const int at = row;
        if (at > 0 && during)
            QTimer::singleShot(300, [&, at] { during(at); });
    });
    ticks.start();
    QTimer::singleShot(0, [&] { viewer.Slider1->setSliderPosition(1); });
    viewer.Command1_Click();
    endSlide();
    QObject::disconnect(slides);
    QCoreApplication::processEvents();
    return out;
}

// 200 texts of 100 KiB (lines of accented French, CR LF, Windows-1252)
// through the text viewer, the delay dragged to 0 in the first text's wait:
// seconds per text from the second on, and reading and decoding the same
// files alone, in turn nine times: the median of the rounds' ratios. Then texts shown at a delay of
// 1 s, each painted as a user sees it, against reading the same file and
// laying it out and drawing it in a bare QPlainTextEdit of the same size and
// font, the two in turn for every text: the median of the per-text ratios.
struct TextSlides {
    int texts = 0;
    double perSlide = 0;
    double readPerSlide = 0;
    double ratio = 0; // median of the rounds'
    int painted = 0;
    double paintedSlide = 0; // medians
    double bare = 0;
    double paintedRatio = 0;
};

TextSlides runTextSlides(Context &context, form11 &search, QTemporaryDir &medium)
{
    constexpr int Texts = 200;
    constexpr int Bytes = 100 * 1024;
    const QByteArray line = cp1252::encode(QStringLiteral(
        "Le château de la Loire, été 1998 : élèves, crème brûlée et leçons de français à Noël.\r\n"));
    QByteArray body;
    while (body.size() < Bytes)
        body += line;
    body.truncate(Bytes);
    QStringList names, paths, files;
    for (int i = 0; i < Texts; ++i) {
        const QString name = QStringLiteral("T%1.TXT").arg(i, 4, 10, QLatin1Char('0'));
        QFile f(medium.filePath(name));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QByteArray::number(i));
            f.write(body);
        }
        files << f.fileName();
        names << name;
        paths << QStringLiteral("D:\\") + name;
    }
    search.List3->clear();
    search.List8->clear();
    search.List3->addItems(names);
    search.List8->addItems(paths);

    quilde15 viewer(context, search);
    viewer.load();
    viewer.show();
    auto show = [&] {
        int rows = 0;
        QElapsedTimer t;
        const QMetaObject::Connection counting = QObject::connect(viewer.Label2, &Label::change, [&] {
            if (++rows == 2)
                t.start();
        });
        QTimer::singleShot(0, [&] { viewer.Slider1->setSliderPosition(0); });
        viewer.Command1_Click();
        QObject::disconnect(counting);
        QCoreApplication::processEvents();
        return t.nsecsElapsed() / 1e9;
    };
    auto readAlone = [&] {
        QElapsedTimer d;
        d.start();
        qsizetype chars = 0;
        for (int i = 1; i < Texts; ++i) {
            QFile f(files[i]);
            if (f.open(QIODevice::ReadOnly))
                chars += cp1252::decode(f.readAll()).size();
        }
        return chars >= 0 ? d.nsecsElapsed() / 1e9 : 0;
    };
    // In turn, paired: the median of the rounds' ratios.
    std::vector<double> shownRounds, readRounds, roundRatios;
    for (int round = 0; round < 9; ++round) {
        shownRounds.push_back(show());
        readRounds.push_back(readAlone());
        if (readRounds.back() > 0)
            roundRatios.push_back(shownRounds.back() / readRounds.back());
    }
    const double shown = median(shownRounds), read = median(readRounds);

    // The bare widget: the viewer's box as Qt gives it, beside the viewer.
    QPlainTextEdit bare;
    bare.setFont(viewer.Text1->font());
    bare.resize(viewer.Text1->size());
    bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare.setWordWrapMode(viewer.Text1->wordWrapMode());
    bare.show();
    constexpr int Painted = 13;
    std::vector<double> bareTimes;
    const PaintedSlides painted =
        runPaintedSlides(viewer, search, names.mid(0, Painted), paths.mid(0, Painted), [&](int row) {
            QElapsedTimer b;
            b.start();
            QFile f(files[row]);
            if (f.open(QIODevice::ReadOnly))
                bare.setPlainText(cp1252::decode(f.readAll()));
            bare.repaint();
            bareTimes.push_back(b.nsecsElapsed() / 1e9);
        });
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(painted.shown.size(), bareTimes.size()); ++i)
        ratios.push_back(painted.shown[i] / bareTimes[i]);
    return {Texts,
            shown / (Texts - 1),
            read / (Texts - 1),
            median(roundRatios),
            int(ratios.size()),
            median(painted.shown),
            median(bareTimes),
            median(ratios)};
}

// Texts that are slow to lay out, 4 MiB each as the reader takes them,
// shown through the text viewer at a delay of 1 s: the time until the box is
// painted, and the longest the window then goes without running its events.
struct HostileText {
    const char *what;
    double shown = 0;
    double stalled = 0;
};

QByteArray controlBytes()
{
    QByteArray b;
    while (b.size() < TextReadLimit) {
        for (char c = 1; c < 32; ++c)
            if (c != '\n' && c != '\r')
                b += c;
        b += "\x7f\x81";
    }
    return b.left(int(TextReadLimit));
}

std::vector<HostileText> runHostileTexts(Context &context, form11 &search, QTemporaryDir &medium)
{
    struct File {
        const char *name;
        const char *what;
        QByteArray bytes; // empty: a sparse file of 10 GB
    };
    const File made[] = {
        {"ZEROS.TXT", "the first 4 MiB of a sparse 10 GB file (NUL bytes)", {}},
        {"AAAA.TXT", "4 MiB of \"A\" (one word)", QByteArray(int(TextReadLimit), 'A')},
        {"LIGNES.TXT", "4 MiB of empty lines (CR LF)", QByteArray("\r\n").repeated(int(TextReadLimit / 2))},
        {"CTRL.TXT", "4 MiB of control bytes 01-1F, 7F, 81", controlBytes()},
    };
    QStringList names{QStringLiteral("T0000.TXT")}, paths{QStringLiteral("D:\\T0000.TXT")};
    for (const File &f : made) {
        QFile out(medium.filePath(QString::fromLatin1(f.name)));
        if (out.open(QIODevice::WriteOnly)) {
            if (f.bytes.isEmpty())
                out.resize(qint64(10) << 30);
            else
                out.write(f.bytes);
        }
        names << QString::fromLatin1(f.name);
        paths << QStringLiteral("D:\\") + QString::fromLatin1(f.name);
    }
    quilde15 viewer(context, search);
    viewer.load();
    viewer.show();
    const PaintedSlides slides = runPaintedSlides(viewer, search, names, paths, {});
    std::vector<HostileText> out;
    for (size_t i = 0; i < std::size(made); ++i)
        out.push_back({made[i].what, i < slides.shown.size() ? slides.shown[i] : 0,
                       i < slides.stalled.size() ? slides.stalled[i] : 0});
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mvt::useProgramFont(); // the windows as the program draws them
    const int large = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int small = argc > 2 ? std::max(0, atoi(argv[2])) : 200;

    QTemporaryDir home, medium, lowerMedium;
    // Made first, as a CD's folders were changed long ago: a folder changed
    // in the last seconds is listed afresh on every lookup in it.
    const QStringList lowerIcons = makeIcons(lowerMedium.path(), true);
    std::fprintf(stderr, "making %d JPEGs of 4000 x 3000 and %d small PNGs...\n", large, small);
    QStringList files;
    constexpr int DistinctLarge = 8;
    for (int i = 0; i < large; ++i) {
        const QString name = QStringLiteral("p%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        const QString path = medium.filePath(name);
        if (i < DistinctLarge)
            photo(4000, 3000, i).save(path, "JPEG", 90);
        else
            QFile::copy(medium.filePath(QStringLiteral("p%1.jpg").arg(i % DistinctLarge, 4, 10, QLatin1Char('0'))),
                        path);
        files << name;
    }
    for (int i = 0; i < small; ++i) {
        const QString name = QStringLiteral("s%1.png").arg(i, 4, 10, QLatin1Char('0'));
        photo(64 + i % 64, 48 + i % 32, 1000 + i).save(medium.filePath(name), "PNG");
        files << name;
    }
    QStringList names, paths;
    for (const QString &f : files) {
        names << f.toUpper();
        paths << QStringLiteral("D:\\") + f.toUpper();
    }

    // Decoding alone of files[from], files[from + step]... but the first.
    auto decodeEvery = [&](int from, int step) {
        QElapsedTimer t;
        t.start();
        qint64 pixels = 0;
        for (int i = from + step; i < files.size(); i += step) {
            QImageReader reader(medium.filePath(files[i]));
            pixels += reader.read().width();
        }
        return pixels >= 0 ? t.nsecsElapsed() / 1e9 : 0;
    };
    decodeEvery(0, 1); // warms the page cache

    BenchServices services({Drive{QChar('d'), DriveCdRom, medium.path(), {}},
                            Drive{QChar('e'), DriveCdRom, lowerMedium.path(), {}}},
                            QStringLiteral("slideshow_bench.pdf"));
    Context context{services, home.path()};
    form11 search(context);
    search.load();
    quilde16 viewer(context, search);
    viewer.load();
    viewer.show();

    runShow(viewer, search, names, paths); // warm-up
    // Decoding alone varies much from one pass to the next: the files are
    // shown and decoded alone in turn, a share of them at a time, and each
    // pair gives its ratio.
    const int pairs = std::max(1, std::min<int>(8, int(files.size()) / 4));
    std::vector<double> imageRatios;
    double shownSeconds = 0, decodeSeconds = 0;
    int counted = 0;
    for (int k = 0; k < pairs; ++k) {
        QStringList shareNames, sharePaths;
        for (int i = k; i < files.size(); i += pairs) {
            shareNames << names[i];
            sharePaths << paths[i];
        }
        if (shareNames.size() < 2)
            continue;
        const Show timed = runShow(viewer, search, shareNames, sharePaths);
        const double decode = decodeEvery(k, pairs);
        if (decode > 0)
            imageRatios.push_back(timed.seconds / decode);
        shownSeconds += timed.seconds;
        decodeSeconds += decode;
        counted += int(shareNames.size()) - 1;
    }
    const double perSlide = counted ? shownSeconds / counted : 0;
    const double perDecode = counted ? decodeSeconds / counted : 0;
    const double imageRatio = median(imageRatios);

    // 1 000 slides over the same files, large and small in turn.
    QStringList manyNames, manyPaths;
    for (int i = 0; i < 1000; ++i) {
        const int k = (i % 2 == 0) ? (i / 2) % large : large + (small ? (i / 2) % small : 0);
        const int at = std::min<int>(k, files.size() - 1);
        manyNames << names[at];
        manyPaths << paths[at];
    }
    const Show many = runShow(viewer, search, manyNames, manyPaths);
    const double onePictureMb = 4000.0 * 3000 * 4 / (1024 * 1024);

    // A 10-second slide wait, as the frame waits.
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    waitOnClock(services, 10);
    const double waitCpu = cpuSeconds() - cpu0;
    const double waitWall = wall.nsecsElapsed() / 1e9;

    std::printf("slides: %d (%d JPEG 4000 x 3000, %d PNG)\n", int(files.size()), large, small);
    std::printf("time per slide: %.2f ms, decoding alone: %.2f ms (%d pairs of a show and a decoding)\n",
                perSlide * 1000, perDecode * 1000, int(imageRatios.size()));
    std::printf("ratio to decoding alone: median of the pairs %.3f (goal <= 1.3)\n", imageRatio);
    std::printf("peak memory after 10 slides: %.1f MB, after 1000: %.1f MB, growth %.1f MB (one picture %.1f MB)\n",
                many.peakAfter10 / 1024.0, many.peakAtEnd / 1024.0, (many.peakAtEnd - many.peakAfter10) / 1024.0,
                onePictureMb);
    std::printf("10-second slide wait: %.3f s long, %.4f s of CPU = %.3f %% of one core (goal <= 2 %%)\n", waitWall,
                waitCpu, 100 * waitCpu / waitWall);
    const IconSheets sheets = runIconSheets(context, search, makeIcons(medium.path(), false), u'D');
    std::printf("icon viewer, %d icons of 32 x 32, delay 0: %.2f ms per sheet of 70, decoding alone %.2f ms "
                "(%.3f)\n",
                sheets.icons, sheets.perSheet * 1000, sheets.decodePerSheet * 1000,
                sheets.perSheet / sheets.decodePerSheet);
    const IconSheets lowerSheets = runIconSheets(context, search, lowerIcons, u'E');
    std::printf("icon viewer, the same icons in lower case on disk (i0000.ico recorded as I0000.ICO): %.2f ms per "
                "sheet of 70, decoding alone %.2f ms (%.3f)\n",
                lowerSheets.perSheet * 1000, lowerSheets.decodePerSheet * 1000,
                lowerSheets.perSheet / lowerSheets.decodePerSheet);
    const TextSlides texts = runTextSlides(context, search, medium);
    const double textRatio = texts.ratio;
    std::printf("text viewer, %d texts of 100 KiB, delay 0: %.2f ms per slide, reading and decoding alone %.2f ms "
                "(medians), median ratio of 9 rounds %.3f (no goal: at delay 0 no text is drawn)\n",
                texts.texts, texts.perSlide * 1000, texts.readPerSlide * 1000, textRatio);
    std::printf("text viewer, %d texts of 100 KiB, delay 1 s, until painted: %.2f ms per slide; read, laid out and "
                "drawn in a bare QPlainTextEdit: %.2f ms (medians); median ratio %.3f (goal <= 1.3)\n",
                texts.painted, texts.paintedSlide * 1000, texts.bare * 1000, texts.paintedRatio);
    constexpr double HostileGoal = 0.5;
    bool hostileMet = true;
    for (const HostileText &h : runHostileTexts(context, search, medium)) {
        std::printf("text viewer, %s: shown in %.3f s (goal <= %.1f s), longest wait for events %.3f s\n", h.what,
                    h.shown, HostileGoal, h.stalled);
        hostileMet = hostileMet && h.shown > 0 && h.shown <= HostileGoal;
    }
    std::printf("texts slow to lay out: goal %s\n", hostileMet ? "met" : "NOT met");
    // The figures with a goal: what a user waits for.
    std::printf("ratio %.3f\n", std::max(imageRatio, texts.paintedRatio));
    return 0;
}
