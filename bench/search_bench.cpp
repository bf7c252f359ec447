// Searches a synthetic archive by name, by substring and by extension, and
// compares each time with `LC_ALL=C grep -c -F -i` over the same files for
// the same text.
//
//     search_bench [LINES]                 (lines per catalogue, default 30000)
//     search_bench --archive FOLDER [LINES] (builds the archive there, or uses the
//                                           one already there, and keeps it)
//
// The archive: 5 archive folders x 20 catalogues x LINES quoted, accented,
// mixed-case paths in Windows-1252 with CR LF. Each search runs over the
// current archive folder and over all of them, best of 5 for both tools,
// through the real search window offscreen: its input box answered from a
// queue, its messages answered OK.
// The theme searches run the same way through the real theme search window.
// A search that reaches its row limit reads only part of the files: it is
// reported as stopped, and neither compared with grep nor counted in the
// ratios. The sorted view is timed inside a real extension search of the
// window that ends with 29999 rows, over a catalogue of its own.
// Prints every time and ratio, the theme searches' largest ratio, the time the
// window takes to fill its sorted view and the whole search around it, and the
// peak memory; the last line is the largest ratio.
#include "platform/controls/check_box.h"
#include "platform/controls/context.h"
#include "platform/files/cp1252.h"
#include "platform/controls/list_box.h"
#include "platform/controls/picture_button.h"
#include "bench/bench_services.h"
#include "platform/controls/program_font.h"
#include "platform/services/services.h"
#include "search/search_window.h"
#include "search/theme_search_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

#include <sys/resource.h>

using namespace mvt;

namespace {

const QStringList Folders = {"Divers", "Images", "Musique", "Internet", "Photos"};
constexpr int Catalogues = 20;
// The rows at which the searches stop (the extension search at its 30000th,
// the theme search at its 20001st).
constexpr int ExtensionLimit = 30000;
constexpr int ThemeLimit = 20001;
// The rows of the search that fills the sorted view: the most an extension
// search completes with.
constexpr int SortedRows = ExtensionLimit - 1;

// --- the synthetic archive ------------------------------------------------

const QStringList Tops = {"Documents", "Photos été", "Musique", "Programmes", "Jeux", "Vidéos", "Archives",
                           "Données", "Système", "Cours de français"};
const QStringList Subs = {"Année 1998", "Vacances à Nice", "Noël", "Pièces jointes", "Élèves", "Crème brûlée",
                           "Projets", "Sauvegarde", "Lettres", "divers", "Château", "Œuvres", "Reçus"};
const QStringList Words = {"photo", "Lettre", "image", "morceau", "fichier", "Compte", "résumé", "Été",
                            "château", "cœur", "facture", "Piste", "leçon", "DSC", "Menu", "garçon"};
const QStringList Extensions = {"jpg", "JPG", "txt", "doc", "mp3", "htm", "gif", "bmp", "exe", "zip",
                                 "wav", "ini", "dll", "pdf", "Jpg", "TXT", "avi", "png"};

// One catalogue: folders with their "." and ".." lines, then their files;
// a few rare names and a rare extension planted at random.
QByteArray catalogueBytes(int lines, QRandomGenerator &random)
{
    QByteArray out;
    out.reserve(qsizetype(lines) * 72);
    QString folder;
    int inFolder = 0;
    auto line = [&](const QString &path) {
        out += '"';
        cp1252::encodeAppend(out, path);
        out += "\"\r\n";
    };
    for (int n = 0; n < lines; ++n) {
        if (inFolder == 0) {
            folder = QStringLiteral("d:\\%1\\%2 %3").arg(Tops[random.bounded(Tops.size())],
                                                         Subs[random.bounded(Subs.size())])
                         .arg(random.bounded(100));
            line(folder);
            if (++n < lines)
                line(folder + QStringLiteral("\\."));
            if (++n < lines)
                line(folder + QStringLiteral("\\.."));
            inFolder = random.bounded(10, 60);
            continue;
        }
        --inFolder;
        const quint32 r = random.bounded(100000);
        QString name;
        if (r < 3)
            name = r == 0 ? QStringLiteral("Rapport_Annuel.doc") : QStringLiteral("rapport_annuel_%1.xls").arg(r);
        else if (r < 6)
            name = QStringLiteral("Plan_%1.xyz").arg(random.bounded(1000));
        else
            name = QStringLiteral("%1_%2 %3.%4")
                       .arg(Words[random.bounded(Words.size())], Words[random.bounded(Words.size())])
                       .arg(random.bounded(100000), 5, 10, QLatin1Char('0'))
                       .arg(Extensions[random.bounded(Extensions.size())]);
        line(folder + u'\\' + name);
    }
    return out;
}

// One catalogue of `lines` files with the archive's names, each with the
// extension `extension` (its case varying as in the archive).
QByteArray filesBytes(int lines, const QString &extension, QRandomGenerator &random)
{
    QByteArray out;
    for (int n = 0; n < lines; ++n) {
        const QString ext = random.bounded(2) ? extension.toLower() : extension;
        const QString path = QStringLiteral("d:\\%1\\%2_%3 %4.%5")
                                 .arg(Tops[random.bounded(Tops.size())], Words[random.bounded(Words.size())],
                                      Words[random.bounded(Words.size())])
                                 .arg(random.bounded(100000), 5, 10, QLatin1Char('0'))
                                 .arg(ext);
        out += '"';
        cp1252::encodeAppend(out, path);
        out += "\"\r\n";
    }
    return out;
}

bool buildArchive(const QString &home, int lines)
{
    QRandomGenerator random(1998);
    for (const QString &f : Folders) {
        if (!QDir().mkpath(home + u'/' + f))
            return false;
        for (int c = 1; c <= Catalogues; ++c) {
            QFile file(home + u'/' + f + QStringLiteral("/CD%1.lst").arg(c, 2, 10, QLatin1Char('0')));
            const QByteArray bytes = catalogueBytes(lines, random);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return false;
        }
    }
    return true;
}

// The catalogue files of an archive folder, as the catalogue list shows them.
QStringList catalogueNames(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.lst")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// --- the tools ------------------------------------------------------------

// The best of 5 runs: the machine may be busy with other work.
double bestOf5(const std::function<void()> &run)
{
    double best = -1;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        const double ms = t.nsecsElapsed() / 1e6;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

// grep counts the matching lines; its output goes to a file so that it reads
// every file to the end (to /dev/null it would stop at the first match).
double grepMs(const QString &text, const QStringList &files, const QString &outFile, qint64 &count)
{
    count = 0;
    const double ms = bestOf5([&] {
        QProcess grep;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        grep.setProcessEnvironment(env);
        grep.setStandardOutputFile(outFile);
        grep.start(QStringLiteral("grep"), QStringList{"-c", "-F", "-i", "--", text} + files);
        grep.waitForFinished(-1);
    });
    QFile out(outFile);
    if (out.open(QIODevice::ReadOnly))
        for (const QByteArray &l : out.readAll().split('\n'))
            if (const qsizetype colon = l.lastIndexOf(':'); colon >= 0)
                count += l.mid(colon + 1).toLongLong();
    return ms;
}

long peakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// --- the search window -------------------------------------------------------

// One whole search, clicked as a user clicks it: the text typed into the input
// box or the extension chosen in the list, over the current archive folder
// (the first one) or over every folder. Returns the rows found.
qint64 runSearch(form11 &w, BenchServices &services, SearchKind kind, const QString &text, bool allFolders)
{
    w.Check2->setValue(allFolders ? 1 : 0);
    if (!allFolders && w.List5->listIndex() != 0)
        w.List5->setListIndex(0);   // an all-folders search left the last folder current
    services.messages.clear();
    switch (kind) {
    case SearchKind::Name:
        services.inputs.push_back(text);
        w.Picture14->click();
        break;
    case SearchKind::Substring:
        services.inputs.push_back(text);
        w.Picture1->click();
        break;
    case SearchKind::Extension:
        for (int i = 0; i < w.List2->count(); ++i)
            if (w.List2->itemText(i).left(3) == text)
                w.List2->setListIndex(i);
        w.Picture4->click();
        break;
    }
    for (const QString &m : services.messages)
        if (!m.startsWith(QStringLiteral("Le nombre de fichiers recherchés")))
            std::fprintf(stderr, "message: %s\n", qPrintable(m));
    return w.List3->count();
}

// One theme search, as a user runs it: the theme chosen in the list, then the
// search button, over the first archive folder or over every folder.
qint64 runThemeSearch(form5 &w, const QString &theme, bool allFolders)
{
    w.Check2->setValue(allFolders ? 1 : 0);
    if (!allFolders && w.List5->listIndex() != 0)
        w.List5->setListIndex(0);   // an all-folders search left the last folder current
    for (int i = 0; i < w.List6->count(); ++i)
        if (w.List6->itemText(i) == theme)
            w.List6->setListIndex(i);
    w.Picture3->click();
    return w.List3->count();
}

// A search as the window runs it to its end: its four result lists are
// filled, the last of them List8, then the sorted view List6. The fill of the
// sorted view is timed from the moment List8 holds its rows to the moment
// List6 holds its items, sorted, watched on the lists' own models.
struct SortedViewTiming {
    double searchMs = 0;   // the whole click
    double fillMs = -1;    // the sorted view's part of it; -1 when not seen
};

SortedViewTiming timeSortedView(form11 &w, BenchServices &services)
{
    QElapsedTimer clock;
    qint64 listsFilled = -1, viewFilled = -1;
    const auto rowsShown = [&] {
        if (w.List8->count() > 0)
            listsFilled = clock.nsecsElapsed();
    };
    const auto viewShown = [&] {
        if (listsFilled >= 0 && w.List6->count() > 0)
            viewFilled = clock.nsecsElapsed();
    };
    QList<QMetaObject::Connection> watches = {
        QObject::connect(w.List8->model(), &QAbstractItemModel::rowsInserted, rowsShown),
        QObject::connect(w.List6->model(), &QAbstractItemModel::rowsInserted, viewShown),
        QObject::connect(w.List6->model(), &QAbstractItemModel::layoutChanged, viewShown),
    };
    clock.start();
    runSearch(w, services, SearchKind::Extension, QStringLiteral("JPG"), false);
    SortedViewTiming t;
    t.searchMs = clock.nsecsElapsed() / 1e6;
    if (listsFilled >= 0 && viewFilled >= 0)
        t.fillMs = (viewFilled - listsFilled) / 1e6;
    for (const QMetaObject::Connection &c : watches)
        QObject::disconnect(c);
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mvt::useProgramFont(); // the windows as the program draws them
    int lines = 30000;
    QStringList args = app.arguments().mid(1);
    QString kept;
    if (args.size() >= 2 && args[0] == u"--archive") {
        kept = QDir(args[1]).absolutePath();
        args = args.mid(2);
    }
    if (args.size() > 1 || (args.size() == 1 && (lines = args[0].toInt()) < 10)) {
        std::fprintf(stderr, "usage: search_bench [--archive FOLDER] [LINES]   (lines per catalogue, at least 10)\n");
        return 2;
    }

    QTemporaryDir work;
    const QString home = kept.isEmpty() ? work.filePath(QStringLiteral("home")) : kept;
    QElapsedTimer built;
    built.start();
    const bool reuse = !kept.isEmpty() && QFileInfo::exists(home + u'/' + Folders.last());
    if (!work.isValid() || (!reuse && !buildArchive(home, lines))) {
        std::fprintf(stderr, "cannot build the archive in %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    QStringList allFiles, currentFiles;
    qint64 bytes = 0;
    for (const QString &f : Folders)
        for (const QString &name : catalogueNames(home + u'/' + f)) {
            const QString path = home + u'/' + f + u'/' + name;
            (f == Folders.first() ? currentFiles : allFiles) << path;
            bytes += QFileInfo(path).size();
        }
    allFiles = currentFiles + allFiles;
    std::printf("archive: %lld folders x %d catalogues x %d lines, %.1f MB, built in %.1f s\n",
                qlonglong(Folders.size()), Catalogues, lines, bytes / 1e6, built.elapsed() / 1e3);

    // The extension table: the two extensions searched, as the table window writes them.
    {
        QFile table(home + QStringLiteral("/extens.txt"));
        if (!table.open(QIODevice::WriteOnly)
            || table.write("JPG         &1/usr/bin/display\r\nXYZ         &9/usr/bin/true\r\n") < 0) {
            std::fprintf(stderr, "cannot write the extension table in %s\n", qPrintable(home));
            return 1;
        }
    }
    // The theme table: the two themes searched. Both stay under the theme
    // search's row limit over every folder up to 10 times the default
    // archive, so that both tools read every file; beyond, a theme search
    // that stops at the limit is reported as stopped.
    // ("menu 42": about one line in 1 700, some 17 000 rows at 10 times.)
    const QStringList themes = {QStringLiteral("menu 42"), QStringLiteral("rapport")};
    {
        QFile table(home + QStringLiteral("/themes.txt"));
        if (!table.open(QIODevice::WriteOnly) || table.write("menu 42\r\nrapport\r\n") < 0) {
            std::fprintf(stderr, "cannot write the theme table in %s\n", qPrintable(home));
            return 1;
        }
    }
    struct Search {
        const char *what;
        SearchKind kind;
        QString text;
        bool rowPerGrepLine;   // the text stands only once in a file name, so both tools count alike
    };
    const QList<Search> searches = {
        {"name", SearchKind::Name, QStringLiteral("Rapport_Annuel"), false},
        {"substring", SearchKind::Substring, QStringLiteral("annuel"), true},
        {"extension (rare)", SearchKind::Extension, QStringLiteral("XYZ"), true},
        {"extension (common)", SearchKind::Extension, QStringLiteral("JPG"), false},
    };

    const QString grepOut = work.filePath(QStringLiteral("grep.out"));
    qint64 ignored = 0;
    grepMs(QStringLiteral("warm"), allFiles, grepOut, ignored);   // the page cache holds every file

    BenchServices services({Drive{QChar('c'), DriveFixed, QStringLiteral("/"), {}}},
                           QStringLiteral("search_bench.pdf"));
    services.echo = false;   // the row limit's message is expected; others are shown by runSearch
    Context context{services, home};
    form11 w(context);
    w.load();
    w.show();
    if (w.List5->count() != Folders.size() || w.List1->count() != Catalogues || w.List2->count() != 2) {
        std::fprintf(stderr, "the search window lists %d folders, %d catalogues, %d extensions\n",
                     w.List5->count(), w.List1->count(), w.List2->count());
        return 1;
    }

    double worst = 0;
    bool agree = true;
    // One line of figures; a search stopped at its row limit read only part of
    // the files grep read, so its ratio is shown but counts in no largest one.
    const auto report = [&](bool allFolders, const char *what, double ms, qint64 rows, bool stopped, double gms,
                            qint64 grepLines) {
        const double ratio = gms > 0 ? ms / gms : 0;
        std::printf("%-15s %-19s %8.1f ms  %6lld rows | grep %8.1f ms %7lld lines | ratio %.2f%s\n",
                    allFolders ? "all folders" : "current folder", what, ms, rows, gms, grepLines, ratio,
                    stopped ? "  (stopped at its row limit: not counted)" : "");
        return stopped ? 0.0 : ratio;
    };
    for (bool allFolders : {false, true}) {
        const QStringList &files = allFolders ? allFiles : currentFiles;
        for (const Search &s : searches) {
            qint64 rows = 0;
            const double ms = bestOf5([&] { rows = runSearch(w, services, s.kind, s.text, allFolders); });
            const bool stopped = s.kind == SearchKind::Extension && rows == ExtensionLimit && w.List6->count() == 0;
            qint64 grepLines = 0;
            const double gms = grepMs(s.text, files, grepOut, grepLines);
            worst = std::max(worst, report(allFolders, s.what, ms, rows, stopped, gms, grepLines));
            if (s.rowPerGrepLine && !stopped && rows != grepLines) {
                std::fprintf(stderr, "%s: %lld rows but %lld lines for grep\n", s.what, rows, grepLines);
                agree = false;
            }
        }
    }

    form5 t(context);
    t.load();
    t.show();
    double worstTheme = 0;
    for (bool allFolders : {false, true}) {
        const QStringList &files = allFolders ? allFiles : currentFiles;
        for (const QString &theme : themes) {
            qint64 rows = 0;
            const double ms = bestOf5([&] { rows = runThemeSearch(t, theme, allFolders); });
            const bool stopped = rows == ThemeLimit && t.List9->count() == 0;
            qint64 grepLines = 0;
            const double gms = grepMs(theme, files, grepOut, grepLines);
            const QByteArray what = "theme " + theme.toUtf8();
            const double ratio = report(allFolders, what.constData(), ms, rows, stopped, gms, grepLines);
            worst = std::max(worst, ratio);
            worstTheme = std::max(worstTheme, ratio);
            if (!stopped && rows != grepLines) {   // one row per line that holds the theme
                std::fprintf(stderr, "theme %s: %lld rows but %lld lines for grep\n", qPrintable(theme), rows,
                             grepLines);
                agree = false;
            }
        }
    }
    std::printf("theme search: ratio %.2f  (goal <= 1.5)\n", worstTheme);

    // The sorted view as the window fills it at the end of a real search: an
    // extension search over a program folder of its own whose one catalogue
    // holds 29999 files of that extension, the most rows a completed extension
    // search has.
    const QString sortedHome = work.filePath(QStringLiteral("sorted"));
    {
        QRandomGenerator random(2001);
        QFile file(sortedHome + QStringLiteral("/Divers/TRI.lst"));
        const QByteArray bytes = filesBytes(SortedRows, QStringLiteral("JPG"), random);
        QFile table(sortedHome + QStringLiteral("/extens.txt"));
        if (!QDir().mkpath(sortedHome + QStringLiteral("/Divers")) || !file.open(QIODevice::WriteOnly)
            || file.write(bytes) != bytes.size() || !table.open(QIODevice::WriteOnly)
            || table.write("JPG         &1/usr/bin/display\r\n") < 0) {
            std::fprintf(stderr, "cannot build the sorted view's catalogue in %s\n", qPrintable(sortedHome));
            return 1;
        }
    }
    Context sortedContext{services, sortedHome};
    form11 sorted(sortedContext);
    sorted.load();
    sorted.show();
    SortedViewTiming best;
    for (int i = 0; i < 5; ++i) {
        const SortedViewTiming run = timeSortedView(sorted, services);
        if (run.fillMs < 0 || sorted.List6->count() != SortedRows) {
            std::fprintf(stderr, "the sorted view was not seen filled: %d items, not %d\n", sorted.List6->count(),
                         SortedRows);
            return 1;
        }
        if (i == 0 || run.fillMs < best.fillMs)
            best.fillMs = run.fillMs;
        if (i == 0 || run.searchMs < best.searchMs)
            best.searchMs = run.searchMs;
    }
    std::printf("sorted view, %d rows: %.1f ms  (goal <= 50, best of 5), within a search of %.1f ms\n",
                sorted.List6->count(), best.fillMs, best.searchMs);
    std::printf("peak memory: %.1f MB\n", peakKilobytes() / 1024.0);
    std::printf("ratio %.2f\n", worst);
    return agree ? 0 : 1;
}
