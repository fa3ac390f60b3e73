/*
 * Sorts one touch at a time into a tap, a long tap or a swipe. A touch starts undecided; a poll on
 * the associated node turns it into a long tap with time, a move turns it into a swipe with
 * distance, and whichever comes first settles it. A touch that ends undecided is a tap. reset()
 * then stops the poll and lets the next touch in.
 */
#include "screens/windows/EventListenerGesture.h"

#include <cmath>
#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace {

constexpr const char* kPollKey = "EventListenerGesture::_updateInTouch";

}  // namespace

eng::RefPtr<EventListenerGesture> EventListenerGesture::create() {
    return eng::makeRef<EventListenerGesture>();
}

bool EventListenerGesture::init() {
    onTouchBegan = [this](eng::Touch* t, eng::Event*) { return touchBegan(t); };
    onTouchMoved = [this](eng::Touch* t, eng::Event*) { touchMoved(t); };
    onTouchEnded = [this](eng::Touch* t, eng::Event*) { touchEnded(t); };
    onTouchCancelled = [this](eng::Touch*, eng::Event*) { touchCancelled(); };
    return true;
}

void EventListenerGesture::setLongTapThreshouldSeconds(float seconds) {
    if (seconds > 0) longTapThresholdSeconds = seconds;
}

void EventListenerGesture::setSwipeThreshouldDistance(float distance) {
    if (distance > 0) swipeThresholdDistance = distance;
}

bool EventListenerGesture::checkAvailable() const {
    return static_cast<bool>(onTouchBegan);
}

eng::RefPtr<eng::EventListener> EventListenerGesture::clone() const {
    eng::RefPtr<EventListenerGesture> copy = create();
    if (!copy) return nullptr;
    // Only the gesture callbacks and settings are carried over. The touch handlers are left out
    // because they are bound to this listener, and a touch in progress is not copied either.
    copy->onTap = onTap;
    copy->onLongTapBegan = onLongTapBegan;
    copy->onLongTapEnded = onLongTapEnded;
    copy->onSwipe = onSwipe;
    copy->longTapThresholdSeconds = longTapThresholdSeconds;
    copy->swipeThresholdDistance = swipeThresholdDistance;
    copy->setSwallowTouches(isSwallowTouches());
    return copy;
}

bool EventListenerGesture::touchBegan(eng::Touch* touch) {
    // A second finger is refused until the first touch has ended or been cancelled.
    if (touching) return false;
    touching = true;
    state = kUndecided;
    startTime = eng::Director::getInstance()->getTotalTime();
    startLocation = currentLocation = touch->getLocation();
    // Without a node there is no poll, and so no long tap; taps and swipes still work.
    if (eng::Node* node = getAssociatedNode()) {
        // The poll holds the listener, so it stays valid until the poll is unscheduled.
        eng::RefPtr<EventListenerGesture> self(this);
        node->schedule([self](float) { self->_updateInTouch(); }, kPollSeconds, kPollKey);
    }
    return true;
}

void EventListenerGesture::_updateInTouch() {
    if (state != kUndecided) {
        stopPoll();
        return;
    }
    const double held = eng::Director::getInstance()->getTotalTime() - startTime;
    // Only this poll decides a long tap, so a finger lifted past the threshold but before the next
    // poll still counts as a tap.
    if (held > longTapThresholdSeconds) {
        state = kLongTap;
        if (onLongTapBegan) onLongTapBegan(currentLocation);
    }
}

void EventListenerGesture::touchMoved(eng::Touch* touch) {
    if (state != kUndecided) return;
    currentLocation = touch->getLocation();
    const eng::Vec2 moved = currentLocation - startLocation;
    // Fractions are dropped before comparing, and equal distances count as horizontal. With a
    // threshold of 40, a move of (30, -45) gives 30 and 45: vertical, above 40, so DOWN. A
    // sideways move of 40.9 becomes 40 and is not yet a swipe.
    const int ix = std::abs(static_cast<int>(moved.x));
    const int iy = std::abs(static_cast<int>(moved.y));
    SwipeDirection direction;
    if (ix < iy) {
        if (static_cast<float>(iy) <= swipeThresholdDistance) return;
        direction = moved.y >= 0 ? SwipeDirection::UP : SwipeDirection::DOWN;
    } else {
        if (static_cast<float>(ix) <= swipeThresholdDistance) return;
        direction = moved.x >= 0 ? SwipeDirection::RIGHT : SwipeDirection::LEFT;
    }
    state = kSwipe;
    if (onSwipe) onSwipe(direction);
}

void EventListenerGesture::touchEnded(eng::Touch* touch) {
    // reset() wipes the state, so it is kept here first; the callbacks then run with the listener
    // ready for a new touch.
    const State decided = state;
    reset();
    if (decided == kLongTap && onLongTapEnded) onLongTapEnded(touch->getLocation());
    if (decided == kUndecided && onTap) onTap(touch->getLocation());
}

void EventListenerGesture::touchCancelled() {
    reset();
}

void EventListenerGesture::stopPoll() {
    if (eng::Node* node = getAssociatedNode()) node->unschedule(kPollKey);
}

void EventListenerGesture::reset() {
    stopPoll();
    state = kUndecided;
    touching = false;
}
