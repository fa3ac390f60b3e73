// Opens the SDL window the window-backend benchmarks draw into.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace bench {

// A shown window of `w` x `h`, or null after marking `state` skipped (no display, no video).
inline SDL_Window* openBenchWindow(benchmark::State& state, int w, int h) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) == "dummy")) {
        state.SkipWithError("no display: run under xvfb-run for the window backend");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("Zq4", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window) state.SkipWithError(SDL_GetError());
    return window;
}

}  // namespace bench
