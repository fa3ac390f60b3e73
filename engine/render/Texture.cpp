/*
 * Turns image files or ready pixels into textures and tracks which renderers hold an upload of
 * each one. The factories pass their pixels to init, which refuses sizes that disagree with the
 * pixel count, and they log when no texture comes back. Each slot pairs a renderer with its handle
 * for the upload; the destructor and setTexParameters walk the slots in use to tell those
 * renderers.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

RefPtr<Texture> Texture::createWithFile(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("Texture: no image file \"%s\"", path.c_str());
        return nullptr;
    }
    Decoded decoded;
    if (!decodeFile(full, decoded)) return nullptr;
    return createWithDecoded(std::move(decoded), full);
}

RefPtr<Texture> Texture::createWithDecoded(Decoded decoded, const std::string& fullPath) {
    auto texture = makeRef<Texture>(std::move(decoded.argb), decoded.width, decoded.height, fullPath);
    if (!texture) log("Texture: empty image \"%s\"", fullPath.c_str());
    return texture;
}

bool Texture::decodeFile(const std::string& fullPath, Decoded& out) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        log("Texture: cannot decode \"%s\": %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    // The conversion makes a separate surface, so the loaded one is freed at once, whether or not
    // the conversion worked.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        log("Texture: cannot convert \"%s\": %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    out.argb.resize(size_t(argb->w) * size_t(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one at a time because a surface's pitch, its row length in bytes, may
        // exceed width * 4, while the vector is packed without gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            size_t(y) * size_t(argb->pitch));
        std::copy(row, row + argb->w, out.argb.begin() + ptrdiff_t(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    out.width = argb->w;
    out.height = argb->h;
    SDL_FreeSurface(argb);
    return true;
}

RefPtr<Texture> Texture::createWithPixels(std::vector<uint32_t> argb, int width, int height) {
    auto texture = makeRef<Texture>(std::move(argb), width, height, std::string());
    if (!texture) log("Texture: %d x %d pixels do not match the data", width, height);
    return texture;
}

bool Texture::init(std::vector<uint32_t> argb, int width, int height, std::string path) {
    if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return false;
    static std::atomic<uint64_t> made{0};
    // The counter is atomic, so textures made on different threads still get different numbers.
    // The first is 1, which leaves 0 to a texture that was never initialised.
    serial_ = ++made;
    pixels_ = std::move(argb);
    width_ = width;
    height_ = height;
    path_ = std::move(path);
    return true;
}

Texture::~Texture() {
    forEachSlot([this](Slot& slot) { slot.owner->forgetTexture(this, slot.handle); });
}

Texture::Slot* Texture::findSlot(const SdlRenderer* owner) const {
    for (Slot& s : inlineSlots_)
        if (s.owner == owner) return &s;
    for (Slot& s : moreSlots_)
        if (s.owner == owner) return &s;
    return nullptr;
}

void Texture::addSlot(SdlRenderer* owner, void* handle) const {
    // A null owner marks a free inline slot, so searching for null finds one to reuse. The vector
    // grows only when both inline slots are taken.
    if (Slot* free = findSlot(nullptr)) {
        *free = {owner, handle};
        return;
    }
    moreSlots_.push_back({owner, handle});
}

void Texture::removeSlot(const SdlRenderer* owner) const {
    // Inline slots are blanked for reuse, while entries in the vector are erased, so no blank
    // entries pile up there.
    for (Slot& s : inlineSlots_)
        if (s.owner == owner) s = {};
    std::erase_if(moreSlots_, [owner](const Slot& s) { return s.owner == owner; });
}

bool Texture::isOpaque() const {
    if (opaque_ < 0)
        opaque_ =
            std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return (p >> 24) == 0xff; }) ? 1 : 0;
    return opaque_ == 1;
}

uint32_t Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::setTexParameters(const TexParams& params) {
    // Stored before the renderers are told, since they are handed this texture and must find the
    // new values in it.
    params_ = params;
    forEachSlot([this](Slot& slot) { slot.owner->textureParametersChanged(*this, slot.handle); });
}

}  // namespace eng
