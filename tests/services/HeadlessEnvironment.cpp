// Every services test runs on SDL's dummy audio and video drivers, however it is started (the
// ctest environment or by hand on a desktop, where a real URL would otherwise open a browser).
#include <cstdlib>

namespace {
const bool headless = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return true;
}();
}  // namespace
