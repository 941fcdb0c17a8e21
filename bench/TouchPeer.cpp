// The bridge a console benchmark talks to, in a process of its own so that its work does not
// count as the console's: serves a pseudo-terminal and prints its path on the first line.
// "n" streams a finger circling the panel in the flag form at the given rate for the given
// time, one turn in two seconds, or one turn in the given number of lines; the raw-data and
// raster commands get the simulator's report frames, at the given number of frames a second
// or at the simulator's own rate. Ends when its standard input closes.
#include "bridge/BridgeSim.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// linesPerTurn 0: one turn in two seconds whatever the rate, as a finger moves slowly.
std::vector<std::string> Circle(const BridgeSim::Config& config, int rate, int seconds, int linesPerTurn)
{
    std::vector<std::string> lines = {"( 0,F00"};
    const double cx = config.xResolution / 2.0, cy = config.yResolution / 2.0;
    const double r = std::min(cx, cy) * 0.6;
    for (long i = 0; i < long(rate) * seconds; ++i) {
        const double turn = linesPerTurn > 0 ? double(linesPerTurn) : 2.0 * rate;
        const double a = 2 * M_PI * double(i) / turn;
        lines.push_back("( 1,0," + std::to_string(int(cx + r * std::cos(a))) + "," +
                        std::to_string(int(cy + r * std::sin(a))) + ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00");
    }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::fprintf(
            stderr,
            "usage: bench_touch_peer LINES_PER_SECOND SECONDS [LINES_PER_TURN [REPORT_FRAMES_PER_SECOND]]\n");
        return 2;
    }
    const int rate = std::atoi(argv[1]);
    const int seconds = std::atoi(argv[2]);
    const int linesPerTurn = argc >= 4 ? std::atoi(argv[3]) : 0;
    const int reportFrames = argc >= 5 ? std::atoi(argv[4]) : 0;
    if (rate <= 0 || seconds <= 0 || linesPerTurn < 0 || reportFrames < 0)
        return 2;
    BridgeSim sim;
    if (!sim.ok())
        return 1;
    if (reportFrames > 0)
        sim.SetReportRate(reportFrames);
    sim.SetCommandObserver([&sim, rate, seconds, linesPerTurn](const BridgeSim::Command& c) {
        if (c.frame || c.slaveFrame)
            return;
        sim.StopStream();
        if (c.bytes == "n")
            sim.StreamLines(Circle(sim.config(), rate, seconds, linesPerTurn), rate);
    });
    std::printf("%s\n", sim.slavePath().c_str());
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    sim.StopStream();
    return 0;
}
