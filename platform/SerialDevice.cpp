/*
 * Maps the Windows-style serial calls declared in SerialDevice.h onto termios and serial ioctls on
 * a file descriptor. OpenSerialDevice opens a port raw, non-blocking and under an exclusive lock,
 * and CloseSerialDevice releases that lock. ReadLineSettings and WriteLineSettings translate
 * between LineSettings and termios flags: kRates covers the standard rates, and SetCustomRate and
 * ReadCustomRate handle the others. Reads and writes return at once, and waiting is left to
 * WaitWritable and DrainOutput. TakeLineErrors keeps the kernel's error counters in the caller's
 * LineErrorCounts between calls, so each call reports only what changed since the one before.
 */
#include "platform/SerialDevice.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

// Pairs a rate in bits per second with its termios speed constant; kRates is searched linearly in
// both directions.
struct RateCode
{
    int rate;
    speed_t code;
};

constexpr RateCode kRates[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600},
};

// Leaves code unset and returns false for any rate not in kRates; 14400, for example, is not
// listed, so WriteLineSettings hands it to SetCustomRate.
bool RateToCode(int rate, speed_t& code)
{
    for (const RateCode& r : kRates) {
        if (r.rate == rate) {
            code = r.code;
            return true;
        }
    }
    return false;
}

// Returns 0 for a code the table lacks, such as the one a custom rate leaves behind;
// ReadLineSettings takes that 0 as the cue to ask ReadCustomRate.
int CodeToRate(speed_t code)
{
    for (const RateCode& r : kRates) {
        if (r.code == code)
            return r.rate;
    }
    return 0;
}

} // namespace

int OpenSerialDevice(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on carrier and makes every later read and write
    // return at once.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // flock keeps a second opener out even when it runs as root, which TIOCEXCL does not.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    termios tio{};
    // tcgetattr fails on a descriptor that is not a terminal, so such a path is refused and the
    // locked descriptor closed.
    if (::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return -1;
    }
    ::ioctl(fd, TIOCEXCL);
    cfmakeraw(&tio);
    // CLOCAL makes the port ignore modem control lines, so it works without carrier; CREAD turns
    // the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    // With VMIN and VTIME both 0, read gives whatever is waiting, or 0 bytes when nothing is.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

void CloseSerialDevice(int fd)
{
    // A negative descriptor, such as the -1 from a failed open, is ignored.
    if (fd < 0)
        return;
    ::ioctl(fd, TIOCNXCL);
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

bool ReadLineSettings(int fd, LineSettings& out)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    // Only the output speed is read; a code missing from kRates yields 0 and falls through to
    // termios2.
    out.rate = CodeToRate(cfgetospeed(&tio));
    if (out.rate == 0)
        out.rate = ReadCustomRate(fd);
    // CS8, and any other value, reads back as 8 data bits.
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        out.dataBits = 5;
        break;
    case CS6:
        out.dataBits = 6;
        break;
    case CS7:
        out.dataBits = 7;
        break;
    default:
        out.dataBits = 8;
        break;
    }
    // CMSPAR turns PARODD into mark parity and its absence into space parity, the same encoding
    // WriteLineSettings uses.
    if (!(tio.c_cflag & PARENB))
        out.parity = Parity::None;
    else if (tio.c_cflag & CMSPAR)
        out.parity = (tio.c_cflag & PARODD) ? Parity::Mark : Parity::Space;
    else
        out.parity = (tio.c_cflag & PARODD) ? Parity::Odd : Parity::Even;
    out.parityCheck = (tio.c_iflag & INPCK) != 0;
    // CSTOPB means one and a half stop bits only with 5 data bits, so OneAndHalf is reported only
    // then.
    if (tio.c_cflag & CSTOPB)
        out.stopBits = out.dataBits == 5 ? StopBits::OneAndHalf : StopBits::Two;
    else
        out.stopBits = StopBits::One;
    // Both IXON and IXOFF must be set; either one alone reads as false.
    out.xonXoff = (tio.c_iflag & IXON) && (tio.c_iflag & IXOFF);
    out.ctsFlow = (tio.c_cflag & CRTSCTS) != 0;
    // A single CRTSCTS flag covers both directions, so rtsHandshake always mirrors ctsFlow here.
    out.rtsHandshake = out.ctsFlow;
    return true;
}

bool WriteLineSettings(int fd, const LineSettings& s)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    // The settings are rebuilt from raw mode on every call, so any flag this function does not set
    // takes cfmakeraw's value rather than the port's previous one.
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;

    // Any dataBits outside 5 to 7 becomes 8.
    tio.c_cflag &= ~CSIZE;
    switch (s.dataBits) {
    case 5:
        tio.c_cflag |= CS5;
        break;
    case 6:
        tio.c_cflag |= CS6;
        break;
    case 7:
        tio.c_cflag |= CS7;
        break;
    default:
        tio.c_cflag |= CS8;
        break;
    }

    // All three parity bits are cleared first, so a switch from Mark to Even, for example, leaves
    // no CMSPAR behind.
    tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (s.parity) {
    case Parity::None:
        break;
    case Parity::Odd:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case Parity::Even:
        tio.c_cflag |= PARENB;
        break;
    case Parity::Mark:
        tio.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case Parity::Space:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    }
    // INPCK is set only when a parity bit is actually generated.
    if (s.parityCheck && s.parity != Parity::None)
        tio.c_iflag |= INPCK;
    else
        tio.c_iflag &= ~INPCK;

    // With 5 data bits the UART sends one and a half stop bits when CSTOPB is set.
    if (s.stopBits == StopBits::One)
        tio.c_cflag &= ~CSTOPB;
    else
        tio.c_cflag |= CSTOPB;

    // Turning flow control off also clears IXANY, which is never set here.
    if (s.xonXoff)
        tio.c_iflag |= IXON | IXOFF;
    else
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Either setting turns on CRTSCTS, because termios cannot enable the two directions
    // separately.
    if (s.ctsFlow || s.rtsHandshake)
        tio.c_cflag |= CRTSCTS;
    else
        tio.c_cflag &= ~CRTSCTS;

    speed_t code;
    // For a rate without a constant, the speed fields stay as tcgetattr read them. SetCustomRate
    // then runs after tcsetattr, so its TCGETS2 reads back the flags just written and changes only
    // the rate.
    const bool standard = RateToCode(s.rate, code);
    if (standard) {
        cfsetispeed(&tio, code);
        cfsetospeed(&tio, code);
    }
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    // True for a standard rate; otherwise the result of setting the custom rate.
    return standard || SetCustomRate(fd, s.rate);
}

int64_t InputQueueSize(int fd)
{
    int n = 0;
    // FIONREAD gives the number of received bytes that have not been read yet.
    if (::ioctl(fd, FIONREAD, &n) != 0)
        return -1;
    return n;
}

unsigned long TakeLineErrors(int fd, LineErrorCounts& last)
{
    // Once a device is marked uncounted, it is never asked again and always reports no errors.
    if (last.uncounted)
        return 0;
    serial_icounter_struct ic{};
    if (::ioctl(fd, TIOCGICOUNT, &ic) != 0) {
        // Only ENOTTY and EINVAL mark the device as having no counters; any other failure reports
        // nothing now and tries again on the next call.
        if (errno == ENOTTY || errno == EINVAL)
            last.uncounted = true;
        return 0;
    }
    unsigned long flags = 0;
    // Any change in a counter sets its flag. On the first call the counts are compared with zeros,
    // so errors from before it show up then: a frame count of 3 at the first call gives kCeFrame.
    if (ic.brk != last.brk)
        flags |= kCeBreak;
    if (ic.frame != last.frame)
        flags |= kCeFrame;
    if (ic.overrun != last.overrun)
        flags |= kCeOverrun;
    if (ic.parity != last.parity)
        flags |= kCeRxParity;
    if (ic.buf_overrun != last.bufOverrun)
        flags |= kCeRxOver;
    // Storing the current counts means the next call reports only changes made after this one.
    last = {ic.frame, ic.overrun, ic.parity, ic.brk, ic.buf_overrun, false};
    return flags;
}

namespace {
// One non-blocking read or write: EINTR retried, "would block" is 0 bytes.
template <typename Call>
int64_t TransferOnce(int64_t size, Call call)
{
    // A size of zero or less returns 0 without calling read or write.
    if (size <= 0)
        return 0;
    for (;;) {
        // Only one transfer is made, so the result may be less than size; callers must loop if
        // they need more.
        const ssize_t n = call(static_cast<size_t>(size));
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        // "Would block" and read's end-of-file both come back as 0 and cannot be told apart.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}
} // namespace

int64_t ReadSome(int fd, char* data, int64_t maxSize)
{
    return TransferOnce(maxSize, [&](size_t n) { return ::read(fd, data, n); });
}

int64_t WriteSome(int fd, const char* data, int64_t size)
{
    return TransferOnce(size, [&](size_t n) { return ::write(fd, data, n); });
}

bool WaitWritable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        // EINTR restarts the poll with the full timeout, so the total wait can exceed timeoutMs.
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        // Writable is reported only when POLLOUT is set and no error, hang-up or
        // invalid-descriptor bit comes with it.
        return r > 0 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
    }
}

bool DrainOutput(int fd)
{
    for (;;) {
        if (::tcdrain(fd) == 0)
            return true;
        // Only EINTR is retried; any other failure returns false.
        if (errno != EINTR)
            return false;
    }
}

void SetModemLine(int fd, ModemLine line, bool on)
{
    // Any line other than kDtr is treated as RTS.
    int bits = line == kDtr ? TIOCM_DTR : TIOCM_RTS;
    // Pseudo-terminals refuse modem-line calls; that is not an error for us.
    ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
}

bool HasModemLines(int fd)
{
    int bits = 0;
    // Only ENOTTY and EINVAL count as having no modem lines; any other failure still counts as a
    // device with lines.
    return ::ioctl(fd, TIOCMGET, &bits) == 0 || (errno != ENOTTY && errno != EINVAL);
}

unsigned long ModemStatus(int fd)
{
    int bits = 0;
    // A failed query gives 0, the same result as all lines off.
    if (::ioctl(fd, TIOCMGET, &bits) != 0)
        return 0;
    unsigned long status = 0;
    if (bits & TIOCM_CTS)
        status |= kMsCtsOn;
    if (bits & TIOCM_DSR)
        status |= kMsDsrOn;
    if (bits & TIOCM_RNG)
        status |= kMsRingOn;
    // Carrier detect is reported as the RLSD bit.
    if (bits & TIOCM_CAR)
        status |= kMsRlsdOn;
    return status;
}

} // namespace platform
