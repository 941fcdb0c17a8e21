#pragma once

#include "bridge/ReportStreams.h"
#include "bridge/SimAnswer.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The controller's tuning firmware behind the bridge: "%" enters it, "#q" leaves it. It
// holds the 30 tuning parameters by their codes; "i<HH>00" answers a value, "i<HH><dd>" and
// "e<HH><dd>" move it up or down by dd and answer the new value. The effect commands start
// the report stream of the parameter under tuning; "N" streams qualification reports and "G"
// touches of the drawing mode, each until the next command. Every member but the
// constructor is called under the bridge's lock.
class TuneController
{
public:
    using LineWriter = std::function<void(const std::vector<std::string>&)>;

    static constexpr int kParameterCount = 30;
    // The code of parameter row (0 to 29) as the console sends it.
    static int CodeOfRow(int row);

    explicit TuneController(LineWriter write);
    ~TuneController();

    bool Active() const { return active_; }
    // Handles a text command; true when it was one of tuning mode's (answer filled in).
    bool Answer(const std::string& command, SimAnswer& answer);
    // The stream an effect command starts in tuning mode; false for other commands.
    bool Reports(const std::string& command, ReportStream& kind) const;

    void SetValue(int code, int value);
    int Value(int code) const;
    // The next parameter answer is lost.
    void DropNextAnswer() { dropNext_ = true; }
    // The next parameter answer comes this late (and holds back the answers after it).
    void DelayNextAnswer(int ms) { delayNextMs_ = ms; }
    // Lines of the last "N" or "G" stream sent so far.
    int StreamLinesSent() const { return linesSent_; }

private:
    // Writes line(n) for n = 0, 1, ... every periodMs until the next command.
    void StartStream(std::function<std::string(int)> line, int periodMs);
    void StopStream();

    LineWriter write_;
    bool active_ = false;
    int values_[kParameterCount];
    int lastRow_ = 0;
    bool dropNext_ = false;
    int delayNextMs_ = 0;
    std::thread stream_;
    std::atomic<bool> stopStream_{false};
    std::atomic<int> linesSent_{0};
};
