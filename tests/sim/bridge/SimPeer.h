#pragma once

// The program side of the simulator's terminal, raw, for the simulator's own tests.
#include "bridge/BridgeSim.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>

// Opens the program's side of a simulator's terminal, raw; -1 on failure.
inline int OpenRawTerminal(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    termios tio{};
    ::tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

class SimPeer : public ::testing::Test
{
protected:
    explicit SimPeer(BridgeSim::Config config = BridgeSim::Config()) : sim(std::move(config)) {}

    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        fd = OpenRawTerminal(sim.slavePath());
        ASSERT_GE(fd, 0);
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

    // Sends a text command and waits until the bridge has taken it as one command.
    bool Command(const std::string& text)
    {
        const size_t before = sim.Commands().size();
        Send(text);
        return sim.WaitForCommands(before + 1) && sim.CommandTexts().back() == text;
    }

    // Reads until lines CRs arrived or nothing more comes for a second.
    std::string ReadLines(size_t lines)
    {
        std::string out;
        pollfd p{fd, POLLIN, 0};
        while (size_t(std::count(out.begin(), out.end(), '\r')) < lines && ::poll(&p, 1, 1000) > 0) {
            char buf[512];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, size_t(n));
        }
        return out;
    }
    std::string ReadLine() { return ReadLines(1); }

    // What a single read brings once something arrived.
    std::string ReadOnce()
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return {};
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        return n > 0 ? std::string(buf, size_t(n)) : std::string();
    }

    BridgeSim sim;
    int fd = -1;
};
