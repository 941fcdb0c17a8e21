// One raster frame of 21 x 13 crossings, as the bridge simulator reports it, through the
// raster state into its heat-map scene on a 1024 x 768 display view, offscreen: the scene
// update alone, with the view repainted, with the scene's items rendered to an image, and
// with the whole view (its logo background too) rendered. The counter frame_budget_ms is a
// tenth of the time one such frame takes on the line.
#include "bridge/ReportStreams.h"
#include "qtlib/DisplayView.h"
#include "qtlib/QtWindowImp.h"
#include "qtlib/RasterScenes.h"
#include "qtlib/WindowWidgets.h"
#include "state/ConfigParameter.h"
#include "state/RasterStates.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextEdit>

#include <string>
#include <vector>

namespace {

constexpr int kXElectrodes = 20; // 21 columns
constexpr int kYElectrodes = 12; // 13 rows
constexpr int kFrames = 64;
// 460800 Bd with 8 data bits and 2 stop bits: 11 bits a byte.
constexpr double kLineBytesPerSecond = 460800.0 / 11.0;

struct Rig
{
    Rig()
    {
        widgets.SetLog(&log);
        widgets.SetView(&view);
        view.resize(1024, 768);
        view.show();
        QApplication::processEvents();
        bridge.settings.InsertOrReplace(ConfigParameter("x_electrodes", std::to_string(kXElectrodes)));
        bridge.settings.InsertOrReplace(ConfigParameter("y_electrodes", std::to_string(kYElectrodes)));
        state = boost::make_shared<morvel_gui::CoreRaster>(&bridge);
        for (int f = 0; f < kFrames; ++f)
            frames.push_back(StreamFrame(ReportStream::RasterFrames, f, kXElectrodes, kYElectrodes));
        Frame(0);
    }

    bool Ready() const
    {
        return boost::dynamic_pointer_cast<morvel_gui_qtlib::RasterScene>(view.CurrentScene()) != nullptr;
    }

    void Frame(size_t f)
    {
        for (const std::string& line : frames[f % frames.size()])
            state->HandleLine(line.c_str());
    }

    double BudgetMs() const
    {
        size_t bytes = 0;
        for (const std::string& line : frames[0])
            bytes += line.size() + 1;
        return 1000.0 * double(bytes) / kLineBytesPerSecond / 10.0;
    }

    WindowWidgets widgets;
    QTextEdit log;
    morvel_gui_qtlib::DisplayView view;
    morvel_gui_qtlib::QtWindowImp bridge{&widgets};
    boost::shared_ptr<morvel_gui::CoreRaster> state;
    std::vector<std::vector<std::string>> frames;
};

template <typename After> void RasterFrame(benchmark::State& bench, After after)
{
    Rig rig;
    if (!rig.Ready()) {
        bench.SkipWithError("the raster scene was not shown");
        return;
    }
    size_t f = 1;
    for (auto _ : bench) {
        rig.Frame(f++);
        after(rig);
    }
    bench.counters["frame_budget_ms"] = rig.BudgetMs();
}

void BM_RasterFrameUpdate(benchmark::State& bench)
{
    RasterFrame(bench, [](Rig&) {});
}

// As on screen: the view repaints what the frame changed into its offscreen backing store.
void BM_RasterFrameUpdateAndRepaint(benchmark::State& bench)
{
    RasterFrame(bench, [](Rig&) { QApplication::processEvents(); });
}

void BM_RasterFrameUpdateAndRender(benchmark::State& bench)
{
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    RasterFrame(bench, [&image](Rig& rig) {
        QPainter painter(&image);
        rig.view.scene()->render(&painter);
    });
}

void BM_RasterFrameUpdateAndRenderView(benchmark::State& bench)
{
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    RasterFrame(bench, [&image](Rig& rig) {
        QPainter painter(&image);
        rig.view.render(&painter);
    });
}

BENCHMARK(BM_RasterFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterFrameUpdateAndRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterFrameUpdateAndRenderView)->Unit(benchmark::kMicrosecond);

} // namespace
