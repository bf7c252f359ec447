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
// current archive folder and over all of them, best of 3 for both tools.
// Prints every time and ratio, the time to fill the sorted view with 30000
// rows and the peak memory; the last line is the largest ratio.
#include "platform/cp1252.h"
#include "platform/list_box.h"
#include "search/catalogue_search.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include <sys/resource.h>

using namespace mvt;

namespace {

const QStringList kFolders = {"Divers", "Images", "Musique", "Internet", "Photos"};
constexpr int kCatalogues = 20;
constexpr int kExtensionLimit = 30000;

// --- the synthetic archive ------------------------------------------------

const QStringList kTops = {"Documents", "Photos été", "Musique", "Programmes", "Jeux", "Vidéos", "Archives",
                           "Données", "Système", "Cours de français"};
const QStringList kSubs = {"Année 1998", "Vacances à Nice", "Noël", "Pièces jointes", "Élèves", "Crème brûlée",
                           "Projets", "Sauvegarde", "Lettres", "divers", "Château", "Œuvres", "Reçus"};
const QStringList kWords = {"photo", "Lettre", "image", "morceau", "fichier", "Compte", "résumé", "Été",
                            "château", "cœur", "facture", "Piste", "leçon", "DSC", "Menu", "garçon"};
const QStringList kExtensions = {"jpg", "JPG", "txt", "doc", "mp3", "htm", "gif", "bmp", "exe", "zip",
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
            folder = QStringLiteral("d:\\%1\\%2 %3").arg(kTops[random.bounded(kTops.size())],
                                                         kSubs[random.bounded(kSubs.size())])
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
                       .arg(kWords[random.bounded(kWords.size())], kWords[random.bounded(kWords.size())])
                       .arg(random.bounded(100000), 5, 10, QLatin1Char('0'))
                       .arg(kExtensions[random.bounded(kExtensions.size())]);
        line(folder + u'\\' + name);
    }
    return out;
}

bool buildArchive(const QString &home, int lines)
{
    QRandomGenerator random(1998);
    for (const QString &f : kFolders) {
        if (!QDir().mkpath(home + u'/' + f))
            return false;
        for (int c = 1; c <= kCatalogues; ++c) {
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

double bestOf3(const std::function<void()> &run)
{
    double best = -1;
    for (int i = 0; i < 3; ++i) {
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
    const double ms = bestOf3([&] {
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

// --- the search, as the search window runs it ------------------------------

// The four result lists and the sorted view, filled as the window fills them.
struct ResultLists {
    QWidget host;
    ListBox List3{QStringLiteral("List3"), &host};
    ListBox List4{QStringLiteral("List4"), &host};
    ListBox List7{QStringLiteral("List7"), &host};
    ListBox List8{QStringLiteral("List8"), &host};
    ListBox List6{QStringLiteral("List6"), &host, ListBox::Sorted};

    void clear()
    {
        for (ListBox *l : {&List3, &List4, &List7, &List8, &List6})
            l->clear();
    }
    void fillSortedView()
    {
        QElapsedTimer t;
        t.start();
        QStringList items, values;
        items.reserve(List3.count());
        values.reserve(List3.count());
        for (int i = 0; i < List3.count(); ++i) {
            items << sortedViewItem(List3.itemText(i), i);
            values << QString::number(i);
        }
        itemsMs = t.nsecsElapsed() / 1e6;
        List6.clear();
        clearMs = t.nsecsElapsed() / 1e6 - itemsMs;
        List6.addItems(items, values);
        insertMs = t.nsecsElapsed() / 1e6 - itemsMs - clearMs;
    }
    double itemsMs = 0, clearMs = 0, insertMs = 0;
};

// Collects a catalogue's rows, then appends them to the four lists at once.
class ListSink : public RowSink {
public:
    ListSink(ResultLists &lists, qsizetype limit) : lists_(lists), limit_(limit) {}
    bool addRow(ResultRow &&row) override
    {
        names_ << std::move(row.fileName);
        extensions_ << std::move(row.extension);
        media_ << std::move(row.medium);
        paths_ << std::move(row.path);
        return limit_ < 0 || lists_.List3.count() + names_.size() < limit_;
    }
    void flush()
    {
        lists_.List3.addItems(names_);
        lists_.List4.addItems(extensions_);
        lists_.List7.addItems(media_);
        lists_.List8.addItems(paths_);
        names_.clear();
        extensions_.clear();
        media_.clear();
        paths_.clear();
    }

private:
    ResultLists &lists_;
    qsizetype limit_;
    QStringList names_, extensions_, media_, paths_;
};

struct Scope {
    QString name;
    QStringList folders;   // archive folders, in the folder list's order
};

// One whole search: the rows of every catalogue in scope, then the sorted
// view unless the extension search reached its limit.
qint64 runSearch(ResultLists &lists, SearchKind kind, const QString &text, const Scope &scope)
{
    lists.clear();
    const CatalogueSearch search(kind, text);
    ListSink sink(lists, kind == SearchKind::Extension ? kExtensionLimit : -1);
    bool stopped = false;
    for (const QString &folder : scope.folders) {
        for (const QString &name : catalogueNames(folder)) {
            const auto outcome = search.searchCatalogue(folder + u'/' + name, mediumNameOf(name, kind), sink);
            sink.flush();
            if (outcome == CatalogueSearch::Outcome::Stopped) {
                stopped = true;
                break;
            }
        }
        if (stopped)
            break;
    }
    if (!stopped)
        lists.fillSortedView();
    return lists.List3.count();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    const bool reuse = !kept.isEmpty() && QFileInfo::exists(home + u'/' + kFolders.last());
    if (!work.isValid() || (!reuse && !buildArchive(home, lines))) {
        std::fprintf(stderr, "cannot build the archive in %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    QStringList allFiles, currentFiles;
    qint64 bytes = 0;
    for (const QString &f : kFolders)
        for (const QString &name : catalogueNames(home + u'/' + f)) {
            const QString path = home + u'/' + f + u'/' + name;
            (f == kFolders.first() ? currentFiles : allFiles) << path;
            bytes += QFileInfo(path).size();
        }
    allFiles = currentFiles + allFiles;
    std::printf("archive: %lld folders x %d catalogues x %d lines, %.1f MB, built in %.1f s\n",
                qlonglong(kFolders.size()), kCatalogues, lines, bytes / 1e6, built.elapsed() / 1e3);

    QStringList allFolders;
    for (const QString &f : kFolders)
        allFolders << home + u'/' + f;
    const QList<Scope> scopes = {{QStringLiteral("current folder"), {allFolders.first()}},
                                 {QStringLiteral("all folders"), allFolders}};
    struct Search {
        const char *what;
        SearchKind kind;
        QString text;
    };
    const QList<Search> searches = {
        {"name", SearchKind::Name, QStringLiteral("Rapport_Annuel")},
        {"substring", SearchKind::Substring, QStringLiteral("annuel")},
        {"extension (rare)", SearchKind::Extension, QStringLiteral("XYZ")},
        {"extension (common)", SearchKind::Extension, QStringLiteral("JPG")},
    };

    const QString grepOut = work.filePath(QStringLiteral("grep.out"));
    qint64 ignored = 0;
    grepMs(QStringLiteral("warm"), allFiles, grepOut, ignored);   // the page cache holds every file

    ResultLists lists;
    double worst = 0;
    for (const Scope &scope : scopes) {
        const QStringList &files = scope.folders.size() == 1 ? currentFiles : allFiles;
        for (const Search &s : searches) {
            qint64 rows = 0;
            const double ms = bestOf3([&] { rows = runSearch(lists, s.kind, s.text, scope); });
            qint64 grepLines = 0;
            const double gms = grepMs(s.text, files, grepOut, grepLines);
            const double ratio = gms > 0 ? ms / gms : 0;
            worst = std::max(worst, ratio);
            std::printf("%-15s %-19s %8.1f ms  %6lld rows | grep %8.1f ms %7lld lines | ratio %.2f\n",
                        qPrintable(scope.name), s.what, ms, rows, gms, grepLines, ratio);
        }
    }

    // The sorted view at the extension search's limit: the rows of the
    // common extension search, which stopped there.
    runSearch(lists, SearchKind::Extension, QStringLiteral("JPG"), scopes.first());
    // A search empties the sorted view at its start; the fill adds to it empty.
    double sortedMs = -1;
    for (int i = 0; i < 3; ++i) {
        lists.List6.clear();
        lists.fillSortedView();
        const double ms = lists.itemsMs + lists.clearMs + lists.insertMs;
        sortedMs = sortedMs < 0 ? ms : std::min(sortedMs, ms);
    }
    std::printf("sorted view, %d rows: %.1f ms  (goal <= 50; best of 3, last: items %.1f, insertion %.1f)\n",
                lists.List6.count(), sortedMs, lists.itemsMs, lists.insertMs);
    std::printf("peak memory: %.1f MB\n", peakKilobytes() / 1024.0);
    std::printf("ratio %.2f\n", worst);
    return 0;
}
