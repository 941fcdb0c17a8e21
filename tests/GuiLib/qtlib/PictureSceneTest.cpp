/*
 * Tests the picture scene that a PictureView state draws through the ViewRig's bridge. The fixture
 * creates the state and feeds it one line so the scene appears, then pages by setting the state's
 * swipe flags and asking the bridge to update the scene. Shown reports the one visible picture,
 * and the tests check the starting picture, the paging limits, zoom against a resize, and paging
 * by report lines.
 */
#include "qtlib/PictureScene.h"
#include "DisplayFixture.h"
#include "state/PictureView.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QGraphicsPixmapItem>

using morvel_gui::PictureView;
using morvel_gui_qtlib::PictureScene;
using qtlib_test::Feed;
using qtlib_test::ViewRig;

namespace {

class Pictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state = boost::make_shared<PictureView>(&d.bridge);
        Feed(*state, "( 0");
        scene = d.Current<PictureScene>();
        ASSERT_TRUE(scene);
    }

    // The flags are set directly on the state; UpdateScene is what makes the scene act on them.
    void Swipe(bool right)
    {
        state->swipe = true;
        state->swipeRight = right;
        d.bridge.UpdateScene();
    }

    int Shown() const
    {
        // -1 means no picture is visible and -2 means more than one, so a result of 0 or above
        // proves exactly one shows; with pictures 1 and 3 visible the value goes -1, then 1, then
        // -2.
        int shown = -1;
        for (int i = 0; i < scene->pictures.size(); ++i)
            if (scene->pictures[i]->isVisible())
                shown = shown == -1 ? i : -2;
        return shown;
    }

    ViewRig d{1000, 800};
    boost::shared_ptr<PictureView> state;
    boost::shared_ptr<PictureScene> scene;
};

TEST_F(Pictures, StartsWithTheLastPictureCentred)
{
    ASSERT_EQ(scene->pictures.size(), 5);
    EXPECT_EQ(scene->pictures[0]->pixmap().size(), QSize(880, 1280));
    EXPECT_EQ(Shown(), 4);
    const QRectF box = scene->pictures[4]->sceneBoundingRect();
    // The view is 1000 x 800, so its centre is (500, 400); 264 is the 880-pixel-wide pixmap at a
    // scale of 0.3.
    EXPECT_EQ(box.center(), QPointF(500, 400));
    EXPECT_DOUBLE_EQ(box.width(), 264);
}

TEST_F(Pictures, PagingStopsAtBothEnds)
{
    for (int i = 0; i < 5; ++i)
        Swipe(true);
    EXPECT_EQ(Shown(), 4);
    for (int i = 0; i < 5; ++i)
        Swipe(false);
    EXPECT_EQ(Shown(), 0);
    Swipe(false);
    EXPECT_EQ(Shown(), 0);
    Swipe(true);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(Pictures, ZoomStaysCentredAndAResizeUndoesIt)
{
    state->swipe = false;
    state->zoom = 1.4f;
    d.bridge.UpdateScene();
    const QRectF box = scene->pictures[4]->sceneBoundingRect();
    EXPECT_NEAR(box.center().x(), 500, 0.01);
    EXPECT_NEAR(box.center().y(), 400, 0.01);
    EXPECT_NEAR(box.width(), 264 * 1.4, 0.01);
    // The resize sets the scale back to 0.3, dropping the zoom of 1.4, and centres the picture in
    // the new 600 x 600 view.
    d.view.resize(600, 600);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(scene->pictures[4]->scale(), 0.3);
    EXPECT_EQ(scene->pictures[4]->sceneBoundingRect().center(), QPointF(300, 300));
}

TEST_F(Pictures, GesturesFromReportsPageThePictures)
{
    // Together these three reports page once, from the last picture (4) to picture 3.
    Feed(*state, "( 1,0,1500,10");
    Feed(*state, "( 1,0,1400,10");
    Feed(*state, "( 1,0,100,10");
    EXPECT_EQ(Shown(), 3);
}

} // namespace
