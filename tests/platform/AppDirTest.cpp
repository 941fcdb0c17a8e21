/*
 * Checks how the program finds its folder and its serial ports: the executable's folder unless a
 * TempAppDir overrides it, AppFile joined below it, and bare port names placed under
 * NIMBO_DEV_ROOT or /dev.
 */
#include "platform/AppDir.h"
#include "support/TempAppDir.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(AppDir, IsTheProgramFolderUnlessOverridden)
{
    // Cleared first, so the first expectation does not depend on the environment the test runs in.
    qunsetenv("NIMBO_APP_DIR");
    EXPECT_EQ(platform::AppDir(), QCoreApplication::applicationDirPath());
    // While dir lives, AppDir and AppFile resolve to its path.
    TempAppDir dir;
    EXPECT_EQ(platform::AppDir(), dir.path());
    EXPECT_EQ(platform::AppFile("config.ini"), dir.path() + "/config.ini");
}

TEST(AppDir, PortNamesLiveInTheDeviceFolder)
{
    // A bare name goes under the root that is set, and an absolute path comes back unchanged.
    qputenv("NIMBO_DEV_ROOT", "/tmp/fakedev");
    EXPECT_EQ(platform::DevicePath("ttyUSB0"), "/tmp/fakedev/ttyUSB0");
    EXPECT_EQ(platform::DevicePath("/dev/pts/3"), "/dev/pts/3");
    // Unset again so later tests see no root; without one, names fall back to /dev.
    qunsetenv("NIMBO_DEV_ROOT");
    EXPECT_EQ(platform::DevicePath("ttyUSB0"), "/dev/ttyUSB0");
}

} // namespace
