#pragma once

#include "bridge/BridgeBootloader.h"
#include "bridge/BridgeSimConfig.h"
#include "bridge/PanelPeer.h"
#include "bridge/ReportStreams.h"
#include "bridge/SimAnswer.h"
#include "bridge/SlaveBootloader.h"
#include "sim/PtyPair.h"

class TuneController;

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The I2C-master bridge board on a pseudo-terminal. It reads its input as a byte stream and
// takes commands off it one by one as the firmware parses them (CommandGrammar; bootloader
// frames by their 135 bytes, controller frames by their 288 characters), so that commands
// arriving together are answered as if they came apart; what the grammar cannot end (a frame
// cut short, an unknown command) ends at the sender's idle gap. It logs the commands with time
// stamps and answers with CR-terminated lines: defaults for the open handshake and the
// information query, or what a test scripted. "G" in I2C mode ("@") sends it into its own
// bootloader (BridgeBootloader), which "V" leaves when it holds an application; "#", "q",
// "@", "m5D" reach the controller's bootloader behind it (SlaveBootloader; "#q" counts as
// "#" and "q"). It never sends XON/XOFF.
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
        bool frame = false;      // a bridge bootloader frame
        bool slaveFrame = false; // a frame for the controller's bootloader
    };

    using SlaveReply = SlaveBootloader::Reply;
    using SlaveFrame = SlaveBootloader::Frame;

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
    // Sends lines unasked in a single write, so that they arrive in one read.
    void SendLinesAtOnce(const std::vector<std::string>& lines);
    // Sends lines unasked, paced at linesPerSecond, from a thread of its own (as a
    // controller reports touches); returns at once. A new stream waits for the last one.
    void StreamLines(std::vector<std::string> lines, int linesPerSecond);
    // Waits until every streamed line has been queued.
    void WaitForStream();
    // Lines (CR-terminated) written to the port so far, replies and reports included.
    size_t LinesWritten() const { return linesWritten_; }
    // Ends a running stream early.
    void StopStream();

    // Puts the bridge into its bootloader as a board without an application.
    void EnterBootloader();
    bool InBootloader() const;
    bool HasApplication() const;
    // Pages the bootloader took (acknowledged) in the current download, in address order.
    std::vector<std::vector<unsigned char>> ReceivedPages() const;
    // What each bootloader frame got, in order ("\x06", "\x15", "S", "F"; several lines
    // joined by CR, "" for none).
    std::vector<std::string> FrameAnswers() const;
    bool WaitForFrameAnswers(size_t n, int timeoutMs = 30000) const;
    // Answers bootloader frame number frame (from 0, counted since the start or the last
    // ClearLog) with these lines instead, each in a write of its own unless oneWrite; no
    // lines: no answer. A page counts as taken only when its answer holds 0x06, and "S"
    // always starts the application.
    void SetFrameAnswer(size_t frame, std::vector<std::string> lines, bool oneWrite = false);

    // The controller's bootloader behind the bridge.
    void EnterSlaveBootloader();
    bool InSlaveBootloader() const;
    // Answers controller frame number frame (from 0, counted since the start or the last
    // ClearLog) with reply in place of the acknowledgement; errorByte for SlaveReply::Error.
    // An old bridge drops acknowledgements, scripted or not, but passes the other replies.
    void SetSlaveFrameReply(size_t frame, SlaveReply reply, int errorByte = 0);
    void SetSlaveBootloaderVersion(const std::string& versionByte);
    void SetAckDelay(int ms);
    void SetOldBridge(bool old);
    std::vector<SlaveFrame> SlaveFrames() const;
    std::vector<std::string> SlaveFrameTexts() const;
    // The idle time before each frame after the first, since the end of the one before.
    std::vector<std::chrono::milliseconds> SlaveFrameGaps() const;
    bool WaitForSlaveFrames(size_t n, int timeoutMs = 30000) const;
    // Forgets the per-frame answers of both bootloaders.
    void ClearFrameScripts();

    std::vector<Command> Commands() const;
    std::vector<std::string> CommandTexts() const;
    // Waits until at least n commands are logged.
    bool WaitForCommands(size_t n, int timeoutMs = 30000) const;
    // Waits until every byte written to the port so far has been taken as a command (or frame):
    // nothing unread and nothing held while the bridge waits for a command's end.
    bool WaitQuiet(int timeoutMs = 30000) const;
    // Takes now whatever has been written to the port so far. The pseudo-terminal hands bytes on
    // from a kernel worker, which a busy machine may hold back until the sender's next command
    // is written too: the two would arrive as one. A sender that calls this before each of its
    // pauses makes the gap the simulator sees the gap it left.
    void TakeWritten(int timeoutMs = 30000);
    // A pause for the device under test that first hands the simulator what was written before
    // it, so the gap the simulator sees between two commands is the pause itself.
    std::function<void(int ms)> HandOnBefore(std::function<void(int ms)> pause);
    // The number of commands logged once the line is quiet: a count taken before an action
    // that holds everything sent before it.
    size_t QuietCommandCount() const;
    // Forgets every command so far, one the bridge is still taking included (see WaitQuiet).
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
    bool WaitForReports(ReportStream kind, int timeoutMs = 30000) const;
    void SetReportRate(double framesPerSecond);
    // Frames of the current stream sent so far.
    size_t ReportFramesSent() const;
    bool WaitForReportFrames(size_t n, int timeoutMs = 30000) const;
    // The fault of the open/short reports from the next frame or answer on.
    void SetOpenShortPanel(const OpenShortPanel& panel);

    // Reads or changes the controller behind the user and I2C panels (under the lock).
    void WithPanel(const std::function<void(PanelPeer&)>& fn);
    // The controller's tuning firmware (TuneController): parameters by their codes.
    bool InTuneMode() const;
    void SetTuneValue(int code, int value);
    int TuneValue(int code) const;
    void DropNextTuneAnswer();
    void DelayNextTuneAnswer(int ms);
    // Lines of the last qualification ("N") or touch ("G") stream of tuning mode.
    int TuneStreamLinesSent() const;

private:
    enum class Kind { Text, Frame, SlaveFrame };

    void Run();
    // Takes whole commands and frames off the front of pending as soon as they are complete.
    void TakeCommands(std::string& pending, Clock::time_point start, Clock::time_point last);
    Kind KindOf(const std::string& bytes) const;
    void Finish(const std::string& bytes, Clock::time_point start, Clock::time_point end, Kind kind);
    // These three run under mutex_.
    SimAnswer AnswerText(const std::string& command);
    SimAnswer Answer(const std::string& bytes, Clock::time_point start, Clock::time_point end, Kind kind);
    std::vector<std::string> DefaultReply(const std::string& command) const;
    // Queues lines for the writer thread, so that slow replies never hold up reading.
    void Write(const std::vector<std::string>& lines);
    void Send(const SimAnswer& answer);
    void RunWriter();
    void CountLines(const std::string& written);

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
    char mode_ = '#'; // user "#", I2C "@" or tuning "%"
    BridgeBootloader boot_;
    SlaveBootloader slave_;
    PanelPeer panel_;
    std::function<void(const Command&)> observer_;

    struct Outgoing
    {
        std::string bytes;
        Clock::time_point due;
    };
    std::mutex writeMutex_;
    std::condition_variable outgoingReady_;
    std::deque<Outgoing> outgoing_;
    bool stopping_ = false;
    std::thread writer_;
    std::atomic<size_t> linesWritten_{0};
    std::thread streamer_;
    std::atomic<bool> stopStream_{false};
    // Bytes taken from the port that are not a finished command yet.
    std::atomic<bool> holding_{false};
    // TakeWritten: asks the reader through takeFd_ and waits for its answer.
    int takeFd_ = -1;
    std::mutex takeMutex_;
    std::condition_variable taken_;
    uint64_t takeAsked_ = 0;
    uint64_t takeDone_ = 0;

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
    std::unique_ptr<TuneController> tune_;
};
