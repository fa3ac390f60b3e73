// The renderer on the headless software backend: colours, tiling, blend modes, scissors,
// stencil clips and offscreen targets, checked on pixels (only pixels show these faults).
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/RenderPixels.h"

using namespace eng;
using testutil::argb;
using testutil::near;
using testutil::pixelAt;

namespace {

// near also compares alpha, so kBlack matches the opaque background but not the all-zero colour
// that pixelAt returns when a read fails.
const Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A 100 x 100 output showing design (0,0)-(100,100), cleared black. Pixel (x, y) counts from
// the top-left, so design y = 100 - pixel y.
std::unique_ptr<Renderer> makeRenderer() {
    auto r = createSoftwareRenderer(100, 100);
    r->setView({0, 0, 100, 100});
    r->clear(kBlack);
    return r;
}

RefPtr<Texture> solidTexture(int w, int h, uint32_t colour) {
    return testutil::makeTexture(w, h, [colour](int, int) { return colour; });
}

}  // namespace

TEST(Renderer, TintAndOpacityMultiplyTheTexture) {
    auto r = makeRenderer();
    auto white = solidTexture(8, 8, argb(255, 255, 255, 255));
    r->drawTexture(*white, {0, 0, 8, 8}, Affine::translation(10, 10), {0, 0, 20, 20}, {255, 128, 0, 255});
    // Half opacity over black gives 255 * 128 / 255 = 128 per channel; the alpha of the output
    // stays 255.
    r->drawTexture(*white, {0, 0, 8, 8}, Affine::translation(50, 50), {0, 0, 20, 20}, {255, 255, 255, 128});
    EXPECT_TRUE(near(pixelAt(*r, 20, 80), {255, 128, 0, 255}));
    EXPECT_TRUE(near(pixelAt(*r, 60, 40), {128, 128, 128, 255}));
    EXPECT_TRUE(near(pixelAt(*r, 5, 95), kBlack));
}

TEST(Renderer, RepeatingTextureTilesAndClampedOneDoesNot) {
    // 2 x 2 checker: red at the top-left, blue beside and below it.
    auto checker = testutil::makeTexture(
        2, 2, [](int x, int y) { return (x + y) % 2 == 0 ? argb(255, 255, 0, 0) : argb(255, 0, 0, 255); });
    // The second flag makes the texture repeat; it is the one switched off again further down.
    checker->setTexParameters({false, true});
    auto r = makeRenderer();
    // Rectangle 8 x 2 texels: four copies side by side, one design pixel per texel, at y 0..2.
    r->drawTexture(*checker, {0, 0, 8, 2}, Affine::identity(), {0, 0, 8, 2}, kWhite);
    for (int x = 0; x < 8; ++x) {
        // Design y 0..2 covers pixel rows 98 and 99, and row 98 is the top of the image. At x 5
        // the texel is 5 % 2 = 1, blue in the top row and red below.
        EXPECT_TRUE(near(pixelAt(*r, x, 98), x % 2 == 0 ? kRed : kBlue)) << "top row, x " << x;
        EXPECT_TRUE(near(pixelAt(*r, x, 99), x % 2 == 0 ? kBlue : kRed)) << "bottom row, x " << x;
    }
    // This renderer has already drawn the texture, so the new setting must also take effect on one
    // in use.
    checker->setTexParameters({false, false});
    r->clear(kBlack);
    r->drawTexture(*checker, {0, 0, 8, 2}, Affine::identity(), {0, 0, 8, 2}, kWhite);
    EXPECT_TRUE(near(pixelAt(*r, 1, 98), kBlue));
    // x 4 lies past the 2-texel image: no stretched edge colour appears there, so the cleared
    // black remains.
    EXPECT_TRUE(near(pixelAt(*r, 4, 98), kBlack)) << "outside the image nothing is drawn";
}

TEST(Renderer, FlipsMirrorTheImage) {
    // Left half red, right half blue; top half opaque, bottom half transparent.
    auto tex = testutil::makeTexture(4, 4, [](int x, int y) {
        if (y >= 2) return argb(0, 0, 0, 0);
        return x < 2 ? argb(255, 255, 0, 0) : argb(255, 0, 0, 255);
    });
    tex->setAliasTexParameters();
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, bottomLeft;
    } cases[] = {
        {false, false, kRed, kBlack},
        {true, false, kBlue, kBlack},
        {false, true, kBlack, kRed},
        {true, true, kBlack, kBlue},
    };
    for (const Case& c : cases) {
        auto r = makeRenderer();
        r->drawTexture(*tex, {0, 0, 4, 4}, Affine::identity(), {0, 0, 40, 40}, kWhite, BlendMode::Alpha,
                       c.flipX, c.flipY);
        // The 40 x 40 picture covers pixel rows 60 to 99, so rows 65 and 95 sample its upper and
        // lower half. With flipX the left side shows blue from the right half of the source; the
        // transparent half leaves the background black.
        EXPECT_TRUE(near(pixelAt(*r, 5, 65), c.topLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(near(pixelAt(*r, 5, 95), c.bottomLeft)) << c.flipX << c.flipY;
    }
}

TEST(Renderer, ScaledCopiesCrossingTheEdgeShowTheSameTexels) {
    // 4 x 4 texels of distinct colours at scale 10; the copy is cut to the texels that reach
    // the output, which must not move the picture. Compared with the same copy drawn whole on
    // a larger output.
    auto tex = testutil::makeTexture(4, 4, [](int x, int y) {
        // The largest value is 40 + 60 * 3 = 220, so no channel wraps, and red and green tell the
        // texel's x and y.
        return argb(255, uint8_t(40 + 60 * x), uint8_t(40 + 60 * y), uint8_t(x == y ? 255 : 0));
    });
    tex->setAliasTexParameters();
    struct Case {
        bool flipX, flipY;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        // Design (10,10)-(50,50); the small output shows (0,0)-(25,25), cutting it at x and y 25.
        auto whole = createSoftwareRenderer(60, 60);
        whole->setView({0, 0, 60, 60});
        whole->clear(kBlack);
        auto cut = createSoftwareRenderer(25, 25);
        cut->setView({0, 0, 25, 25});
        cut->clear(kBlack);
        for (Renderer* r : {whole.get(), cut.get()})
            r->drawTexture(*tex, {0, 0, 4, 4}, Affine::translation(10, 10), {0, 0, 40, 40}, kWhite,
                           BlendMode::Alpha, c.flipX, c.flipY);
        for (int wy = 0; wy < 25; ++wy) {
            for (int wx = 0; wx < 25; ++wx) {
                // Both outputs have design (0,0) at their bottom-left. Design row 10 is pixel row
                // 49 of the large output and row 14 of the small one.
                Color4B want = pixelAt(*whole, wx, 59 - wy), got = pixelAt(*cut, wx, 24 - wy);
                // Tolerance 0, because both draws must pick the same texel. ASSERT ends the test
                // at the first mismatch instead of reporting up to 625 pixels per case.
                ASSERT_TRUE(near(got, want, 0))
                    << "flips " << c.flipX << c.flipY << " at design " << wx << "," << wy;
            }
        }
    }
}

TEST(Renderer, BlendModes) {
    auto r = makeRenderer();
    r->drawSolid(Affine::identity(), {0, 0, 100, 100}, {100, 100, 100, 255});
    r->drawSolid(Affine::identity(), {0, 0, 10, 10}, {100, 0, 0, 255}, BlendMode::Additive);
    r->drawSolid(Affine::identity(), {20, 0, 10, 10}, {128, 255, 255, 255}, BlendMode::Multiply);
    r->drawSolid(Affine::identity(), {40, 0, 10, 10}, {10, 20, 30, 0}, BlendMode::None);
    // Additive: 100 + 100 = 200 in red, the rest unchanged. Multiply: 100 * 128 / 255 = 50 in red,
    // while 255 leaves green and blue alone. None overwrites the pixel, its alpha of 0 included.
    EXPECT_TRUE(near(pixelAt(*r, 5, 95), {200, 100, 100, 255}));
    EXPECT_TRUE(near(pixelAt(*r, 25, 95), {50, 100, 100, 255}));
    EXPECT_TRUE(near(pixelAt(*r, 45, 95), {10, 20, 30, 0}));

    EXPECT_EQ(blendModeFromGl(770, 771), BlendMode::Alpha);
    EXPECT_EQ(blendModeFromGl(1, 771), BlendMode::Alpha);
    EXPECT_EQ(blendModeFromGl(770, 1), BlendMode::Additive);
    EXPECT_EQ(blendModeFromGl(774, 0), BlendMode::Multiply);
    // A pair the function does not know falls back to Alpha.
    EXPECT_EQ(blendModeFromGl(1234, 5), BlendMode::Alpha);
}

TEST(Renderer, NestedScissorsIntersectAndPopRestores) {
    auto r = makeRenderer();
    r->pushScissor({10, 10, 50, 50});   // pixels x 10..60, y 40..90
    r->pushScissor({30, 0, 100, 100});  // intersected: x 30..60
    r->drawSolid(Affine::identity(), {0, 0, 100, 100}, kRed);
    // x, y, width and height in pixels: x runs from 30 to 60, and design y 10 to 60 becomes rows
    // 40 to 90.
    EXPECT_EQ(r->getClip(), (PixelRect{30, 40, 30, 50}));
    r->popScissor();
    // Blue covers the whole outer scissor, so pixel column 29, which the inner one shut out, turns
    // blue only if the pop widened the clip again.
    r->drawSolid(Affine::identity(), {0, 0, 100, 100}, kBlue);
    r->popScissor();
    EXPECT_TRUE(near(pixelAt(*r, 29, 50), kBlue));
    EXPECT_TRUE(near(pixelAt(*r, 9, 50), kBlack)) << "left of the outer scissor";
    EXPECT_TRUE(near(pixelAt(*r, 10, 50), kBlue)) << "first column inside";
    EXPECT_TRUE(near(pixelAt(*r, 59, 89), kBlue)) << "last pixel inside";
    EXPECT_TRUE(near(pixelAt(*r, 60, 50), kBlack)) << "first column outside";
    EXPECT_TRUE(near(pixelAt(*r, 30, 90), kBlack)) << "first row below";
}

TEST(Renderer, StencilClipWithThresholdAndInverted) {
    // Stencil: a 20 x 20 image, opaque in its left half, alpha 100 in its right half.
    auto stencilTex = testutil::makeTexture(
        20, 20, [](int x, int) { return x < 10 ? argb(255, 255, 255, 255) : argb(100, 255, 255, 255); });
    stencilTex->setAliasTexParameters();
    auto stencil = [&](Renderer& out) {
        out.drawTexture(*stencilTex, {0, 0, 20, 20}, Affine::translation(40, 40), {0, 0, 20, 20}, kWhite);
    };
    auto content = [](Renderer& out) { out.drawSolid(Affine::identity(), {0, 0, 100, 100}, kRed); };
    struct Case {
        // Measured against the stencil's alpha as a fraction: 100 / 255 = 0.39 passes at 0 and
        // fails at 0.5. Inverting shows what would be cut and cuts what would be shown, so at 0
        // both halves go black. At 1 the alpha no longer counts and the whole box passes.
        float threshold;
        bool inverted;
        Color4B leftHalf, rightHalf, outside;
    } cases[] = {
        {0.0f, false, kRed, kRed, kBlack}, {0.5f, false, kRed, kBlack, kBlack},
        {0.5f, true, kBlack, kRed, kRed},  {0.0f, true, kBlack, kBlack, kRed},
        {1.0f, false, kRed, kRed, kBlack},  // rectangular clip: the whole stencil box
    };
    for (const Case& c : cases) {
        // Each case needs a freshly cleared output, or red from the case before would show where
        // black is expected.
        auto r = makeRenderer();
        r->drawClipped(stencil, content, c.threshold, c.inverted);
        std::string what = "threshold " + std::to_string(c.threshold) + (c.inverted ? " inverted" : "");
        EXPECT_TRUE(near(pixelAt(*r, 45, 50), c.leftHalf)) << what;
        EXPECT_TRUE(near(pixelAt(*r, 55, 50), c.rightHalf)) << what;
        EXPECT_TRUE(near(pixelAt(*r, 10, 10), c.outside)) << what;
        EXPECT_TRUE(near(pixelAt(*r, 39, 50), c.outside)) << what << " (just left of the stencil)";
    }
}

TEST(Renderer, StencilClipInsideScissor) {
    auto r = makeRenderer();
    r->pushScissor({0, 0, 50, 100});
    // Inverted with threshold 0, this fills everything but the stencil box, so only the scissor
    // pushed before it stops the red at x 50.
    r->drawClipped(
        [](Renderer& out) {
            out.drawSolid(Affine::identity(), {40, 40, 20, 20}, kWhite);
        },
        [](Renderer& out) {
            out.drawSolid(Affine::identity(), {0, 0, 100, 100}, kRed);
        },
        0, true);
    r->popScissor();
    EXPECT_TRUE(near(pixelAt(*r, 45, 50), kBlack)) << "inside the stencil";
    EXPECT_TRUE(near(pixelAt(*r, 20, 50), kRed)) << "outside the stencil, inside the scissor";
    EXPECT_TRUE(near(pixelAt(*r, 55, 20), kBlack)) << "outside the scissor";
    EXPECT_TRUE(near(pixelAt(*r, 55, 50), kBlack)) << "outside the scissor, inside the stencil box";
}

TEST(Renderer, OffscreenRowsRunBottomUpSoFlippedSourcesComeOutUpright) {
    // Asymmetric source: top half red, bottom half blue, with a green pixel at the top-left.
    auto source = testutil::makeTexture(4, 4, [](int x, int y) {
        if (x == 0 && y == 0) return argb(255, 0, 255, 0);
        return y < 2 ? argb(255, 255, 0, 0) : argb(255, 0, 0, 255);
    });
    source->setAliasTexParameters();
    // Design y 0 lands in texture row 0, so without the vertical flip the top row of the source
    // would end in row 3.
    auto composed = Renderer::renderToTexture(4, 4, [&](Renderer& out) {
        out.drawTexture(*source, {0, 0, 4, 4}, Affine::identity(), {0, 0, 4, 4}, kWhite, BlendMode::Alpha,
                        false, true);
    });
    ASSERT_TRUE(composed);
    // Drawn flipped, the source reads upright in the texture: same pixels as the source.
    EXPECT_EQ(composed->getPixels(), source->getPixels());

    // Unflipped, it comes out upside down.
    auto upsideDown = Renderer::renderToTexture(4, 4, [&](Renderer& out) {
        out.drawTexture(*source, {0, 0, 4, 4}, Affine::identity(), {0, 0, 4, 4}, kWhite);
    });
    ASSERT_TRUE(upsideDown);
    // The green corner has moved from row 0 to row 3, and row 0 holds the blue bottom of the
    // source.
    EXPECT_EQ(upsideDown->getPixel(0, 3), argb(255, 0, 255, 0));
    EXPECT_EQ(upsideDown->getPixel(2, 0), argb(255, 0, 0, 255));
}

TEST(Renderer, OffscreenResultIsStraightAlpha) {
    auto half = solidTexture(2, 2, argb(128, 255, 0, 0));
    auto out = Renderer::renderToTexture(2, 2, [&](Renderer& r) {
        r.drawTexture(*half, {0, 0, 2, 2}, Affine::identity(), {0, 0, 2, 2}, kWhite);
    });
    ASSERT_TRUE(out);
    uint32_t p = out->getPixel(1, 1);
    EXPECT_NEAR(int(p >> 24), 128, 2);
    // Red multiplied by its own alpha would read 128 here. The texture must keep 255, or blending
    // it later would apply the alpha twice.
    EXPECT_NEAR(int((p >> 16) & 0xff), 255, 2) << "colour not darkened by its own alpha";
}

TEST(Renderer, MeasureReportsTheDrawnBoxWithoutDrawing) {
    auto r = makeRenderer();
    PixelRect box = r->measure([](Renderer& out) {
        out.drawSolid(Affine::identity(), {10, 10, 10, 10}, kRed);
        out.drawSolid(Affine::identity(), {50, 60, 5, 5}, kRed);
    });
    // The union of both rectangles: x 10 to 55 and design y 10 to 65, which is pixel rows 35 to
    // 90, so 45 wide and 55 high.
    EXPECT_EQ(box, (PixelRect{10, 35, 45, 55}));
    // This pixel lies inside the first rectangle, so black proves that nothing was drawn.
    EXPECT_TRUE(near(pixelAt(*r, 15, 85), kBlack));
}

TEST(Renderer, ATextureOfTheSameSizeAsAGoneOneShowsItsOwnPixels) {
    // Backend uploads of textures that went away are reused; the new pixels must replace the old.
    auto r = makeRenderer();
    {
        // red dies at the end of this block, before blue is made with the same size, so its upload
        // is free for reuse.
        auto red = solidTexture(4, 4, argb(255, 255, 0, 0));
        r->drawTexture(*red, {0, 0, 4, 4}, Affine::identity(), {0, 0, 10, 10}, kWhite);
    }
    auto blue = solidTexture(4, 4, argb(255, 0, 0, 255));
    r->drawTexture(*blue, {0, 0, 4, 4}, Affine::identity(), {20, 0, 10, 10}, kWhite);
    EXPECT_TRUE(near(pixelAt(*r, 5, 95), kRed));
    EXPECT_TRUE(near(pixelAt(*r, 25, 95), kBlue));
}
