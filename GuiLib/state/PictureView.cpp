/*
 * Turns touch reports into per-slot finger positions and detects a one-finger swipe or a
 * two-finger pinch by comparing each report with the one before it. OnUpdate parses the touch
 * count and the (id, x, y) triples into points and active, calls Swipe or Pinch when this report
 * and the previous one have the same count, and then copies the current state into the previous
 * members. A gesture opens with anchor (and partner) taken from the previous report and stays open
 * through gestureActive until the movement passes a threshold, which updates the scene and closes
 * it. OnFirst derives both thresholds from the x resolution setting.
 */
#include "state/PictureView.h"

#include "state/LogMarkup.h"
#include "state/SettingsKeys.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {
constexpr int kSlots = 5;
constexpr double kZoomStep = 0.2;
} // namespace

PictureView::PictureView(WindowImp* window)
    : State(window, "\\(\\s(\\d+,?)+"), points(kSlots), active(kSlots), previousPoints(kSlots),
      previousActive(kSlots)
{
}

void PictureView::OnFirst()
{
    State::OnFirst();
    ConfigParameter found;
    if (window->settings.Find(keys::kXRes, found)) {
        const int r = ToInt(found.Value());
        // Example: x_res 800 gives swipeThreshold 200 and zoomThreshold 53 (800 / 15 = 53.3,
        // truncated); without the setting the header defaults 1000 and 500 stay.
        swipeThreshold = int(r * 0.25);
        zoomThreshold = int(r / 15.0);
    }
    window->ShowPictureScene(this);
}

int PictureView::HeldSlot(int from) const
{
    // A slot must be active now and in the previous report, so a finger that just landed or lifted
    // is never used.
    for (int i = from; i < kSlots; ++i)
        if (active.test(size_t(i)) && previousActive.test(size_t(i)))
            return i;
    return -1;
}

void PictureView::Swipe()
{
    const int i = HeldSlot(0);
    if (i < 0)
        return;
    swipe = true;
    // The anchor is kept for the whole gesture, so dx is the total movement since the gesture
    // began, not the movement since the last report.
    if (!gestureActive)
        anchor = previousPoints[size_t(i)];
    gestureActive = true;
    // Reported coordinates may be anything: the difference is taken wide.
    const float dx = float(double(points[size_t(i)].x) - double(anchor.x));
    // Only horizontal movement counts. Example: threshold 200, anchor.x 100, x now 350 gives dx
    // 250, so swipeRight is true; closing the gesture makes the next swipe take a new anchor.
    if (dx < -swipeThreshold || dx > swipeThreshold) {
        swipeRight = dx > swipeThreshold;
        window->UpdateScene();
        zoom = 1.0f;
        gestureActive = false;
    }
}

void PictureView::Pinch()
{
    const int i = HeldSlot(0);
    // The second slot is searched after the first, so i < j; fewer than two held fingers ends the
    // call.
    const int j = i < 0 ? -1 : HeldSlot(i + 1);
    if (j < 0)
        return;
    swipe = false;
    if (!gestureActive) {
        gestureActive = true;
        anchor = previousPoints[size_t(i)];
        partner = previousPoints[size_t(j)];
        startDistance = Distance(anchor, partner);
    }
    const float d = Distance(points[size_t(i)], points[size_t(j)]) - startDistance;
    // Example: zoomThreshold 53 and fingers moving from 100 apart to 160 apart gives d 60 and one
    // zoom step up. Zoom is lowered only while it is above one step.
    if (d > zoomThreshold || d < -zoomThreshold) {
        if (d > zoomThreshold)
            zoom = float(zoom + kZoomStep);
        else if (zoom > kZoomStep)
            zoom = float(zoom - kZoomStep);
        window->UpdateScene();
        gestureActive = false;
    }
}

void PictureView::OnUpdate()
{
    static const boost::regex number("(-?\\d+)");
    std::vector<int> ints;
    ParseInts(ints, number);
    // The first integer is the touch count; an empty parse counts as zero touches.
    const int n = ints.empty() ? 0 : ints[0];
    touchCount = n;
    // Cleared on every report, so a slot missing from this report counts as lifted; its old point
    // stays in points.
    active.reset();
    if (ints.size() >= 4) {
        // limit keeps k + 2 inside the vector. Example: [2, 0,10,20, 1,30,40] has size 7 and limit
        // 5, so triples start at k 1 and 4, filling slots 0 and 1.
        const int limit = int(ints.size()) - 2;
        for (int k = 1, j = 0; j < n && k < limit; k += 3, ++j) {
            // Identifiers whose slot lies beyond the five are ignored.
            const int slot = ((ints[size_t(k)] % 8) + 8) % 8;
            if (slot >= kSlots)
                continue;
            active.set(size_t(slot));
            points[size_t(slot)] = TouchPoint{ints[size_t(k) + 1], ints[size_t(k) + 2]};
        }
    }
    // A repeated identical line is not processed again, and neither is a line that arrives when no
    // finger is down now or in the previous report.
    if ((active.any() || previousActive.any()) && text != lastText) {
        // A change in finger count closes the gesture, so the next swipe or pinch takes fresh
        // anchors.
        if (touchCount == 1 && previousTouchCount == 1)
            Swipe();
        else if (touchCount == 2 && previousTouchCount == 2)
            Pinch();
        else
            gestureActive = false;
        window->SetLogText("<FONT COLOR=GREEN>" + HtmlEscaped(text) + "</FONT>");
        lastText = text;
    }
    // Saved even when the line was not processed, so the next report compares with this one.
    previousActive = active;
    previousPoints = points;
    previousTouchCount = touchCount;
}

} // namespace morvel_gui
