/*
 * Checks DisplayView alone: the logo it loads and how a resize stretches it, the scene rect and
 * the Reset a resize sends to the current Scene, refusing to close while full screen, and how
 * SetScene gives up the previous scene. CountingScene records each Reset so resizes can be
 * counted.
 */
#include "qtlib/DisplayView.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

using morvel_gui_qtlib::DisplayView;
using morvel_gui_qtlib::Scene;

namespace {

// Counts the resizes it is asked to follow.
class CountingScene : public Scene
{
public:
    using Scene::Scene;
    void Reset() override { ++resets; }
    int resets = 0;
};

// The default logo keeps its full size until a resize stretches it; no Scene is current, and the
// graphics scene holds only the empty 18-point text item.
TEST(DisplayView, StartsWithTheLogoAndOneEmptyTextItem)
{
    DisplayView view;
    EXPECT_EQ(view.Logo().size(), QSize(2222, 1667));
    EXPECT_EQ(view.backgroundBrush().texture().size(), QSize(2222, 1667))
        << "unscaled until the first resize";
    EXPECT_FALSE(view.CurrentScene());
    ASSERT_EQ(view.scene()->items().size(), 1);
    EXPECT_EQ(view.scene()->items().first(), view.TextItem());
    EXPECT_TRUE(view.TextItem()->toPlainText().isEmpty());
    EXPECT_EQ(view.TextItem()->font().pointSize(), 18);
    EXPECT_EQ(view.frameStyle(), 0);
}

TEST(DisplayView, LogoComesFromTheGivenPath)
{
    DisplayView other(nullptr, QStringLiteral(":/Kelvane/Resources/P1.jpg"));
    EXPECT_EQ(other.Logo().size(), QSize(880, 1280));
    DisplayView missing(nullptr, QStringLiteral(":/nowhere.png"));
    EXPECT_TRUE(missing.Logo().isNull()) << "a missing picture leaves an empty background";
}

// A resize to 800 x 600 resets the current scene once and sets the rect; a zero width leaves both
// as they were.
TEST(DisplayView, ResizeSetsTheSceneRectStretchesTheLogoAndResetsTheScene)
{
    DisplayView view;
    view.resize(640, 360);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.scene()->sceneRect(), QRectF(0, 0, 640, 360));
    EXPECT_EQ(view.backgroundBrush().texture().size(), QSize(640, 360));

    auto scene = boost::make_shared<CountingScene>(view.scene());
    view.SetScene(scene);
    view.resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(scene->resets, 1);
    EXPECT_EQ(view.scene()->sceneRect(), QRectF(0, 0, 800, 600));

    view.resize(0, 600);
    QApplication::processEvents();
    EXPECT_EQ(scene->resets, 1) << "a zero size changes nothing";
    EXPECT_EQ(view.scene()->sceneRect(), QRectF(0, 0, 800, 600));
}

// close() returns false while full screen and the view stays visible; after showNormal it closes.
TEST(DisplayView, RefusesToCloseOnlyWhileFullScreen)
{
    DisplayView view;
    view.showFullScreen();
    QApplication::processEvents();
    ASSERT_TRUE(view.isFullScreen());
    EXPECT_FALSE(view.close());
    EXPECT_TRUE(view.isVisible());
    view.showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(view.close());
}

// After first.reset() the view holds the last reference, so replacing it destroys that Scene, yet
// its rectangle stays beside the text item: two items.
TEST(DisplayView, SetSceneReleasesThePreviousSceneButKeepsItsItems)
{
    DisplayView view;
    auto first = boost::make_shared<Scene>(view.scene());
    view.scene()->addRect(0, 0, 10, 10);
    boost::weak_ptr<Scene> watch = first;
    view.SetScene(first);
    first.reset();
    view.SetScene(boost::make_shared<Scene>(view.scene()));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(view.scene()->items().size(), 2);
}

} // namespace
