#pragma once

#include <cstdint>
#include <string>

// Serial device calls on termios; each stands in for the Windows comm call named beside it.
namespace platform {

enum class Parity { None, Odd, Even, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };

// The device control block (DCB) as far as this program uses it.
struct LineSettings
{
    int rate = 9600;  // bits per second
    int dataBits = 8; // 5 to 8
    Parity parity = Parity::None;
    bool parityCheck = false; // fParity: check received parity
    StopBits stopBits = StopBits::One;
    bool xonXoff = false;      // fOutX and fInX
    bool ctsFlow = false;      // fOutxCtsFlow
    bool rtsHandshake = false; // fRtsControl == RTS_CONTROL_HANDSHAKE
};

// CreateFileA with share mode 0: exclusive open (TIOCEXCL and flock), raw, non-blocking.
// Returns the descriptor, or -1.
int OpenSerialDevice(const std::string& path);
// CloseHandle.
void CloseSerialDevice(int fd);

// GetCommState / SetCommConfig.
bool ReadLineSettings(int fd, LineSettings& out);
bool WriteLineSettings(int fd, const LineSettings& settings);

// ClearCommError's input-queue count: bytes waiting to be read, or -1.
int64_t InputQueueSize(int fd);

// ClearCommError's error flags (CE_* values), from the line error counters that changed
// since the previous call. Devices without counters (pseudo-terminals) report none, and are
// not asked again: the console asks twice for every piece it reads.
struct LineErrorCounts
{
    int frame = 0, overrun = 0, parity = 0, brk = 0, bufOverrun = 0;
    bool uncounted = false;
};
unsigned long TakeLineErrors(int fd, LineErrorCounts& last);

constexpr unsigned long kCeRxOver = 0x1;
constexpr unsigned long kCeOverrun = 0x2;
constexpr unsigned long kCeRxParity = 0x4;
constexpr unsigned long kCeFrame = 0x8;
constexpr unsigned long kCeBreak = 0x10;
constexpr unsigned long kCeTxFull = 0x100;
constexpr unsigned long kCeIoe = 0x400;
constexpr unsigned long kCeMode = 0x8000;

// ReadFile that returns at once: bytes read (0 when none wait), or -1.
int64_t ReadSome(int fd, char* data, int64_t maxSize);
// WriteFile that returns at once: bytes the driver took (possibly fewer, or 0), or -1.
int64_t WriteSome(int fd, const char* data, int64_t size);
// Waits until the descriptor can take more output, at most timeoutMs; false on time-out or error.
bool WaitWritable(int fd, int timeoutMs);

// FlushFileBuffers: waits until everything written has left.
bool DrainOutput(int fd);

// EscapeCommFunction and GetCommModemStatus. Lines a device cannot set are ignored.
enum ModemLine : unsigned { kDtr = 0x1, kRts = 0x2 };
void SetModemLine(int fd, ModemLine line, bool on);
constexpr unsigned long kMsCtsOn = 0x10;
constexpr unsigned long kMsDsrOn = 0x20;
constexpr unsigned long kMsRingOn = 0x40;
constexpr unsigned long kMsRlsdOn = 0x80;
// Modem status bits (kMs*); 0 when the device has no modem lines.
unsigned long ModemStatus(int fd);
// False when the device has no modem lines at all (pseudo-terminals), so that watching them
// is pointless.
bool HasModemLines(int fd);

// Rates without a Bnnn constant go through this (termios2 BOTHER).
bool SetCustomRate(int fd, int rate);
int ReadCustomRate(int fd);

} // namespace platform
