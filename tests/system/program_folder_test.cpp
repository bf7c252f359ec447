/*
 * Checks where the program's folder is looked for and how a file in it is found by name. The
 * folder comes from MAVETRO_HOME when that is set, otherwise from the user's data folder. The
 * environment is read again on each call, so each case sets its variables first and then asks for
 * the path.
 */
#include "platform/files/program_folder.h"
#include "tests/support/test_env.h"
#include "tests/system/env_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mvt;

TEST(ProgramFolder, MavetroHomeIsMadeAbsoluteAndClean)
{
    struct Case { const char *home; QString expected; };
    const Case cases[] = {
        {"/opt/mavetro/", QStringLiteral("/opt/mavetro")},
        {"/opt//mavetro/./data/../", QStringLiteral("/opt/mavetro")},
        {"rel/dir/", QDir::cleanPath(QDir::currentPath() + QStringLiteral("/rel/dir"))},
        {"/", QStringLiteral("/")},
    };
    for (const Case &c : cases) {
        // Declared inside the loop, so each case runs under its own value.
        // "/opt//mavetro/./data/../" loses the doubled slash and the ".", then "data/.." cancels
        // out, which leaves "/opt/mavetro".
        test::EnvGuard env("MAVETRO_HOME", c.home);
        EXPECT_EQ(programFolderPath(), c.expected) << c.home;
    }

    test::TempHome home;
    EXPECT_EQ(programFolderPath(), QDir::cleanPath(home.path()));
}

TEST(ProgramFolder, WithoutMavetroHomeItIsTheUsersDataFolder)
{
    QTemporaryDir dataHome;
    test::EnvGuard noHome("MAVETRO_HOME", nullptr);
    test::EnvGuard xdg("XDG_DATA_HOME", dataHome.path().toLocal8Bit().constData());
    const QString expected = dataHome.path() + QStringLiteral("/Mavetro");

    // Under the test program's own name, then as the program names itself.
    EXPECT_EQ(programFolderPath(), expected);
    const QString oldName = QCoreApplication::applicationName();
    const QString oldOrg = QCoreApplication::organizationName();
    // Qt's own data location puts the organization name before the application name. With the
    // first empty and the second "Mavetro" it would end in "/Mavetro" too, so the answer has to be
    // the same under both sets of names.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("Mavetro"));
    EXPECT_EQ(programFolderPath(), expected);
    // These names belong to the whole process, so later tests would see them. The check above is
    // an EXPECT, which lets the restore run even when it fails.
    QCoreApplication::setApplicationName(oldName);
    QCoreApplication::setOrganizationName(oldOrg);
}

TEST(ProgramFolder, AssetIsTheProgramFoldersCopyFoundWithoutRegardToCase)
{
    test::TempHome home;
    ASSERT_TRUE(test::writeBytes(home.file(QStringLiteral("Mavetro.JPG")), "jpg"));
    ASSERT_TRUE(test::writeBytes(home.file(QStringLiteral("extens.txt")), "txt"));
    // A folder whose name matches "images.bmp" but for case, so that the lookup has to look at the
    // kind of entry as well as its name.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Images.bmp")));
    ASSERT_TRUE(test::writeBytes(home.file(QStringLiteral("Images/inner.ico")), "ico"));

    struct Case { const char *name; const char *expected; };
    const Case cases[] = {
        {"mavetro.jpg", "Mavetro.JPG"}, {"Mavetro.JPG", "Mavetro.JPG"}, {"EXTENS.TXT", "extens.txt"},
        {"missing.ico", ""}, {"images.bmp", ""},   // a folder is no asset
        {"Images/inner.ico", ""}, {"..", ""}, {"", ""}, {"..\\extens.txt", ""},
    };
    for (const Case &c : cases) {
        // An empty expectation must stay an empty string: joined to the folder it would no longer
        // mean that nothing was found.
        const QString expected = *c.expected ? home.file(QString::fromLatin1(c.expected)) : QString();
        EXPECT_EQ(assetPath(home.path(), QString::fromLatin1(c.name)), expected) << c.name;
    }
}
