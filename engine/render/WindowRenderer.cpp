/*
 * Creates the SDL renderer for a window and wraps it as a Renderer, trying hardware acceleration
 * first and software second.
 */
#include "engine/render/WindowRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

namespace {

class WindowRenderer : public SdlRenderer {
public:
    explicit WindowRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer) {}
};

}  // namespace

std::unique_ptr<Renderer> createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        // Logged before the second attempt, because another SDL call may replace the error text.
        log("WindowRenderer: no accelerated renderer (%s); using the software one", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        log("WindowRenderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    // The name is only for the log; a failed query does not stop creation.
    if (SDL_GetRendererInfo(renderer, &info) == 0) log("WindowRenderer: using \"%s\"", info.name);
    return std::make_unique<WindowRenderer>(renderer);
}

}  // namespace eng
