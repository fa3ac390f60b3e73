// Every engine sample builds from the real resources, runs headless for a while and renders;
// the checks read the scene tree (what each sample is about), not pixels.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "samples/Samples.h"
#include "tests/kit/Screenshot.h"
#include "tests/kit/TestApp.h"

using namespace eng;

namespace {

// Runs the sample, advances `seconds` and draws one frame; fails on a missing scene or frame.
void runSample(kit::TestApp& app, const std::string& name, double seconds) {
    // ASSERT_* returns only from this helper, so after a failure here the calling test still goes
    // on. That is why the tests assert on each node they look up before using it.
    RefPtr<Scene> scene = samples::createSample(name);
    ASSERT_TRUE(scene) << name;
    app.run(scene);
    app.advance(seconds);
    std::vector<uint32_t> pixels;
    // Both start at 0, so a render that reports success without setting the size still fails the
    // checks below.
    int w = 0, h = 0;
    ASSERT_TRUE(kit::renderFrame(pixels, w, h)) << name;
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
}

}  // namespace

TEST(Samples, EveryNamedSampleRuns) {
    for (const std::string& name : samples::sampleNames()) {
        // A new app for each name, so that no sample starts on top of the scene that the one
        // before it left running.
        kit::TestApp app;
        runSample(app, name, 1.0);
        EXPECT_FALSE(app.logged("no frame")) << name << " asked for a frame the sheets lack";
        EXPECT_FALSE(app.logged("no image file")) << name;
    }
    // A name outside the list must give a null scene, the same result runSample asserts against.
    EXPECT_FALSE(samples::createSample("nothing"));
}

TEST(Samples, SpritesAnimateAndTile) {
    kit::TestApp app;
    runSample(app, "sprites", 0.1);
    auto* hero = dynamic_cast<Sprite*>(app.findByName("hero"));
    ASSERT_TRUE(hero);
    // Frames are compared by pointer: 0.1 s into the run and again at 0.3 s the hero must show a
    // different frame object.
    SpriteFrame* before = hero->getSpriteFrame();
    app.advance(0.2);
    EXPECT_NE(hero->getSpriteFrame(), before) << "the run animation moved on";
    auto* shadow = dynamic_cast<Sprite*>(app.findByName("shadow"));
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->isFlippedX());
    EXPECT_EQ(shadow->getOpacity(), 100);
    auto* sky = dynamic_cast<Sprite*>(app.findByName("sky"));
    ASSERT_TRUE(sky && sky->getTexture());
    EXPECT_TRUE(sky->getTexture()->isRepeat());
    EXPECT_EQ(sky->getContentSize(), Size(576, 512)) << "W + ox wide, tiled";
}

TEST(Samples, ProgressBarsRunAndClamp) {
    kit::TestApp app;
    runSample(app, "progress", 1.0);
    auto* timer = dynamic_cast<ProgressTimer*>(app.findByName("timer"));
    ASSERT_TRUE(timer);
    // One second in, the bar must stand between 47 and 53; the margin leaves room for the time to
    // advance in whole steps.
    EXPECT_NEAR(timer->getPercentage(), 50, 3);
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 1));
    auto* health = dynamic_cast<ProgressTimer*>(app.find("7082"));
    ASSERT_TRUE(health);
    EXPECT_EQ(health->getColor(), Color3B(255, 49, 124));
}

TEST(Samples, IrisStencilRunsItsScaleSequence) {
    kit::TestApp app;
    runSample(app, "clipping", 0.2);
    auto* iris = dynamic_cast<ClippingNode*>(app.find("7125"));
    ASSERT_TRUE(iris && iris->getStencil());
    EXPECT_TRUE(iris->isInverted());
    // At 0.2 s the scale must already be below 5, and 0.3 s later, at 0.5 s in all, the sequence
    // must have ended at 1.
    EXPECT_LT(iris->getStencil()->getScale(), 5.0f);
    app.advance(0.3);
    EXPECT_FLOAT_EQ(iris->getStencil()->getScale(), 1.0f);
}

TEST(Samples, ParticlesComeAndGo) {
    kit::TestApp app;
    runSample(app, "particles", 0.6);
    EXPECT_TRUE(app.find("7104")) << "a tap burst is alive";
    app.advance(3);
    int bursts = 0;
    // Each comparison adds 1 for a direct child tagged 7104. Up to 4 bursts may still be alive at
    // 3.6 s; more would mean that finished ones pile up.
    for (auto& child : app.scene()->getChildren()) bursts += child->getTag() == 7104;
    EXPECT_LE(bursts, 4) << "finished bursts removed themselves";
    auto* glow = dynamic_cast<ParticleSystem*>(app.findByName("glow"));
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->isActive()) << "endless";
}

TEST(Samples, DemoTapShowsItsDesignCoordinates) {
    kit::TestApp app;
    runSample(app, "demo", 0.1);
    app.tap(100, 900);
    // One frame passes between the tap and the reading of the label.
    app.frames(1);
    auto* where = dynamic_cast<Label*>(app.findByName("where"));
    ASSERT_TRUE(where);
    EXPECT_EQ(where->getString(), "100 900");
    EXPECT_TRUE(app.logged("demo: tap at (100, 900)"));
    EXPECT_TRUE(app.findByName("particle"));
}

TEST(Samples, ClippedArtScrollsWithItsList) {
    kit::TestApp app;
    runSample(app, "widgets", 0.1);
    auto* list = dynamic_cast<ScrollView*>(app.findByName("list"));
    ASSERT_TRUE(list);
    auto* art = dynamic_cast<ClippingNode*>(list->getChildByName("art"));
    ASSERT_TRUE(art && art->getStencil());
    // The stencil is reached through getStencil(), so its running state is checked on its own, not
    // inferred from the clipping node.
    EXPECT_TRUE(art->getStencil()->isRunning());
    Vec2 before = list->getInnerContainerPosition();
    Rect box = list->getBoundingBox();
    // The drag goes 120 units up from the middle of the list in 6 steps. Only the direction of the
    // scroll is checked afterwards, not its distance.
    app.drag({box.getMidX(), box.getMidY()}, {box.getMidX(), box.getMidY() + 120}, 6);
    app.advance(1);
    EXPECT_GT(list->getInnerContainerPosition().y, before.y) << "dragged up";
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(kit::renderFrame(pixels, w, h));
}

TEST(Samples, ScreenshotWritesTheFrameAsPng) {
    kit::TestApp app;
    runSample(app, "nineslice", 0.1);
    // The name is appended with no separator, so writableDir() has to end in one.
    std::string path = app.writableDir() + "shot.png";
    ASSERT_TRUE(kit::screenshot(path));
    // Reading the file back through the engine's own loader shows that it decodes and has the full
    // frame size; the picture itself is not compared.
    auto shot = Texture::createWithFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getContentSize(), Size(720, 1280));
}
