// The receive path: bytes as the port delivers them, in reads of a few hundred bytes,
// split into lines and handed to the current touch state, with a recording view.
#include "fakes/RecordingWindowImp.h"
#include "state/TextHelpers.h"
#include "state/TouchStates.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <string>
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

template <typename StateT> void ReceivePath(benchmark::State& bench, const std::string& stream)
{
    fakes::RecordingWindowImp view;
    boost::shared_ptr<morvel_gui::State> holder = boost::make_shared<StateT>(&view);
    holder->HandleLine("( 0,F00");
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

BENCHMARK(BM_PlainTouchLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagTouchLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
