/*
 * Drives a BridgeSim through the SimPeer fixture by sending real 135-byte frames built here, then
 * checks the replies on the wire and the state the simulator recorded. Frame builds a checksummed
 * frame, Image makes predictable pages, and EndFrame carries their chained CRC. The tests cover
 * entering and leaving the bootloader from I2C and user mode, an empty board, scripted frame
 * answers, replies sent in one write, and pages sent out of order.
 */
#include "bridge/SimCrc16.h"
#include "bridge/SimPeer.h"

#include <vector>

namespace {

using Page = std::vector<unsigned char>;

// Kind 0x00 is a data frame and 0x01 the end frame; the address is stored low byte first, so 128
// becomes 0x80, 0x00. A body shorter than 128 bytes leaves zeros.
std::string Frame(unsigned char kind, unsigned address, const Page& body)
{
    std::vector<unsigned char> bytes(135, 0);
    bytes[0] = 0x01;
    bytes[1] = 0x01;
    bytes[2] = kind;
    bytes[3] = static_cast<unsigned char>(address & 0xFF);
    bytes[4] = static_cast<unsigned char>(address >> 8);
    std::copy(body.begin(), body.end(), bytes.begin() + 5);
    const unsigned short crc = SimCrc16(bytes.data(), 133);
    bytes[133] = static_cast<unsigned char>(crc & 0xFF);
    bytes[134] = static_cast<unsigned char>(crc >> 8);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<Page> Image(int pages)
{
    std::vector<Page> image;
    for (int p = 0; p < pages; ++p) {
        Page page(128);
        for (size_t i = 0; i < page.size(); ++i)
            page[i] = static_cast<unsigned char>(p * 31 + i);
        image.push_back(page);
    }
    return image;
}

std::string EndFrame(const std::vector<Page>& image)
{
    unsigned short crc = 0;
    for (const Page& page : image)
        crc = SimCrc16(page.data(), page.size(), crc);
    // The image CRC travels in the address field; an empty image gives CRC 0.
    return Frame(0x01, crc, {});
}

TEST_F(SimPeer, GInI2cModeSendsARunningBridgeIntoItsBootloaderAndVStartsItAgain)
{
    // "@" selects I2C mode, where G enters the bootloader but keeps the application, so V can
    // start it again.
    ASSERT_TRUE(Command("@"));
    ASSERT_TRUE(Command("G"));
    EXPECT_EQ(ReadLine(), "Master_Bootloader_BV3\r");
    EXPECT_TRUE(sim.InBootloader());
    EXPECT_TRUE(sim.HasApplication());
    ASSERT_TRUE(Command("V"));
    EXPECT_FALSE(sim.InBootloader());
}

TEST_F(SimPeer, GInUserModeIsLeftToTheController)
{
    // After "#" the bridge is in user mode, and G does not enter the bootloader.
    ASSERT_TRUE(Command("@"));
    ASSERT_TRUE(Command("#"));
    ASSERT_TRUE(Command("G"));
    EXPECT_FALSE(sim.InBootloader());
}

class EmptyBridge : public SimPeer
{
protected:
    static BridgeSim::Config Empty()
    {
        BridgeSim::Config config;
        config.startInBootloader = true;
        config.emptyNotice = true;
        return config;
    }
    // The bridge starts in its bootloader with no application and with emptyNotice set, so v and G
    // are followed by L70.
    EmptyBridge() : SimPeer(Empty()) {}
};

TEST_F(EmptyBridge, FollowsItsVersionWithL70AndStaysInItsBootloader)
{
    ASSERT_TRUE(Command("v"));
    EXPECT_EQ(ReadLines(2), "Master_Bootloader_BV3\rL70\r");
    ASSERT_TRUE(Command("V"));
    EXPECT_TRUE(sim.InBootloader());
    EXPECT_FALSE(sim.HasApplication());
}

TEST_F(SimPeer, AnExtraAckBeforeSuccessEndsTheDownload)
{
    const std::vector<Page> image = Image(2);
    sim.EnterBootloader();
    // Frame 2 is the end frame, scripted to ACK and then S; the S still starts the application,
    // and the log joins both lines.
    sim.SetFrameAnswer(2, {"\x06", "S"});
    Send(Frame(0x00, 0, image[0]));
    EXPECT_EQ(ReadLine(), "\x06\r");
    Send(Frame(0x00, 128, image[1]));
    EXPECT_EQ(ReadLine(), "\x06\r");
    Send(EndFrame(image));
    EXPECT_EQ(ReadLines(2), "\x06\rS\r");
    EXPECT_EQ(sim.ReceivedPages(), image);
    EXPECT_EQ(sim.FrameAnswers(), (std::vector<std::string>{"\x06", "\x06", "\x06\rS"}));
    EXPECT_FALSE(sim.InBootloader());
    EXPECT_TRUE(sim.HasApplication());
}

TEST_F(SimPeer, LinesOfOneWriteArriveInOneRead)
{
    // Both lines are sent in one write, so a single read gets both, each ending in CR.
    sim.SendLinesAtOnce({"Master_Bootloader_BV3", "\x06"});
    EXPECT_EQ(ReadOnce(), "Master_Bootloader_BV3\r\x06\r");

    sim.EnterBootloader();
    // The first frame here is the end frame of an empty image, whose CRC 0 would earn S anyway;
    // the script adds a second line to the same write.
    sim.SetFrameAnswer(0, {"S", "Master_Bootloader_BV3"}, true);
    Send(EndFrame({}));
    EXPECT_EQ(ReadOnce(), "S\rMaster_Bootloader_BV3\r");
}

struct FrameScript
{
    const char* name;
    std::vector<std::string> lines;
};

class ScriptedFrame : public SimPeer, public ::testing::WithParamInterface<FrameScript>
{
};

// Frame 1 gets the scripted answer; the page is not taken, and a new download from page 0
// goes through.
TEST_P(ScriptedFrame, AnswersThatFrameOnly)
{
    const std::vector<Page> image = Image(2);
    sim.EnterBootloader();
    sim.SetFrameAnswer(1, GetParam().lines);
    Send(Frame(0x00, 0, image[0]));
    EXPECT_EQ(ReadLine(), "\x06\r");
    Send(Frame(0x00, 128, image[1]));
    // The expected wire bytes are each scripted line plus CR; the empty script sends nothing, so
    // nothing is read.
    std::string wire;
    for (const std::string& line : GetParam().lines)
        wire += line + "\r";
    if (!wire.empty()) {
        EXPECT_EQ(ReadLines(GetParam().lines.size()), wire);
    }
    // Waits until frame 1 is logged, because with nothing to read no reply marks that moment.
    ASSERT_TRUE(sim.WaitForFrameAnswers(2));
    EXPECT_EQ(sim.ReceivedPages().size(), 1u);
    EXPECT_TRUE(sim.InBootloader());

    Send(Frame(0x00, 0, image[0]));
    EXPECT_EQ(ReadLine(), "\x06\r");
    Send(Frame(0x00, 128, image[1]));
    EXPECT_EQ(ReadLine(), "\x06\r");
    Send(EndFrame(image));
    EXPECT_EQ(ReadLine(), "S\r");
    EXPECT_EQ(sim.ReceivedPages(), image);
    const std::vector<std::string> answers = sim.FrameAnswers();
    ASSERT_EQ(answers.size(), 5u);
    // Five answers: two from the first try and three from the second. The log joins lines by CR
    // without a trailing one, hence the last character of wire is dropped.
    EXPECT_EQ(answers[1], wire.substr(0, wire.empty() ? 0 : wire.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Answers, ScriptedFrame,
                         ::testing::Values(FrameScript{"Nak", {"\x15"}}, FrameScript{"Fail", {"F"}},
                                           FrameScript{"C", {"C"}}, FrameScript{"Cancel", {"\x18"}},
                                           FrameScript{"Nothing", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimPeer, APageOutOfOrderFails)
{
    const std::vector<Page> image = Image(2);
    sim.EnterBootloader();
    Send(Frame(0x00, 0, image[0]));
    EXPECT_EQ(ReadLine(), "\x06\r");
    // After page 0 only address 128 is in order; 256 skips a page, so it gets F and is not kept.
    Send(Frame(0x00, 256, image[1]));
    EXPECT_EQ(ReadLine(), "F\r");
    EXPECT_EQ(sim.ReceivedPages().size(), 1u);
}

} // namespace
