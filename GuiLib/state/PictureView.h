#pragma once

#include "state/State.h"
#include "state/TextHelpers.h"

#include <boost/dynamic_bitset.hpp>

#include <string>
#include <vector>

namespace morvel_gui {

// Reads touch reports as gestures: a one-finger swipe pages the pictures, a two-finger
// pinch zooms them. The picture scene reads swipe, swipeRight and zoom.
class PictureView : public State
{
public:
    explicit PictureView(WindowImp* window);
    void OnFirst() override;
    void OnUpdate() override;
    const char* ClassName() const override { return "PictureView"; }

    int swipeThreshold = 1000;
    int zoomThreshold = 500;
    std::vector<TouchPoint> points;
    boost::dynamic_bitset<> active;
    std::vector<TouchPoint> previousPoints;
    boost::dynamic_bitset<> previousActive;
    std::string lastText;
    int slotCount = 5;
    int touchCount = 0;
    int previousTouchCount = 0;
    bool swipe = false;
    bool swipeRight = false;
    float zoom = 1.0f;
    TouchPoint anchor;
    TouchPoint partner;
    float startDistance = 0;
    bool gestureActive = false;

private:
    // The first slot from `from` on that this line and the line before both touched; -1 if none.
    int HeldSlot(int from) const;
    void Swipe();
    void Pinch();
};

} // namespace morvel_gui
