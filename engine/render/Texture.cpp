#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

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

namespace {

// A PNG decoded by libpng straight into the pixels, so that it takes one image's worth of
// memory while it decodes (several large sheets decode side by side); false when the file is
// no PNG libpng can read, which SDL_image then tries.
bool decodePng(const std::string& fullPath, Texture::Decoded& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, fullPath.c_str())) return false;
    // ARGB8888 words: the bytes B, G, R, A on a little-endian machine.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    std::vector<uint32_t> argb(size_t(image.width) * size_t(image.height));
    if (argb.empty() || !png_image_finish_read(&image, nullptr, argb.data(), int(image.width) * 4, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    out.argb = std::move(argb);
    return true;
}

}  // namespace

bool Texture::decodeFile(const std::string& fullPath, Decoded& out) {
    if (decodePng(fullPath, out)) return true;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        log("Texture: cannot decode \"%s\": %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    // SDL's conversion turns a colour key into transparency; a plain copy would not.
    if (SDL_HasColorKey(loaded)) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        loaded = converted;
        if (!loaded) {
            log("Texture: cannot convert \"%s\": %s", fullPath.c_str(), SDL_GetError());
            return false;
        }
    }
    // Converted straight into the result: several large images decode side by side, and a
    // converted copy between the two would hold a third image's worth of memory each.
    std::vector<uint32_t> argb(size_t(loaded->w) * size_t(loaded->h));
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), loaded->w, loaded->h, 32,
                                                           loaded->w * 4, SDL_PIXELFORMAT_ARGB8888);
    bool ok = into && SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE) == 0 &&
              SDL_BlitSurface(loaded, nullptr, into, nullptr) == 0;
    if (!ok) log("Texture: cannot convert \"%s\": %s", fullPath.c_str(), SDL_GetError());
    SDL_FreeSurface(into);
    out.width = loaded->w;
    out.height = loaded->h;
    SDL_FreeSurface(loaded);
    if (!ok) return false;
    out.argb = std::move(argb);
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
    if (Slot* free = findSlot(nullptr)) {
        *free = {owner, handle};
        return;
    }
    moreSlots_.push_back({owner, handle});
}

void Texture::removeSlot(const SdlRenderer* owner) const {
    for (Slot& s : inlineSlots_)
        if (s.owner == owner) s = {};
    std::erase_if(moreSlots_, [owner](const Slot& s) { return s.owner == owner; });
}

const std::vector<uint32_t>& Texture::getPixels() const {
    keepsPixels_ = true;
    if (pixels_.empty()) recoverPixels(pixels_);
    return pixels_;
}

const std::vector<uint32_t>& Texture::pixelsForUpload(std::vector<uint32_t>& scratch) const {
    if (!pixels_.empty()) return pixels_;
    recoverPixels(scratch);
    return scratch;
}

void Texture::uploaded() const {
    if (keepsPixels_ || path_.empty() || pixels_.empty()) return;
    isOpaque();  // worked out while the pixels are at hand
    std::vector<uint32_t>().swap(pixels_);
}

bool Texture::recoverPixels(std::vector<uint32_t>& out) const {
    bool found = false;
    forEachSlot([&](Slot& slot) { found = found || slot.owner->readUpload(*this, slot.handle, out); });
    if (found) return true;
    Decoded decoded;
    if (!path_.empty() && decodeFile(path_, decoded) && decoded.width == width_ &&
        decoded.height == height_) {
        out = std::move(decoded.argb);
        return true;
    }
    log("Texture: the pixels of \"%s\" cannot be read again", path_.c_str());
    out.clear();
    return false;
}

bool Texture::isOpaque() const {
    if (opaque_ < 0)
        opaque_ =
            std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return (p >> 24) == 0xff; }) ? 1 : 0;
    return opaque_ == 1;
}

uint32_t Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::vector<uint32_t>& pixels = getPixels();
    return pixels.empty() ? 0 : pixels[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::setTexParameters(const TexParams& params) {
    params_ = params;
    forEachSlot([this](Slot& slot) { slot.owner->textureParametersChanged(*this, slot.handle); });
}

}  // namespace eng
