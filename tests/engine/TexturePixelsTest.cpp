// Textures loaded from files give their pixels up once uploaded: they still draw, on a second
// renderer and after the first is gone too, and whatever reads them on the CPU still gets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/RenderPixels.h"
#include "tests/kit/TempDir.h"

using namespace eng;
using testutil::argb;

namespace {

constexpr int kW = 40, kH = 30;
const Color4B kWhite{255, 255, 255, 255};

// A picture of distinct colours saved as a PNG: soft-edged (alpha rising to the right) or opaque.
struct Picture {
    kit::TempDir dir;
    std::vector<uint32_t> pixels;
    std::string path;
    explicit Picture(bool opaque) {
        pixels = testutil::makePixels(kW, kH, [opaque](int x, int y) {
            return argb(opaque ? 255 : uint8_t(std::min(255, 6 * x)), uint8_t(6 * x), uint8_t(8 * y),
                        uint8_t((x * y) % 256));
        });
        path = dir.path() + (opaque ? "opaque.png" : "soft.png");
        writePng(pixels, kW, kH, path);
    }
};

// `t` drawn unscaled, scaled by 1.5 and tinted at half opacity over a grey 100 x 60 output.
std::vector<uint32_t> drawn(Renderer& r, const Texture& t) {
    r.setView({0, 0, 100, 60});
    r.clear({30, 40, 50, 255});
    const Rect whole(0, 0, kW, kH);
    r.drawTexture(t, whole, Affine::identity(), whole, kWhite);
    r.drawTexture(t, whole, Affine::translation(40, 0), Rect(0, 0, 1.5f * kW, 1.5f * kH), kWhite);
    r.drawTexture(t, whole, Affine::translation(0, 30), whole, {200, 150, 90, 128});
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    r.readPixels(px, w, h);
    return px;
}

// The same drawing of a texture made from the same pixels, which keeps them.
std::vector<uint32_t> reference(const Picture& picture, bool fastCopies) {
    auto kept = Texture::createWithPixels(picture.pixels, kW, kH);
    auto r = createSoftwareRenderer(100, 60, fastCopies);
    drawn(*r, *kept);  // the second drawing comes from kept stretched copies, as below
    return drawn(*r, *kept);
}

}  // namespace

TEST(TexturePixels, AReleasedTextureStillDraws) {
    for (const bool fastCopies : {true, false}) {
        SCOPED_TRACE(fastCopies ? "fast copies" : "copies as SDL draws them");
        const Picture picture(false);
        const std::vector<uint32_t> want = reference(picture, fastCopies);
        auto texture = Texture::createWithFile(picture.path);
        ASSERT_TRUE(texture);
        ASSERT_TRUE(texture->holdsPixels());

        auto first = createSoftwareRenderer(100, 60, fastCopies);
        drawn(*first, *texture);
        EXPECT_FALSE(texture->holdsPixels()) << "the renderer holds its own copy";
        EXPECT_EQ(drawn(*first, *texture), want);

        // A second renderer (as the offscreen one that composes frames) takes the first's upload.
        auto second = createSoftwareRenderer(100, 60, fastCopies);
        drawn(*second, *texture);
        EXPECT_EQ(drawn(*second, *texture), want);
        EXPECT_FALSE(texture->holdsPixels());

        // With no upload left the file is decoded again.
        first.reset();
        second.reset();
        auto third = createSoftwareRenderer(100, 60, fastCopies);
        drawn(*third, *texture);
        EXPECT_EQ(drawn(*third, *texture), want);
        EXPECT_FALSE(texture->holdsPixels());
    }
}

TEST(TexturePixels, ACpuReaderStillGetsThePixels) {
    for (const bool opaque : {false, true}) {
        SCOPED_TRACE(opaque ? "opaque" : "soft-edged");
        const Picture picture(opaque);
        auto texture = Texture::createWithFile(picture.path);
        ASSERT_TRUE(texture);
        auto renderer = createSoftwareRenderer(100, 60);
        drawn(*renderer, *texture);
        ASSERT_FALSE(texture->holdsPixels());

        EXPECT_EQ(texture->isOpaque(), opaque) << "worked out before the pixels went";
        EXPECT_EQ(texture->getPixel(7, 5), picture.pixels[5 * kW + 7]);
        EXPECT_EQ(texture->getPixels(), picture.pixels);
        EXPECT_TRUE(texture->holdsPixels()) << "a CPU reader's texture keeps its pixels from then on";
        drawn(*renderer, *texture);
        EXPECT_TRUE(texture->holdsPixels());

        // From the file, once no renderer holds an upload.
        auto again = Texture::createWithFile(picture.path);
        drawn(*createSoftwareRenderer(100, 60), *again);
        ASSERT_FALSE(again->holdsPixels());
        EXPECT_EQ(again->getPixels(), picture.pixels);
    }
}

TEST(TexturePixels, TexturesMadeFromPixelsKeepThemAfterTheirUpload) {
    // Labels, offscreen results and screenshots have no file to read their pixels from again.
    const Picture picture(false);
    auto texture = Texture::createWithPixels(picture.pixels, kW, kH);
    auto renderer = createSoftwareRenderer(100, 60);
    drawn(*renderer, *texture);
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_EQ(texture->getPixels(), picture.pixels);
}
