// The console window against the bridge simulator on a pseudo-terminal: touch lines stream at
// the line rate while the user switches between the debug and the normal view 20 times (Ctrl+D,
// Ctrl+N), each normal view shown long enough for full trails. Every line the simulator writes
// must be read: lines_read = lines_written, lost_lines = 0, dropped_lines = 0.
// max_unread_ms is the longest time no line was handled; switch_stall_ms is, for the worst
// switch, how long the lines waited around it beyond the command pauses its key has to make
// (pause_ms, the most any key paused). One iteration is the whole run.
#include "bridge/BridgeSim.h"
#include "console/Kelvane.h"
#include "console/ReadLoop.h"
#include "console/UserLog.h"
#include "device/TuneInitDevice.h"
#include "sim/FakeSysfs.h"
#include "support/TempAppDir.h"

#include <benchmark/benchmark.h>
#include <log4cplus/logger.h>

#include <QAction>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLineRate = 840;
constexpr int kSwitches = 20;
// How long each view is shown: the normal view long enough for full trails.
constexpr int kDebugMs = 400;
constexpr int kNormalMs = 1300;

// Runs the event loop until done() or the time is up; it never sleeps on the GUI thread.
bool RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Two fingers circling the panel in flag report lines.
std::vector<std::string> TouchLines(int count)
{
    const std::string rest = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * i / 400.0;
        const int dx = int(300 * std::cos(a));
        const int dy = int(300 * std::sin(a));
        lines.push_back("( 2,0," + std::to_string(512 + dx) + "," + std::to_string(384 + dy) + ",1," +
                        std::to_string(512 - dx / 2) + "," + std::to_string(384 - dy / 2) + rest + ",F00");
    }
    return lines;
}

// The longest time between two handled lines from the last one before from up to to.
double LongestGap(const std::vector<Clock::time_point>& handled, Clock::time_point from, Clock::time_point to)
{
    auto it = std::lower_bound(handled.begin(), handled.end(), from);
    if (it != handled.begin())
        --it;
    double gap = 0;
    for (; it != handled.end() && it + 1 != handled.end() && *(it + 1) < to; ++it)
        gap = std::max(gap, std::chrono::duration<double, std::milli>(*(it + 1) - *it).count());
    return gap;
}

struct Switch
{
    Clock::time_point start;
    Clock::time_point end;
    int pauseMs = 0;
};

void BM_ViewSwitchesAtTheLineRate(benchmark::State& bench)
{
    TempAppDir app;
    // As the console runs: every message goes to User.log.
    const std::shared_ptr<void> userLog(
        nullptr, [appender = AttachUserLog(app.file(QStringLiteral("User.log")))](void*) {
            log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane")).removeAppender(appender);
        });
    FakeSysfs sys;
    BridgeSim sim;
    if (!sim.ok()) {
        bench.SkipWithError("no pseudo-terminal");
        return;
    }
    sys.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"),
               QString::fromStdString(sim.slavePath()));
    // Outlive the window, whose signals and pauses reach them.
    std::vector<Clock::time_point> handled;
    handled.reserve(size_t(kLineRate) * (kDebugMs + kNormalMs) * kSwitches / 1000);
    int paused = 0;
    auto window = std::make_unique<Kelvane>();
    QObject::connect(&window->Reader(), &ReadLoop::LineHandled, [&] { handled.push_back(Clock::now()); });
    window->ui.actionOpen->trigger();
    if (!RunUntil([&] { return window->ui.actionUserMode->isChecked(); }, 30000)) {
        bench.SkipWithError("the console did not reach user mode");
        return;
    }
    window->ui.actionNormal->trigger();

    window->Device()->SetPauseHook([&paused](int ms) {
        paused += ms;
        QThread::msleep(static_cast<unsigned long>(ms));
    });

    std::vector<Switch> switches;
    for (auto _ : bench) {
        const auto start = Clock::now();
        const int streamMs = (kSwitches / 2) * (kDebugMs + kNormalMs) + kNormalMs;
        const int lines = kLineRate * streamMs / 1000;
        sim.StreamLines(TouchLines(lines), kLineRate);
        auto due = start;
        for (int k = 0; k < kSwitches; ++k) {
            const bool toDebug = k % 2 == 0;
            due += std::chrono::milliseconds(toDebug ? kNormalMs : kDebugMs);
            RunUntil([&] { return Clock::now() >= due; }, streamMs);
            Switch s;
            s.start = Clock::now();
            paused = 0;
            (toDebug ? window->ui.actionDebug : window->ui.actionNormal)->trigger();
            s.end = Clock::now();
            s.pauseMs = paused;
            switches.push_back(s);
        }
        // Joining the stream blocks: first let it run out with the window reading.
        const auto streamEnd = start + std::chrono::milliseconds(streamMs + 200);
        RunUntil([&] { return Clock::now() >= streamEnd; }, 60000);
        sim.WaitForStream();
        RunUntil([&] { return handled.size() >= sim.LinesWritten(); }, 10000);
        // Nothing more arrives: a last look for lines still on their way.
        RunUntil([] { return false; }, 200);
    }

    const double written = double(sim.LinesWritten());
    const double read = double(handled.size());
    // Around each key: from the last line before it until shortly after it returned.
    double worstBeyond = 0;
    int maxPause = 0;
    for (const Switch& s : switches) {
        const double gap = LongestGap(handled, s.start, s.end + std::chrono::milliseconds(100));
        worstBeyond = std::max(worstBeyond, gap - s.pauseMs);
        maxPause = std::max(maxPause, s.pauseMs);
    }
    const double maxGap = switches.empty() ? 0
                                           : LongestGap(handled, switches.front().start,
                                                        switches.back().end + std::chrono::milliseconds(100));
    bench.counters["lines_written"] = written;
    bench.counters["lines_read"] = read;
    bench.counters["lost_lines"] = written - read;
    bench.counters["dropped_lines"] = double(window->Reader().DroppedLines());
    bench.counters["switches"] = double(switches.size());
    bench.counters["max_unread_ms"] = maxGap;
    bench.counters["pause_ms"] = maxPause;
    bench.counters["switch_stall_ms"] = worstBeyond;
}

BENCHMARK(BM_ViewSwitchesAtTheLineRate)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
