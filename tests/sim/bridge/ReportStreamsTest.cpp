/*
 * Checks the stream generator's output and the simulator's streaming through its terminal. The
 * first tests call StreamFrame and OpenShortSingleLines directly and check line counts, prefixes,
 * numbers per line, change or steadiness between frames, and where a fault lands. StreamPeer opens
 * the simulator's terminal raw. Its tests send commands and read lines split at carriage returns,
 * checking which stream runs, when it stops, what the command log holds, and that a silent bridge
 * sends nothing.
 */
#include "bridge/BridgeSim.h"

#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Counts signed integers in a line, so prefixes such as "X" or "The button rawdata: " add nothing.
size_t Numbers(const std::string& line)
{
    static const boost::regex number("-?\\d+");
    return size_t(
        std::distance(boost::sregex_iterator(line.begin(), line.end(), number), boost::sregex_iterator()));
}

TEST(StreamFrame, LinesHaveThePanelsSizes)
{
    // A 21 x 13 panel gives 20 X values and 12 Y values.
    const auto pair = StreamFrame(ReportStream::DebugPairs, 3, 21, 13);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0][0], 'X');
    EXPECT_EQ(Numbers(pair[0]), 20u);
    EXPECT_EQ(pair[1][0], 'Y');
    EXPECT_EQ(Numbers(pair[1]), 12u);

    const auto bending = StreamFrame(ReportStream::BendingSets, 0, 21, 13);
    ASSERT_EQ(bending.size(), 5u);
    EXPECT_EQ(bending[0], "BENDING DATA");
    EXPECT_EQ(std::string{bending[3][0]}, "U");
    EXPECT_EQ(Numbers(bending[3]), 20u);
    EXPECT_EQ(Numbers(bending[4]), 12u);

    const auto button = StreamFrame(ReportStream::ButtonRawData, 1, 21, 13);
    ASSERT_EQ(button.size(), 1u);
    EXPECT_TRUE(boost::regex_match(button[0], boost::regex("The button rawdata: (-?\\d+,){7}-?\\d+")));

    // Raster frames of a 20 x 12 panel: 13 rows of 21 comma-terminated values.
    const auto raster = StreamFrame(ReportStream::RasterFrames, 5, 20, 12);
    ASSERT_EQ(raster.size(), 13u);
    for (size_t r = 0; r < raster.size(); ++r) {
        EXPECT_TRUE(boost::regex_match(raster[r], boost::regex(r == 0 ? "S(-?\\d+,){21}" : "R(-?\\d+,){21}")))
            << raster[r];
    }
    EXPECT_NE(StreamFrame(ReportStream::RasterFrames, 6, 20, 12), raster) << "values change between frames";
}

// The integers of a line in order, signs kept.
std::vector<int> Values(const std::string& line)
{
    static const boost::regex number("-?\\d+");
    std::vector<int> out;
    for (boost::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

struct FaultCase
{
    const char* name;
    OpenShortPanel panel;
    int xChanged; // the X channel that differs from the sound panel, -1 for none
    // The Y channel that differs, -1 for none.
    int yChanged;
    // The value expected on the changed channel.
    int changedValue;
};

class OpenShortPairFrames : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(OpenShortPairFrames, AreSteadyAndCarryTheFaultOnOneChannel)
{
    // Frames 0 and 7 must match exactly, since open/short values do not move with the frame.
    const auto pair = StreamFrame(ReportStream::OpenShortPairs, 0, 21, 13, GetParam().panel);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(StreamFrame(ReportStream::OpenShortPairs, 7, 21, 13, GetParam().panel), pair);
    ASSERT_EQ(pair[0][0], 'X');
    ASSERT_EQ(pair[1][0], 'Y');
    const std::vector<int> x = Values(pair[0]), y = Values(pair[1]);
    ASSERT_EQ(x.size(), 20u);
    ASSERT_EQ(y.size(), 12u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(x[size_t(i)], i == GetParam().xChanged ? GetParam().changedValue : OpenShortValue('X', i))
            << i;
    for (int j = 0; j < 12; ++j)
        EXPECT_EQ(y[size_t(j)], j == GetParam().yChanged ? GetParam().changedValue : OpenShortValue('Y', j))
            << j;
}

OpenShortPanel Fault(OpenShortPanel::Fault fault, char axis, int channel, int shift = 0)
{
    OpenShortPanel panel;
    panel.fault = fault;
    panel.axis = axis;
    panel.channel = channel;
    panel.shift = shift;
    return panel;
}

// "ChannelPastTheLine" zeroes channel 20, but an X line of a 21-electrode panel holds channels 0
// to 19, so nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenShortPairFrames,
    ::testing::Values(FaultCase{"Sound", OpenShortPanel(), -1, -1, 0},
                      FaultCase{"ShiftedX", Fault(OpenShortPanel::Fault::Shift, 'X', 3, 200), 3, -1,
                                OpenShortValue('X', 3) + 200},
                      FaultCase{"ZeroedY", Fault(OpenShortPanel::Fault::Zero, 'Y', 11), -1, 11, 0},
                      FaultCase{"ChannelPastTheLine", Fault(OpenShortPanel::Fault::Zero, 'X', 20), -1, -1,
                                0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(OpenShortSingleLines, AnHrAndAnHtLineOfTheReferenceValuesWithTheFault)
{
    // Reference number 9 gives eight values. The fault's 'Y' axis does not matter on the single
    // line, so channel 2 becomes 96 - 50 = 46. The regex then also checks that no value is
    // negative and that there is no trailing comma.
    const auto lines = OpenShortSingleLines(9, Fault(OpenShortPanel::Fault::Shift, 'Y', 2, -50));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 2), "HR");
    EXPECT_EQ(lines[1].substr(0, 2), "HT");
    EXPECT_EQ(Values(lines[0]), Values(lines[1]));
    const std::vector<int> values = Values(lines[0]);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[2], OpenShortValue('H', 2) - 50);
    EXPECT_EQ(values[0], OpenShortValue('H', 0));
    EXPECT_TRUE(boost::regex_match(lines[0], boost::regex("HR(\\d+,){7}\\d+")));
}

// The program side of the simulator's terminal, raw.
class StreamPeer : public ::testing::Test
{
protected:
    // Raw mode (cfmakeraw) turns off echo and line translation, so the carriage returns and
    // control bytes pass through as sent. An ASSERT failing here ends SetUp early, and TearDown
    // closes only a descriptor that was opened.
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        sim.SetReportRate(500);
        fd = ::open(sim.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        termios tio{};
        ::tcgetattr(fd, &tio);
        cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    void TearDown() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    void Send(const std::string& bytes)
    {
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // Complete lines read until at least n arrived or nothing came for a second.
    std::vector<std::string> ReadLines(size_t n)
    {
        std::vector<std::string> lines;
        pollfd p{fd, POLLIN, 0};
        while (lines.size() < n && ::poll(&p, 1, 1000) > 0) {
            char buf[4096];
            const ssize_t got = ::read(fd, buf, sizeof buf);
            if (got <= 0)
                break;
            pending.append(buf, size_t(got));
            for (size_t cr; (cr = pending.find('\r')) != std::string::npos;) {
                lines.push_back(pending.substr(0, cr));
                pending.erase(0, cr + 1);
            }
        }
        return lines;
    }

    BridgeSim sim;
    int fd = -1;
    std::string pending;
};

TEST_F(StreamPeer, DebugCommandStartsPairsAndAnotherCommandStopsThem)
{
    Send("d");
    // Lines alternate X and Y from the first one read, since the stream starts on its own X line.
    ASSERT_TRUE(sim.WaitForReportFrames(4));
    const auto lines = ReadLines(8);
    ASSERT_GE(lines.size(), 8u);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i][0], i % 2 == 0 ? 'X' : 'Y');
    EXPECT_EQ(sim.CurrentReports(), ReportStream::DebugPairs);
    Send("n");
    EXPECT_TRUE(sim.WaitForReports(ReportStream::None));
    EXPECT_EQ(sim.CommandTexts(), (std::vector<std::string>{"d", "n"}));
}

// Each bit command is waited for in the log before the next goes out, so none arrive merged. The
// frame count must still grow by two afterwards.
TEST_F(StreamPeer, RegisterBitCommandsKeepTheStreamRunning)
{
    Send("d");
    ASSERT_TRUE(sim.WaitForReports(ReportStream::DebugPairs));
    size_t commands = 1;
    for (const char* bit : {"s0", "uD", "sB"}) {
        Send(bit);
        // Logged alone, before the next one goes out.
        ASSERT_TRUE(sim.WaitForCommands(++commands));
    }
    const size_t sent = sim.ReportFramesSent();
    EXPECT_TRUE(sim.WaitForReportFrames(sent + 2));
    EXPECT_EQ(sim.CurrentReports(), ReportStream::DebugPairs);
    // Not a bit command: the stream stops.
    Send("sZ");
    EXPECT_TRUE(sim.WaitForReports(ReportStream::None));
}

TEST_F(StreamPeer, RasterCommandSendsWholeFrames)
{
    Send("rX");
    const auto lines = ReadLines(26);
    ASSERT_GE(lines.size(), 26u);
    EXPECT_EQ(lines[0][0], 'S');
    EXPECT_EQ(lines[13][0], 'S');
    EXPECT_EQ(Numbers(lines[1]), 21u);
}

TEST_F(StreamPeer, AnyCommandCanBeMappedToAStream)
{
    sim.SetReportCommand("u", ReportStream::ButtonRawData);
    Send("u");
    const auto lines = ReadLines(2);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("The button rawdata: ", 0), 0u);
}

TEST_F(StreamPeer, SingleReadIsAnsweredWithTheSetFault)
{
    OpenShortPanel panel;
    panel.fault = OpenShortPanel::Fault::Zero;
    panel.channel = 1;
    sim.SetOpenShortPanel(panel);
    // The answer must equal the generator's lines for the configured reference number, channel 1
    // zeroed on the single line.
    Send("Y");
    const auto lines = ReadLines(2);
    EXPECT_EQ(lines, OpenShortSingleLines(sim.config().referenceNumber, panel));
}

TEST_F(StreamPeer, ASilentBridgeStreamsNothing)
{
    // The stream is started directly, but no frame may appear in the wait, and ReadLines then
    // finds nothing within its one-second poll.
    sim.SetFault(BridgeSim::Fault::Silence);
    sim.StartReports(ReportStream::SingleXLines);
    EXPECT_FALSE(sim.WaitForReportFrames(1, 200));
    EXPECT_TRUE(ReadLines(1).empty());
}

} // namespace
