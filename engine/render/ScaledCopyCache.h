// Pre-scaled copies of texture rectangles for SDL's software renderer. Internal to engine/render.
//
// SDL's software renderer filters a scaled copy by stretching the source into a temporary image
// of the destination's size and blending that, on every draw. The background, the characters and
// the coins are drawn at the same size frame after frame, so the stretched image is kept and
// drawn unscaled instead. The pixels are the same: the image is stretched by the function SDL
// calls, mirrored the way SDL mirrors a flipped copy and blended the same way; only a copy that
// crosses the clip is cut pixel for pixel rather than stretched again for the part that shows.
//
// - A copy is kept once it has been asked for twice (a picture whose size changes every frame,
//   a pulse or a zoom, never fills the cache); the first time it is stretched into a scratch
//   image, so the pixels do not depend on what was drawn before.
// - Kept copies are limited to kByteBudget in all; the least recently drawn go first.
// - The copies of a texture are dropped when it goes away or its filtering changes.
// - Each copy knows its bands of fully transparent and fully opaque rows (the sky above a row of
//   hills, the ground below it): under "over" blending the first change nothing and the second
//   can be copied, so only the mixed rows are blended.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace eng {

class Texture;

class ScaledCopyCache {
public:
    static constexpr size_t kByteBudget = size_t(24) << 20;

    // What is asked for: `source` (whole texels) of `texture` stretched to `width` x `height`,
    // mirrored as asked. Only hashed while the texture lives.
    struct Key {
        const Texture* texture = nullptr;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        bool operator==(const Key&) const = default;
    };
    enum class Rows : uint8_t { Clear, Opaque, Mixed };
    struct Band {
        int y0 = 0, y1 = 0;
        Rows rows = Rows::Mixed;
    };
    static constexpr int kMaxBands = 8;
    // A stretched image (width x height at the top-left of `texture`) and its row bands, top to bottom.
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::array<Band, kMaxBands> bands{};
        int bandCount = 0;
    };

    explicit ScaledCopyCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // Whether a destination of width x height, of which `visible` pixels lie inside the clip,
    // is drawn from a whole stretched image: not when it is larger than the output or mostly
    // clipped away (an iris stencil scaled over the screen), which are cheaper cut to the clip.
    static bool suits(int width, int height, long visible, long outputArea);

    // The stretched copy for `key`, kept or in the scratch image, stretched from `source`, the
    // texture's streaming upload (its pixels are read there: the texture may have given its
    // own up); null when the source rectangle reaches past the texture or SDL cannot make the copy.
    const Copy* get(const Key& key, SDL_Texture* source);
    // Drops every copy of `texture`.
    void forget(const Texture* texture);
    // Drops everything (the SDL renderer is going away).
    void clear();

    size_t keptBytes() const { return bytes_; }
    size_t keptCount() const { return kept_.size(); }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Copy copy;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };

    // Stretches the key's source rectangle of `source` into `copy.texture` (at least width x height,
    // streaming) and finds its bands.
    bool stretch(const Key& key, SDL_Texture* source, Copy& copy);
    bool askedBefore(const Key& key);
    void evictFor(size_t bytes);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> kept_;
    size_t bytes_ = 0;
    uint64_t uses_ = 0;
    // Hashes of keys asked for once and not kept yet, one per slot: a collision at worst keeps a
    // copy at its first use or forgets that one was asked for.
    std::array<size_t, 1024> seen_{};
    Copy scratch_;
    int scratchWidth_ = 0, scratchHeight_ = 0;
};

}  // namespace eng
