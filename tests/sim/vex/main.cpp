// The controller's bootloader for a person without hardware: a pseudo-terminal that
// shows up as the FTDI port ttyUSB0 in a fake sysfs/dev tree below the given folder.
#include "sim/FakeSysfs.h"
#include "sim/FolderLock.h"
#include "sim/PtyPair.h"
#include "sim/vex/VexSimulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>

namespace {

// Links folder/name to target; an old link is replaced, anything else is left alone.
bool Link(const QString& target, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    const QFileInfo old(path);
    if (old.isSymLink())
        QFile::remove(path);
    else if (old.exists())
        return false;
    return QFile::link(target, path);
}

std::string Stamp(std::chrono::system_clock::time_point when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    char text[32];
    std::tm local{};
    localtime_r(&t, &local);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms));
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const char usage[] =
        "usage: vex_simulator FOLDER\n"
        "  Creates FOLDER/sys and FOLDER/dev with a simulated controller bootloader on ttyUSB0\n"
        "  and prints the two variables that point Vex_Downloader at it; Ctrl+C ends it.\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    // A folder named like an option is a mistyped option, not a place to start in.
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        std::cerr << usage;
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::cerr << "cannot create " << folder.toStdString() << "\n";
        return 1;
    }
    // A second simulator would take over the first one's ttyUSB0 under the program using it.
    FolderLock lock(folder);
    QString busy;
    if (!lock.Acquire(busy)) {
        std::cerr << "vex_simulator: " << busy.toLocal8Bit().constData() << "\n";
        return 1;
    }

    // Signals are taken by sigwait below, not by the simulator's thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    PtyPair pty;
    if (!pty.ok()) {
        std::cerr << "cannot open a pseudo-terminal\n";
        return 1;
    }
    FakeSysfs tree;
    tree.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"),
                QString::fromStdString(pty.slavePath()));
    if (!Link(tree.sysRoot(), folder, QStringLiteral("sys")) ||
        !Link(tree.devRoot(), folder, QStringLiteral("dev"))) {
        std::cerr << folder.toStdString()
                  << " already holds a sys or dev that is not a link; choose another folder\n";
        return 1;
    }

    VexSimulator sim(pty.master());
    sim.SetLogSink([](const VexSimulator::LogEntry& entry) {
        std::cout << Stamp(entry.when) << "  " << entry.command << std::endl;
    });
    if (!sim.Start()) {
        std::cerr << "cannot start the simulator\n";
        return 1;
    }

    std::cout << "Controller bootloader simulator on " << pty.slavePath()
              << " (ttyUSB0). Start the downloader with:\n"
              << "  export NIMBO_SYSFS_ROOT=" << (folder + QStringLiteral("/sys")).toStdString() << "\n"
              << "  export NIMBO_DEV_ROOT=" << (folder + QStringLiteral("/dev")).toStdString() << "\n"
              << "Ctrl+C ends it." << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    sim.Stop();
    QFile::remove(folder + QStringLiteral("/sys"));
    QFile::remove(folder + QStringLiteral("/dev"));
    return 0;
}
