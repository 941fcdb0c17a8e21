#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The controller's bootloader on the master side of a pseudo-terminal. It answers "V",
// "T" and "R", cuts the S-record stream into records by each record's count byte,
// writes data records into a 16 KiB FLASH, and answers each burst of records (what the
// PC wrote in one go, ended by a short quiet gap) with the replies the downloader
// expects. Replies can be replaced, silenced or sent byte by byte. Every command is
// logged with its time.
class VexSimulator
{
public:
    static constexpr size_t kFlashSize = 16 * 1024;

    struct LogEntry
    {
        std::chrono::system_clock::time_point when;
        std::string command; // "V", "T", "R", or "batch of N records: S0 .. S7"
    };

    struct DumpStyle
    {
        bool lowerCase = false;   // hex digits in lower case
        bool omitLastRow = false; // the listing stops before the row of 00003FF0
        bool asciiColumn = false; // each row followed by its bytes as text
    };

    // master: the pseudo-terminal's master side (not owned).
    explicit VexSimulator(int master);
    ~VexSimulator();
    VexSimulator(const VexSimulator&) = delete;
    VexSimulator& operator=(const VexSimulator&) = delete;

    bool Start();
    void Stop();

    // Script (any thread).
    void SetVersionReply(const std::string& line);
    void SetEraseReply(const std::string& line);
    void SetSilent(bool silent);
    void SetSplitReplies(bool byteByByte);
    // Replaces the reply to burst number `burst` (0 is the first since start) with text
    // as it stands, line ends included; "" answers nothing.
    void OverrideReply(int burst, const std::string& text);
    void SetDumpStyle(const DumpStyle& style);
    void SetQuietGapMs(int ms);
    void SetLogSink(std::function<void(const LogEntry&)> sink);

    // What happened (any thread).
    std::vector<uint8_t> Flash() const;
    std::vector<LogEntry> Log() const;
    std::vector<std::vector<std::string>> Bursts() const;
    size_t BurstCount() const;
    std::string Commands() const; // the command letters in order
    // Replies written out completely (silenced ones not counted).
    size_t RepliesSent() const;
    // Bytes written to the PC so far.
    size_t BytesSent() const;

private:
    void Run();
    void Take(const char* data, size_t size);
    bool HasPartialRecord() const;
    void EndBurst();
    void Command(char letter);
    void AddLog(const std::string& command);
    void Reply(const std::string& text);
    bool WriteAll(const char* data, size_t size);
    bool ApplyRecord(const std::string& record); // false on a bad record or checksum
    std::string DumpText() const;

    int master_;
    int stop_[2] = {-1, -1};
    std::thread thread_;

    mutable std::mutex mutex_;
    std::string versionReply_ = "VEX firmware version: Morvel_BL_1.02\r\n";
    std::string eraseReply_ = "Enter FLASH erase mode OK!\r\n";
    bool silent_ = false;
    bool split_ = false;
    std::map<int, std::string> overrides_;
    DumpStyle dump_;
    int quietGapMs_ = 20;
    std::function<void(const LogEntry&)> sink_;
    std::vector<uint8_t> flash_;
    std::vector<LogEntry> log_;
    std::vector<std::vector<std::string>> bursts_;
    std::string commands_;
    size_t repliesSent_ = 0;
    size_t bytesSent_ = 0;

    // Run thread only.
    std::string input_;
    std::vector<std::string> current_;
};
