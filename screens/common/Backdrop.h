// Backdrops shared by the start-up scenes, the dialog base and the story player.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {
class Sprite;
}

namespace backdrop {

// The patterned backdrop "window/window_bg2.png", tiled (repeat wrapping, linear filtering)
// over the whole frame, visible area and the margins outside it, and centred on the visible
// area. Null (logged by the engine) when the image is missing.
eng::RefPtr<eng::Sprite> createTiled();

// A plain rectangle of one colour (no texture).
eng::RefPtr<eng::Sprite> createSolid(const eng::Size& size, const eng::Color3B& color);

}  // namespace backdrop
