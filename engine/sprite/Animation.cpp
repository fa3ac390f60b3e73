/*
 * Checks and stores frame lists, and plays them on a sprite by turning action progress into a
 * frame index. The playing action holds a reference to its animation and takes its duration from
 * it; clones share that animation, while a reversed action gets a new one with the frames in
 * opposite order.
 */
#include "engine/sprite/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"

namespace eng {

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                    float delay, unsigned loops) {
    auto a = makeRef<Animation>(frames, delay, loops);
    if (!a) log("Animation: %zu frames with delay %.3f refused", frames.size(), double(delay));
    return a;
}

bool Animation::init(const std::vector<RefPtr<SpriteFrame>>& frames, float delay, unsigned loops) {
    // At least one frame and one loop keep Animate::update from dividing by zero or wrapping total
    // - 1.
    if (frames.empty() || delay < 0 || loops == 0) return false;
    for (auto& f : frames)
        if (!f) return false;
    frames_ = frames;
    delay_ = delay;
    loops_ = loops;
    return true;
}

RefPtr<Animate> Animate::create(Animation* animation) {
    return makeRef<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update of every run sets a frame, even on a replay.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& frames = animation_->getFrames();
    const size_t n = frames.size();
    // Loops are laid end to end: 3 frames played twice give 6 slots, so t = 0.5 lands in slot 3,
    // which is frame 0 of the second loop.
    const size_t total = n * animation_->getLoops();
    // Frame k shows from k * delay on; a tiny epsilon keeps exact boundaries on the later frame.
    size_t k = t >= 1 ? total - 1 : std::min(total - 1, size_t(std::floor(double(t) * double(total) + 1e-4)));
    int index = int(k % n);
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(frames[size_t(index)]);
}

RefPtr<FiniteTimeAction> Animate::clone() const {
    return create(animation_);
}

RefPtr<FiniteTimeAction> Animate::reverse() const {
    std::vector<RefPtr<SpriteFrame>> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    auto reversed =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    return reversed ? create(reversed) : nullptr;
}

}  // namespace eng
