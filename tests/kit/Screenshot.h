// Screenshots for the test kit: the running scene drawn through the headless software
// renderer at the director's frame size, exactly as the game shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Draws the running scene as it stands now (no time passes) into ARGB pixels, rows top to
// bottom. False when there is no running scene or no renderer could be made.
bool renderFrame(std::vector<uint32_t>& argb, int& width, int& height);

// The same, written as a PNG file.
bool screenshot(const std::string& path);

}  // namespace kit
