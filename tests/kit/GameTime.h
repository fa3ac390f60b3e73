// The model's clock following the game time, for tests and benches that run minutes or hours of
// play in a moment. TestApp::advance already runs whole frames as fast as the CPU allows and
// draws nothing (kit::screenshot draws the scene only when asked); this makes the model's idle
// earnings, boosts, cooldowns and goddess timer move with those frames, as `zq4 --headless`
// does. Header only: the programs that include it link the model.
#pragma once

#include <cstdint>

#include "engine/director/Director.h"
#include "model/ModelClock.h"

namespace kit {

// From now on the model's clock reads `start` (seconds since the epoch) plus the game time of
// every frame the director has run since it was last reset (a new TestApp resets it).
inline void followGameTime(int64_t start) {
    ModelClock::setSource(
        [start] { return start + static_cast<int64_t>(eng::Director::getInstance()->getTotalTime()); });
}

}  // namespace kit
