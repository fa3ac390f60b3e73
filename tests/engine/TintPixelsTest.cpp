// Tinting pixels for the software backend's tinted copies: every channel value times every
// factor, divided by 255 and rounded down as SDL's general blitter does, with pixels left
// without opacity cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/TintPixels.h"

using eng::Color4B;
using eng::tintPixels;

namespace {

uint32_t pixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// Tints `from` (an odd count, so that a run does not end on a whole group of pixels).
std::vector<uint32_t> tinted(const std::vector<uint32_t>& from, const Color4B& c) {
    std::vector<uint32_t> to(from.size(), 0xdeadbeef);
    tintPixels(from.data(), to.data(), int(to.size()), c);
    return to;
}

}  // namespace

TEST(TintPixels, EveryChannelTimesEveryFactorRoundsDown) {
    std::vector<uint32_t> opaque, faded;
    for (uint32_t v = 0; v < 256; ++v) {
        opaque.push_back(pixel(255, v, 255 - v, v));
        faded.push_back(pixel(v, 200, 100, 50));
    }
    opaque.push_back(pixel(255, 255, 255, 255));
    faded.push_back(pixel(255, 255, 255, 255));
    for (uint32_t f = 0; f < 256; ++f) {
        const std::vector<uint32_t> rgb =
            tinted(opaque, Color4B(uint8_t(f), uint8_t(255 - f), uint8_t(f), 255));
        const std::vector<uint32_t> alpha = tinted(faded, Color4B(255, 255, 255, uint8_t(f)));
        for (size_t i = 0; i < opaque.size(); ++i) {
            const uint32_t v = (opaque[i] >> 16) & 0xff, w = (opaque[i] >> 8) & 0xff;
            ASSERT_EQ(rgb[i], pixel(255, v * f / 255, w * (255 - f) / 255, v * f / 255))
                << "value " << v << ", factor " << f;
            const uint32_t a = (faded[i] >> 24) * f / 255;
            ASSERT_EQ(
                alpha[i],
                a == 0 ? 0u : pixel(a, (faded[i] >> 16) & 0xff, (faded[i] >> 8) & 0xff, faded[i] & 0xff))
                << "alpha " << (faded[i] >> 24) << ", opacity " << f;
        }
    }
}

TEST(TintPixels, APixelLeftWithoutOpacityIsClearedWhateverItsColour) {
    const std::vector<uint32_t> from{pixel(0, 255, 255, 255), pixel(42, 255, 255, 255),
                                     pixel(43, 255, 255, 255), pixel(255, 9, 9, 9), pixel(1, 1, 1, 1)};
    // At opacity 6 an alpha of 42 falls to 0 and one of 43 to 1.
    EXPECT_EQ(tinted(from, Color4B(254, 215, 0, 6)),
              (std::vector<uint32_t>{0, 0, pixel(1, 254, 215, 0), pixel(6, 8, 7, 0), 0}));
}
