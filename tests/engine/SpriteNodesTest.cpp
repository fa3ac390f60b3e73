// Nine-slice sprites, progress timers, clipping nodes, render textures and particles.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/base/PropertyList.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Scale9Sprite.h"
#include "tests/engine/SheetFixture.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TestApp.h"

using namespace eng;
using testutil::argb;
using testutil::near;
using testutil::pixelAt;

namespace {

const Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255},
    kGreen{0, 255, 0, 255};

// Switches off smoothing, so a probed pixel shows one texel's colour and not a blend with its
// neighbours at an edge. The setting is made on the texture itself and so applies to every sprite
// that shares it.
RefPtr<Texture> sharp(RefPtr<Texture> t) {
    t->setAliasTexParameters();
    return t;
}

// White leaves the node's colour unchanged when the two are multiplied, so a probe reads the tint
// directly.
RefPtr<Sprite> whiteSprite(int w, int h) {
    return Sprite::createWithTexture(
        sharp(testutil::makeTexture(w, h, [](int, int) { return argb(255, 255, 255, 255); })));
}

}  // namespace

TEST(Scale9Sprite, CornersKeepTheirSizeAndTheCentreStretches) {
    // 8 x 8: 2-pixel red border, blue centre; insets (2, 2, 4, 4).
    auto tex = sharp(testutil::makeTexture(8, 8, [](int x, int y) {
        // Columns and rows 0, 1, 6 and 7 are border, which matches insets that start at 2 and span
        // 4.
        bool border = x < 2 || y < 2 || x >= 6 || y >= 6;
        return border ? argb(255, 255, 0, 0) : argb(255, 0, 0, 255);
    }));
    auto nine = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 8, 8)),
                                                    Rect(2, 2, 4, 4));
    ASSERT_TRUE(nine);
    nine->setContentSize({40, 20});
    // With the anchor at its corner and an identity transform, the node covers the 40 x 20 output
    // exactly, so probe coordinates are also positions within the node.
    nine->setAnchorPoint({0, 0});
    auto r = testutil::blackRenderer(40, 20);
    nine->visit(*r, Affine::identity());
    // The borders stay 2 pixels wide, so the 4 x 4 centre stretches to 36 x 16 and covers columns
    // 2-37 and rows 2-17. The probes at (37, 17) and (38, 18) sit on either side of that corner;
    // scaling the whole picture evenly would have made the left border 10 pixels wide.
    struct Probe {
        int x, y;
        Color4B want;
    } probes[] = {{0, 0, kRed},  {1, 1, kRed},    {2, 2, kBlue}, {37, 17, kBlue}, {38, 18, kRed},
                  {20, 1, kRed}, {20, 10, kBlue}, {1, 10, kRed}, {39, 10, kRed}};
    for (const Probe& p : probes) EXPECT_TRUE(near(pixelAt(*r, p.x, p.y), p.want)) << p.x << "," << p.y;

    kit::LogCapture logs;
    // The insets would end at x = 2 + 40 = 42 in a frame 8 wide. They are replaced by the whole
    // frame and one line is logged.
    nine->setCapInsets(Rect(2, 2, 40, 4));
    EXPECT_EQ(nine->getCapInsets(), Rect(0, 0, 8, 8)) << "insets outside the frame: plain stretch";
    EXPECT_EQ(logs.count(), 1u);
}

TEST(ProgressTimer, BarsGrowFromTheirMidpoint) {
    // The midpoint is the fixed point the bar grows from, with y measured upwards, while the
    // probes count rows downwards. That is why the bar from the bottom is filled at row 35 and
    // empty at row 5. A rate of 0 on an axis keeps the full extent there, so the midpoint's value
    // on that axis has no effect.
    struct Case {
        Vec2 midpoint, rate;
        Vec2 filled, empty;  // probe pixels (top-left origin) on a 40 x 40 output
    } cases[] = {
        {{0, 1}, {1, 0}, {5, 20}, {35, 20}},     // from the left
        {{0.5f, 0}, {0, 1}, {20, 35}, {20, 5}},  // from the bottom
        {{1, 0}, {1, 0}, {35, 20}, {5, 20}},     // from the right
    };
    for (const Case& c : cases) {
        auto bar = ProgressTimer::create(whiteSprite(40, 40));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        // Half of 40 pixels is 20, so probes at 5 and 35 lie 15 pixels clear of the moving edge.
        bar->setPercentage(50);
        bar->setAnchorPoint({0, 0});
        auto r = testutil::blackRenderer(40, 40);
        bar->visit(*r, Affine::identity());
        EXPECT_TRUE(near(pixelAt(*r, int(c.filled.x), int(c.filled.y)), kWhite))
            << c.midpoint.x << c.midpoint.y;
        EXPECT_TRUE(near(pixelAt(*r, int(c.empty.x), int(c.empty.y)), kBlack))
            << c.midpoint.x << c.midpoint.y;
    }
    auto bar = ProgressTimer::create(whiteSprite(4, 4));
    // Percentages are clamped to 0-100 when set, so the getter returns the clamped value and not
    // the one passed in.
    bar->setPercentage(130);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_FALSE(ProgressTimer::create(nullptr));
}

TEST(ProgressTimer, RadialSweepsClockwiseFromTwelve) {
    auto ring = ProgressTimer::create(whiteSprite(40, 40));
    ring->setType(ProgressTimer::Type::Radial);
    ring->setAnchorPoint({0, 0});
    ring->setColor({57, 239, 255});
    // Each quarter turn is 25%. At 80% the sweep has reached 288 degrees, 18 into the top-left
    // quadrant, but the probe at (8, 8) lies at 315 degrees, or 87.5%, and is still empty.
    struct Case {
        float percentage;
        bool topRight, bottomRight, bottomLeft, topLeft;
    } cases[] = {{25, true, false, false, false},
                 {50, true, true, false, false},
                 {80, true, true, true, false},
                 {100, true, true, true, true}};
    const Color4B tint{57, 239, 255, 255};
    for (const Case& c : cases) {
        ring->setPercentage(c.percentage);
        // A fresh black output for each percentage keeps an earlier sweep from showing through.
        auto r = testutil::blackRenderer(40, 40);
        ring->visit(*r, Affine::identity());
        auto at = [&](int x, int y, bool filled) {
            EXPECT_TRUE(near(pixelAt(*r, x, y), filled ? tint : kBlack, 4))
                << c.percentage << "% at " << x << "," << y;
        };
        at(30, 8, c.topRight);
        at(30, 32, c.bottomRight);
        at(8, 32, c.bottomLeft);
        at(8, 8, c.topLeft);
    }
}

TEST(ProgressTimer, ProgressActions) {
    kit::TestApp app;
    auto scene = Scene::create();
    auto bar = ProgressTimer::create(whiteSprite(4, 4));
    scene->addChild(bar);
    app.run(scene);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(0.3f, 30));
    app.advance(0.15);
    // Halfway from 20 to 30 is 25. The tolerance is needed because 0.15 s is 4.5 frames: the bar
    // has had four or five steps of about 1.1, which gives 24.4 or 25.6.
    EXPECT_NEAR(bar->getPercentage(), 25, 1);
    app.advance(0.2);
    EXPECT_EQ(bar->getPercentage(), 30);
    // Starts from its own 100, whatever the bar shows, here 30.
    bar->runAction(ProgressFromTo::create(0.2f, 100, 0));
    app.advance(0.3);
    EXPECT_EQ(bar->getPercentage(), 0);
}

TEST(ClippingNode, StencilEntersWithTheNodeAndRunsActions) {
    kit::TestApp app;
    auto scene = Scene::create();
    // The stencil is handed to the clipping node and never added as a child. It still has to enter
    // and leave the scene with that node, or its actions would not advance.
    auto stencil = whiteSprite(10, 10);
    auto clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    scene->addChild(clip);
    app.run(scene);
    EXPECT_TRUE(stencil->isRunning());
    stencil->setScale(5);
    stencil->runAction(ScaleTo::create(0.3f, 0.8f));
    // Longer than the 0.3 s action, so the scale has settled on its exact end value.
    app.advance(0.4);
    EXPECT_FLOAT_EQ(stencil->getScale(), 0.8f);
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
}

TEST(ClippingNode, InvertedDiscShowsOnlyTheHole) {
    // A disc stencil of radius 10 at (20, 20) over a black veil covering a white backdrop.
    auto disc = sharp(testutil::makeTexture(20, 20, [](int x, int y) {
        // Distances are taken from texel centres, hence the added 0.5. Texel (0, 0) is 9.5 away on
        // both axes, and 180.5 exceeds 100, so the corners are transparent.
        float dx = float(x) + 0.5f - 10, dy = float(y) + 0.5f - 10;
        return dx * dx + dy * dy <= 100 ? argb(255, 255, 255, 255) : argb(0, 0, 0, 0);
    }));
    auto root = Node::create();
    auto backdrop = whiteSprite(40, 40);
    backdrop->setAnchorPoint({0, 0});
    root->addChild(backdrop);
    auto stencil = Sprite::createWithTexture(disc);
    stencil->setPosition(20, 20);
    auto clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    // At threshold 0 the transparent texels do not count as stencil. If they did, the hole would
    // be the full 20 x 20 box and not the disc.
    clip->setAlphaThreshold(0);
    // A sprite without a texture draws its rectangle as a solid block in the node's colour.
    auto veil = Sprite::create();
    veil->setTextureRect(Rect(0, 0, 40, 40));
    veil->setColor({0, 0, 0});
    veil->setAnchorPoint({0, 0});
    clip->addChild(veil);
    // Added after the backdrop so that the veil is drawn over it.
    root->addChild(clip);
    auto r = testutil::blackRenderer(40, 40);
    // Red appears nowhere in the scene, so a pixel that neither the backdrop nor the veil covered
    // fails both the white and the black checks.
    r->clear({255, 0, 0, 255});
    root->visit(*r, Affine::identity());
    EXPECT_TRUE(near(pixelAt(*r, 20, 20), kWhite)) << "centre of the hole";
    EXPECT_TRUE(near(pixelAt(*r, 20, 12), kWhite)) << "inside the disc's edge";
    // The stencil spans 10-30, so this pixel falls on texel (1, 1), 8.5 off centre on both axes:
    // 144.5 is more than 100, which puts it outside the disc.
    EXPECT_TRUE(near(pixelAt(*r, 11, 11), kBlack)) << "in the stencil's box, outside the disc";
    EXPECT_TRUE(near(pixelAt(*r, 2, 2), kBlack)) << "far outside";
}

TEST(RenderTexture, FlippedSourcesComposeUprightAndAreReadyAtOnce) {
    // Asymmetric 4 x 4 body: top half green, bottom half blue; a 4 x 4 weapon with a red top-left pixel.
    auto body = sharp(testutil::makeTexture(
        4, 4, [](int, int y) { return y < 2 ? argb(255, 0, 255, 0) : argb(255, 0, 0, 255); }));
    auto weapon = sharp(testutil::makeTexture(
        4, 4, [](int x, int y) { return x == 0 && y == 0 ? argb(255, 255, 0, 0) : argb(0, 0, 0, 0); }));
    auto rt = RenderTexture::create(4, 4);
    ASSERT_TRUE(rt);
    rt->begin();
    // The order matters: the weapon goes on last so that its one opaque pixel covers the body. Its
    // other texels are transparent and leave the body's green and blue visible.
    for (Texture* t : {body.get(), weapon.get()}) {
        auto s = Sprite::createWithTexture(t);
        s->setFlippedY(true);
        // The sprite's centre goes to the middle of the 4 x 4 target, so texels and target pixels
        // line up one to one.
        s->setPosition(2, 2);
        rt->addNode(s);
    }
    ASSERT_TRUE(rt->end());
    // Upright in the texture: the weapon's pixel over the body's top-left.
    Texture* out = rt->getTexture();
    EXPECT_EQ(out->getPixel(0, 0), argb(255, 255, 0, 0));
    EXPECT_EQ(out->getPixel(3, 0), argb(255, 0, 255, 0));
    EXPECT_EQ(out->getPixel(3, 3), argb(255, 0, 0, 255));
    // A frame of the whole texture, shown by a sprite in the same frame, reads upright on screen.
    auto sprite = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(out, Rect(0, 0, 4, 4)));
    sprite->setAnchorPoint({0, 0});
    out->setAliasTexParameters();
    auto r = testutil::blackRenderer(4, 4);
    sprite->visit(*r, Affine::identity());
    EXPECT_TRUE(near(pixelAt(*r, 0, 0), kRed));
    EXPECT_TRUE(near(pixelAt(*r, 3, 3), kBlue));
    // A second pass makes a new texture; the first frame keeps its pixels.
    rt->begin();
    ASSERT_TRUE(rt->end());
    EXPECT_NE(rt->getTexture(), out);
    EXPECT_EQ(out->getPixel(0, 0), argb(255, 255, 0, 0));
    // A size with a zero side gives null.
    EXPECT_FALSE(RenderTexture::create(0, 4));
}

namespace {

// Writes a particle file beside a 4 x 4 white texture; returns its path.
std::string writeParticles(testutil::SheetRoot& root, float duration, int maxParticles) {
    // Comes first because writing the image also creates the plist folder that the particle file
    // goes into. The file names its texture without a folder, so the image has to lie beside it.
    root.writeImage("plist/dot.png",
                    testutil::makePixels(4, 4, [](int, int) { return argb(255, 255, 255, 255); }), 4, 4);
    // The variances are zero so that every particle lives exactly 0.5 s and leaves in the same
    // direction. The time spans in the tests below depend on that lifespan.
    ValueMap m{{"maxParticles", maxParticles},
               {"duration", duration},
               {"particleLifespan", 0.5},
               {"particleLifespanVariance", 0.0},
               {"angle", 90.0},
               {"angleVariance", 0.0},
               {"speed", 100.0},
               {"emitterType", 0},
               {"startParticleSize", 4.0},
               {"finishParticleSize", -1.0},
               {"startColorRed", 1.0},
               {"startColorGreen", 1.0},
               {"startColorBlue", 1.0},
               {"startColorAlpha", 1.0},
               {"finishColorRed", 1.0},
               {"finishColorGreen", 1.0},
               {"finishColorBlue", 1.0},
               {"finishColorAlpha", 1.0},
               {"blendFuncSource", 770},
               {"blendFuncDestination", 1},
               {"textureFileName", "dot.png"}};
    std::string path = root.dir.path() + "plist/test.plist";
    PropertyList::writeFile(Value(m), path);
    return path;
}

}  // namespace

TEST(ParticleSystem, FiniteSystemsFinishAndRemoveThemselves) {
    // Declared before the app so that it is destroyed after it: the caches are emptied and the
    // folder removed only once the app is gone.
    testutil::SheetRoot root;
    kit::TestApp app;
    auto scene = Scene::create();
    app.run(scene);
    auto ps = ParticleSystem::create(writeParticles(root, 0.2f, 10));
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->getBlendMode(), BlendMode::Additive);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    app.advance(0.1);
    EXPECT_GT(ps->getParticleCount(), 0u);
    EXPECT_LE(ps->getParticleCount(), 10u);
    // Now at 0.3 s, past the 0.2 s duration: emission has ended, though the last particles can
    // live until about 0.7 s.
    app.advance(0.2);
    EXPECT_FALSE(ps->isActive());
    // Reaches 0.9 s, after the last particle's death. The local reference keeps the system alive
    // once the scene has dropped it, so its parent can still be queried.
    app.advance(0.6);
    EXPECT_EQ(ps->getParent(), nullptr) << "removed once its last particle died";
}

TEST(ParticleSystem, EndlessSystemsKeepEmittingUpToTheirMaximum) {
    testutil::SheetRoot root;
    kit::TestApp app;
    auto scene = Scene::create();
    app.run(scene);
    // A negative duration means emission without end.
    auto ps = ParticleSystem::create(writeParticles(root, -1, 10));
    ASSERT_TRUE(ps);
    scene->addChild(ps);
    app.advance(3);
    EXPECT_TRUE(ps->isActive());
    // After 3 s, six lifespans, dead particles have been replaced many times over. The count may
    // dip a little below the maximum between a death and the next emission, hence the range.
    EXPECT_GE(ps->getParticleCount(), 8u);
    EXPECT_LE(ps->getParticleCount(), 10u);
    ps->stopSystem();
    // Stopping ends emission only; particles already out live on for up to 0.5 s, so one second is
    // enough for all of them to go.
    app.advance(1);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(ps->getParent(), scene.get()) << "no auto-remove by default";
    ps->resetSystem();
    app.advance(0.2);
    EXPECT_GT(ps->getParticleCount(), 0u);
}

TEST(ParticleSystem, FreeModeParticlesStayWhereTheyWereEmitted) {
    testutil::SheetRoot root;
    kit::TestApp app;
    auto scene = Scene::create();
    app.run(scene);
    auto ps = ParticleSystem::create(writeParticles(root, -1, 5));
    ASSERT_TRUE(ps);
    // Set before the node enters the scene, so that the first particles are emitted here.
    ps->setPosition(10, 10);
    scene->addChild(ps);
    app.advance(0.3);
    ASSERT_GT(ps->getParticleCount(), 0u);
    // Measures the extent of what the system draws. No time passes between the two measurements,
    // so the particles' own motion cannot alter the result, and at speed 100 they have risen at
    // most 30 units in 0.3 s, well inside the output.
    auto box = [&] {
        auto r = testutil::blackRenderer(200, 200);
        return r->measure([&](Renderer& out) { ps->visit(out, Affine::identity()); });
    };
    PixelRect before = box();
    ps->setPosition(150, 150);
    PixelRect after = box();
    EXPECT_EQ(before, after) << "moving the emitter leaves emitted particles in place";
}

TEST(ParticleSystem, BadFilesGiveNull) {
    testutil::SheetRoot root;
    kit::LogCapture logs;
    EXPECT_FALSE(ParticleSystem::create("plist/none.plist"));
    std::string path = writeParticles(root, 1, 5);
    std::filesystem::remove(root.dir.path() + "plist/dot.png");
    // Forgets any copy in memory, so that the deleted image really has to be looked up on disk.
    TextureCache::getInstance()->removeAllTextures();
    EXPECT_FALSE(ParticleSystem::create(path)) << "texture missing";
    // Taken after both failures, so one list holds the messages of each.
    auto lines = logs.lines();
    auto has = [&](const char* text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("cannot read \"plist/none.plist\""));
    EXPECT_TRUE(has("no readable texture \"dot.png\""));
}

// Files are parsed once and kept, yet a file written anew (even to the same size) is read again.
TEST(ParticleSystem, ARewrittenFileIsReadAgain) {
    testutil::SheetRoot root;
    const std::string path = writeParticles(root, 1, 5);
    ASSERT_TRUE(ParticleSystem::create(path));
    EXPECT_EQ(ParticleSystem::create(path)->getTotalParticles(), 5);
    // Going from 5 to 7 keeps the file's length, so its size alone could not reveal the change.
    writeParticles(root, 1, 7);
    EXPECT_EQ(ParticleSystem::create(path)->getTotalParticles(), 7);
    std::filesystem::remove(path);
    kit::LogCapture logs;
    EXPECT_FALSE(ParticleSystem::create(path)) << "a removed file is not served from memory";
    EXPECT_TRUE(logs.contains("cannot read"));
}
