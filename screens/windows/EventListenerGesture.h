// A touch listener that turns one touch at a time into a tap, a long tap or a swipe. A
// developer tool: no screen of the game registers one.
//
// - A touch that ends before the long-tap threshold and without moving past the swipe
//   threshold is a tap (onTap with the end point).
// - Held past the threshold (checked every 0.05 s of frame time, on the node the listener is
//   bound to): onLongTapBegan with the current point, then onLongTapEnded with the end point.
// - Moving past the threshold before that: one onSwipe. The larger of the horizontal and
//   vertical movements decides the direction; equal movements count as horizontal.
// - A second touch while one is tracked is refused; a cancelled touch calls nothing.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"

class EventListenerGesture : public eng::EventListenerTouchOneByOne {
public:
    enum class SwipeDirection { UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

    static eng::RefPtr<EventListenerGesture> create();
    bool init();

    std::function<void(eng::Vec2)> onTap;
    std::function<void(eng::Vec2)> onLongTapBegan;
    std::function<void(eng::Vec2)> onLongTapEnded;
    std::function<void(SwipeDirection)> onSwipe;

    // Values of 0 or less are ignored.
    void setLongTapThreshouldSeconds(float seconds);
    void setSwipeThreshouldDistance(float distance);
    float getLongTapThresholdSeconds() const { return longTapThresholdSeconds; }
    float getSwipeThresholdDistance() const { return swipeThresholdDistance; }

    bool checkAvailable() const override;
    eng::RefPtr<eng::EventListener> clone() const override;

    static constexpr float kPollSeconds = 0.05f;

private:
    enum State { kUndecided = 0, kLongTap = 2, kSwipe = 3 };

    bool touchBegan(eng::Touch* touch);
    void touchMoved(eng::Touch* touch);
    void touchEnded(eng::Touch* touch);
    void touchCancelled();
    void _updateInTouch();
    void stopPoll();
    void reset();

    float longTapThresholdSeconds = 0.1f;
    float swipeThresholdDistance = 10.0f;
    double startTime = 0;
    eng::Vec2 startLocation, currentLocation;
    State state = kUndecided;
    bool touching = false;
};
