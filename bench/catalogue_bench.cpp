// Catalogues a synthetic medium through the real creation window and compares
// the time with `find` over the same tree.
//
//     catalogue_bench [ENTRIES] [--long-paths]   (default 100000 entries)
//     catalogue_bench --tree FOLDER              (an existing tree instead, e.g. for a profiler)
//
// --long-paths gives every folder and file a long name, about 230 bytes a
// catalogue line instead of about 70.
//
// Runs the window and find in turn, nine times, and prints the medians of
// their times and of the ratio, the longest stall of the event loop during
// the walks and after them (the last rows, the write and its sync, the
// announcement), and the memory the scan took per entry beside the
// catalogue's own bytes per entry. The last line is "ratio N".
#include "catalogue/creation_window.h"
#include "platform/controls/context.h"
#include "platform/controls/drive_list.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/source_list.h"
#include "bench/bench_services.h"
#include "platform/controls/program_font.h"
#include "platform/services/services.h"
#include "platform/controls/text_box.h"
#include "platform/controls/timer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace mvt;

namespace {

bool touch(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Three levels of folders with accented names, files spread over the deepest
// ones and the root; `entries` files and folders in all. Long names make
// catalogue lines of about 230 bytes.
bool buildMedium(const QString &root, qint64 entries, bool longPaths, qint64 &folders)
{
    const QString topName = longPaths ? QStringLiteral("Dossier des archives photographiques été %1 (sauvegarde)")
                                      : QStringLiteral("Dossier été %1");
    const QString midName = longPaths ? QStringLiteral("Sous-dossier des reportages de vacances çà %1 par année")
                                      : QStringLiteral("Sous-dossier çà %1");
    const QString leafName = longPaths ? QStringLiteral("Niveau Ñ %1 des documents numérisés et annexes (scan)")
                                       : QStringLiteral("Niveau Ñ %1");
    const QString picture = longPaths ? QStringLiteral("Élément %1 du reportage photographique (tirage couleur).JPG")
                                      : QStringLiteral("Élément %1.JPG");
    const QString text = longPaths ? QStringLiteral("fichier_%1_àéèç du compte rendu complet de la réunion.txt")
                                   : QStringLiteral("fichier_%1_àéèç.txt");
    const int fanout = std::clamp(int(std::cbrt(double(entries) / 100.0)), 1, 10);
    QStringList leaves;
    folders = 0;
    for (int a = 0; a < fanout; ++a) {
        const QString top = root + u'/' + topName.arg(a);
        for (int b = 0; b < fanout; ++b) {
            const QString mid = top + u'/' + midName.arg(b);
            for (int c = 0; c < fanout; ++c) {
                const QString leaf = mid + u'/' + leafName.arg(c);
                if (!QDir().mkpath(leaf))
                    return false;
                leaves << leaf;
            }
        }
    }
    folders = fanout + qint64(fanout) * fanout + qint64(fanout) * fanout * fanout;
    const qint64 files = std::max<qint64>(0, entries - folders);
    for (qint64 i = 0; i < files; ++i) {
        const QString folder = i % 50 == 0 ? root : leaves[int(i % leaves.size())];
        const QString name = (i % 3 == 0 ? picture : text).arg(i, 7, 10, QLatin1Char('0'));
        if (!touch(folder + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

// find lists the tree into a file, as the window writes its catalogue (the
// ratio's measure), or with its output discarded (shown beside it).
double runFind(const QString &folder, bool intoFile = true)
{
    const QString list = intoFile ? QDir::temp().filePath(QStringLiteral("catalogue-bench-find-%1.txt")
                                                              .arg(QCoreApplication::applicationPid()))
                                  : QProcess::nullDevice();
    QProcess find;
    find.setStandardOutputFile(list, QIODevice::Truncate);
    QElapsedTimer t;
    t.start();
    find.start(QStringLiteral("find"), {folder});
    const bool ok = find.waitForFinished(600000) && find.exitCode() == 0;
    const double ms = t.nsecsElapsed() / 1e6;
    if (intoFile)
        QFile::remove(list);
    return ok ? ms : -1;
}

// The highest resident memory since the last resetPeak() (or the start).
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Starts a new peak from the memory resident now, so that each run is
// measured on its own (what earlier runs left behind is not its cost).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Resident memory now.
long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct WindowRun {
    double ms = 0;           // the click: walk, list, write
    double walkStallMs = 0;  // longest gap between two event passes during the walk
    double afterWalkMs = 0;  // the same after it: last rows, write, sync, announcement
    double tailMs = 0;       // from the end of the walk to the end of the click
    qint64 listed = 0;
    qint64 bytes = 0;        // of the catalogue written
    long residentKb = 0;     // before the click, the window open
    long peakKb = 0;         // the highest during the click
    bool ok = false;
};

// One catalogue of the medium through a fresh window, as a user makes it.
WindowRun runWindow(Context &context, BenchServices &services, const QString &home)
{
    WindowRun run;
    mavetro1 window(context);
    window.load();
    window.show();
    window.Text1->setText(QStringLiteral("BENCH"));
    if (window.Drive2->value() != QStringLiteral("d:")) {
        std::fprintf(stderr, "the medium drive is not preselected\n");
        return run;
    }
    const int beeps = services.beeps;
    // Painted once before the click, as a window is when a user types in it.
    QCoreApplication::processEvents();

    // The loop is live only while the window processes events: the longest
    // gap between two ticks of a 1 ms timer is the longest the windows were
    // deaf. The walk is over once the window has stopped its moving timer.
    QElapsedTimer clock;
    qint64 lastTick = -1, walkGap = 0, afterGap = 0, walkEnd = -1;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0) {
            const bool walking = window.TimerRecherche->enabled();
            if (!walking && walkEnd < 0)
                walkEnd = lastTick;   // the walk ended after the tick before
            qint64 &longest = walking ? walkGap : afterGap;
            longest = std::max(longest, now - lastTick);
        }
        lastTick = now;
    });
    run.residentKb = residentKilobytes();
    resetPeak();
    clock.start();
    probe.start();
    window.Picture2->click();
    const qint64 end = clock.nsecsElapsed();
    probe.stop();

    run.ms = end / 1e6;
    run.walkStallMs = walkGap / 1e6;
    run.afterWalkMs = std::max(afterGap, end - std::max<qint64>(lastTick, 0)) / 1e6;
    run.tailMs = (end - (walkEnd >= 0 ? walkEnd : std::max<qint64>(lastTick, 0))) / 1e6;
    run.listed = window.List3->count();
    run.peakKb = peakKilobytes();
    // Counted a block at a time, so that the count costs no memory of its own.
    qint64 lines = -1;
    QFile f(home + QStringLiteral("/Divers/BENCH.lst"));
    if (f.open(QIODevice::ReadOnly)) {
        lines = 0;
        run.bytes = f.size();
        QByteArray block;
        while (!(block = f.read(1 << 16)).isEmpty())
            lines += block.count('\n');
    }
    std::printf("  window %.1f ms (%.1f after the walk), walk stall %.1f ms, after the walk %.1f ms, "
                "memory +%.1f MB; %s, %lld lines\n",
                run.ms, run.tailMs, run.walkStallMs, run.afterWalkMs, (run.peakKb - run.residentKb) / 1024.0,
                qPrintable(window.NbFic->caption()), lines);
    run.ok = run.listed == lines && lines > 0 && services.beeps == beeps + 3 && services.messages.isEmpty();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mvt::useProgramFont(); // the windows as the program draws them

    qint64 entries = 100000;
    bool longPaths = false;
    QString tree;
    QStringList args = app.arguments().mid(1);
    if (args.removeAll(QStringLiteral("--long-paths")) > 0)
        longPaths = true;
    if (args.size() == 2 && args[0] == QStringLiteral("--tree") && !longPaths) {
        tree = QDir(args[1]).absolutePath();
    } else if (args.size() == 1) {
        bool ok = false;
        entries = args[0].toLongLong(&ok);
        if (!ok || entries < 1)
            tree = QStringLiteral("?");
    } else if (!args.isEmpty()) {
        tree = QStringLiteral("?");
    }
    if (tree == u"?" || (!tree.isEmpty() && !QFileInfo(tree).isDir())) {
        std::fprintf(stderr, "usage: catalogue_bench [ENTRIES] [--long-paths] | --tree FOLDER\n");
        return 2;
    }

    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("home"));
    const QString medium = tree.isEmpty() ? work.filePath(QStringLiteral("medium")) : tree;
    if (!work.isValid() || !QDir().mkpath(home + QStringLiteral("/Divers"))) {
        std::fprintf(stderr, "cannot make a program folder in %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    if (tree.isEmpty()) {
        qint64 folders = 0;
        if (!QDir().mkpath(medium) || !buildMedium(medium, entries, longPaths, folders)) {
            std::fprintf(stderr, "cannot build the medium in %s\n", qPrintable(medium));
            return 1;
        }
        std::printf("medium: %lld entries (%lld folders)%s in %s\n", entries, folders,
                    longPaths ? ", long paths" : "", qPrintable(medium));
    } else {
        std::printf("medium: %s\n", qPrintable(medium));
    }

    // The medium just made goes to disk first, so that no run's sync of its
    // catalogue pays for writing it out; then the cache is warmed so that
    // both walks read the same memory.
    ::sync();
    runFind(medium);

    BenchServices services({Drive{QChar('c'), DriveFixed, QStringLiteral("/"), {}},
                            Drive{QChar('d'), DriveCdRom, medium, {}}},
                           QStringLiteral("catalogue_bench.pdf"));
    Context context{services, home};

    // Paired runs, so that a change of load on the machine touches both sides.
    constexpr int Runs = 9;
    QList<double> scanKb;   // the memory each scan took
    QList<double> windowMs, findMs, ratios, tailMs, discardedMs;
    double walkStall = 0, afterWalk = 0;
    qint64 listed = 0, bytes = 0;
    bool ok = true;
    for (int i = 0; i < Runs; ++i) {
        const WindowRun run = runWindow(context, services, home);
        const double find = runFind(medium);
        discardedMs << runFind(medium, false);
        std::printf("  find   %.1f ms (output discarded %.1f ms)\n", find, discardedMs.back());
        ok = ok && run.ok && find > 0;
        windowMs << run.ms;
        tailMs << run.tailMs;
        findMs << find;
        ratios << (find > 0 ? run.ms / find : 0.0);
        walkStall = std::max(walkStall, run.walkStallMs);
        afterWalk = std::max(afterWalk, run.afterWalkMs);
        listed = run.listed;
        bytes = run.bytes;
        scanKb << double(run.peakKb - run.residentKb);
    }
    // The median, as for the times: the first run also pages in the toolkit
    // code a first scan uses, which no later one needs again.
    const double perEntry = listed > 0 ? median(scanKb) * 1024.0 / double(listed) : 0.0;
    // The scan may hold the catalogue's own bytes and 16 more per entry.
    const double cataloguePerEntry = listed > 0 ? double(bytes) / double(listed) : 0.0;

    std::printf("entries listed and written:  %lld\n", listed);
    std::printf("window (scan, list, write):  %.1f ms  (median of %d)\n", median(windowMs), Runs);
    std::printf("  of which after the walk:   %.1f ms  (median; last rows, end of the write and its sync)\n",
                median(tailMs));
    std::printf("find over the same tree:     %.1f ms  (median of %d, listed into a file)\n", median(findMs), Runs);
    std::printf("  output discarded:          %.1f ms  (median; window / that %.2f)\n", median(discardedMs),
                median(windowMs) / median(discardedMs));
    std::printf("longest stall, walk:         %.1f ms  (goal <= 50)\n", walkStall);
    std::printf("longest stall, after walk:   %.1f ms  (goal <= 50; last rows, write and sync, announcement)\n",
                afterWalk);
    std::printf("memory of the scan:          %.0f bytes per entry  (median; goal <= %.0f: the catalogue's %.0f + 16; "
                "first run %.1f MB)\n",
                perEntry, cataloguePerEntry + 16, cataloguePerEntry, scanKb.value(0) / 1024.0);
    std::printf("ratio %.2f\n", median(ratios));
    return ok ? 0 : 1;
}
