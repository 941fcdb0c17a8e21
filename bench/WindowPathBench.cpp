// The console's whole live path (offscreen, or on each of --nimbo_platforms), with the event
// loop running: report lines arrive at a steady rate, go through the read loop into the state,
// the window bridge, the display view (1024 x 768) and the log pane, and the window paints as
// it would on screen.
// cpu_time is the CPU time of the whole process per line; core_percent is the share of one
// core the path takes at that rate; late_lines counts lines handled more than a frame after
// they arrived (a growing backlog); lost_lines counts lines that never reached the state;
// view_paints_per_s counts the display view's paints; rss_growth_kb is what the resident
// memory grew by while streaming.
#include "bridge/ReportStreams.h"
#include "console/ReadLoop.h"
#include "qtlib/DisplayView.h"
#include "qtlib/QtWindowImp.h"
#include "qtlib/WindowPaintPacer.h"
#include "qtlib/WindowWidgets.h"
#include "state/ConfigParameter.h"
#include "state/RasterStates.h"
#include "state/RawData.h"
#include "state/TouchStates.h"

#include "ProcessMeters.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QIODevice>
#include <QTextBrowser>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kXRes = 1024;
constexpr int kYRes = 768;
constexpr int kXElectrodes = 20;
constexpr int kYElectrodes = 12;
// Flag touch lines a second that 460800 Bd carries.
constexpr int kLineRate = 840;

// The port as the read loop sees it: bytes that arrived and were not read yet.
class Arrivals : public QIODevice
{
public:
    Arrivals() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return pending.size() + QIODevice::bytesAvailable(); }
    void Arrive(const std::string& line)
    {
        pending.append(line.data(), qsizetype(line.size()));
        pending.append("\r\n");
    }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, pending.size());
        std::copy(pending.constData(), pending.constData() + n, data);
        pending.remove(0, qsizetype(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray pending;
};

// A finger circling the panel, one turn in two seconds at 200 lines a second.
std::string TouchLine(int i, bool flags)
{
    const double a = 2 * M_PI * i / 400.0;
    const int x = int(kXRes / 2 + 300 * std::cos(a));
    const int y = int(kYRes / 2 + 300 * std::sin(a));
    std::string line = "( 1,0," + std::to_string(x) + "," + std::to_string(y);
    if (flags)
        line += ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00";
    else
        line += ",0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    return line;
}

struct Rig
{
    Rig()
    {
        window.resize(1024 + 300, 768);
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new morvel_gui_qtlib::DisplayView(&window);
        view->setFixedSize(1024, 768);
        log = new QTextBrowser(&window);
        layout->addWidget(view);
        layout->addWidget(log);
        widgets.SetLog(log);
        widgets.SetView(view);
        // As the console does: the window paints once per display frame.
        new morvel_gui_qtlib::WindowPaintPacer(&window);
        window.show();
        QApplication::processEvents();
        bridge.settings.InsertOrReplace(ConfigParameter("x_res", std::to_string(kXRes)));
        bridge.settings.InsertOrReplace(ConfigParameter("y_res", std::to_string(kYRes)));
        bridge.settings.InsertOrReplace(ConfigParameter("x_electrodes", std::to_string(kXElectrodes)));
        bridge.settings.InsertOrReplace(ConfigParameter("y_electrodes", std::to_string(kYElectrodes)));
        QObject::connect(&loop, &ReadLoop::LineHandled, [this] { ++handled; });
    }

    // Runs the event loop until the given moment.
    static void RunUntil(Clock::time_point when)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now());
        if (left.count() > 0) {
            QEventLoop wait;
            QTimer::singleShot(int(left.count()), Qt::PreciseTimer, &wait, &QEventLoop::quit);
            wait.exec();
        }
        QApplication::processEvents();
    }

    QWidget window;
    morvel_gui_qtlib::DisplayView* view = nullptr;
    QTextBrowser* log = nullptr;
    WindowWidgets widgets;
    morvel_gui_qtlib::QtWindowImp bridge{&widgets};
    boost::shared_ptr<morvel_gui::State> holder;
    Arrivals port;
    ReadLoop loop{&port, &holder};
    long handled = 0;
};

// Counts the paints of a widget.
class PaintCount : public QObject
{
public:
    long paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Streams lines at linesPerSecond; each benchmark iteration is one line.
void Stream(benchmark::State& bench, const std::function<morvel_gui::State*(morvel_gui::WindowImp*)>& make,
            const std::vector<std::string>& start, const std::function<std::string(int)>& line,
            int linesPerSecond)
{
    Rig rig;
    rig.holder.reset(make(&rig.bridge));
    for (const std::string& s : start)
        rig.port.Arrive(s);
    rig.loop.Run();
    // Warm up: a few seconds' worth of drawing fills the trails as a user sees them.
    int i = 0;
    for (; i < linesPerSecond; ++i) {
        rig.port.Arrive(line(i));
        rig.loop.Run();
    }
    Rig::RunUntil(Clock::now() + std::chrono::milliseconds(50));

    const auto period = std::chrono::duration<double>(1.0 / linesPerSecond);
    const long handledBefore = rig.handled;
    long fed = 0;
    long late = 0;
    PaintCount count;
    rig.view->viewport()->installEventFilter(&count);
    const double rss0 = ResidentKb();
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = Clock::now();
    for (auto _ : bench) {
        const auto due = wall0 + std::chrono::duration_cast<Clock::duration>(period * double(fed));
        Rig::RunUntil(due);
        if (Clock::now() - due > std::chrono::milliseconds(17))
            ++late;
        rig.port.Arrive(line(i++));
        ++fed;
        rig.loop.Run();
    }
    Rig::RunUntil(Clock::now() + std::chrono::milliseconds(20));
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    bench.counters["core_percent"] = 100.0 * cpu / wall;
    bench.counters["view_paints_per_s"] = double(count.paints) / wall;
    bench.counters["rss_growth_kb"] = ResidentKb() - rss0;
    bench.counters["late_lines"] = double(late);
    bench.counters["lost_lines"] = double(fed - (rig.handled - handledBefore));
}

morvel_gui::State* Flag(morvel_gui::WindowImp* w)
{
    return new morvel_gui::CoreNormalFlag(w);
}
morvel_gui::State* Plain(morvel_gui::WindowImp* w)
{
    return new morvel_gui::CoreNormal(w);
}
morvel_gui::State* Pen(morvel_gui::WindowImp* w)
{
    return new morvel_gui::CorePenState(w);
}

std::string FlagLine(int i)
{
    return TouchLine(i, true);
}
std::string PlainLine(int i)
{
    return TouchLine(i, false);
}

void BM_FlagView(benchmark::State& bench)
{
    Stream(bench, Flag, {"( 0,F00"}, FlagLine, int(bench.range(0)));
}

void BM_NormalView(benchmark::State& bench)
{
    Stream(bench, Plain, {"( 0"}, PlainLine, int(bench.range(0)));
}

void BM_PenView(benchmark::State& bench)
{
    Stream(bench, Pen, {"( 0"}, PlainLine, int(bench.range(0)));
}

// Whole frames of the raw-data and raster streams, at 20 frames a second (the bridge's usual
// report rate); one iteration is one line of a frame.
void Frames(benchmark::State& bench, ReportStream kind,
            const std::function<morvel_gui::State*(morvel_gui::WindowImp*)>& make)
{
    std::vector<std::string> lines;
    for (int f = 0; f < 64; ++f)
        for (const std::string& l : StreamFrame(kind, f, kXElectrodes, kYElectrodes))
            lines.push_back(l);
    const int perFrame = int(StreamFrame(kind, 0, kXElectrodes, kYElectrodes).size());
    Stream(
        bench, make, {}, [&lines](int i) { return lines[size_t(i) % lines.size()]; }, 20 * perFrame);
}

void BM_DebugView(benchmark::State& bench)
{
    Frames(bench, ReportStream::DebugPairs,
           [](morvel_gui::WindowImp* w) { return new morvel_gui::CoreDebug(w); });
}

void BM_RasterView(benchmark::State& bench)
{
    Frames(bench, ReportStream::RasterFrames,
           [](morvel_gui::WindowImp* w) { return new morvel_gui::CoreRaster(w); });
}

BENCHMARK(BM_FlagView)->Arg(200)->Iterations(600)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlagView)
    ->Arg(kLineRate)
    ->Iterations(2520)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormalView)->Arg(200)->Iterations(600)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PenView)->Arg(200)->Iterations(600)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DebugView)->Iterations(120)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterView)->Iterations(840)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace
