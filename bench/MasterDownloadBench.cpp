// A whole bridge-image download against the bridge simulator: from the Download button to
// the bootloader's "S". The protocol's own pauses are 20 ms after each of the 113 frames and
// the 50 ms after the "n" that follows the success; the rest is the dialog's and the port's.
#include "Dialog/MasterDownloader.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "state/CloseState.h"
#include "state/Settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kPages = 112;
constexpr int kProtocolPauseMs = (kPages + 1) * 20 + 50;

std::string Hex2(int value)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// A HEX image that fills every page.
QByteArray FullImage()
{
    QByteArray hex;
    unsigned v = 168;
    for (int address = 0; address < kPages * 128; address += 16) {
        int sum = 16 + (address >> 8) + (address & 0xFF);
        std::string line = ":10" + Hex2(address >> 8) + Hex2(address) + "00";
        for (int i = 0; i < 16; ++i) {
            v = v * 1103515245u + 12345u;
            const int byte = int(v >> 16) & 0xFF;
            line += Hex2(byte);
            sum += byte;
        }
        hex += QByteArray::fromStdString(line + Hex2(-sum) + "\r\n");
    }
    return hex + ":00000001FF\r\n";
}

// Runs the event loop until done() holds, without polling pauses of its own.
void RunUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_BridgeImageDownload(benchmark::State& state)
{
    QTemporaryDir app;
    qputenv("NIMBO_APP_DIR", app.path().toUtf8());
    const QString hexPath = app.filePath("bridge.hex");
    QFile file(hexPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(FullImage()) <= 0) {
        state.SkipWithError("cannot write the image");
        return;
    }
    file.close();

    BridgeSimConfig config;
    config.startInBootloader = true;
    BridgeSim sim(config);
    fakes::RecordingWindowImp win;
    morvel_gui::StateHolder holder(new morvel_gui::CloseState(&win));
    morvel_gui::TuneInitDevice device(&win, &holder);
    device.setPortName(QString::fromStdString(sim.slavePath()));
    device.setQueryMode(EventDriven);
    if (!sim.ok() || !device.open(QIODevice::ReadWrite)) {
        state.SkipWithError("no simulator");
        return;
    }
    device.ApplyLineSettings("460800");

    Settings settings;
    settings.InsertOrReplace(ConfigParameter("master_hex_file", hexPath.toStdString()));
    morvel_gui::MasterDownloader dialog(&settings, &device, nullptr);
    dialog.show();
    RunUntil([&] { return !dialog.ui.lineVersion->text().isEmpty(); });

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        dialog.ui.buttonDownload->click();
        RunUntil([&] { return dialog.ui.buttonDownload->text() == "OK" || dialog.ui.buttonRetry->isEnabled(); });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (dialog.ui.buttonDownload->text() != "OK") {
            state.SkipWithError("the download failed");
            break;
        }
        // Back to a bridge in its bootloader and a Download button for the next round.
        sim.EnterBootloader();
        dialog.ui.buttonRetry->click();
        RunUntil([&] { return !dialog.ui.lineVersion->text().isEmpty(); });
    }
    state.counters["protocol_pauses_ms"] = kProtocolPauseMs;
    dialog.close();
}

BENCHMARK(BM_BridgeImageDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
