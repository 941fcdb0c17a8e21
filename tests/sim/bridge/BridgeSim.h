#pragma once

#include "bridge/ReportStreams.h"
#include "sim/PtyPair.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the simulated bridge reports.
struct BridgeSimConfig
{
    std::string product = "Nimbo";
    std::string board = "168";
    std::string masterVersion = "BV8.2"; // with its leading "V" or "BV"
    std::string slaveVersion = "NB_1.05";
    std::string bootloaderVersion = "Master_Bootloader_BV3";
    int xElectrodes = 0x14;
    int yElectrodes = 0x0C;
    int xResolution = 0x0400;
    int yResolution = 0x0300;
    int referenceNumber = 0x09;
    int horizontalSquares = 0x10;
    int verticalSquares = 0x0A;
    std::string registerDigits = "15";
    std::string structureDigits = "15";
    // A command ends when nothing more arrives for this long.
    int gapMs = 25;
    bool startInBootloader = false;
    // Frames per second of the raw-data and raster streams.
    double reportRate = 20.0;
    // The open/short reports: the pair stream and the answer to "Y".
    OpenShortPanel openShort;
};

// The I2C-master bridge board on a pseudo-terminal. It splits what it receives into
// commands by the idle gap the sender leaves after each (bootloader frames by their 135
// bytes), logs them with time stamps, and answers with CR-terminated lines: defaults for the
// open handshake and the information query, or what a test scripted. In its bootloader it
// checks each frame's CRC-16 and answers 0x06, 0x15, "S" or "F". It never sends XON/XOFF.
class BridgeSim
{
public:
    using Clock = std::chrono::steady_clock;

    using Config = BridgeSimConfig;

    struct Command
    {
        std::string bytes;
        Clock::time_point start; // first byte
        Clock::time_point end;   // last byte
        bool frame = false;      // a bootloader frame
    };

    enum class Fault {
        None,
        Silence,    // answers nothing
        TimeOut,    // answers every command with "I2C_TIME_OUT"
        SplitBytes, // writes replies one byte at a time
    };

    explicit BridgeSim(Config config = Config());
    ~BridgeSim();
    BridgeSim(const BridgeSim&) = delete;
    BridgeSim& operator=(const BridgeSim&) = delete;

    bool ok() const { return pty_.ok() && running_; }
    const std::string& slavePath() const { return pty_.slavePath(); }
    const Config& config() const { return config_; }

    // Answers command with these lines (each gets its CR) in place of the default.
    void SetReply(const std::string& command, std::vector<std::string> lines);
    void ClearReplies();
    void SetFault(Fault fault);
    // Sends lines unasked.
    void SendLines(const std::vector<std::string>& lines);
    // Sends lines unasked, paced at linesPerSecond, from a thread of its own (as a
    // controller reports touches); returns at once. A new stream waits for the last one.
    void StreamLines(std::vector<std::string> lines, int linesPerSecond);
    // Waits until every streamed line has been queued.
    void WaitForStream();
    // Ends a running stream early.
    void StopStream();

    void EnterBootloader();
    bool InBootloader() const;
    // Pages the bootloader took in the current download, in address order.
    std::vector<std::vector<unsigned char>> ReceivedPages() const;
    // One-byte or one-letter answers given to frames so far ("\x06", "\x15", "S", "F").
    std::vector<std::string> FrameAnswers() const;

    std::vector<Command> Commands() const;
    std::vector<std::string> CommandTexts() const;
    // Waits until at least n commands are logged.
    bool WaitForCommands(size_t n, int timeoutMs = 5000) const;
    void ClearLog();

    // Called on the simulator's thread for each command (the standalone program prints it).
    void SetCommandObserver(std::function<void(const Command&)> observer);

    // Report streams of the raw-data and raster views, made frame by frame at the report
    // rate. A text command mapped to a stream starts it; a RAW_CTRL bit command ("s" or
    // "u" and one hex digit) leaves the running one alone; any other text command stops it. "d" starts debug
    // pairs, "r" and "rX" raster frames and "b" button raw data unless mapped otherwise.
    void SetReportCommand(const std::string& command, ReportStream kind);
    void StartReports(ReportStream kind);
    void StopReports();
    ReportStream CurrentReports() const;
    bool WaitForReports(ReportStream kind, int timeoutMs = 5000) const;
    void SetReportRate(double framesPerSecond);
    // Frames of the current stream sent so far.
    size_t ReportFramesSent() const;
    bool WaitForReportFrames(size_t n, int timeoutMs = 5000) const;
    // The fault of the open/short reports from the next frame or answer on.
    void SetOpenShortPanel(const OpenShortPanel& panel);

private:
    void Run();
    void TakeFrames(std::string& pending, Clock::time_point start, Clock::time_point last);
    void Finish(const std::string& bytes, Clock::time_point start, Clock::time_point end, bool frame);
    std::vector<std::string> AnswerText(const std::string& command);
    std::string AnswerFrame(const std::string& frame);
    std::vector<std::string> DefaultReply(const std::string& command) const;
    // Queues lines for the writer thread, so that slow replies never hold up reading.
    void Write(const std::vector<std::string>& lines);
    void RunWriter();

    Config config_;
    PtyPair pty_;
    int stopFd_ = -1;
    bool running_ = false;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable logged_;
    std::vector<Command> log_;
    std::map<std::string, std::vector<std::string>> script_;
    Fault fault_ = Fault::None;
    bool bootloader_ = false;
    std::vector<std::vector<unsigned char>> pages_;
    std::vector<std::string> frameAnswers_;
    std::function<void(const Command&)> observer_;
    std::mutex writeMutex_;
    std::condition_variable outgoingReady_;
    std::deque<std::string> outgoing_;
    bool stopping_ = false;
    std::thread writer_;
    std::thread streamer_;
    std::atomic<bool> stopStream_{false};

    void RunReports();
    void ReportsFor(const std::string& command);
    size_t Backlog();
    std::map<std::string, ReportStream> reportCommands_;
    ReportStream reports_ = ReportStream::None;
    int reportFrame_ = 0;
    size_t reportFramesSent_ = 0;
    bool reportsStopping_ = false;
    mutable std::condition_variable reportsChanged_;
    std::thread reporter_;
};
