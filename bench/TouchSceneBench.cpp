// One touch line through the flag state into its scene on a 1024 x 768 display view,
// offscreen: the scene update alone, and the update with the view rendered to an image.
#include "qtlib/DisplayView.h"
#include "qtlib/QtWindowImp.h"
#include "qtlib/WindowWidgets.h"
#include "state/ConfigParameter.h"
#include "state/TouchStates.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextEdit>

#include <string>
#include <vector>

namespace {

// Builds a shown 1024 x 768 view tied to a flag state, primes the state with one line, and
// prepares 4000 touch lines for the benchmarks to cycle through.
struct Rig
{
    Rig()
    {
        widgets.SetLog(&log);
        widgets.SetView(&view);
        view.resize(1024, 768);
        view.show();
        // Lets the just-shown view handle its pending events before the state and lines are set
        // up.
        QApplication::processEvents();
        bridge.settings.InsertOrReplace(ConfigParameter("x_res", "1024"));
        bridge.settings.InsertOrReplace(ConfigParameter("y_res", "768"));
        bridge.settings.InsertOrReplace(ConfigParameter("x_electrodes", "20"));
        bridge.settings.InsertOrReplace(ConfigParameter("y_electrodes", "12"));
        state = boost::make_shared<morvel_gui::CoreNormalFlag>(&bridge);
        state->HandleLine("( 0,F00");
        for (int i = 0; i < 4000; ++i) {
            const int x = 50 + i % 900;
            const int y = 50 + (i / 900) * 100;
            lines.push_back("( 1,0," + std::to_string(x) + "," + std::to_string(y) +
                            ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00");
        }
    }

    WindowWidgets widgets;
    QTextEdit log;
    morvel_gui_qtlib::DisplayView view;
    morvel_gui_qtlib::QtWindowImp bridge{&widgets};
    boost::shared_ptr<morvel_gui::CoreNormalFlag> state;
    std::vector<std::string> lines;
};

void BM_FlagSceneUpdate(benchmark::State& bench)
{
    Rig rig;
    size_t i = 0;
    for (auto _ : bench) {
        rig.state->HandleLine(rig.lines[i].c_str());
        i = (i + 1) % rig.lines.size();
    }
}

void BM_FlagSceneUpdateAndRender(benchmark::State& bench)
{
    Rig rig;
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    size_t i = 0;
    for (auto _ : bench) {
        rig.state->HandleLine(rig.lines[i].c_str());
        // A fresh painter each iteration, ended before the next one; the image is reused and never
        // cleared, so each render draws over the last.
        QPainter painter(&image);
        rig.view.render(&painter);
        i = (i + 1) % rig.lines.size();
    }
}

// As on screen: the view repaints what the update changed into its offscreen backing store.
void BM_FlagSceneUpdateAndRepaint(benchmark::State& bench)
{
    Rig rig;
    // Pending setup events are handled here so the first timed iteration does not pay for them.
    QApplication::processEvents();
    size_t i = 0;
    for (auto _ : bench) {
        rig.state->HandleLine(rig.lines[i].c_str());
        QApplication::processEvents();
        i = (i + 1) % rig.lines.size();
    }
}

BENCHMARK(BM_FlagSceneUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlagSceneUpdateAndRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlagSceneUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
