/*
 * Stretches texture rectangles to their drawn size and hands out the finished image, so that the
 * caller can blit it unscaled. get() is the way in: a kept copy is returned at once, a key asked
 * for again gets an image of its own, and a first request goes through the shared scratch image.
 * stretch() does the pixel work for both and records the row bands. bytes_ has to follow each
 * insertion into and removal from kept_, since evictFor() measures the budget by it. A returned
 * pointer holds only until the next get(), forget() or clear().
 */
#include "engine/render/ScaledCopyCache.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace eng {

ScaledCopyCache::~ScaledCopyCache() {
    clear();
}

bool ScaledCopyCache::suits(int width, int height, long visible, long outputArea) {
    const long area = long(width) * long(height);
    // At least half of the copy must show: of a 200 x 100 copy (20000 pixels), 10000 visible
    // pixels pass and 9999 do not.
    return area > 0 && area <= outputArea && 2 * visible >= area;
}

size_t ScaledCopyCache::KeyHash::operator()(const Key& k) const {
    // By serial: a texture made at a gone one's address is asked for anew.
    size_t h = std::hash<uint64_t>()(k.texture->getSerial());
    // The two flips share one word, flipX in bit 0 and flipY in bit 1, so a copy mirrored both
    // ways hashes 3 there.
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.width, k.height, int(k.flipX) | int(k.flipY) << 1})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

const ScaledCopyCache::Copy* ScaledCopyCache::get(const Key& key, SDL_Texture* source) {
    const Texture& texture = *key.texture;
    // The stretch works on raw locked memory, so the source rectangle has to lie inside the image.
    // On null the caller scales through SDL instead.
    if (key.width <= 0 || key.height <= 0 || key.sw <= 0 || key.sh <= 0 || key.sx < 0 || key.sy < 0 ||
        key.sx + key.sw > texture.getPixelsWide() || key.sy + key.sh > texture.getPixelsHigh())
        return nullptr;
    auto it = kept_.find(key);
    if (it != kept_.end()) {
        it->second.lastUse = ++uses_;
        return &it->second.copy;
    }
    // Four bytes a pixel: a 1024 x 1024 copy takes 4 MiB, so six of them fill the budget.
    const size_t bytes = size_t(key.width) * size_t(key.height) * 4;
    // The size is tested first, so a copy too large to keep takes no slot in seen_ and uses the
    // scratch image on each draw.
    if (bytes <= kByteBudget && askedBefore(key)) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           key.width, key.height);
        Copy copy;
        copy.texture = t;
        if (t && stretch(key, source, copy)) {
            // Evicting only after a successful stretch means a failure costs no kept copy, and
            // doing it before the insertion means the new entry cannot be picked as the oldest.
            evictFor(bytes);
            Entry& e = kept_[key];
            e = {copy, bytes, ++uses_};
            bytes_ += bytes;
            return &e.copy;
        }
        if (t) SDL_DestroyTexture(t);
        log("Renderer: no %d x %d scaled copy: %s", key.width, key.height, SDL_GetError());
        return nullptr;
    }
    // Asked for the first time: stretched into the scratch image, which only grows.
    if (!scratch_.texture || scratchWidth_ < key.width || scratchHeight_ < key.height) {
        if (scratch_.texture) SDL_DestroyTexture(scratch_.texture);
        // Each side keeps its own maximum: after 300 x 50 and 100 x 200 the image is 300 x 200 and
        // serves both.
        scratchWidth_ = std::max(scratchWidth_, key.width);
        scratchHeight_ = std::max(scratchHeight_, key.height);
        scratch_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             scratchWidth_, scratchHeight_);
        if (!scratch_.texture) {
            scratchWidth_ = scratchHeight_ = 0;
            log("Renderer: no %d x %d scratch image: %s", key.width, key.height, SDL_GetError());
            return nullptr;
        }
    }
    if (!stretch(key, source, scratch_)) return nullptr;
    return &scratch_;
}

namespace {

// Bands shorter than this are blended with their neighbours: each band is one more blit.
constexpr int kMinBandRows = 8;

ScaledCopyCache::Rows rowKind(const uint32_t* row, int width) {
    // The OR has a top byte of 0 only if each alpha is 0, the AND has 0xff only if each is 255. A
    // row holding both 0 and 255 fails both tests and is Mixed.
    uint32_t all = 0xffffffffu, any = 0;
    for (int x = 0; x < width; ++x) {
        all &= row[x];
        any |= row[x];
    }
    if ((any >> 24) == 0) return ScaledCopyCache::Rows::Clear;
    if ((all >> 24) == 0xff) return ScaledCopyCache::Rows::Opaque;
    return ScaledCopyCache::Rows::Mixed;
}

// Appends rows [y0, y1) of one kind, joining the last band when it is of the same kind; past
// the last band every row is blended.
void addBand(ScaledCopyCache::Copy& copy, int y0, int y1, ScaledCopyCache::Rows rows) {
    using Rows = ScaledCopyCache::Rows;
    if (copy.bandCount == ScaledCopyCache::kMaxBands) rows = Rows::Mixed;
    if (copy.bandCount > 0) {
        ScaledCopyCache::Band& last = copy.bands[size_t(copy.bandCount - 1)];
        // Once the array is full, a ninth run is absorbed by the eighth band, so the bands still
        // cover the rows without a gap.
        if (last.rows == rows || copy.bandCount == ScaledCopyCache::kMaxBands) {
            last.y1 = y1;
            if (last.rows != rows) last.rows = Rows::Mixed;
            return;
        }
    }
    copy.bands[size_t(copy.bandCount++)] = {y0, y1, rows};
}

}  // namespace

bool ScaledCopyCache::stretch(const Key& key, SDL_Texture* source, Copy& copy) {
    SDL_Texture* target = copy.texture;
    const Texture& texture = *key.texture;
    // SDL's software renderer hands out the image itself when a streaming texture is locked.
    SDL_Rect whole{0, 0, texture.getPixelsWide(), texture.getPixelsHigh()};
    void* sourcePixels = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(source, &whole, &sourcePixels, &sourcePitch) != 0) return false;
    SDL_Rect area{0, 0, key.width, key.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target, &area, &pixels, &pitch) != 0) {
        SDL_UnlockTexture(source);
        return false;
    }
    // The surfaces merely wrap the locked memory: they are freed before the unlock, and freeing
    // them leaves the pixels in place.
    SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(sourcePixels, whole.w, whole.h, 32, sourcePitch,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(pixels, key.width, key.height, 32, pitch,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect rect{key.sx, key.sy, key.sw, key.sh};
    const bool ok = in && out && SDL_SoftStretchLinear(in, &rect, out, nullptr) == 0;
    SDL_FreeSurface(in);
    SDL_FreeSurface(out);
    if (ok) {
        auto row = [&](int y) {
            return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch));
        };
        // SDL mirrors a flipped copy after stretching it, texel for texel.
        if (key.flipX)
            for (int y = 0; y < key.height; ++y) std::reverse(row(y), row(y) + key.width);
        // Half the height is enough: of 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
        if (key.flipY)
            for (int y = 0; y < key.height / 2; ++y)
                std::swap_ranges(row(y), row(y) + key.width, row(key.height - 1 - y));
        // Runs of rows of one kind; short clear or opaque runs are blended with the rest.
        copy.bandCount = 0;
        int start = 0;
        Rows kind = rowKind(row(0), key.width);
        // Goes one step past the last row so that the final run is closed by the same code.
        for (int y = 1; y <= key.height; ++y) {
            const Rows next = y < key.height ? rowKind(row(y), key.width) : kind;
            if (y < key.height && next == kind) continue;
            const bool whole = start == 0 && y == key.height;
            addBand(copy, start, y, whole || y - start >= kMinBandRows ? kind : Rows::Mixed);
            start = y;
            kind = next;
        }
    }
    SDL_UnlockTexture(target);
    SDL_UnlockTexture(source);
    return ok;
}

bool ScaledCopyCache::askedBefore(const Key& key) {
    const size_t hash = KeyHash()(key) | 1;  // 0 marks a free slot
    // The shift leaves the top 10 bits of the product, an index from 0 to 1023.
    size_t& slot = seen_[size_t((uint64_t(hash) * 0x9e3779b97f4a7c15ull) >> 54)];
    if (slot == hash) {
        // Freed because the key is about to be kept; once evicted, it has to be asked for twice
        // again.
        slot = 0;
        return true;
    }
    slot = hash;
    return false;
}

void ScaledCopyCache::evictFor(size_t bytes) {
    // With 22 MiB kept, a 4 MiB copy evicts until at most 20 MiB remain.
    while (!kept_.empty() && bytes_ + bytes > kByteBudget) {
        auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        SDL_DestroyTexture(oldest->second.copy.texture);
        bytes_ -= oldest->second.bytes;
        kept_.erase(oldest);
    }
}

// The scratch image needs no care here, as it is stretched anew for each use.
void ScaledCopyCache::forget(const Texture* texture) {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->first.texture == texture) {
            SDL_DestroyTexture(it->second.copy.texture);
            bytes_ -= it->second.bytes;
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

// Has to run while the SDL renderer still exists, because the textures belong to it.
void ScaledCopyCache::clear() {
    for (auto& [key, entry] : kept_) SDL_DestroyTexture(entry.copy.texture);
    kept_.clear();
    bytes_ = 0;
    seen_.fill(0);
    if (scratch_.texture) SDL_DestroyTexture(scratch_.texture);
    scratch_ = {};
    scratchWidth_ = scratchHeight_ = 0;
}

}  // namespace eng
