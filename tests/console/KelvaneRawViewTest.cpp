// The debug and raster views end to end: the view action sends its command and flags to the
// simulated bridge, which streams report frames, and the display view draws them.
#include "ConsoleFixture.h"

#include "console/ReadLoop.h"
#include "qtlib/DebugScene.h"
#include "qtlib/DisplayView.h"
#include "qtlib/RasterScenes.h"
#include "state/RasterStates.h"
#include "state/RawData.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <algorithm>

namespace {

class KelvaneRawView : public ConsoleFixture
{
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        sim.SetReportRate(100);
    }

    template <typename T> boost::shared_ptr<T> WaitForScene()
    {
        boost::shared_ptr<T> scene;
        Waits([&] { return bool(scene = boost::dynamic_pointer_cast<T>(window->View()->CurrentScene())); });
        return scene;
    }

    // Waits until the window has handled this many more report lines.
    bool LinesHandled(int lines)
    {
        QSignalSpy handled(const_cast<ReadLoop*>(&window->Reader()), &ReadLoop::LineHandled);
        return Waits([&] { return handled.count() >= lines; });
    }

    // The tail of what the bridge got, once it got at least that much.
    std::vector<std::string> LastCommands(size_t n)
    {
        const std::vector<std::string> all = sim.CommandTexts();
        return std::vector<std::string>(all.end() - long(std::min(n, all.size())), all.end());
    }

    QImage Render() const
    {
        QGraphicsScene* scene = window->View()->scene();
        const QRectF area = scene->sceneRect();
        QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        return image;
    }
};

TEST_F(KelvaneRawView, DebugViewDrawsBarsAndKeepsDrawingAfterACorrectionChange)
{
    OpenToUserMode();
    window->ui.actionDebug->trigger();
    EXPECT_EQ(LastCommands(6), (std::vector<std::string>{"d", "s0", "s8", "u3", "uB", "uD"}));
    auto scene = WaitForScene<morvel_gui_qtlib::DebugScene>();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(LinesHandled(6));
    auto state = boost::dynamic_pointer_cast<morvel_gui::CoreDebug>(window->CurrentState());
    ASSERT_TRUE(state);
    ASSERT_FALSE(state->xValues.empty());
    ASSERT_FALSE(scene->xMarks.empty());
    ASSERT_FALSE(scene->yMarks.empty());
    EXPECT_EQ(scene->xMarks[0]->scene(), window->View()->scene());
    // The mark of X electrode 0 is painted left of the centre axis (its middle: with a narrow
    // pitch its end reaches a little past the axis). The axis, not the picture's middle: the view
    // may have been resized since the last line laid the scene out.
    const QLineF mark = scene->xMarks[0]->line();
    const QImage image = Render();
    ASSERT_TRUE(scene->verticalAxis);
    EXPECT_LT((mark.x1() + mark.x2()) / 2, scene->verticalAxis->line().x1());
    EXPECT_GT(image.pixelColor(int((mark.x1() + mark.x2()) / 2), int(mark.y1())).alpha(), 0);

    window->ui.comboFlags->setCurrentIndex(3);
    EXPECT_EQ(LastCommands(7), (std::vector<std::string>{"s0", "s8", "u3", "uB", "uD", "u8", "sD"}));
    EXPECT_TRUE(LinesHandled(6));
    EXPECT_EQ(window->View()->CurrentScene(), scene);
}

struct RasterCase
{
    const char* name;
    QAction* Ui::KelvaneClass::*action;
    const char* command;
};

class KelvaneRasterView : public KelvaneRawView, public ::testing::WithParamInterface<RasterCase>
{
};

TEST_P(KelvaneRasterView, DrawsTheHeatMap)
{
    OpenToUserMode();
    (window->ui.*GetParam().action)->trigger();
    EXPECT_EQ(LastCommands(1), (std::vector<std::string>{"s7"}));
    const std::vector<std::string> all = sim.CommandTexts();
    EXPECT_NE(std::find(all.begin(), all.end(), GetParam().command), all.end());
    auto scene = WaitForScene<morvel_gui_qtlib::RasterScene>();
    ASSERT_TRUE(scene);
    // Two frames of 14 lines each after the first.
    ASSERT_TRUE(LinesHandled(28));
    auto state = boost::dynamic_pointer_cast<morvel_gui::CoreRaster>(window->CurrentState());
    ASSERT_TRUE(state);
    // Reports keep coming: look between two frames, when the state holds the one drawn.
    ASSERT_TRUE(Waits([&] { return state->rows.size() == size_t(scene->cellRows); }));
    size_t bestRow = 0, bestColumn = 0;
    for (size_t r = 0; r < state->rows.size(); ++r)
        for (size_t c = 0; c < state->rows[r].size(); ++c)
            if (state->rows[r][c] > state->rows[bestRow][bestColumn])
                bestRow = r, bestColumn = c;
    ASSERT_GT(state->rows[bestRow][bestColumn], 100);
    // The brightest crossing is a warm disc on its crossing.
    const QPointF centre = scene->cells[bestRow][bestColumn]->rect().center();
    const QColor colour = Render().pixelColor(centre.toPoint());
    EXPECT_GT(colour.red(), 200);
    EXPECT_EQ(colour.blue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Views, KelvaneRasterView,
                         ::testing::Values(RasterCase{"Raster", &Ui::KelvaneClass::actionRaster, "r"},
                                           RasterCase{"LiftedRaster", &Ui::KelvaneClass::actionRaster_LiftY,
                                                      "rX"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
