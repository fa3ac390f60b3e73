// The main() of every test program: each runs headless on SDL's dummy drivers and reads the
// build's resources, however it is started (ctest, a debugger, or by hand on a desktop where a
// real window or browser would otherwise open).
#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ZQ_RESOURCES", ZQ_RESOURCE_DIR, 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
