// The window backend: SDL2's accelerated renderer on a desktop window (the game's normal run).
// Presenting does not wait for vsync; the desktop runner paces frames itself.
#pragma once

#include <memory>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace eng {

// Null (logged) when no renderer can be made for the window. Falls back to SDL's software
// renderer on the window when no accelerated one exists.
std::unique_ptr<Renderer> createWindowRenderer(SDL_Window* window);

}  // namespace eng
