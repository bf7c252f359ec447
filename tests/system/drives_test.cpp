/*
 * Checks how the table of drive letters is built, from an override text or from the system's mount
 * list, and how a letter, a root or a local path is then looked up in it. The parsers are fed text
 * directly; only systemDrives reads the environment, with MAVETRO_DRIVES set through an EnvGuard
 * in a block of its own for each case. Built tables are flattened by describe into one line, so a
 * single comparison covers letters, types, folders and order. The lookup tests make their small
 * tables by hand with drive.
 */
#include "platform/files/drives.h"
#include "tests/system/env_guard.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace mvt;

namespace {

// "d=5:/media/cd" for each drive, joined by blanks: easy to compare and read.
QString describe(const QList<Drive> &drives)
{
    // The folder is filled in last, so a "%1" inside a folder name is not taken for a placeholder.
    // The label is left out and has to be checked apart.
    QStringList parts;
    for (const Drive &d : drives)
        parts << QStringLiteral("%1=%2:%3").arg(d.letter).arg(d.type).arg(d.root);
    return parts.join(u' ');
}

// Sets only what the lookups under test need; the label stays at its default.
Drive drive(char16_t letter, int type, const QString &root)
{
    Drive d;
    d.letter = QChar(letter);
    d.type = type;
    d.root = root;
    return d;
}

} // namespace

// A malformed entry is dropped alone and its neighbours still count. The result is ordered by
// letter, not by place in the text, and folders come back cleaned, without "." parts or trailing
// slashes.
TEST(Drives, OverrideKeepsGoodEntriesAndSkipsMalformedOnes)
{
    struct Case { const char *text; const char *expected; };
    // The first '=' and the first ':' after it divide an entry: "f=4:/srv/a:b=c" is letter f, type
    // 4, folder "/srv/a:b=c".
    const Case cases[] = {
        {"d=5:/media/cd;e=2:/mnt/stick", "d=5:/media/cd e=2:/mnt/stick"},
        {"E=2:/mnt/stick/ ; D=5:/media/cd", "d=5:/media/cd e=2:/mnt/stick"}, // any case, blanks, order
        {"f=4:/srv/a:b=c", "f=4:/srv/a:b=c"},           // the folder may hold ':' and '='
        {"d=5:/media/./cd//", "d=5:/media/cd"},
        {"c=3:/home/me", "c=3:/home/me"},
        {"d=5:/first;d=2:/second", "d=5:/first"},       // the first entry for a letter counts
        {"", ""},
        {";;", ""},
        {"d5:/media/cd", ""},                           // no '='
        {"d=:/media/cd", ""},                           // no type
        {"d=x:/media/cd", ""},                          // type not a number
        {"d=7:/media/cd", ""},                          // no such type
        {"d=5/media/cd", ""},                           // no ':'
        {"d=5:", ""},                                   // no folder
        {"d=5:media/cd", ""},                           // relative folder
        {"dd=5:/media/cd", ""},                         // two letters
        {"1=5:/media/cd", ""},                          // not a letter
        {"é=5:/media/cd", ""},
        {"d=5:/media/cd;garbage;e=2:/mnt/stick", "d=5:/media/cd e=2:/mnt/stick"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(parseDriveOverride(QString::fromUtf8(c.text))), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(Drives, EnvironmentOverrideReplacesTheTableAndKeepsC)
{
    {
        // The text names no c:, so c: is added at "/" and takes its place in letter order before d
        // and e.
        test::EnvGuard env("MAVETRO_DRIVES", "e=2:/mnt/stick;d=5:/media/cd");
        EXPECT_EQ(describe(systemDrives()), QStringLiteral("c=3:/ d=5:/media/cd e=2:/mnt/stick"));
    }
    {
        // An entry for c: takes the place of the built-in one, so "/" no longer appears.
        test::EnvGuard env("MAVETRO_DRIVES", "c=3:/home/me;a=2:/mnt/fd");
        EXPECT_EQ(describe(systemDrives()), QStringLiteral("a=2:/mnt/fd c=3:/home/me"));
    }
    {
        // Set but empty is still an override: the table is c: alone, whatever the machine has
        // mounted.
        test::EnvGuard env("MAVETRO_DRIVES", "");
        EXPECT_EQ(describe(systemDrives()), QStringLiteral("c=3:/"));
    }
    {
        // Without the override the real table still starts from c: = "/".
        test::EnvGuard env("MAVETRO_DRIVES", nullptr);
        // The list needs a name of its own because findDrive returns a pointer into it; with a
        // temporary, c would dangle. Only c: is checked, as the other drives depend on the
        // machine.
        const QList<Drive> drives = systemDrives();
        const Drive *c = findDrive(drives, u'c');
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->root, QStringLiteral("/"));
        EXPECT_EQ(c->type, DriveFixed);
    }
}

TEST(Drives, MountInfoGivesFloppiesOpticalThenRemovableVolumes)
{
    const QString mountinfo = QStringLiteral(
        "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
        "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
        "24 28 0:6 / /dev rw,relatime - devtmpfs udev rw,size=123k\n"
        "26 24 0:24 / /run rw,relatime shared:5 - tmpfs tmpfs rw\n"
        "28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "29 28 8:2 / /home rw,relatime shared:2 - ext4 /dev/sda2 rw\n"
        "30 28 11:1 / /media/user/DVD ro,nosuid shared:7 - udf /dev/sr1 ro\n"
        "31 28 11:0 / /media/user/CDROM ro,nosuid shared:8 - iso9660 /dev/sr0 ro\n"
        "32 28 7:0 / /mnt/iso ro - iso9660 /dev/loop0 ro\n"
        "33 28 2:0 / /mnt/floppy rw - vfat /dev/fd0 rw\n"
        "34 28 8:17 / /media/user/MY\\040STICK rw,nosuid shared:9 - vfat /dev/sdb1 rw\n"
        "35 28 8:33 / /mnt/usb rw - exfat /dev/sdc1 rw\n"
        "36 28 8:49 / /mnt/backup rw - ext4 /dev/sdd1 rw\n"
        "37 28 8:17 /sub /srv/bound rw - vfat /dev/sdb1 rw\n"          // bind of a sub-folder
        "38 28 8:33 / /mnt/usb-again rw - exfat /dev/sdc1 rw\n"        // same volume twice
        "39 28 0:50 / /media/nfs rw - nfs4 server:/export rw\n"
        "40 28 0:51 / /media/user/ssh rw - fuse.sshfs me@host:/ rw\n"
        "41 28 7:3 / /snap/core/1 ro - squashfs /dev/loop3 ro\n"
        "42 28 2:1 / /mnt/floppy2 rw - vfat /dev/fd1 rw\n"
        "garbage line\n"
        "43 28 8:65 / /media/user/cut rw -\n");
    // Records each device the parser asks about and answers for the hardware, so the result does
    // not depend on the machine running the test.
    QStringList asked;
    const auto isRemovable = [&asked](const QString &device) {
        asked << device;
        return device == QStringLiteral("/dev/sdc1");
    };
    const QList<Drive> drives = drivesFromMountInfo(mountinfo, isRemovable);
    // Letters follow the kind of drive, not the order of lines: CDROM is listed after DVD yet gets
    // d. /dev/sdb1 gets g although isRemovable would deny it, because it is mounted below /media;
    // /dev/sdc1 gets h on the callback's word, and once only.
    EXPECT_EQ(describe(drives),
              QStringLiteral("a=2:/mnt/floppy b=2:/mnt/floppy2 c=3:/ "
                             "d=5:/media/user/CDROM e=5:/media/user/DVD f=5:/mnt/iso "
                             "g=2:/media/user/MY STICK h=2:/mnt/usb"));
    // The backup disk was asked about and refused, which is why it has no letter. A network source
    // must not reach the question at all.
    EXPECT_TRUE(asked.contains(QStringLiteral("/dev/sdd1")));
    EXPECT_FALSE(asked.contains(QStringLiteral("server:/export")));
    // Guards the index below: with a to f in places 0 to 5, place 6 is g.
    ASSERT_GE(drives.size(), 7);
    EXPECT_EQ(drives[6].label, QStringLiteral("MY STICK"));

    // Nothing mounted but "/": only c:.
    EXPECT_EQ(describe(drivesFromMountInfo(QStringLiteral("28 1 8:1 / / rw - ext4 /dev/sda1 rw\n"), {})),
              QStringLiteral("c=3:/"));
}

TEST(Drives, DriveTypeAcceptsTheRootSpellings)
{
    const QList<Drive> drives = {drive(u'c', DriveFixed, QStringLiteral("/")),
                                 drive(u'd', DriveCdRom, QStringLiteral("/media/cd"))};
    // A root is a letter, a colon and at most one slash of either kind. Anything longer, such as
    // "d:\x", is a path and gives DriveUnknown, as does a well-formed root whose letter is not in
    // the table.
    struct Case { const char *root; int type; };
    const Case cases[] = {
        {"d:\\", DriveCdRom}, {"d:", DriveCdRom}, {"D:", DriveCdRom}, {"D:\\", DriveCdRom},
        {"d:/", DriveCdRom}, {"c:\\", DriveFixed}, {"e:\\", DriveUnknown}, {":\\", DriveUnknown},
        {":", DriveUnknown}, {"", DriveUnknown}, {"d", DriveUnknown}, {"d:\\x", DriveUnknown},
        {"dd:", DriveUnknown}, {"d;\\", DriveUnknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(driveType(drives, QString::fromLatin1(c.root)), c.type) << c.root;

    // The address itself is compared: findDrive points into the caller's list and makes no copy.
    // The list is const, so indexing it cannot detach it and move its elements.
    EXPECT_EQ(findDrive(drives, u'D'), &drives[1]);
    EXPECT_EQ(findDrive(drives, u'z'), nullptr);
}

TEST(Drives, LocalPathBelongsToTheLongestContainingRoot)
{
    const QList<Drive> drives = {drive(u'c', DriveFixed, QStringLiteral("/")),
                                 drive(u'd', DriveCdRom, QStringLiteral("/media/cd")),
                                 drive(u'e', DriveRemovable, QStringLiteral("/media/cd/inner"))};
    struct Case { const char *path; char16_t letter; };
    // Whole folder names are compared, so /media/cd2/x is not below /media/cd. The path is cleaned
    // first: /media/cd/../x becomes /media/x and falls to c. /media/cd/inner/x lies below all
    // three roots, and the longest, e, wins.
    const Case cases[] = {
        {"/media/cd", u'd'}, {"/media/cd/", u'd'}, {"/media/cd/A/B.TXT", u'd'},
        {"/media/cd/inner/x", u'e'}, {"/media/cd2/x", u'c'}, {"/media/cd/../x", u'c'},
        {"/etc/passwd", u'c'}, {"/", u'c'},
    };
    for (const Case &c : cases) {
        const Drive *d = driveOfLocalPath(drives, QString::fromLatin1(c.path));
        ASSERT_NE(d, nullptr) << c.path;
        EXPECT_EQ(d->letter, QChar(c.letter)) << c.path;
    }
    // An empty path belongs to no drive, even with "/" in the table. Without "/", a path outside
    // the remaining roots has none either.
    EXPECT_EQ(driveOfLocalPath(drives, QString()), nullptr);
    EXPECT_EQ(driveOfLocalPath({drives[1]}, QStringLiteral("/etc")), nullptr);
}
