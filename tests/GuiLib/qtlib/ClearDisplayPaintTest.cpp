// Clearing the display throws thousands of trail items away at once: afterwards the screen
// shows the empty view again, whatever way the view was told to repaint.
#include "qtlib/DisplayView.h"
#include "qtlib/QtWindowImp.h"
#include "qtlib/WindowWidgets.h"
#include "state/ConfigParameter.h"
#include "state/TouchStates.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <string>

using morvel_gui_qtlib::DisplayView;
using morvel_gui_qtlib::QtWindowImp;

namespace {

// Counts paint events on the viewport; returning false lets each event still reach it.
class Paints : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct ClearDisplayPaint : ::testing::Test
{
    // The window must be exposed before the filter goes in; the settings are in place before any
    // state is made.
    ClearDisplayPaint()
    {
        view.resize(400, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.viewport()->installEventFilter(&paints);
        widgets.SetView(&view);
        for (const auto& [name, value] :
             {std::pair{"x_res", "1000"}, {"y_res", "700"}, {"x_electrodes", "9"}, {"y_electrodes", "6"}})
            bridge.settings.InsertOrReplace(ConfigParameter(name, value));
    }

    // Until what changed last is on the screen.
    QImage Painted()
    {
        // Waits for a paint newer than this call, then handles pending events and grabs the 400 x
        // 300 window; if no paint comes, qWaitFor times out and the check fails.
        const int before = paints.count;
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > before; }));
        QApplication::processEvents();
        return view.screen()->grabWindow(view.winId(), 0, 0, 400, 300).toImage();
    }

    DisplayView view;
    Paints paints;
    WindowWidgets widgets;
    QtWindowImp bridge{&widgets};
};

TEST_F(ClearDisplayPaint, TheTrailsLeaveTheScreenAndTheViewKeepsItsUpdateMode)
{
    // Forcing an update gives a fresh paint of the empty view as the reference.
    view.viewport()->update();
    const QImage empty = Painted();
    const QGraphicsView::ViewportUpdateMode mode = view.viewportUpdateMode();

    morvel_gui::CoreNormalFlag state(&bridge);
    state.HandleLine("( 0,F00");
    const std::string rest = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // Each of the 300 lines carries the values 100 + 2 * i and 100 + i, so no two lines match.
    for (int i = 0; i < 300; ++i)
        state.HandleLine(
            ("( 2,0," + std::to_string(100 + 2 * i) + ",200,1,800," + std::to_string(100 + i) + rest + ",F00")
                .c_str());
    ASSERT_FALSE(Painted() == empty) << "the trails are on the screen";

    // The screen must match the empty reference again, and the update mode must be the one saved
    // before.
    bridge.ClearDisplay();
    EXPECT_TRUE(Painted() == empty) << "a trail was left on the screen";
    EXPECT_EQ(view.viewportUpdateMode(), mode);
}

} // namespace
