// The window paints once per frame however many lines came: what the screen shows after a
// burst must be what it shows when each line is painted on its own.
#include "qtlib/DisplayView.h"
#include "qtlib/NormalFlagScene.h"
#include "qtlib/QtWindowImp.h"
#include "qtlib/WindowPaintPacer.h"
#include "qtlib/WindowWidgets.h"
#include "state/ConfigParameter.h"
#include "state/TouchStates.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <string>
#include <vector>

using morvel_gui_qtlib::DisplayView;
using morvel_gui_qtlib::NormalFlagScene;
using morvel_gui_qtlib::QtWindowImp;
using morvel_gui_qtlib::WindowPaintPacer;

namespace {

class PaintCount : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A window with the display view and the log, as the console lays them out.
struct Window
{
    explicit Window(bool paced)
    {
        auto* layout = new QHBoxLayout(&top);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new DisplayView(&top);
        view->setFixedSize(400, 300);
        layout->addWidget(view);
        layout->addWidget(&log);
        log.setParent(&top);
        widgets.SetView(view);
        widgets.SetLog(&log);
        if (paced)
            pacer = new WindowPaintPacer(&top);
        top.resize(600, 300);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
        view->viewport()->installEventFilter(&count);
        bridge.settings.InsertOrReplace(ConfigParameter("x_res", "1000"));
        bridge.settings.InsertOrReplace(ConfigParameter("y_res", "700"));
        bridge.settings.InsertOrReplace(ConfigParameter("x_electrodes", "9"));
        bridge.settings.InsertOrReplace(ConfigParameter("y_electrodes", "6"));
        state = boost::make_shared<morvel_gui::CoreNormalFlag>(&bridge);
    }

    void Feed(const std::string& line) { state->HandleLine(line.c_str()); }

    // Until the paint of what came last is on the screen.
    bool Painted()
    {
        const int before = count.paints;
        return QTest::qWaitFor([&] { return count.paints > before && (!pacer || !pacer->Pending()); });
    }

    // What the screen shows of the view: the window's backing store, not a fresh rendering.
    QImage Shown() const { return top.screen()->grabWindow(top.winId(), 0, 0, 400, 300).toImage(); }

    QWidget top;
    QTextEdit log;
    DisplayView* view = nullptr;
    WindowPaintPacer* pacer = nullptr;
    PaintCount count;
    WindowWidgets widgets;
    QtWindowImp bridge{&widgets};
    boost::shared_ptr<morvel_gui::CoreNormalFlag> state;
};

std::vector<std::string> Lines()
{
    const std::string rest = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    std::vector<std::string> lines = {"( 0,F00"};
    for (int i = 0; i < 60; ++i)
        lines.push_back("( 2,0," + std::to_string(100 + 13 * i) + "," + std::to_string(100 + 7 * i) + ",1," +
                        std::to_string(900 - 11 * i) + ",500" + rest + ",F0" + std::to_string(i / 20));
    lines.push_back("( 0,F00");
    for (int i = 0; i < 30; ++i)
        lines.push_back("( 1,3," + std::to_string(400 + 5 * i) + ",600" + rest + ",F10");
    return lines;
}

TEST(PacedPaint, BurstsShowThePictureOfLinesPaintedOneByOne)
{
    const std::vector<std::string> lines = Lines();

    Window single(false);
    for (const std::string& line : lines) {
        single.Feed(line);
        single.view->viewport()->repaint();
        QApplication::processEvents();
    }
    ASSERT_TRUE(boost::dynamic_pointer_cast<NormalFlagScene>(single.view->CurrentScene()));

    Window burst(true);
    const QImage empty = burst.Shown();
    // Bursts of uneven sizes, each painted over what the one before left on the screen.
    size_t next = 0;
    for (size_t size : {1u, 17u, 40u, 3u, 31u}) {
        for (size_t i = 0; i < size && next < lines.size(); ++i)
            burst.Feed(lines[next++]);
        ASSERT_TRUE(burst.Painted());
    }
    ASSERT_EQ(next, lines.size());

    const QImage want = single.Shown();
    const QImage got = burst.Shown();
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the burst left another picture on the screen";
    EXPECT_FALSE(got == empty) << "the trails are on the screen";
}

TEST(PacedPaint, ABurstOfLinesIsPaintedOnce)
{
    Window w(true);
    w.Feed("( 0,F00");
    ASSERT_TRUE(w.Painted());
    const int before = w.count.paints;
    for (int i = 0; i < 50; ++i)
        w.Feed("( 1,0," + std::to_string(100 + 10 * i) + ",300,0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00");
    EXPECT_EQ(w.count.paints, before) << "nothing is painted per line";
    ASSERT_TRUE(w.Painted());
    QApplication::processEvents();
    EXPECT_EQ(w.count.paints, before + 1);
}

// Clearing the display throws thousands of trail items away at once; the screen then shows
// the empty view again, and the view keeps the way it repaints.
TEST(PacedPaint, AClearedDisplayLeavesNoTrailOnTheScreen)
{
    Window w(true);
    const QImage empty = w.Shown();
    const QGraphicsView::ViewportUpdateMode mode = w.view->viewportUpdateMode();
    for (const std::string& line : Lines())
        w.Feed(line);
    ASSERT_TRUE(w.Painted());
    ASSERT_FALSE(w.Shown() == empty) << "the trails are on the screen";

    w.bridge.ClearDisplay();
    ASSERT_TRUE(w.Painted());
    EXPECT_TRUE(w.Shown() == empty) << "a trail was left on the screen";
    EXPECT_EQ(w.view->viewportUpdateMode(), mode);
}

} // namespace
