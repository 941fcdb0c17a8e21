// Every image kind refuses what is no image file at once: a FIFO, a device, a folder, a missing
// or an oversized file.
#include "support/UnusualPaths.h"
#include "images/MasterImages.h"
#include "images/SlaveImages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct KindCase
{
    const char* name;
    // Returns a raw pointer, which the test owns through a unique_ptr.
    std::function<morvel_gui::DeviceImages*()> make;
};

class ImageSpecialPaths : public ::testing::TestWithParam<std::tuple<KindCase, SpecialPath>>
{
};

TEST_P(ImageSpecialPaths, LoadRefusesWithoutWaiting)
{
    QTemporaryDir dir;
    FifoGuard guard;
    const QString path = MakeSpecialPath(std::get<1>(GetParam()), dir.path(), QStringLiteral("image"));
    guard.Watch(path);
    std::unique_ptr<morvel_gui::DeviceImages> image(std::get<0>(GetParam()).make());
    // Starts true so that a Load that never ran also fails the check below.
    bool loaded = true;
    // The load must run and finish within OpenWhileLoopRuns; Load takes the path as a local 8-bit
    // C string.
    ASSERT_TRUE(OpenWhileLoopRuns([&] { loaded = image->Load(path.toLocal8Bit().constData()); }));
    EXPECT_FALSE(loaded);
    // The guard on the path must not have fired during the load.
    EXPECT_FALSE(guard.fired());
}

// Every image kind meets every special path, and each test is named by the kind name followed by
// SpecialPathName.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ImageSpecialPaths,
    ::testing::Combine(
        ::testing::Values(KindCase{"IntelHex", [] { return new morvel_gui::MasterImages(112); }},
                          KindCase{"ControllerImage", [] { return new morvel_gui::SlaveImages(); }},
                          KindCase{"AnyLines", [] { return new morvel_gui::DeviceImages(); }}),
        ::testing::ValuesIn(AllSpecialPaths())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + SpecialPathName(std::get<1>(info.param));
    });

} // namespace
