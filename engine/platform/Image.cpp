#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

void initImageCodecs() {
    static std::once_flag once;
    std::call_once(once, [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted) log("Image: codec init incomplete: %s", IMG_GetError());
    });
}

}  // namespace

bool Image::adoptSurface(void* raw) {
    auto* loaded = static_cast<SDL_Surface*>(raw);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Image: cannot convert to RGBA: %s", SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(rgba_.data() + static_cast<size_t>(y) * width_ * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: no file %s", path.c_str());
        return false;
    }
    initImageCodecs();
    SDL_Surface* loaded = IMG_Load(full.c_str());
    if (!loaded) {
        log("Image: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return adoptSurface(loaded);
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        log("Image: no image data (%zu bytes)", size);
        return false;
    }
    initImageCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        log("Image: cannot decode %zu bytes: %s", size, IMG_GetError());
        return false;
    }
    return adoptSurface(loaded);
}

bool Image::saveToFile(const std::string& path) const {
    if (isEmpty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path target = fs::path(path).is_absolute()
                                ? fs::path(path)
                                : fs::path(FileUtils::getInstance()->getWritablePath()) / path;
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A name of its own per save, so two saves of one path never write the same temporary file.
    static std::atomic<unsigned> serial{0};
    const fs::path tmp = target.string() + ".tmp" + std::to_string(++serial);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Image: cannot wrap pixels for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(surface, tmp.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        log("Image: cannot write %s: %s", tmp.c_str(), IMG_GetError());
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        log("Image: cannot move %s into place: %s", target.c_str(), ec.message().c_str());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
