/*
 * Turns frame times into progress: ActionInterval adds up dt and passes update() a fraction of its
 * duration, while ActionInstant does its work in a single update(1). startWithTarget() must come
 * before the first step(), because it resets the state that isDone() reads.
 */
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {
namespace {
// Frame times come in float steps; an interval within this margin of its end is finished.
constexpr double kDoneEpsilon = 1e-5;
}  // namespace

RefPtr<FiniteTimeAction> FiniteTimeAction::reverse() const {
    log("reverse: this action has no reverse");
    return nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    // The negated comparison also catches NaN, for which duration < 0 would be false.
    if (!(duration >= 0)) {
        log("action: negative duration %f ignored, using 0", static_cast<double>(duration));
        duration = 0;
    }
    duration_ = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;  // startWithTarget set elapsed_ to 0
    elapsed_ += dt;
    float t = 1;
    // A step that ends within kDoneEpsilon of the duration skips the division, so the last update
    // gets exactly 1.
    if (duration_ > 0 && !isDone()) t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ + kDoneEpsilon >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace eng
