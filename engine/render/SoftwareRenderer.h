// The headless backend: SDL2's software renderer drawing into an ARGB8888 surface of a fixed
// size. No display is needed and its output is identical on every run and machine, which
// makes it the backend of tests, screenshots and offscreen targets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

// Null (logged) when SDL cannot make the surface or the renderer. Opaque pictures are copied
// rather than blended and scaled copies are drawn from kept stretched images, which gives the
// same pixels faster; without `fastCopies` every copy is drawn the way SDL draws it (blended,
// stretched on each draw), the reference the fast copies are tested and measured against.
std::unique_ptr<Renderer> createSoftwareRenderer(int width, int height, bool fastCopies = true);

// Writes what `renderer` shows now as a PNG file; false (logged) on failure.
bool writePng(Renderer& renderer, const std::string& path);
// Writes ARGB pixels (rows top to bottom) as a PNG file; false (logged) on failure.
bool writePng(const std::vector<uint32_t>& argb, int width, int height, const std::string& path);

}  // namespace eng
