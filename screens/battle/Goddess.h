// The goddess: a bonus flyer that crosses the sky from right to left in seven slow hops while
// rocking. One tap on her gives one prize (the battle scene decides which) and sends her off the
// screen. However she leaves, her exit re-arms the model's goddess timer, so the next one comes
// 90 s after this one is gone.
#pragma once

#include "engine/base/Ref.h"
#include "engine/event/Event.h"
#include "engine/sprite/Sprite.h"

class Goddess : public eng::Sprite {
public:
    // The sprite "main_ad_random.png" with its touch listener; null when the frame is missing.
    static eng::RefPtr<Goddess> create() { return eng::makeRef<Goddess>(); }
    bool init() override;
    void onExit() override;

    // The flight: seven hops of 2.5 s leftwards at random heights, a 1 s fade, then removal.
    void move();

    bool isTapped() const { return tapped; }

    static constexpr int kHops = 7;
    static constexpr float kHopTime = 2.5f;
    static constexpr float kFadeTime = 1.0f;

private:
    // Claims a touch that begins inside her box.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    // The tap: one prize, however often she is touched.
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // The endless rocking that goes with both flights.
    void rock();

    bool tapped = false;
};
