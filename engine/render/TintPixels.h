// Tinting ARGB pixels the way SDL's general blitter modulates them: each channel times its
// factor, divided by 255 (rounded down). Internal to engine/render.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"

namespace eng {

// Writes `count` pixels of `from` tinted by `color` (alpha by its opacity) to `to`; a pixel left
// with no opacity is written as 0. The two ranges do not overlap.
void tintPixels(const uint32_t* from, uint32_t* to, int count, const Color4B& color);

}  // namespace eng
