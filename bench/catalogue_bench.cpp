// Catalogues a synthetic medium through the real creation window and compares
// the time with `find` over the same tree.
//
//     catalogue_bench [ENTRIES]        (default 100000)
//     catalogue_bench --tree FOLDER    (an existing tree instead, e.g. for a profiler)
//
// Prints the window's time, find's time, their ratio, the longest stall of
// the event loop during the scan and the peak memory of the process.
#include "catalogue/creation_window.h"
#include "platform/context.h"
#include "platform/drive_list.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/picture_button.h"
#include "platform/services.h"
#include "platform/text_box.h"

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

// The outside world of the run: no person answers, the medium is drive d:.
class BenchServices : public Services {
public:
    explicit BenchServices(QList<Drive> drives) : drives_(std::move(drives)) { clock_.start(); }

    int msgBox(const QString &prompt, int, const QString &, const QString &, int) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(prompt));
        ++messages;
        return AnswerOk;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    void beep() override { ++beeps; }
    QString chooseFolder(const QString &) override { return {}; }
    bool printerDialog(QPrinter &, QWidget *) override { return false; }
    bool fontDialog(DialogValues &, QWidget *) override { return false; }
    bool colorDialog(DialogValues &, QWidget *) override { return false; }
    QPrinter &printer() override
    {
        if (!printer_) {
            printer_ = std::make_unique<QPrinter>();
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(QDir::temp().filePath(QStringLiteral("catalogue_bench.pdf")));
        }
        return *printer_;
    }
    bool openDocument(const QString &) override { return false; }
    bool launch(const QString &, const QStringList &, const QString &) override { return false; }
    double clockSeconds() override { return clock_.nsecsElapsed() / 1e9; }
    QList<Drive> drives() override { return drives_; }

    int messages = 0;
    int beeps = 0;

private:
    QList<Drive> drives_;
    std::unique_ptr<QPrinter> printer_;
    QElapsedTimer clock_;
};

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
                            Drive{QChar('d'), DriveCdRom, medium, {}}});
    Context context{services, home};
    mavetro1 window(context);
    window.load();
    window.show();
    window.Text1->setText(QStringLiteral("BENCH"));
    if (window.Drive2->value() != QStringLiteral("d:")) {
        std::fprintf(stderr, "the medium drive is not preselected\n");
        return 1;
    }

    // The loop is live only while the walk processes events: the longest gap
    // between two ticks of a 1 ms timer is the longest the windows were deaf.
    QElapsedTimer clock;
    qint64 lastTick = -1, longestGap = 0, ticks = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
    });
    clock.start();
    probe.start();
    window.Picture2->click();
    const double windowMs = clock.nsecsElapsed() / 1e6;
    const double afterScanMs = (clock.nsecsElapsed() - lastTick) / 1e6;
    probe.stop();

    double findMs = -1;
    for (int i = 0; i < 3; ++i) {
        const double t = runFind(medium);
        if (t >= 0 && (findMs < 0 || t < findMs))
            findMs = t;
    }

    const qint64 listed = window.List3->count();
    const qint64 lines = [&] {
        QFile f(home + QStringLiteral("/Divers/BENCH.lst"));
        if (!f.open(QIODevice::ReadOnly))
            return qint64(-1);
        return qint64(f.readAll().count('\n'));
    }();
    std::printf("found: %s, catalogue lines: %lld, beeps: %d, messages: %d\n",
                qPrintable(window.NbFic->caption()), lines, services.beeps, services.messages);
    std::printf("window (scan, list, write): %.1f ms  (after the last event pass: %.1f ms)\n", windowMs,
                afterScanMs);
    std::printf("find over the same tree:    %.1f ms  (best of 3, output discarded)\n", findMs);
    std::printf("ratio window / find:        %.2f  (goal <= 2.0)\n", findMs > 0 ? windowMs / findMs : 0.0);
    std::printf("longest event-loop stall:   %.1f ms over %lld ticks  (goal <= 50)\n", longestGap / 1e6, ticks);
    std::printf("peak memory:                %.1f MB\n", peakKilobytes() / 1024.0);
    const bool ok = listed == lines && lines > 0 && services.beeps == 3;
    return ok ? 0 : 1;
}
