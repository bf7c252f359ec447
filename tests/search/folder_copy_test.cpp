/*
 * Exercises the folder copy of a search window on real files in a temporary folder, with scripted
 * answers in place of the folder chooser and the question. The fixture lays out a medium mapped as
 * d: and an empty target folder, and places two labels on a form to receive the chosen folder and
 * the copy's target. Window tests queue their answers before the run, since the run asks for them
 * at once, then check captions, messages and the target folder. The later tests call the copy
 * functions directly, to force failures that no answer could bring about.
 */
#include "platform/files/file_copy.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "search/folder_copy.h"
#include "tests/support/disk_faults.h"
#include "tests/support/open_watch.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace mvt;

namespace {

// A window with the two hidden labels of the copy, over a medium mapped as
// drive d: and a folder to copy into.
class FolderCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The temporary folder may itself lie behind a link. With links resolved here, every path
        // built from base_ is the real one.
        base_ = QDir(dir_.path()).canonicalPath();
        cd_ = base_ + QStringLiteral("/cd");
        target_ = base_ + QStringLiteral("/copies");
        // The name on disk is mixed case while the tests ask for D:\PHOTOS\A.JPG, so each
        // successful copy also shows that the lookup ignores case.
        ASSERT_TRUE(test::writeBytes(cd_ + QStringLiteral("/Photos/a.jpg"), photo_));
        ASSERT_TRUE(test::writeBytes(cd_ + QStringLiteral("/.mavetro-save-1-abcdef"), "x"));
        ASSERT_TRUE(test::writeBytes(base_ + QStringLiteral("/host/secret.txt"), "secret"));
        // A relative link is resolved from the folder that holds it: cd/secret.txt leads to
        // host/secret.txt, which exists but lies outside the medium.
        ASSERT_TRUE(QFile::link(QStringLiteral("../host/secret.txt"), cd_ + QStringLiteral("/secret.txt")));
        // Opening a pipe for reading blocks until a writer comes, so a copy that opened this one
        // would hang the test instead of failing it.
        ASSERT_EQ(::mkfifo(QFile::encodeName(cd_ + QStringLiteral("/pipe.txt")).constData(), 0644), 0);
        ASSERT_TRUE(QDir().mkpath(target_));
        services_.driveTable = {drive(u'c', QStringLiteral("/")), drive(u'd', cd_),
                                drive(u'e', base_ + QStringLiteral("/no-medium"))};
        window_.load();
        window_.show();
    }

    static Drive drive(char16_t letter, const QString &root)
    {
        Drive d;
        d.letter = QChar(letter);
        d.type = DriveCdRom;
        d.root = root;
        return d;
    }

    // What the search window does on "Copier": the question shows its path line.
    bool copyRow(const QString &recorded) { return copy_.run(u'"' + recorded + u'"', recorded); }

    // Hidden shows dot files such as a temporary copy left behind, and System shows pipes and
    // broken links. Without them a stray entry would go unnoticed.
    QStringList targetEntries() const
    {
        return QDir(target_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The two blanks after "copier" belong to the expected text.
    QString question(const QString &shown, const QString &folder) const
    {
        return QStringLiteral("Etes-vous sûr de vouloir copier  ") + shown + QStringLiteral(" dans le répertoire ")
               + folder + QStringLiteral(" ?");
    }

    void expectQuestion(const QString &shown, const QString &folder)
    {
        // Questions are found in allMessages, not in takeMessages(). The list keeps growing over a
        // test, so the last entry is the one to compare, straight after the run that asked.
        ASSERT_FALSE(services_.allMessages.empty());
        test::ScriptedServices::expectConfirmation(services_.allMessages.back(), question(shown, folder),
                                                   QStringLiteral("Copie d'un fichier"));
    }

    QTemporaryDir dir_;
    QString base_, cd_, target_;
    // Far larger than the 4096 byte limit set in the failed copy test, so that copy breaks off
    // after it has begun to write.
    const QByteArray photo_ = QByteArray(200000, 'p');
    test::TempHome home_;
    test::ScriptedServices services_;
    // Members are built in the order declared: the context needs the services and the home folder,
    // the form needs the context, and the copy needs the form and both labels. Keep this order
    // when adding members.
    Context context_{services_, home_.path()};
    Form window_{context_, QStringLiteral("form11"), QStringLiteral("Recherche")};
    Label *lbldir_ = new Label(QStringLiteral("lbldir"), &window_);
    Label *label14_ = new Label(QStringLiteral("Label14"), &window_);
    FolderCopy copy_{window_, *lbldir_, *label14_};
};

} // namespace

TEST_F(FolderCopyTest, CancelShowsOnlyItsMessage)
{
    // An old folder in the label shows that cancelling empties it, rather than leaving it as it
    // was.
    lbldir_->setCaption(QStringLiteral("/ancien/"));
    services_.answerFolder(QString());
    EXPECT_FALSE(copyRow(QStringLiteral("D:\\PHOTOS\\A.JPG")));
    EXPECT_EQ(services_.takeMessages(), QStringList{QStringLiteral("<Annuler> a été activé")});
    EXPECT_EQ(services_.allMessages.size(), 1u); // no question
    EXPECT_EQ(lbldir_->caption(), QString());
    EXPECT_TRUE(targetEntries().isEmpty());
}

TEST_F(FolderCopyTest, NoCopiesNothingAndKeepsTheChosenFolder)
{
    services_.answerFolder(target_);
    services_.answerQuestion(AnswerNo);
    EXPECT_FALSE(copyRow(QStringLiteral("D:\\PHOTOS\\A.JPG")));
    expectQuestion(QStringLiteral("\"D:\\PHOTOS\\A.JPG\""), target_ + u'/');
    EXPECT_EQ(lbldir_->caption(), target_ + u'/');
    // The target path is written only after a Yes, so it is still empty here.
    EXPECT_EQ(label14_->caption(), QString());
    EXPECT_TRUE(targetEntries().isEmpty());
    EXPECT_TRUE(services_.takeMessages().isEmpty());
    // The chooser and the question stand over the window that copies.
    EXPECT_EQ(services_.boxOwners, (std::vector<const QWidget *>{&window_, &window_}));
}

TEST_F(FolderCopyTest, YesCopiesTheRecordedFileUnderItsRecordedName)
{
    ASSERT_TRUE(test::writeBytes(target_ + QStringLiteral("/A.JPG"), "old"));   // replaced without a question
    services_.answerFolder(target_);
    services_.answerQuestion(AnswerYes);
    // The question names what the window shows; the copy takes the recorded path.
    EXPECT_TRUE(copy_.run(QStringLiteral("/usr/bin/viewer \"D:\\PHOTOS\\A.JPG\""),
                          QStringLiteral("D:\\PHOTOS\\A.JPG")));
    expectQuestion(QStringLiteral("/usr/bin/viewer \"D:\\PHOTOS\\A.JPG\""), target_ + u'/');
    // After a Yes the two labels swap roles: Label14 holds the full target path and lbldir is
    // emptied, whereas a No leaves the folder in lbldir.
    EXPECT_EQ(label14_->caption(), target_ + QStringLiteral("/A.JPG"));
    EXPECT_EQ(lbldir_->caption(), QString());
    EXPECT_EQ(test::readBytes(target_ + QStringLiteral("/A.JPG")), photo_);
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("A.JPG")});
    EXPECT_TRUE(services_.takeMessages().isEmpty());
    EXPECT_NE(window_.cursor().shape(), Qt::WaitCursor); // the busy pointer is gone
}

TEST_F(FolderCopyTest, TheChosenFolderGetsOneSeparator)
{
    struct Case { QString chosen; QString lbldir; };
    const Case cases[] = {
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("/tmp"), QStringLiteral("/tmp/")},
        {target_, target_ + u'/'},
    };
    for (const Case &c : cases) {
        services_.answerFolder(c.chosen);
        // No keeps the folder in lbldir for the check below, and nothing is written to the real
        // "/" or "/tmp".
        services_.answerQuestion(AnswerNo);
        copy_.run(QStringLiteral("D:\\X"), QStringLiteral("D:\\X"));
        expectQuestion(QStringLiteral("D:\\X"), c.lbldir);
        EXPECT_EQ(lbldir_->caption(), c.lbldir);
    }
    // The name is what follows the last "\", joined to a folder that already ends in "/". Without
    // any "\" the whole recorded path is the name.
    EXPECT_EQ(copyTarget(QStringLiteral("/"), QStringLiteral("D:\\PHOTOS\\A.JPG")), QStringLiteral("/A.JPG"));
    EXPECT_EQ(copyTarget(QStringLiteral("/tmp/"), QStringLiteral("README")), QStringLiteral("/tmp/README"));
}

TEST_F(FolderCopyTest, TheFolderChoiceAloneLeavesTheFolderInItsLabel)
{
    services_.answerFolder(target_);
    EXPECT_TRUE(copy_.chooseFolder());
    EXPECT_EQ(lbldir_->caption(), target_ + u'/');
    services_.answerFolder(QString());
    EXPECT_FALSE(copy_.chooseFolder());
    EXPECT_EQ(lbldir_->caption(), QString());
    EXPECT_EQ(services_.takeMessages(), QStringList{QStringLiteral("<Annuler> a été activé")});
}

TEST_F(FolderCopyTest, WhatNamesNoFileOnTheMediumCopiesNothing)
{
    // The last entry does exist on the medium, so it is refused for its name and not for being
    // absent.
    const char *sources[] = {
        "README",                 // no "\": the whole path is the name, and it names no medium file
        "",                       // no row pressed
        "E:\\PHOTOS\\A.JPG",      // the medium is not in its drive
        "D:\\PHOTOS\\ABSENT.JPG",
        "D:\\PHOTOS",             // a folder
        "D:\\PIPE.TXT",           // no regular file (and no wait on it)
        "D:\\SECRET.TXT",         // a link off the medium
        "D:\\",                   // no name
        "D:\\PHOTOS\\..",
        "D:\\PHOTOS\\.",
        "d:\\.mavetro-save-1-abcdef", // the name of a temporary copy left behind
    };
    for (const char *s : sources) {
        const QString recorded = QString::fromLatin1(s);
        services_.answerFolder(target_);
        services_.answerQuestion(AnswerYes);
        EXPECT_FALSE(copyRow(recorded)) << s;
        // The target is shown even when the copy then fails. For "D:\" it is just the folder with
        // its separator.
        EXPECT_EQ(label14_->caption(), copyTarget(target_ + u'/', recorded)) << s;
        EXPECT_EQ(lbldir_->caption(), QString()) << s;
        EXPECT_TRUE(targetEntries().isEmpty()) << s;
    }
    // A copy that fails after a Yes is reported by the return value alone, with no message box.
    EXPECT_TRUE(services_.takeMessages().isEmpty());
}

// Opening a pipe lets a writer waiting on it go on; a device's open acts on
// the device. The copy opens nothing but a regular file.
TEST_F(FolderCopyTest, OpensNothingButARegularFile)
{
    test::OpenWatch watch;
    if (!watch.available())
        GTEST_SKIP() << "no inotify here";
    // Runs one copy under the watch, checks its result, and returns whether the source was opened
    // meanwhile.
    const auto opens = [&](const QString &path, bool copied) {
        return watch.opensDuring(path, [&] {
            EXPECT_EQ(copyFileWhole(path, target_ + QStringLiteral("/COPIE")), copied) << qPrintable(path);
        });
    };
    EXPECT_TRUE(opens(cd_ + QStringLiteral("/Photos/a.jpg"), true)); // the watch sees an open
    EXPECT_FALSE(opens(cd_ + QStringLiteral("/pipe.txt"), false));
    // C file functions stop at a zero character and would see only the existing a.jpg. The path as
    // a whole names no file, so it must be refused.
    EXPECT_FALSE(copyFileWhole(cd_ + QStringLiteral("/Photos/a.jpg") + QChar(0) + QStringLiteral(".bak"),
                               target_ + QStringLiteral("/NUL")));
    EXPECT_FALSE(QFile::exists(target_ + QStringLiteral("/NUL")));
}

TEST_F(FolderCopyTest, AFailedCopyLeavesTheOldFileWholeAndNoStrayFile)
{
    const QString old = target_ + QStringLiteral("/A.JPG");
    ASSERT_TRUE(test::writeBytes(old, "old"));
    {
        // The limit lasts only for this block, so it is lifted before the checks and the later
        // copies.
        test::FileSizeLimit full(4096); // the disk fills up part-way through the copy
        EXPECT_FALSE(copyMediumFile(services_.driveTable, QStringLiteral("D:\\PHOTOS\\A.JPG"), target_ + u'/'));
    }
    EXPECT_EQ(test::readBytes(old), QByteArray("old"));
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("A.JPG")});

    // A read that fails, as when the medium is pulled out: this file's first
    // page is never mapped.
    EXPECT_FALSE(copyFileWhole(QStringLiteral("/proc/self/mem"), old));
    EXPECT_EQ(test::readBytes(old), QByteArray("old"));
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("A.JPG")});

    // Renaming a new file over the old one would need write permission on the folder alone, so a
    // read-only target is a case of its own.
    ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_FALSE(copyMediumFile(services_.driveTable, QStringLiteral("D:\\PHOTOS\\A.JPG"), target_ + u'/'));
    EXPECT_EQ(test::readBytes(old), QByteArray("old"));
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("A.JPG")});
}

TEST_F(FolderCopyTest, AFolderThatCannotBeWrittenGetsNothing)
{
    // /proc takes no new file from anyone, root included.
    const QString refusing = QStringLiteral("/proc/self/");
    EXPECT_FALSE(copyMediumFile(services_.driveTable, QStringLiteral("D:\\PHOTOS\\A.JPG"), refusing));
    EXPECT_FALSE(QFileInfo::exists(refusing + QStringLiteral("A.JPG")));
    EXPECT_TRUE(QDir(refusing).entryList({QStringLiteral(".mavetro*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(FolderCopyTest, ALinkInTheTargetFolderIsNeverFollowed)
{
    const QString elsewhere = base_ + QStringLiteral("/host/secret.txt");
    ASSERT_TRUE(QFile::link(elsewhere, target_ + QStringLiteral("/A.JPG")));
    EXPECT_FALSE(copyMediumFile(services_.driveTable, QStringLiteral("D:\\PHOTOS\\A.JPG"), target_ + u'/'));
    EXPECT_EQ(test::readBytes(elsewhere), QByteArray("secret"));
    // The listing would show A.JPG even if a regular file had replaced the link, so the link
    // itself is checked too.
    EXPECT_TRUE(QFileInfo(target_ + QStringLiteral("/A.JPG")).isSymLink());
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("A.JPG")});
}
