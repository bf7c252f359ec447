#include "app/main_window.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace mvt;
using namespace mvt::test;

namespace {

// A process that has run and gone, and one that runs until the object goes.
struct Processes {
    pid_t gone = -1;
    pid_t alive = -1;
    int hold = -1;

    Processes()
    {
        gone = ::fork();
        if (gone == 0)
            ::_exit(0);
        ::waitpid(gone, nullptr, 0);
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        alive = ::fork();
        if (alive == 0) {
            ::close(fds[1]);
            char c;
            (void)!::read(fds[0], &c, 1);
            ::_exit(0);
        }
        ::close(fds[0]);
        hold = fds[1];
    }
    ~Processes()
    {
        ::close(hold);
        if (alive > 0)
            ::waitpid(alive, nullptr, 0);
    }
};

} // namespace

// The start clears the temporary copies that killed runs left in the program
// folder and in the archive folders (a run that had this run's id among
// them), and nothing else: not the copy of a run still going, not a folder,
// a link or a file of another name, not what lies deeper or behind a link.
TEST(StartUp, ClearsTheCopiesKilledRunsLeftAndNothingElse)
{
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};
    Processes p;
    ASSERT_GT(p.gone, 0);
    ASSERT_GT(p.alive, 0);
    const auto copy = [](pid_t pid, const char *letters) {
        return QStringLiteral(".mavetro-save-%1-%2").arg(pid).arg(QLatin1String(letters));
    };
    const QString dead = copy(p.gone, "Ab3dEf");
    QTemporaryDir outside;
    ASSERT_TRUE(writeBytes(outside.filePath("precious"), "keep me"));
    ASSERT_TRUE(writeBytes(outside.filePath(dead), "not ours to clear"));
    for (const char *folder : {"Divers", "Mes CD", "Divers/sous-dossier"})
        QDir(home.path()).mkpath(QString::fromUtf8(folder));

    const QStringList cleared = {
        dead, "Divers/" + copy(p.gone, "Zz9yYx"), "Mes CD/" + dead,
        "Divers/" + copy(::getpid(), "Mm5nNb"),   // a former run's that had this run's id
    };
    const QStringList kept = {
        "Divers/" + copy(p.alive, "Qq1wWe"),                // a save still running
        "Divers/" + copy(p.gone, "abc"),                     // other names
        "Divers/" + dead + ".lst",
        "Divers/" + QStringLiteral(".mavetro-save-%1").arg(p.gone),
        "Divers/" + QStringLiteral(".mavetro-save-0%1-Ab3dEf").arg(p.gone),
        "Divers/.mavetro-save-x-Ab3dEf",
        "Divers/PCMAX.lst",
        "Divers/sous-dossier/" + dead,                       // no archive folder
    };
    for (const QString &name : cleared + kept)
        ASSERT_TRUE(writeBytes(home.file(name), "\"d:\\A.TXT\"\r\n")) << name.toStdString();
    const QString deadFolder = "Divers/" + copy(p.gone, "Dir000");
    const QString deadLink = "Divers/" + copy(p.gone, "Lnk000");
    ASSERT_TRUE(QDir(home.path()).mkdir(deadFolder));
    ASSERT_TRUE(QFile::link(outside.filePath("precious"), home.file(deadLink)));
    ASSERT_TRUE(QFile::link(outside.path(), home.file("Lien")));
    const QStringList before = treeOf(home.path());

    mavetro2 w(context, {});
    w.load();

    QStringList expected = before;
    for (const QString &name : cleared)
        expected.removeOne(name);
    for (const char *made : {"Images", "Internet", "Musique", "Photos"})
        expected << QString::fromLatin1(made);
    expected.sort();
    EXPECT_EQ(treeOf(home.path()), expected);
    EXPECT_EQ(readBytes(outside.filePath("precious")), "keep me");
    EXPECT_TRUE(QFile::exists(outside.filePath(dead)));
}
