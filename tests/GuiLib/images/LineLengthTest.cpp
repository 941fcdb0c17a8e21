// A line longer than its format allows refuses the whole file; the longest allowed line loads.
#include "images/MasterImages.h"
#include "images/SlaveImages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

// A format is given by a factory for its reader, a valid first line, the filler byte and the
// longest line length it accepts.
struct LengthCase
{
    const char* name;
    std::function<morvel_gui::DeviceImages*()> make;
    // A sound first line, then the filler of an over-long line.
    std::string first;
    char fill;
    size_t longest;
};

class LineLength : public ::testing::TestWithParam<LengthCase>
{
protected:
    bool Load(const std::string& text)
    {
        const std::string path = dir.filePath(QStringLiteral("image")).toStdString();
        // Binary mode writes CR LF exactly as given; every call rewrites the same file.
        std::ofstream(path, std::ios::binary) << text;
        // The unique_ptr owns the reader that make returns, so each Load uses a fresh one that is
        // deleted afterwards.
        std::unique_ptr<morvel_gui::DeviceImages> image(GetParam().make());
        return image->Load(path.c_str());
    }
    QTemporaryDir dir;
};

TEST_P(LineLength, OneByteOverTheFormatRefusesTheFile)
{
    const LengthCase& c = GetParam();
    // Lengths count the filler only, not the CR LF. Intel HEX loads 521 filler bytes but refuses
    // 522, and the controller image loads 1024 but refuses 1025.
    EXPECT_TRUE(Load(c.first + "\r\n" + std::string(c.longest, c.fill) + "\r\n"));
    EXPECT_FALSE(Load(c.first + "\r\n" + std::string(c.longest + 1, c.fill) + "\r\n"));
    EXPECT_FALSE(Load(c.first + "\n" + std::string(1 << 20, c.fill) + "\n")) << "a line of a megabyte";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LineLength,
    ::testing::Values(LengthCase{"IntelHex", [] { return new morvel_gui::MasterImages(4); },
                                 ":0400000001020304F2", '0', 521},
                      LengthCase{"ControllerImage", [] { return new morvel_gui::SlaveImages(); },
                                 "! VERSION 48", 'A', 1024}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
