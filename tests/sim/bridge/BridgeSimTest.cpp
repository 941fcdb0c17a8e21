#include "bridge/BridgeSim.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The program side of the simulator's terminal, raw.
class SimPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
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

    // Reads until a CR arrived or nothing more comes for a second.
    std::string ReadLine()
    {
        std::string out;
        pollfd p{fd, POLLIN, 0};
        while (out.find('\r') == std::string::npos && ::poll(&p, 1, 1000) > 0) {
            char buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, size_t(n));
        }
        return out;
    }

    BridgeSim sim;
    int fd = -1;
};

TEST_F(SimPeer, NeverSendsFlowControlBytes)
{
    sim.SetReply("x", {"a\x11"
                       "b\x13"
                       "c"});
    Send("x");
    EXPECT_EQ(ReadLine(), "abc\r");
    ASSERT_TRUE(sim.WaitForCommands(1));
    EXPECT_EQ(sim.CommandTexts(), std::vector<std::string>{"x"});
}

TEST_F(SimPeer, AFrameCutShortGetsANak)
{
    sim.EnterBootloader();
    Send(std::string("\x01\x01\x00\x00\x00", 5) + std::string(60, '\x55'));
    EXPECT_EQ(ReadLine(), "\x15\r");
    ASSERT_TRUE(sim.WaitForCommands(1));
    EXPECT_TRUE(sim.Commands()[0].frame);
    EXPECT_EQ(sim.FrameAnswers(), std::vector<std::string>{"\x15"});
}

} // namespace
