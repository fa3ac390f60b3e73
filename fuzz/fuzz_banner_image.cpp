// Banner images from outside on any bytes: the header reader never crashes, and nothing declared
// larger than a banner is decoded (nor anything that decodes larger).
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kSide = 2048;
    int width = 0, height = 0;
    const char* format = nullptr;
    const bool declared = eng::Image::readDeclaredSize(data, size, width, height, format);
    eng::Image image;
    if (image.initWithImageData(data, size, kSide, kSide)) {
        if (!declared || width > kSide || height > kSide) __builtin_trap();
        if (image.getWidth() > kSide || image.getHeight() > kSide) __builtin_trap();
    }
    return 0;
}
