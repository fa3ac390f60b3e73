// One endless horizontal strip of the battle background: one image tiled side by side that
// scrolls left while the hero runs and wraps each tile round once it has left the screen.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"

class BgObj : public eng::Sprite {
public:
    // Null when the frame is missing.
    static eng::RefPtr<BgObj> create(const std::string& frame);
    using eng::Sprite::init;
    bool init(const std::string& frame);

    void setSpeed(float v) { speed = v; }
    float getSpeed() const { return speed; }
    // Starts scrolling unless the strip already runs an action.
    void move();
    // Stops the strip's own actions (the tiles' wrap checks keep running).
    void stop();

    // Seconds per scroll step of `speed` pixels: shorter with each level of the movement relic.
    static float period(int relicLevel);

private:
    void addTiles(const std::string& frame);
    // Moves `tile` one whole run of tiles to the right once it has passed the left edge.
    void wrap(eng::Node* tile) const;

    float speed = -1000.0f;
    float tileRun = 0;  // (w - 1) per tile, times the number of tiles
};
