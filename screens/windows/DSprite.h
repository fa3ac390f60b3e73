// A sprite the finger can drag about: a touch that starts on it moves it with the finger and
// leaves it where the touch ends. A developer tool: nothing in the game creates one.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"

class DSprite : public eng::Sprite {
public:
    // From an image file or a sprite frame; null when the image is unknown.
    static eng::RefPtr<DSprite> create(const std::string& file);
    static eng::RefPtr<DSprite> createWithSpriteFrameName(const std::string& name);

    // The swallowing touch listener that drags the sprite.
    void addEvents();

private:
    void follow(const eng::Vec2& location);
};
