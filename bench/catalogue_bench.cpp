// Catalogues a synthetic medium through the real creation window and compares
// the time with `find` over the same tree.
//
//     catalogue_bench [ENTRIES]        (default 100000)
//     catalogue_bench --tree FOLDER    (an existing tree instead, e.g. for a profiler)
//
// Runs the window and find in turn, nine times, and prints the medians of
// their times and of the ratio, the longest stall of the event loop during
// the walks and after them (the last rows, the write and its sync), and the
// memory the scan took per entry. The last line is "ratio N".
#include "catalogue/creation_window.h"
#include "platform/controls/context.h"
#include "platform/controls/drive_list.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "platform/controls/source_list.h"
#include "bench/bench_services.h"
#include "platform/services/services.h"
#include "platform/controls/text_box.h"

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
// ones and the root; `entries` files and folders in all.
bool buildMedium(const QString &root, qint64 entries, qint64 &folders)
{
    const int fanout = std::clamp(int(std::cbrt(double(entries) / 100.0)), 1, 10);
    QStringList leaves;
    folders = 0;
    for (int a = 0; a < fanout; ++a) {
        const QString top = root + QStringLiteral("/Dossier été %1").arg(a);
        for (int b = 0; b < fanout; ++b) {
            const QString mid = top + QStringLiteral("/Sous-dossier çà %1").arg(b);
            for (int c = 0; c < fanout; ++c) {
                const QString leaf = mid + QStringLiteral("/Niveau Ñ %1").arg(c);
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
        const QString name = i % 3 == 0 ? QStringLiteral("Élément %1.JPG").arg(i, 7, 10, QLatin1Char('0'))
                                        : QStringLiteral("fichier_%1_àéèç.txt").arg(i, 7, 10, QLatin1Char('0'));
        if (!touch(folder + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

double runFind(const QString &folder)
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    find.start(QStringLiteral("find"), {folder});
    if (!find.waitForFinished(600000) || find.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

long peakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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
    double afterWalkMs = 0;  // from the last event pass to the end: last rows, write, sync
    qint64 listed = 0;
    long residentKb = 0;     // before the click, the window open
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

    // The loop is live only while the walk processes events: the longest gap
    // between two ticks of a 1 ms timer is the longest the windows were deaf.
    QElapsedTimer clock;
    qint64 lastTick = -1, longestGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    run.residentKb = residentKilobytes();
    clock.start();
    probe.start();
    window.Picture2->click();
    const qint64 end = clock.nsecsElapsed();
    probe.stop();

    run.ms = end / 1e6;
    run.walkStallMs = longestGap / 1e6;
    run.afterWalkMs = (end - std::max<qint64>(lastTick, 0)) / 1e6;
    run.listed = window.List3->count();
    const long peakKb = peakKilobytes();
    // Counted a block at a time, so that the count costs no memory of its own.
    qint64 lines = -1;
    QFile f(home + QStringLiteral("/Divers/BENCH.lst"));
    if (f.open(QIODevice::ReadOnly)) {
        lines = 0;
        QByteArray block;
        while (!(block = f.read(1 << 16)).isEmpty())
            lines += block.count('\n');
    }
    std::printf("  window %.1f ms, walk stall %.1f ms, after the walk %.1f ms, memory +%.1f MB; %s, %lld lines\n",
                run.ms, run.walkStallMs, run.afterWalkMs, (peakKb - run.residentKb) / 1024.0,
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

    qint64 entries = 100000;
    QString tree;
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QStringLiteral("--tree")) {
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
        std::fprintf(stderr, "usage: catalogue_bench [ENTRIES] | --tree FOLDER\n");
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
        if (!QDir().mkpath(medium) || !buildMedium(medium, entries, folders)) {
            std::fprintf(stderr, "cannot build the medium in %s\n", qPrintable(medium));
            return 1;
        }
        std::printf("medium: %lld entries (%lld folders) in %s\n", entries, folders, qPrintable(medium));
    } else {
        std::printf("medium: %s\n", qPrintable(medium));
    }

    // Warm the cache so that both walks read the same memory.
    runFind(medium);

    BenchServices services({Drive{QChar('c'), DriveFixed, QStringLiteral("/"), {}},
                            Drive{QChar('d'), DriveCdRom, medium, {}}},
                           QStringLiteral("catalogue_bench.pdf"));
    Context context{services, home};

    // Paired runs, so that a change of load on the machine touches both sides.
    constexpr int Runs = 9;
    long residentBefore = 0;
    QList<double> windowMs, findMs, ratios;
    double walkStall = 0, afterWalk = 0;
    qint64 listed = 0;
    bool ok = true;
    for (int i = 0; i < Runs; ++i) {
        const WindowRun run = runWindow(context, services, home);
        const double find = runFind(medium);
        std::printf("  find   %.1f ms\n", find);
        ok = ok && run.ok && find > 0;
        windowMs << run.ms;
        findMs << find;
        ratios << (find > 0 ? run.ms / find : 0.0);
        walkStall = std::max(walkStall, run.walkStallMs);
        afterWalk = std::max(afterWalk, run.afterWalkMs);
        listed = run.listed;
        if (i == 0)
            residentBefore = run.residentKb;
    }
    const double perEntry =
        listed > 0 ? (peakKilobytes() - residentBefore) * 1024.0 / double(listed) : 0.0;

    std::printf("entries listed and written:  %lld\n", listed);
    std::printf("window (scan, list, write):  %.1f ms  (median of %d)\n", median(windowMs), Runs);
    std::printf("find over the same tree:     %.1f ms  (median of %d, output discarded)\n", median(findMs), Runs);
    std::printf("longest stall, walk:         %.1f ms  (goal <= 50)\n", walkStall);
    std::printf("longest stall, after walk:   %.1f ms  (last rows, write and sync of the catalogue)\n", afterWalk);
    std::printf("memory of the scan:          %.0f bytes per entry  (goal <= 100; peak %.1f MB)\n", perEntry,
                peakKilobytes() / 1024.0);
    std::printf("ratio %.2f\n", median(ratios));
    return ok ? 0 : 1;
}
