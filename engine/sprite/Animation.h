// Frame animations and the action that plays them on a sprite.
//
// An Animation is a list of frames (the same frame may appear more than once) shown for
// `delay` seconds each, `loops` times. Animate shows them in order and leaves the last frame on
// the sprite; wrap it in RepeatForever to loop endlessly.
#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
public:
    // Null (logged) when there is no frame, a null frame, or a negative delay.
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                    float delay, unsigned loops = 1);
    bool init(const std::vector<RefPtr<SpriteFrame>>& frames, float delay, unsigned loops);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    float getDuration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace eng
