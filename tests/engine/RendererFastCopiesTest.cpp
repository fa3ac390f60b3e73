// The software backend's fast copies (opaque pictures copied instead of blended, scaled copies
// drawn from kept stretched images) against the same drawing done the way SDL does it alone,
// checked on pixels; and the kept copies' lifetime and memory.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/RenderPixels.h"

using namespace eng;
using testutil::argb;
using testutil::near;
using testutil::pixelAt;

namespace {

const Color4B kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A 100 x 100 output showing design (0,0)-(100,100); pixel (x, y) counts from the top-left.
std::unique_ptr<Renderer> makeRenderer(bool fastCopies = true, int size = 100) {
    auto r = createSoftwareRenderer(size, size, fastCopies);
    r->setView({0, 0, float(size), float(size)});
    return r;
}

const ScaledCopyCache& keptCopies(Renderer& r) {
    return *static_cast<SdlRenderer&>(r).getScaledCopies();
}

std::vector<uint32_t> pixels(Renderer& r) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    r.readPixels(px, w, h);
    return px;
}

// The first pixel (index) where a channel differs by more than `tolerance`, or -1.
int firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16, 24})
            if (std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)) > tolerance)
                return int(i);
    return -1;
}

// 40 x 40, an opaque picture of distinct colours.
RefPtr<Texture> opaquePicture() {
    return testutil::makeTexture(40, 40, [](int x, int y) {
        return argb(255, uint8_t(6 * x), uint8_t(6 * y), uint8_t((x * y) % 256));
    });
}

// 40 x 48 like a row of hills: clear rows at the top, soft-edged rows in the middle and opaque
// rows below, so a stretched copy has all three kinds of bands.
RefPtr<Texture> hills() {
    return testutil::makeTexture(40, 48, [](int x, int y) {
        if (y < 14) return argb(0, 0, 0, 0);
        if (y < 30) return argb(uint8_t(std::min(255, (y - 14) * 16 + x)), 200, uint8_t(5 * x), 60);
        return argb(255, 90, uint8_t(4 * y), uint8_t(5 * x));
    });
}

}  // namespace

TEST(RendererFastCopies, DrawTheSamePixelsAsBlendedCopies) {
    auto opaque = opaquePicture();
    auto soft = hills();
    auto copy = [](Texture& t, const Rect& local, Color4B c = kWhite, BlendMode mode = BlendMode::Alpha,
                   bool flipX = false, bool flipY = false) {
        return [&t, local, c, mode, flipX, flipY](Renderer& r) {
            r.drawTexture(t, Rect(0, 0, float(t.getPixelsWide()), float(t.getPixelsHigh())),
                          Affine::translation(7, 9), local, c, mode, flipX, flipY);
        };
    };
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
    } cases[] = {
        {"opaque, unscaled", copy(*opaque, {0, 0, 40, 40})},
        {"opaque, unscaled, tinted", copy(*opaque, {0, 0, 40, 40}, {200, 150, 90, 255})},
        {"opaque, scaled 1.25", copy(*opaque, {0, 0, 50, 50})},
        {"opaque, scaled, tinted", copy(*opaque, {0, 0, 50, 50}, {200, 150, 90, 255})},
        {"opaque, scaled, half opacity", copy(*opaque, {0, 0, 50, 50}, {255, 255, 255, 128})},
        {"opaque, scaled, flipped", copy(*opaque, {0, 0, 50, 50}, kWhite, BlendMode::Alpha, true, true)},
        {"bands, scaled 1.25", copy(*soft, {0, 0, 50, 60})},
        {"bands, scaled 0.6, flipped X", copy(*soft, {0, 0, 24, 29}, kWhite, BlendMode::Alpha, true)},
        {"bands, scaled 2, flipped Y, tinted",
         copy(*soft, {0, 0, 80, 80}, {255, 120, 40, 200}, BlendMode::Alpha, false, true)},
        {"bands, scaled, additive", copy(*soft, {0, 0, 50, 60}, kWhite, BlendMode::Additive)},
        {"bands, scaled, multiply", copy(*soft, {0, 0, 50, 60}, kWhite, BlendMode::Multiply)},
        {"solid, full opacity",
         [](Renderer& r) {
             r.drawSolid(Affine::identity(), {10, 10, 60, 30}, {70, 200, 10, 255});
         }},
        {"solid, half opacity",
         [](Renderer& r) {
             r.drawSolid(Affine::identity(), {10, 10, 60, 30}, {70, 200, 10, 128});
         }},
    };
    for (const Color4B background : {Color4B(40, 60, 80, 255), Color4B(0, 0, 0, 0)}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (background.a ? " over grey" : " over nothing");
            auto plain = makeRenderer(false);
            plain->clear(background);
            c.draw(*plain);
            const std::vector<uint32_t> want = pixels(*plain);
            // Drawn three times: stretched once for the first draw, then kept and reused.
            auto fast = makeRenderer();
            for (int pass = 0; pass < 3; ++pass) {
                fast->clear(background);
                c.draw(*fast);
                int at = firstDifference(pixels(*fast), want, 2);
                EXPECT_EQ(at, -1) << what << ", draw " << pass + 1 << ", at pixel " << at % 100 << ","
                                  << at / 100;
            }
        }
    }
}

TEST(RendererFastCopies, AScaledCopyCrossingTheEdgeShowsTheSamePixelsAsDrawnWhole) {
    // Filtered at scale 2.5 from (5,5); the small output cuts it at x and y 40. The kept copy is
    // clipped pixel for pixel, so the picture does not shift as it moves across the edge.
    auto tex = testutil::makeTexture(16, 16, [](int x, int y) {
        return argb(uint8_t(255 - 8 * y), uint8_t(16 * x), uint8_t(16 * y), uint8_t(x == y ? 255 : 40));
    });
    for (bool flipX : {false, true}) {
        for (bool flipY : {false, true}) {
            auto whole = makeRenderer(true, 60);
            auto cut = makeRenderer(true, 40);
            for (int pass = 0; pass < 2; ++pass) {
                for (Renderer* r : {whole.get(), cut.get()}) {
                    r->clear({0, 0, 0, 255});
                    r->drawTexture(*tex, {0, 0, 16, 16}, Affine::translation(5, 5), {0, 0, 40, 40}, kWhite,
                                   BlendMode::Alpha, flipX, flipY);
                }
                const std::vector<uint32_t> small = pixels(*cut), large = pixels(*whole);
                for (int wy = 0; wy < 40; ++wy)
                    for (int wx = 0; wx < 40; ++wx)
                        ASSERT_EQ(small[size_t((39 - wy) * 40 + wx)], large[size_t((59 - wy) * 60 + wx)])
                            << "flips " << flipX << flipY << ", draw " << pass + 1 << " at design " << wx
                            << "," << wy;
            }
        }
    }
}

TEST(RendererFastCopies, KeptCopiesGoWhenTheirPictureChanges) {
    auto r = makeRenderer();
    const ScaledCopyCache& kept = keptCopies(*r);
    auto drawScaled = [&](Texture& t) {
        r->clear({0, 0, 0, 255});
        r->drawTexture(t, {0, 0, 8, 8}, Affine::identity(), {0, 0, 20, 20}, kWhite);
    };

    // A texture that goes away takes its copies along; a new one, perhaps at the same address,
    // shows its own pixels.
    {
        auto red = testutil::makeTexture(8, 8, [](int, int) { return argb(255, 255, 0, 0); });
        drawScaled(*red);
        drawScaled(*red);
        EXPECT_EQ(kept.keptCount(), 1u);
    }
    EXPECT_EQ(kept.keptCount(), 0u);
    auto blue = testutil::makeTexture(8, 8, [](int, int) { return argb(255, 0, 0, 255); });
    drawScaled(*blue);
    EXPECT_EQ(kept.keptCount(), 0u) << "a new texture is not kept at its first draw";
    EXPECT_TRUE(near(pixelAt(*r, 10, 90), kBlue));
    drawScaled(*blue);
    EXPECT_EQ(kept.keptCount(), 1u);
    EXPECT_TRUE(near(pixelAt(*r, 10, 90), kBlue));

    // New filtering drops the copies made with the old one.
    blue->setAliasTexParameters();
    EXPECT_EQ(kept.keptCount(), 0u);

    // An offscreen picture drawn again is a new texture: the scaled node shows the new drawing.
    auto canvas = RenderTexture::create(8, 8);
    ASSERT_TRUE(canvas);
    auto paint = [&](Color4B colour) {
        auto fill = Sprite::create();
        fill->setTextureRect({0, 0, 8, 8});
        fill->setColor(colour.rgb());
        fill->setAnchorPoint({0, 0});
        canvas->begin();
        canvas->addNode(fill);
        canvas->end();
    };
    canvas->setScale(2.5f);
    for (Color4B colour : {kRed, kRed, kBlue}) {
        paint(colour);
        for (int pass = 0; pass < 2; ++pass) {
            r->clear({0, 0, 0, 255});
            canvas->visit(*r, Affine::identity());
        }
        EXPECT_TRUE(near(pixelAt(*r, 10, 90), colour)) << int(colour.r) << "," << int(colour.b);
    }
}

TEST(RendererFastCopies, KeptCopiesStayWithinTheirBudget) {
    // Eight different 400 x 400 pictures stretched to 1000 x 1000 (4 MB each, 32 MB in all),
    // each drawn twice so that it is kept: the oldest make room for the newest.
    auto r = makeRenderer(true, 1000);
    const ScaledCopyCache& kept = keptCopies(*r);
    std::vector<RefPtr<Texture>> pictures;
    for (int i = 0; i < 8; ++i) {
        pictures.push_back(testutil::makeTexture(
            400, 400, [i](int x, int) { return argb(255, uint8_t(i), uint8_t(x), 0); }));
        for (int pass = 0; pass < 2; ++pass)
            r->drawTexture(*pictures.back(), {0, 0, 400, 400}, Affine::identity(), {0, 0, 1000, 1000},
                           kWhite);
        EXPECT_LE(kept.keptBytes(), ScaledCopyCache::kByteBudget) << "after picture " << i;
    }
    EXPECT_EQ(kept.keptCount(), ScaledCopyCache::kByteBudget / (size_t(1000) * 1000 * 4));
    EXPECT_TRUE(near(pixelAt(*r, 500, 500), {7, 200, 0, 255}, 1)) << "the newest picture is drawn";
}
