// The console as a user runs it: the Lantry window at its default size, opened on a bridge
// that streams from a process of its own (bench_touch_peer), in user mode, showing a live
// view (the flag view with a finger circling once in two seconds and one circling once every
// 64 lines). Run it on the X platform with --nimbo_platforms=offscreen,xcb (an Xvfb is started
// for the X run). Each repetition builds a fresh window and peer, lets the view fill, then
// measures.
// cpu_us_per_line is the CPU time of the whole process per handled line; core_percent the
// share of one core it takes, kernel_percent the part of that spent in the kernel; lost_lines counts streamed touch lines never handled;
// rss_growth_kb what the resident memory grew by while measuring; view_paints_per_s and
// painted_kpx_per_paint how often and how much of the view was painted.
// NIMBO_BENCH_SOAK=1 adds a five-minute run at the line rate for the memory growth.
#include "console/Kelvane.h"
#include "console/ReadLoop.h"
#include "qtlib/DisplayView.h"
#include "sim/FakeSysfs.h"

#include "ProcessMeters.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Flag touch lines a second that 460800 Bd carries.
constexpr int kLineRate = 840;
// A finger circling fast: one turn every so many lines, so that at the line rate its trail
// lies many times over itself.
constexpr int kFastTurnLines = 64;

void RunFor(int ms)
{
    QEventLoop wait;
    QTimer::singleShot(ms, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        RunFor(10);
    }
    return true;
}

// Counts the paints of a widget and the pixels they cover.
class PaintCount : public QObject
{
public:
    long paints = 0;
    double pixels = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += double(r.width()) * double(r.height());
        }
        return false;
    }
};

// The environment variable name holds value while the object lives.
class EnvValue
{
public:
    EnvValue(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvValue()
    {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray previous_;
};

struct ConsoleRig
{
    // The peer streams touches at rate for seconds after "n", the finger turning once in
    // turnLines lines (0: once in two seconds); report frames come at reportFrames a second
    // (0: the simulator's own rate).
    ConsoleRig(int rate, int seconds, int turnLines, int reportFrames)
    {
        peer.setProcessChannelMode(QProcess::SeparateChannels);
        peer.start(QStringLiteral(NIMBO_TOUCH_PEER),
                   {QString::number(rate), QString::number(seconds), QString::number(turnLines),
                    QString::number(reportFrames)});
        QByteArray path;
        const QDeadlineTimer deadline(30000);
        while (!path.contains('\n') && !deadline.hasExpired() &&
               peer.waitForReadyRead(int(deadline.remainingTime())))
            path += peer.readAllStandardOutput();
        if (!path.contains('\n'))
            return;
        sys.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"),
                   QString::fromLocal8Bit(path.trimmed()));
        window = std::make_unique<Kelvane>();
        window->show();
        QObject::connect(&window->Reader(), &ReadLoop::LineHandled, [this] { ++handled; });
        window->ui.actionOpen->trigger();
        ready = WaitFor([this] { return window->ui.actionUserMode->isChecked(); }, 30000);
    }
    ~ConsoleRig()
    {
        window.reset();
        peer.closeWriteChannel();
        if (!peer.waitForFinished(10000))
            peer.kill();
        peer.waitForFinished(10000);
    }

    QTemporaryDir appDir;
    EnvValue appDirEnv{"NIMBO_APP_DIR", appDir.path().toLocal8Bit()};
    QProcess peer;
    FakeSysfs sys;
    std::unique_ptr<Kelvane> window;
    long handled = 0;
    bool ready = false;
};

struct Run
{
    QAction* (*action)(Kelvane&);
    int rate;        // touch lines a second; 0 for the report frames the peer paces itself
    int warmSeconds; // fills the trails as a user sees them
    int measureSeconds;
    int turnLines = 0;    // the finger's turn in lines; 0 for one turn in two seconds
    int reportFrames = 0; // report frames a second; 0 for the simulator's own rate
};

void Measure(benchmark::State& bench, const Run& run)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        const int streamSeconds = run.warmSeconds + run.measureSeconds + 1;
        ConsoleRig rig(run.rate > 0 ? run.rate : 1, streamSeconds, run.turnLines, run.reportFrames);
        if (!rig.ready) {
            bench.SkipWithError("the console did not reach user mode on the peer");
            break;
        }
        const long before = rig.handled;
        run.action(*rig.window)->trigger();
        RunFor(run.warmSeconds * 1000);
        PaintCount count;
        rig.window->View()->viewport()->installEventFilter(&count);
        const long handled0 = rig.handled;
        const double rss0 = ResidentKb();
        bench.ResumeTiming();
        const double cpu0 = ProcessCpuSeconds();
        const double kernel0 = ProcessKernelSeconds();
        QElapsedTimer clock;
        clock.start();
        RunFor(run.measureSeconds * 1000);
        const double cpu = ProcessCpuSeconds() - cpu0;
        const double kernel = ProcessKernelSeconds() - kernel0;
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        bench.PauseTiming();
        const long lines = rig.handled - handled0;
        rig.window->View()->viewport()->removeEventFilter(&count);
        bench.counters["cpu_us_per_line"] = lines > 0 ? 1e6 * cpu / double(lines) : 0;
        bench.counters["core_percent"] = 100.0 * cpu / seconds;
        bench.counters["kernel_percent"] = 100.0 * kernel / seconds;
        bench.counters["lines_per_s"] = double(lines) / seconds;
        bench.counters["rss_growth_kb"] = ResidentKb() - rss0;
        bench.counters["view_paints_per_s"] = double(count.paints) / seconds;
        bench.counters["painted_kpx_per_paint"] =
            count.paints ? count.pixels / 1000.0 / double(count.paints) : 0;
        if (run.rate > 0) {
            // The "( 0" line and every streamed touch line.
            const long streamed = 1 + long(run.rate) * streamSeconds;
            WaitFor([&] { return rig.handled - before >= streamed; }, 10000 + streamSeconds * 1000);
            bench.counters["lost_lines"] = double(streamed - (rig.handled - before));
        }
        bench.ResumeTiming();
    }
}

QAction* Normal(Kelvane& w)
{
    return w.ui.actionNormal;
}
QAction* Debug(Kelvane& w)
{
    return w.ui.actionDebug;
}
QAction* Raster(Kelvane& w)
{
    return w.ui.actionRaster;
}

// Two seconds' worth of touches at least, and enough to fill a trail's ring of 1000 points.
int FillSeconds(int rate)
{
    return std::max(2, (1200 + rate - 1) / rate);
}

void BM_ConsoleFlagView(benchmark::State& bench)
{
    const int rate = int(bench.range(0));
    Measure(bench, Run{Normal, rate, FillSeconds(rate), 10});
}

void BM_ConsoleFlagViewFastCircle(benchmark::State& bench)
{
    const int rate = int(bench.range(0));
    Measure(bench, Run{Normal, rate, FillSeconds(rate), 10, kFastTurnLines});
}

void BM_ConsoleFlagViewSoak(benchmark::State& bench)
{
    Measure(bench, Run{Normal, kLineRate, FillSeconds(kLineRate), 300});
}

void BM_ConsoleDebugView(benchmark::State& bench)
{
    Measure(bench, Run{Debug, 0, 2, 10});
}

// Debug frames are two lines: 100 lines a second.
void BM_ConsoleDebugView100(benchmark::State& bench)
{
    Measure(bench, Run{Debug, 0, 2, 10, 0, 50});
}

void BM_ConsoleRasterView(benchmark::State& bench)
{
    Measure(bench, Run{Raster, 0, 2, 10});
}

BENCHMARK(BM_ConsoleFlagView)->Arg(200)->Arg(kLineRate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleFlagViewFastCircle)
    ->Arg(200)
    ->Arg(kLineRate)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleDebugView)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleDebugView100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleRasterView)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kSoak = [] {
    if (qEnvironmentVariableIsSet("NIMBO_BENCH_SOAK"))
        benchmark::RegisterBenchmark("BM_ConsoleFlagViewSoak", BM_ConsoleFlagViewSoak)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
