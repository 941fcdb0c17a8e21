/*
 * Opens a pseudo-terminal pair and offers non-blocking writes to, and reads from, its master side.
 * The constructor leaves master_ at -1 on any failure, so a caller can check it. On success it
 * keeps its own descriptor on the slave, set to raw mode, so the slave side stays open, and
 * slavePath_ gives the slave's name to hand to the code under test.
 */
#include "sim/PtyPair.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        return;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    slavePath_ = name;
    keepSlave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    termios tio{};
    if (keepSlave_ >= 0 && ::tcgetattr(keepSlave_, &tio) == 0) {
        // Raw mode turns off line editing, echo and byte translation, so bytes pass between the
        // two ends unchanged.
        cfmakeraw(&tio);
        ::tcsetattr(keepSlave_, TCSANOW, &tio);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair()
{
    CloseMaster();
    if (keepSlave_ >= 0)
        ::close(keepSlave_);
}

void PtyPair::CloseMaster()
{
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

bool PtyPair::Write(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        // EAGAIN, EINTR and a zero-byte write fall through to wait up to 5 seconds for room; any
        // other error, or a timeout, gives false.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd p{master_, POLLOUT, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return false;
    }
    return true;
}

std::string PtyPair::Read(int timeoutMs)
{
    std::string out;
    pollfd p{master_, POLLIN, 0};
    // Nothing arriving within timeoutMs gives an empty string; otherwise everything available now
    // is read until the non-blocking read stops.
    if (::poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN))
        return out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

std::string PtyPair::ReadExactly(size_t n, int timeoutMs)
{
    std::string out;
    // Stops early on an empty Read, so the result can be shorter than n; it can also be longer,
    // since each Read takes all the bytes available.
    while (out.size() < n) {
        const std::string more = Read(timeoutMs);
        if (more.empty())
            break;
        out += more;
    }
    return out;
}
