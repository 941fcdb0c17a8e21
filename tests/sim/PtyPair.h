#pragma once

#include <string>

// A pseudo-terminal: the simulator keeps the master side, the program under test opens
// the slave side by its path as if it were a serial device.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0; }
    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

    // Writes all bytes to the master side (blocking until the slave side takes them).
    bool Write(const std::string& bytes);
    // Reads what has arrived at the master side, waiting at most timeoutMs for the first byte.
    std::string Read(int timeoutMs);
    // Reads until exactly n bytes arrived or timeoutMs passed without progress.
    std::string ReadExactly(size_t n, int timeoutMs);
    // Closes the master side: the slave side sees a hang-up.
    void CloseMaster();

private:
    int master_ = -1;
    int keepSlave_ = -1; // keeps the terminal alive while the program under test has it closed
    std::string slavePath_;
};
