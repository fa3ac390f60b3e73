// Helpers shared by the sample scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"

namespace samples {

// Visible size and origin, as every layout uses them.
struct View {
    float W, H, ox, oy;
    float cx() const { return W / 2 + ox; }
    float cy() const { return H / 2 + oy; }
    float top() const { return H + oy; }
};
View view();

// A sprite showing `rect` of the image `file` with repeat wrapping (an empty sprite when the
// image is missing; the engine logs it).
eng::RefPtr<eng::Sprite> tiledSprite(const std::string& file, const eng::Rect& rect);

// A tiled backdrop: "window/window_bg2.png" over the whole design window.
eng::RefPtr<eng::Sprite> tiledBackdrop();

// A titled scene: backdrop plus a caption at the top (a label when fonts exist).
eng::RefPtr<eng::Scene> titledScene(const std::string& title);

// An animation of the named frames (frames missing from the cache are skipped).
eng::RefPtr<eng::Animation> frameAnimation(const std::vector<std::string>& names, float delay);

}  // namespace samples
