/*
 * Builds a renderer that draws into a surface in memory, and writes pixels out as PNG files.
 * createSoftwareRenderer makes the surface first, then the SDL renderer on top of it, and hands
 * both to one object that frees them in the opposite order. The writePng that takes a renderer
 * reads its pixels back and passes them to the overload that checks and saves them.
 */
#include "engine/render/SoftwareRenderer.h"

#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

namespace {

class SoftwareRenderer : public SdlRenderer {
public:
    SoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool fastCopies)
        : SdlRenderer(renderer, fastCopies), surface_(surface) {}
    ~SoftwareRenderer() override {
        // The base destructor runs only after this body, so the SDL renderer is released here,
        // while the surface it draws into still exists.
        releaseRenderer();
        SDL_FreeSurface(surface_);
    }

private:
    SDL_Surface* surface_;
};

}  // namespace

std::unique_ptr<Renderer> createSoftwareRenderer(int width, int height, bool fastCopies) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("SoftwareRenderer: no %d x %d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("SoftwareRenderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SoftwareRenderer>(renderer, surface, fastCopies);
}

bool writePng(Renderer& renderer, const std::string& path) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!renderer.readPixels(pixels, w, h)) return false;
    return writePng(pixels, w, h, path);
}

bool writePng(const std::vector<uint32_t>& argb, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) {
        log("writePng: %d x %d pixels do not match the data", width, height);
        return false;
    }
    // The surface borrows the vector's memory, with rows of width * 4 bytes and no padding, so the
    // vector must outlive it. Saving only reads the pixels, which is why casting the const away
    // does no harm.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(argb.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("writePng: %s", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("writePng: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng
