// Small helpers for the few tests that must look at pixels: images made in code, and reading
// one pixel of a renderer's output.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace testutil {

constexpr uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// A w x h image filled by f(x, y) (from the top-left) -> ARGB.
template <class F>
std::vector<uint32_t> makePixels(int w, int h, F f) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = f(x, y);
    return px;
}

template <class F>
eng::RefPtr<eng::Texture> makeTexture(int w, int h, F f) {
    return eng::Texture::createWithPixels(makePixels(w, h, f), w, h);
}

inline eng::Color4B pixelAt(eng::Renderer& r, int x, int y) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!r.readPixels(px, w, h) || x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    uint32_t p = px[size_t(y) * size_t(w) + size_t(x)];
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

// True when every channel lies within `tolerance` of the expected colour.
inline bool near(eng::Color4B got, eng::Color4B want, int tolerance = 3) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

}  // namespace testutil
