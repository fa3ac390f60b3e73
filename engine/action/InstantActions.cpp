/*
 * Builds actions whose whole effect happens in one update() call, which ignores the progress value
 * it is given. The actions that work on a node do nothing when target_ is null, and Show and Hide
 * are each other's reverse.
 */
#include "engine/action/InstantActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return makeRef<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    // Calling an empty std::function throws std::bad_function_call, so one is refused here and
    // update() can call function_ without a check.
    if (!function) {
        log("CallFunc: empty function");
        return false;
    }
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float) {
    // Keep this action alive through the call: the function may drop every other reference.
    RefPtr<CallFunc> keep(this);
    function_();
}

// The clone gets its own copy of the function and its captures; a captured pointer still leads to
// the same object.
RefPtr<FiniteTimeAction> CallFunc::clone() const {
    return create(function_);
}

RefPtr<RemoveSelf> RemoveSelf::create() {
    return makeRef<RemoveSelf>();
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent();
}

RefPtr<Show> Show::create() {
    return makeRef<Show>();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
RefPtr<FiniteTimeAction> Show::reverse() const {
    return Hide::create();
}

RefPtr<Hide> Hide::create() {
    return makeRef<Hide>();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
RefPtr<FiniteTimeAction> Hide::reverse() const {
    return Show::create();
}

RefPtr<Place> Place::create(const Vec2& position) {
    return makeRef<Place>(position);
}

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace eng
