// The bridge board without hardware: serves a pseudo-terminal, links it as ttyUSB0 of an
// FTDI bridge in a fake /sys and /dev under the given folder, and prints what to export so
// that Lantry lists and opens it.
#include "bridge/BridgeSim.h"
#include "bridge/BridgeSimOptions.h"
#include "sim/FakeSysfs.h"
#include "sim/FolderLock.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A finger circling the panel for a minute, in the full flag form that every touch state reads.
std::vector<std::string> Circle(const BridgeSim::Config& config, int rate)
{
    std::vector<std::string> lines = {"( 0"};
    const double cx = config.xResolution / 2.0, cy = config.yResolution / 2.0;
    const double r = std::min(cx, cy) * 0.6;
    for (int i = 0; i < rate * 60; ++i) {
        const double a = 2 * M_PI * i / (2.0 * rate);
        lines.push_back("( 1,0," + std::to_string(int(cx + r * std::cos(a))) + "," +
                        std::to_string(int(cy + r * std::sin(a))) + ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00");
    }
    return lines;
}

std::string Printable(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(BridgeSimUsage(), stdout);
            return 0;
        }
    }
    BridgeSimOptions options;
    std::string error;
    if (!ParseBridgeSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "bridge_simulator: %s\n%s", error.c_str(), BridgeSimUsage());
        return 2;
    }
    const BridgeSim::Config& config = options.config;
    const int touchRate = options.touchRate;

    const QString root = QDir(QString::fromLocal8Bit(options.folder.c_str())).absolutePath();
    if (!QDir().mkpath(root)) {
        std::fprintf(stderr, "bridge_simulator: cannot create %s\n", options.folder.c_str());
        return 1;
    }
    // A second simulator would take over the first one's ttyUSB0 under the program using it.
    FolderLock lock(root);
    QString busy;
    if (!lock.Acquire(busy)) {
        std::fprintf(stderr, "bridge_simulator: %s\n", busy.toLocal8Bit().constData());
        return 1;
    }

    // Wait for the end signals on this thread only; the simulator's thread keeps them blocked.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    BridgeSim sim(config);
    if (!sim.ok()) {
        std::fprintf(stderr, "bridge_simulator: no pseudo-terminal available\n");
        return 1;
    }
    ApplyFrameScripts(options, sim);
    FakeSysfs tree(root);
    tree.RemoveDevice(QStringLiteral("ttyUSB0")); // a link left by a simulator that was killed
    tree.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"),
                QString::fromStdString(sim.slavePath()));

    const auto started = BridgeSim::Clock::now();
    sim.SetCommandObserver([started, touchRate, &sim,
                            lastSlaveFrame = std::make_shared<BridgeSim::Clock::time_point>()](
                               const BridgeSim::Command& c) {
        if (touchRate > 0 && !c.frame && !c.slaveFrame) {
            sim.StopStream();
            if (c.bytes == "n")
                sim.StreamLines(Circle(sim.config(), touchRate), touchRate);
        }
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(c.start - started).count();
        std::string kind = c.frame ? "frame " : "";
        if (c.slaveFrame) {
            kind = "controller frame ";
            // An old bridge has no acknowledgements: the pauses between frames are its pacing.
            if (*lastSlaveFrame != BridgeSim::Clock::time_point{})
                kind += "after " +
                        std::to_string(
                            std::chrono::duration_cast<std::chrono::milliseconds>(c.start - *lastSlaveFrame)
                                .count()) +
                        " ms ";
            *lastSlaveFrame = c.end;
        }
        std::printf("%8lld ms  %s%s\n", ms, kind.c_str(), Printable(c.bytes).c_str());
        std::fflush(stdout);
    });

    std::printf("Bridge simulator on %s\n", sim.slavePath().c_str());
    std::printf("export NIMBO_SYSFS_ROOT='%s'\n", tree.sysRoot().toLocal8Bit().constData());
    std::printf("export NIMBO_DEV_ROOT='%s'\n", tree.devRoot().toLocal8Bit().constData());
    std::printf("Then start Lantry and open ttyUSB0. Ctrl+C ends.\n");
    std::fflush(stdout);

    int signal = 0;
    sigwait(&endSignals, &signal);
    tree.RemoveDevice(QStringLiteral("ttyUSB0"));
    return 0;
}
