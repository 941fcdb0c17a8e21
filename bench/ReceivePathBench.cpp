// The receive path: bytes as the port delivers them, in reads of a few hundred bytes,
// split into lines and handed to the current touch, debug or raster state, with a
// recording view.
#include "bridge/ReportStreams.h"
#include "fakes/RecordingWindowImp.h"
#include "state/ConfigParameter.h"
#include "state/RasterStates.h"
#include "state/RawData.h"
#include "state/TextHelpers.h"
#include "state/TouchStates.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kReadSize = 300;
constexpr int kLines = 2000;

// A finger and a second one moving across the panel.
std::string PlainStream()
{
    std::string bytes;
    for (int i = 0; i < kLines; ++i)
        bytes += "( 2,0," + std::to_string(100 + i % 700) + "," + std::to_string(50 + i % 500) + ",1," +
                 std::to_string(700 - i % 600) + ",300\r";
    return bytes;
}

// The flag form: five triples, the pressure pair and the flag field.
std::string FlagStream()
{
    static const char* const kFlags[] = {"F00", "F10", "F1F", "F03"};
    std::string bytes;
    for (int i = 0; i < kLines; ++i)
        bytes += "( 2,0," + std::to_string(100 + i % 700) + "," + std::to_string(50 + i % 500) + ",1," +
                 std::to_string(700 - i % 600) + ",300,0,0,0,0,0,0,0,0,0," + std::to_string(i % 256) + ",0," +
                 kFlags[(i / 100) % 4] + "\r";
    return bytes;
}

// The simulated panel: 20 x 12 electrodes.
constexpr int kXElectrodes = 20;
constexpr int kYElectrodes = 12;
constexpr int kReportFrames = 500;

// Frames of one of the bridge simulator's report streams, as received bytes.
std::string ReportBytes(ReportStream kind, int frames)
{
    std::string bytes;
    for (int f = 0; f < frames; ++f)
        for (const std::string& line : StreamFrame(kind, f, kXElectrodes, kYElectrodes))
            bytes += line + '\r';
    return bytes;
}

using Settings = std::vector<std::pair<std::string, std::string>>;

// The simulated panel's electrode counts, as the open handshake stores them.
const Settings kPanel = {{"x_electrodes", std::to_string(kXElectrodes)},
                         {"y_electrodes", std::to_string(kYElectrodes)}};

// primer: lines that take the state past its first phase.
template <typename StateT>
void ReceivePath(benchmark::State& bench, const std::string& stream,
                 const std::vector<std::string>& primer = {"( 0,F00"}, const Settings& settings = {})
{
    fakes::RecordingWindowImp view;
    for (const auto& setting : settings)
        view.settings.InsertOrReplace(ConfigParameter(setting.first, setting.second));
    boost::shared_ptr<morvel_gui::State> holder = boost::make_shared<StateT>(&view);
    for (const std::string& line : primer)
        holder->HandleLine(line.c_str());
    if (holder->first) {
        bench.SkipWithError("the state never left its first phase");
        return;
    }
    std::vector<char> buffer(8192);
    std::vector<std::string> lines;
    for (auto _ : bench) {
        int count = 0;
        for (size_t offset = 0; offset < stream.size(); offset += kReadSize) {
            const int n = int(std::min<size_t>(kReadSize, stream.size() - offset));
            std::memcpy(buffer.data() + count, stream.data() + offset, size_t(n));
            count += n;
            lines.clear();
            SplitLines(buffer.data(), count, lines);
            for (const std::string& line : lines) {
                const boost::shared_ptr<morvel_gui::State> state = holder;
                state->HandleLine(line.c_str());
            }
        }
        view.Clear();
    }
    bench.SetBytesProcessed(int64_t(bench.iterations()) * int64_t(stream.size()));
}

void BM_PlainTouchLines(benchmark::State& bench)
{
    ReceivePath<morvel_gui::CoreNormal>(bench, PlainStream());
}

void BM_FlagTouchLines(benchmark::State& bench)
{
    ReceivePath<morvel_gui::CoreNormalFlag>(bench, FlagStream());
}

// Lines of the first frames of a report stream, enough to show the scene.
std::vector<std::string> Primer(ReportStream kind, int frames)
{
    std::vector<std::string> lines;
    for (int f = 0; f < frames; ++f)
        for (const std::string& line : StreamFrame(kind, f, kXElectrodes, kYElectrodes))
            lines.push_back(line);
    return lines;
}

void BM_DebugPairs(benchmark::State& bench)
{
    ReceivePath<morvel_gui::CoreDebug>(bench, ReportBytes(ReportStream::DebugPairs, kReportFrames),
                                       Primer(ReportStream::DebugPairs, 4), kPanel);
}

void BM_RasterFrames(benchmark::State& bench)
{
    ReceivePath<morvel_gui::CoreRaster>(bench, ReportBytes(ReportStream::RasterFrames, kReportFrames),
                                        Primer(ReportStream::RasterFrames, 1), kPanel);
}

BENCHMARK(BM_PlainTouchLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagTouchLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebugPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterFrames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
