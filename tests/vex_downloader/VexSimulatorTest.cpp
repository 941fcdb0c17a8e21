/*
 * Runs VexSimulator on the master end of a pseudo-terminal and talks to it through the slave end,
 * as the downloader would. The tests send bootloader commands and S-records and compare the text
 * replies. They also check what the simulator records: its command log, the bursts of records it
 * received, and its FLASH contents. SetUp opens the slave before starting the simulator, and
 * TearDown stops the simulator before closing the slave.
 */
#include "sim/vex/VexSimulator.h"
#include "sim/PtyPair.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Talks to the simulator from the slave side of its pseudo-terminal.
class SimulatorOnPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        // O_NOCTTY keeps the pty from becoming the test's controlling terminal. O_NONBLOCK lets
        // read return at once, since poll does the waiting.
        slave = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(slave, 0);
        ASSERT_TRUE(sim.Start());
    }
    void TearDown() override
    {
        sim.Stop();
        ::close(slave);
    }
    void Send(const std::string& bytes)
    {
        ASSERT_EQ(::write(slave, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Reads until the text ends with `end`.
    std::string ReadUntil(const std::string& end)
    {
        std::string text;
        char buffer[4096];
        // Stops once the text ends with end. Each poll waits up to 5 seconds, and a timeout
        // returns whatever has arrived, so a wrong reply fails the comparison instead of hanging
        // the test.
        while (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0) {
            pollfd p{slave, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0)
                break;
            const ssize_t n = ::read(slave, buffer, sizeof buffer);
            if (n > 0)
                text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

    PtyPair pty;
    int slave = -1;
    // Members are built in declaration order, so pty, and with it its master descriptor, exists
    // before the simulator takes it.
    VexSimulator sim{pty.master()};
};

TEST_F(SimulatorOnPty, AnswersTheVersionAndLogsTheCommand)
{
    Send("V");
    EXPECT_EQ(ReadUntil("\r\n"), "VEX firmware version: Morvel_BL_1.02\r\n");
    ASSERT_EQ(sim.Log().size(), 1u);
    EXPECT_EQ(sim.Log()[0].command, "V");
}

TEST_F(SimulatorOnPty, RecordsSplitAcrossWritesFormOneBatchAndReachTheFlash)
{
    // The S0 header record starts programming. The simulator answers with three lines, the last of
    // them the erase.
    Send("S00B00007665785F7465737482");
    EXPECT_EQ(ReadUntil("Erasing device OK!\r\n"),
              "power on\r\nEntering programming mode OK!\r\nErasing device OK!\r\n");
    // Two S3 records, count 0x15 = 21 bytes each (4 address, 16 data, 1 checksum), at addresses
    // 0x100 and 0x110. The record boundaries fall inside the three writes.
    Send("S3150000010000070E151C2");
    Send("32A31383F464D545B6269A1S315000001");
    Send("1011181F262D343B424950575E656C737A81");
    EXPECT_EQ(ReadUntil("\r\n"), "..\r\n");
    // The first burst is the header; the second holds both records, even though they came in
    // pieces.
    ASSERT_EQ(sim.BurstCount(), 2u);
    EXPECT_EQ(sim.Bursts()[1].size(), 2u);
    EXPECT_EQ(sim.Flash()[0x100], 0x00);
    EXPECT_EQ(sim.Flash()[0x101], 0x07);
    EXPECT_EQ(sim.Flash()[0x11F], 0x7A);
    // 0x120 lies just past the last byte written and still holds the erased value 0xFF.
    EXPECT_EQ(sim.Flash()[0x120], 0xFF);
}

TEST_F(SimulatorOnPty, ABadChecksumFailsTheCheck)
{
    // This is the first record from the test above with its checksum A1 changed to A2.
    Send("S3150000010000070E151C232A31383F464D545B6269A2");
    EXPECT_EQ(ReadUntil("\r\n"), "Programming FLASH Check failed!\r\n");
}

TEST_F(SimulatorOnPty, TheDumpListsEveryRow)
{
    Send("R");
    // Reads up to the last row, at 0x3FF0, which covers 0x4000 bytes in 16-byte rows.
    const std::string dump = ReadUntil("00003FF0:FF FF FF FF  FF FF FF FF  FF FF FF FF  FF FF FF FF  \r\n");
    EXPECT_EQ(dump.rfind("The FLASH content:\r\n00000000:FF FF", 0), 0u);
    // The heading "The FLASH content:\r\n" is 20 characters. Each of the 1024 rows has 9 for the
    // address and colon, 48 for the sixteen "FF " values, 4 extra group spaces and 2 for CRLF.
    // That gives 20 + 1024 * 63 = 64532.
    EXPECT_EQ(dump.size(), 20 + 1024 * (9 + 16 * 3 + 4 + 2));
}

// The bootloader reads its input as a stream: a letter is a command, a record runs as long
// as its count byte says; what arrives in one read is answered piece by piece.
struct TogetherCase
{
    // Names the instance in the test output.
    const char* name;
    std::string bytes;
    // Only the letter commands are expected in the command log; records do not appear there.
    std::string commands;
    std::string replies;
};

class ArrivingTogether : public SimulatorOnPty, public ::testing::WithParamInterface<TogetherCase>
{
};

TEST_P(ArrivingTogether, IsAnsweredPieceByPiece)
{
    Send(GetParam().bytes);
    EXPECT_EQ(ReadUntil(GetParam().replies), GetParam().replies);
    EXPECT_EQ(sim.Commands(), GetParam().commands);
}

// The same S0 header as above, with the three lines the simulator sends for it.
const char kHeader[] = "S00B00007665785F7465737482";
const char kStart[] = "power on\r\nEntering programming mode OK!\r\nErasing device OK!\r\n";

INSTANTIATE_TEST_SUITE_P(
    Input, ArrivingTogether,
    ::testing::Values(TogetherCase{"VersionAndErase", "VT", "VT",
                                   "VEX firmware version: Morvel_BL_1.02\r\nEnter FLASH erase mode OK!\r\n"},
                      TogetherCase{"EraseAndHeader", std::string("T") + kHeader, "T",
                                   std::string("Enter FLASH erase mode OK!\r\n") + kStart},
                      TogetherCase{"HeaderAndVersion", std::string(kHeader) + "V", "V",
                                   std::string(kStart) + "VEX firmware version: Morvel_BL_1.02\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
