/*
 * Simulates a bridge board on a pseudo-terminal with several threads. Run reads the master side
 * and cuts the bytes into commands by known length, frame size or a quiet gap; Finish answers,
 * logs and reports each command. RunWriter sends queued answer lines when they are due, RunReports
 * emits report frames at the configured rate while a stream is on, and an optional streamer plays
 * fixed lines. mutex_ guards the simulated state and the log, writeMutex_ the output queue, and
 * takeMutex_ the TakeWritten handshake. Tests set faults and scripts and wait on the log through
 * condition variables.
 */
#include "bridge/BridgeSim.h"

#include "bridge/CommandGrammar.h"
#include "bridge/TuneController.h"
#include "sim/Urgent.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <thread>

namespace {

constexpr size_t kFrameSize = 135;

std::string Hex2(int value)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", value & 0xFF);
    return buf;
}

// A text command starts with a printable character; a frame with 0x01 (or 0x00).
bool LooksLikeFrame(const std::string& bytes)
{
    // Bytes below 0x20 mark a frame; this is checked only while the bootloader is active.
    return !bytes.empty() && static_cast<unsigned char>(bytes[0]) < 0x20;
}

} // namespace

BridgeSim::BridgeSim(Config config)
    : config_(std::move(config)), boot_(config_.startInBootloader), slave_(config_),
      tune_(std::make_unique<TuneController>([this](const std::vector<std::string>& lines) { Write(lines); }))
{
    // Threads start only when the terminal and both eventfds exist; otherwise running_ stays false
    // and TakeWritten returns at once.
    if (!pty_.ok())
        return;
    // stopFd_ wakes Run so it can end, and takeFd_ asks it to drain the port for TakeWritten.
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    takeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd_ < 0 || takeFd_ < 0)
        return;
    // Commands that start report streams; SetReportCommand adds or replaces entries.
    reportCommands_ = {{"d", ReportStream::DebugPairs},
                       {"r", ReportStream::RasterFrames},
                       {"rX", ReportStream::RasterFrames},
                       {"b", ReportStream::ButtonRawData}};
    running_ = true;
    thread_ = std::thread([this] { Run(); });
    // Only the reader is made urgent, because its gap timing decides where commands end.
    sim::MakeUrgent(thread_);
    writer_ = std::thread([this] { RunWriter(); });
    reporter_ = std::thread([this] { RunReports(); });
}

// The reporter stops first, then the reader, then the tuning controller and the streamer, and the
// writer last, since each of the others can queue output through Send.
BridgeSim::~BridgeSim()
{
    if (reporter_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            reportsStopping_ = true;
        }
        reportsChanged_.notify_all();
        reporter_.join();
    }
    // Set before the reader is joined, so a streamer still running stops at its next line.
    stopStream_ = true;
    if (thread_.joinable()) {
        const uint64_t one = 1;
        (void)!::write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    // No command reaches the tuning firmware any more: its report thread can end.
    tune_.reset();
    // No command observer runs any more, so no stream can start.
    StopStream();
    if (writer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(writeMutex_);
            stopping_ = true;
        }
        outgoingReady_.notify_all();
        writer_.join();
    }
    if (stopFd_ >= 0)
        ::close(stopFd_);
    if (takeFd_ >= 0)
        ::close(takeFd_);
}

void BridgeSim::SetReply(const std::string& command, std::vector<std::string> lines)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A scripted reply replaces the computed text answer for exactly this command string; faults
    // still take precedence.
    script_[command] = std::move(lines);
}

void BridgeSim::ClearReplies()
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_.clear();
}

void BridgeSim::SetFault(Fault fault)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
}

void BridgeSim::SendLines(const std::vector<std::string>& lines)
{
    Write(lines);
}

void BridgeSim::SendLinesAtOnce(const std::vector<std::string>& lines)
{
    SimAnswer answer;
    answer.lines = lines;
    answer.oneWrite = true;
    Send(answer);
}

void BridgeSim::StreamLines(std::vector<std::string> lines, int linesPerSecond)
{
    // Only one streamer runs at a time, so this first waits for the previous one to finish all its
    // lines.
    WaitForStream();
    // Rates below 1 become 1 line per second; 50 lines per second give a 20 ms period.
    const auto period = std::chrono::microseconds(1000000 / std::max(1, linesPerSecond));
    streamer_ = std::thread([this, lines = std::move(lines), period] {
        auto next = Clock::now();
        for (const std::string& line : lines) {
            if (stopStream_)
                return;
            Write({line});
            // Sleeping until an accumulating deadline keeps the average rate even when one Write
            // is slow.
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
}

void BridgeSim::WaitForStream()
{
    if (streamer_.joinable())
        streamer_.join();
}

void BridgeSim::StopStream()
{
    stopStream_ = true;
    WaitForStream();
    // Reset after the join so that the next StreamLines can run.
    stopStream_ = false;
}

void BridgeSim::EnterBootloader()
{
    std::lock_guard<std::mutex> lock(mutex_);
    boot_.Enter(false);
}

bool BridgeSim::InBootloader() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boot_.Active();
}

bool BridgeSim::HasApplication() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boot_.HasApplication();
}

std::vector<std::vector<unsigned char>> BridgeSim::ReceivedPages() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boot_.Pages();
}

std::vector<std::string> BridgeSim::FrameAnswers() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boot_.Answers();
}

bool BridgeSim::WaitForFrameAnswers(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // logged_ is notified after each finished command; the predicate is rechecked under mutex_, so
    // spurious wakes only loop.
    return logged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return boot_.Answers().size() >= n; });
}

void BridgeSim::SetFrameAnswer(size_t frame, std::vector<std::string> lines, bool oneWrite)
{
    std::lock_guard<std::mutex> lock(mutex_);
    boot_.SetScript(frame, std::move(lines), oneWrite);
}

void BridgeSim::EnterSlaveBootloader()
{
    std::lock_guard<std::mutex> lock(mutex_);
    slave_.Enter();
}

bool BridgeSim::InSlaveBootloader() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return slave_.Active();
}

void BridgeSim::SetSlaveFrameReply(size_t frame, SlaveReply reply, int errorByte)
{
    std::lock_guard<std::mutex> lock(mutex_);
    slave_.SetScript(frame, reply, errorByte);
}

void BridgeSim::SetSlaveBootloaderVersion(const std::string& versionByte)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_.slaveBootloaderVersion = versionByte;
}

void BridgeSim::SetAckDelay(int ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_.ackDelayMs = ms;
}

void BridgeSim::SetOldBridge(bool old)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_.oldBridge = old;
}

std::vector<BridgeSim::SlaveFrame> BridgeSim::SlaveFrames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return slave_.Frames();
}

std::vector<std::string> BridgeSim::SlaveFrameTexts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const SlaveFrame& f : slave_.Frames())
        out.push_back(f.text);
    return out;
}

std::vector<std::chrono::milliseconds> BridgeSim::SlaveFrameGaps() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return slave_.Gaps();
}

bool BridgeSim::WaitForSlaveFrames(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return logged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return slave_.Frames().size() >= n; });
}

void BridgeSim::ClearFrameScripts()
{
    std::lock_guard<std::mutex> lock(mutex_);
    boot_.ClearScript();
    slave_.ClearScript();
}

std::vector<BridgeSim::Command> BridgeSim::Commands() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

std::vector<std::string> BridgeSim::CommandTexts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const Command& c : log_)
        out.push_back(c.bytes);
    return out;
}

bool BridgeSim::WaitForCommands(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return logged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return log_.size() >= n; });
}

// Quiet means the master has no unread bytes and the reader holds no partial command; this is
// checked every 5 ms until timeoutMs.
bool BridgeSim::WaitQuiet(int timeoutMs) const
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Unread bytes first: read after them, holding_ covers bytes taken in between.
        int unread = 0;
        if (::ioctl(pty_.master(), FIONREAD, &unread) == 0 && unread == 0 && !holding_)
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

size_t BridgeSim::QuietCommandCount() const
{
    WaitQuiet();
    std::lock_guard<std::mutex> lock(mutex_);
    return log_.size();
}

// Tickets are numbered, and the reader records the highest ticket asked before it drains, so a
// request counts as done only after a drain that began after it.
void BridgeSim::TakeWritten(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(takeMutex_);
    if (!running_)
        return;
    const uint64_t ticket = ++takeAsked_;
    const uint64_t one = 1;
    (void)!::write(takeFd_, &one, sizeof one);
    taken_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return takeDone_ >= ticket; });
}

// Wraps a pause so that everything written before it is read by the simulator before the pause
// starts.
std::function<void(int ms)> BridgeSim::HandOnBefore(std::function<void(int ms)> pause)
{
    return [this, pause = std::move(pause)](int ms) {
        TakeWritten();
        pause(ms);
    };
}

void BridgeSim::ClearLog()
{
    // Waits for quiet first, so a command still in flight is not logged after the clear.
    WaitQuiet();
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
    boot_.ClearLog();
    slave_.ClearLog();
}

void BridgeSim::SetCommandObserver(std::function<void(const Command&)> observer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

// poll blocks without limit while nothing is pending; with a partial command it waits only for the
// rest of the gap, e.g. gapMs 20 with 8 ms idle gives 12 ms.
void BridgeSim::Run()
{
    std::string pending;
    Clock::time_point start, last;
    // Reads what the port holds; false when it held nothing.
    auto take = [&] {
        // Marked before the read, so that no moment shows the bytes neither unread nor held.
        holding_ = true;
        char buf[4096];
        const ssize_t n = ::read(pty_.master(), buf, sizeof buf);
        if (n > 0) {
            // A command's start is the arrival of its first byte, and last moves with every read
            // to measure the gap.
            if (pending.empty())
                start = Clock::now();
            last = Clock::now();
            pending.append(buf, size_t(n));
            // Cuts off every complete command at once; the rest stays pending for more bytes or
            // for the gap.
            TakeCommands(pending, start, last);
        }
        holding_ = !pending.empty();
        return n > 0;
    };
    for (;;) {
        int timeout = -1;
        if (!pending.empty()) {
            const auto idle =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last).count();
            timeout = std::max(0, config_.gapMs - int(idle));
        }
        pollfd fds[3] = {{pty_.master(), POLLIN, 0}, {stopFd_, POLLIN, 0}, {takeFd_, POLLIN, 0}};
        const int ready = ::poll(fds, 3, timeout);
        // EINTR just loops again; any other poll error ends the reader.
        if (ready < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN)
            return;
        // A take request is served before plain reads, so every byte present when it was asked is
        // read before takeDone_ advances.
        if (ready > 0 && (fds[2].revents & POLLIN)) {
            uint64_t count;
            (void)!::read(takeFd_, &count, sizeof count);
            uint64_t asked;
            {
                std::lock_guard<std::mutex> lock(takeMutex_);
                // The ticket is read before the drain: requests made during the drain keep higher
                // tickets and wait for the next round.
                asked = takeAsked_;
            }
            // A read of the master first waits for the bytes the kernel still hands on.
            while (take()) {
            }
            {
                std::lock_guard<std::mutex> lock(takeMutex_);
                takeDone_ = asked;
            }
            taken_.notify_all();
            continue;
        }
        if (ready > 0 && (fds[0].revents & POLLIN)) {
            take();
            continue;
        }
        if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
            // Nobody has the terminal open: wait instead of spinning.
            ::poll(&fds[1], 1, 20);
            continue;
        }
        // The gap has passed with bytes pending, so the rest becomes one command, typed by its
        // leading bytes, e.g. text of no known length.
        if (!pending.empty() && Clock::now() - last >= std::chrono::milliseconds(config_.gapMs)) {
            const std::string command = pending;
            pending.clear();
            Finish(command, start, last, KindOf(command));
            // Cleared only after Finish, so WaitQuiet cannot report quiet before the answer is
            // queued and logged.
            holding_ = false;
        }
    }
}

void BridgeSim::TakeCommands(std::string& pending, Clock::time_point start, Clock::time_point last)
{
    // One at a time: each command may change how the next one reads (a bootloader entered).
    for (;;) {
        const Kind kind = KindOf(pending);
        // A length of 0 means it is not known yet, so the bytes wait for the gap; frames have
        // fixed sizes.
        size_t size = BridgeCommandLength(pending);
        if (kind == Kind::Frame)
            size = kFrameSize;
        else if (kind == Kind::SlaveFrame)
            size = SlaveBootloader::kFrameLength;
        if (size == 0 || pending.size() < size)
            return;
        const std::string command = pending.substr(0, size);
        pending.erase(0, size);
        Finish(command, start, last, kind);
        // Later commands from the same read start where the previous one ended, since their real
        // arrival within the batch is not known.
        start = last;
    }
}

BridgeSim::Kind BridgeSim::KindOf(const std::string& bytes) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (boot_.Active() && LooksLikeFrame(bytes))
        return Kind::Frame;
    // A 'w' starts a slave frame only while the slave bootloader is active; otherwise it is text.
    if (slave_.Active() && !bytes.empty() && bytes[0] == 'w')
        return Kind::SlaveFrame;
    return Kind::Text;
}

void BridgeSim::Finish(const std::string& bytes, Clock::time_point start, Clock::time_point end, Kind kind)
{
    const Command command{bytes, start, end, kind == Kind::Frame, kind == Kind::SlaveFrame};
    std::function<void(const Command&)> observer;
    SimAnswer answer;
    {
        // The answer is settled with the log entry, so that a test woken by the entry sees
        // the state the command left behind.
        std::lock_guard<std::mutex> lock(mutex_);
        answer = Answer(bytes, start, end, kind);
        log_.push_back(command);
        observer = observer_;
    }
    // The observer is called outside mutex_, so it may call back into the simulator.
    if (observer)
        observer(command);
    // The answer is queued before waiters are woken, so a test woken by logged_ finds the reply
    // already queued.
    Send(answer);
    logged_.notify_all();
    // Only text commands can start or stop report streams.
    if (kind == Kind::Text)
        ReportsFor(bytes);
}

SimAnswer BridgeSim::Answer(const std::string& bytes, Clock::time_point start, Clock::time_point end,
                            Kind kind)
{
    switch (kind) {
    case Kind::Frame:
        // Silence is passed down, so the bootloader still takes the frame and logs it but answers
        // nothing.
        return boot_.Answer(bytes, fault_ == Fault::Silence);
    case Kind::SlaveFrame:
        return slave_.TakeFrame(bytes, start, end, fault_ == Fault::Silence, fault_ == Fault::TimeOut);
    case Kind::Text:
        break;
    }
    return AnswerText(bytes);
}

SimAnswer BridgeSim::AnswerText(const std::string& command)
{
    SimAnswer answer;
    // Inside the bootloader only V, G and v change anything; V answers no line, and other text
    // gets a line only from a fault or a script.
    if (boot_.Active()) {
        if (command == "V") {
            boot_.StartApplication();
        } else if (command == "G" || command == "v") {
            answer.lines = {config_.bootloaderVersion};
            if (config_.emptyNotice && !boot_.HasApplication()) {
                answer.lines.push_back("L70");
                answer.oneWrite = true; // the two lines arrive in one read
            }
        }
    } else {
        const bool inSlave = slave_.Active();
        answer = slave_.Command(command);
        // Commands the slave bootloader took, entered it with or left it with skip the mode,
        // tuning and default handling.
        if (!inSlave && !slave_.Active()) {
            // "#q" and "#z" are user mode's "#" followed by a letter.
            if (command == "@" || command == "%" || (!command.empty() && command[0] == '#'))
                mode_ = command[0];
            // G enters the bootloader only in I2C mode '@', and the application is kept, so V can
            // restart it.
            if (command == "G" && mode_ == '@') {
                boot_.Enter(true);
                answer.lines = {config_.bootloaderVersion};
            } else if (!tune_->Answer(command, answer)) {
                answer.lines = DefaultReply(command);
                SimAnswer panel = panel_.Take(command, mode_);
                // The panel's answer is used only when DefaultReply has no line for the command.
                if (answer.lines.empty())
                    answer = panel;
            }
        }
    }
    // Faults and scripts apply after the state has changed, so a silenced G still enters the
    // bootloader.
    if (fault_ == Fault::Silence)
        return {};
    if (fault_ == Fault::TimeOut) {
        SimAnswer timeOut;
        timeOut.lines = {"I2C_TIME_OUT"};
        return timeOut;
    }
    // Scripted replies win over computed ones but not over faults.
    const auto scripted = script_.find(command);
    if (scripted != script_.end()) {
        SimAnswer replaced;
        replaced.lines = scripted->second;
        return replaced;
    }
    return answer;
}

std::vector<std::string> BridgeSim::DefaultReply(const std::string& command) const
{
    if (command == "v")
        return {"Master version: I2C master for " + config_.product + " Morvel " + config_.board + " " +
                config_.masterVersion};
    if (command == "a")
        return {"Slave version: " + config_.slaveVersion};
    if (command == "w3As")
        return {"The number of x electrodes: 0x" + Hex2(config_.xElectrodes),
                "The number of y electrodes: 0x" + Hex2(config_.yElectrodes),
                "the x resolution : 0x" + Hex2(config_.xResolution >> 8) + " " + Hex2(config_.xResolution),
                "the y resolution : 0x" + Hex2(config_.yResolution >> 8) + " " + Hex2(config_.yResolution),
                "The reference rawdata number: 0x" + Hex2(config_.referenceNumber),
                "the number of horizontal squares: 0x" + Hex2(config_.horizontalSquares),
                "the number of vertical squares: 0x" + Hex2(config_.verticalSquares)};
    if (command == "r0000")
        return {"Read register content: " + config_.registerDigits + " "};
    if (command == "Z")
        return {"The eeprom structure version: 0x" + config_.structureDigits};
    if (command == "Y")
        return OpenShortSingleLines(config_.referenceNumber, config_.openShort);
    return {};
}

void BridgeSim::Write(const std::vector<std::string>& lines)
{
    SimAnswer answer;
    answer.lines = lines;
    Send(answer);
}

void BridgeSim::Send(const SimAnswer& answer)
{
    if (answer.lines.empty())
        return;
    // Each line is due stepMs after the one before; a oneWrite block is due at the time after the
    // last step.
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(answer.delayMs);
    {
        std::lock_guard<std::mutex> lock(writeMutex_);
        std::string together;
        for (const std::string& line : answer.lines) {
            std::string bytes;
            for (char c : line)
                if (c != '\x11' && c != '\x13') // XON/XOFF would stop the other side
                    bytes += c;
            bytes += '\r';
            if (answer.oneWrite)
                together += bytes;
            else
                outgoing_.push_back({bytes, due});
            due += std::chrono::milliseconds(answer.stepMs);
        }
        if (answer.oneWrite)
            outgoing_.push_back({together, due});
    }
    outgoingReady_.notify_all();
}

// A single writer keeps the queue order; while the front is not yet due it waits, and a notify
// only makes it recheck.
void BridgeSim::RunWriter()
{
    for (;;) {
        std::string bytes;
        {
            std::unique_lock<std::mutex> lock(writeMutex_);
            outgoingReady_.wait(lock, [&] { return stopping_ || !outgoing_.empty(); });
            // On stop, output still queued is dropped.
            if (stopping_)
                return;
            const Clock::time_point due = outgoing_.front().due;
            if (Clock::now() < due) {
                outgoingReady_.wait_until(lock, due);
                continue;
            }
            bytes = std::move(outgoing_.front().bytes);
            outgoing_.pop_front();
        }
        bool split;
        {
            // The fault is read for each block, so SetFault acts from the next queued block on.
            std::lock_guard<std::mutex> lock(mutex_);
            split = fault_ == Fault::SplitBytes;
        }
        if (!split) {
            if (pty_.Write(bytes))
                CountLines(bytes);
            continue;
        }
        // SplitBytes writes one byte per millisecond, so the other side must put the lines back
        // together.
        for (char c : bytes) {
            if (pty_.Write(std::string(1, c)))
                CountLines(std::string(1, c));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void BridgeSim::CountLines(const std::string& written)
{
    // Counts CRs only for writes that succeeded.
    linesWritten_ += static_cast<size_t>(std::count(written.begin(), written.end(), '\r'));
}

void BridgeSim::SetOpenShortPanel(const OpenShortPanel& panel)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_.openShort = panel;
}

void BridgeSim::WithPanel(const std::function<void(PanelPeer&)>& fn)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fn(panel_);
}

void BridgeSim::SetReportCommand(const std::string& command, ReportStream kind)
{
    std::lock_guard<std::mutex> lock(mutex_);
    reportCommands_[command] = kind;
}

// Restarts frame numbering and the sent count; RunReports restarts its schedule when woken from
// None.
void BridgeSim::StartReports(ReportStream kind)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_ = kind;
        reportFrame_ = 0;
        reportFramesSent_ = 0;
    }
    reportsChanged_.notify_all();
}

void BridgeSim::StopReports()
{
    StartReports(ReportStream::None);
}

ReportStream BridgeSim::CurrentReports() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return reports_;
}

bool BridgeSim::WaitForReports(ReportStream kind, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return reportsChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return reports_ == kind; });
}

void BridgeSim::SetReportRate(double framesPerSecond)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        config_.reportRate = framesPerSecond;
    }
    reportsChanged_.notify_all();
}

size_t BridgeSim::ReportFramesSent() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return reportFramesSent_;
}

bool BridgeSim::WaitForReportFrames(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return reportsChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return reportFramesSent_ >= n; });
}

namespace {
// "s" or "u" with one hex digit sets or clears a RAW_CTRL bit: the controller changes what
// it reports, not whether it reports.
bool IsRegisterBit(const std::string& command)
{
    // "sA" matches, but "s" and "sa" do not, since only uppercase hex digits are listed.
    return command.size() == 2 && (command[0] == 's' || command[0] == 'u') &&
           std::string("0123456789ABCDEF").find(command[1]) != std::string::npos;
}
} // namespace

// The tuning firmware's meaning comes first, then the mapping; any other command stops reports,
// except register-bit commands, which leave them as they are. Inside a bootloader nothing changes.
void BridgeSim::ReportsFor(const std::string& command)
{
    ReportStream kind = ReportStream::None;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (boot_.Active() || slave_.Active())
            return;
        const auto mapped = reportCommands_.find(command);
        if (tune_->Reports(command, kind))
            ; // the tuning firmware's meaning
        else if (mapped != reportCommands_.end())
            kind = mapped->second;
        else if (IsRegisterBit(command))
            return;
    }
    StartReports(kind);
}

size_t BridgeSim::Backlog()
{
    std::lock_guard<std::mutex> lock(writeMutex_);
    return outgoing_.size();
}

void BridgeSim::RunReports()
{
    // Frames wait while the other side has not taken the last ones: the line has no room
    // for more, as on a bridge held back by XOFF.
    constexpr size_t kMaxBacklog = 256;
    auto next = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (reportsStopping_)
            return;
        if (reports_ == ReportStream::None) {
            reportsChanged_.wait(lock);
            next = Clock::now();
            continue;
        }
        if (Clock::now() < next) {
            reportsChanged_.wait_until(lock, next);
            continue;
        }
        // A rate of zero or below is taken as 1 frame per second; 25 per second spaces frames 40
        // ms apart.
        const double rate = config_.reportRate > 0 ? config_.reportRate : 1.0;
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        if (Clock::now() > next + std::chrono::seconds(1))
            next = Clock::now(); // fell far behind: do not rush to catch up
        // While silenced the schedule still advances, but nothing is sent or counted.
        if (fault_ == Fault::Silence)
            continue;
        const ReportStream kind = reports_;
        const int frame = reportFrame_++;
        const int nx = config_.xElectrodes, ny = config_.yElectrodes;
        const OpenShortPanel panel = config_.openShort;
        // Unlocked before Backlog and Write, which take writeMutex_.
        lock.unlock();
        const bool room = Backlog() < kMaxBacklog;
        // A frame dropped for lack of room still used up its frame number.
        if (room)
            Write(StreamFrame(kind, frame, nx, ny, panel));
        lock.lock();
        // Counted only if the stream is unchanged, so a switch during the write does not add to
        // the new stream's fresh count.
        if (room && reports_ == kind) {
            ++reportFramesSent_;
            reportsChanged_.notify_all();
        }
    }
}
