/*
 * Builds a drive list from a hand-made set of drives and checks its order, its starting value and
 * which names setValue accepts.
 */
#include "platform/controls/drive_list.h"

#include <gtest/gtest.h>

using namespace mvt;

namespace {

TEST(DriveList, ValueIsTheLetterAndAColonAndOnlyADriveNameSelects)
{
    const QList<Drive> drives = {{QChar('e'), DriveCdRom, QStringLiteral("/media/cd2"), {}},
                                 {QChar('c'), DriveFixed, QStringLiteral("/"), {}},
                                 {QChar('d'), DriveCdRom, QStringLiteral("/media/cd"), QStringLiteral("PCMAX")}};
    QWidget host;
    // Of the three roots only "/" holds this folder, so c: is the starting value.
    DriveList list(QStringLiteral("Drive2"), &host, drives, QStringLiteral("/home/user/Mavetro"));
    // Letter order; each item begins with the lower-case letter.
    ASSERT_EQ(list.count(), 3);
    EXPECT_TRUE(list.itemText(0).startsWith(QLatin1String("c:")));
    EXPECT_TRUE(list.itemText(1).startsWith(QLatin1String("d:")));
    EXPECT_TRUE(list.itemText(2).startsWith(QLatin1String("e:")));
    EXPECT_EQ(list.value(), QStringLiteral("c:")); // the drive holding the current folder

    EXPECT_TRUE(list.setValue(QStringLiteral("E:")));
    EXPECT_EQ(list.value(), QStringLiteral("e:"));
    EXPECT_EQ(list.drive()->root, QStringLiteral("/media/cd2"));
    // Each is refused and leaves e: chosen: no letter, nothing at all, a letter without a drive,
    // no colon, a path, two letters.
    for (const char *bad : {":", "", "f:", "d", "d:\\", "dd:"}) {
        EXPECT_FALSE(list.setValue(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(list.value(), QStringLiteral("e:")) << bad;
    }
}

} // namespace
