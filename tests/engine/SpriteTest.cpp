// Sprite frames, the sheet loader and sprites: sizes, trims, tiling, tints, flips, animation.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/SheetFixture.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TestApp.h"

using namespace eng;
using testutil::argb;
using testutil::near;
using testutil::pixelAt;

namespace {
const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
}

TEST(SpriteFrameCache, ReadsTheSheetAndSkipsBrokenFrames) {
    testutil::SheetRoot root;
    kit::LogCapture logs;
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/sheet.plist", "images/sheet.png"));
    // The sheet lists three frames, but the rectangle of broken.png has only its origin, so that
    // entry is skipped with one log line and the other two still load.
    EXPECT_EQ(cache->getFrameCount(), 2u);
    // The count is tested first, so an empty log fails the check without an out-of-range read.
    EXPECT_TRUE(logs.count() == 1 && logs.lines()[0].find("broken.png") != std::string::npos);

    RefPtr<SpriteFrame> blue = cache->getSpriteFrameByName("blue.png");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->getRect(), Rect(4, 0, 4, 4));
    EXPECT_EQ(blue->getOriginalSize(), Size(8, 8));
    // The box is measured from the original's top left. It agrees with the offset {2,-2}, which
    // counts y upwards from the centre: 4 + 2 - 2 = 4 across, and 4 + 2 - 2 = 4 down.
    EXPECT_EQ(blue->getTrimBox(), Rect(4, 4, 4, 4));
    EXPECT_FALSE(cache->getSpriteFrameByName("none.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("none.png"));
}

TEST(SpriteFrameCache, RegisteringAgainAndRemovingKeepFramesInUse) {
    testutil::SheetRoot root;
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/sheet.plist"));  // texture named by the sheet
    auto sprite = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_TRUE(sprite);
    // The second load replaces the entries under their names, so there are still two frames and
    // not four. The sprite made before it keeps the frame it already holds.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/sheet.plist", "images/sheet.png"));
    EXPECT_EQ(cache->getFrameCount(), 2u);

    // The sheet and its texture leave both caches; the sprite still draws.
    cache->removeSpriteFramesFromFile("images/sheet.plist");
    TextureCache::getInstance()->removeTextureForKey("images/sheet.png");
    EXPECT_FALSE(cache->findSpriteFrame("red.png"));
    auto r = testutil::blackRenderer(8, 8);
    sprite->setPosition(4, 4);
    sprite->visit(*r, Affine::identity());
    EXPECT_TRUE(near(pixelAt(*r, 4, 4), kRed));
}

TEST(Sprite, TrimmedFrameKeepsItsOriginalSizeAndPlace) {
    testutil::SheetRoot root;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/sheet.plist", "images/sheet.png");
    auto blue = Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_TRUE(blue);
    // The size is that of the untrimmed original, so layout and anchor ignore the trim. Centred on
    // (4, 4), the sprite fills the 8 x 8 output with its picture in columns and rows 4-7.
    EXPECT_EQ(blue->getContentSize(), Size(8, 8));
    auto r = testutil::blackRenderer(8, 8);
    blue->setPosition(4, 4);
    blue->visit(*r, Affine::identity());
    EXPECT_TRUE(near(pixelAt(*r, 6, 6), kBlue)) << "bottom-right quarter";
    EXPECT_TRUE(near(pixelAt(*r, 1, 1), kBlack)) << "trimmed away";
    // Flipped in x, the picture moves to the bottom-left quarter.
    r->clear(kBlack);
    // The mirror axis is the middle of the original 8 columns, so 4-7 become 0-3. Mirrored within
    // its trimmed box, the picture would not have moved.
    blue->setFlippedX(true);
    blue->visit(*r, Affine::identity());
    EXPECT_TRUE(near(pixelAt(*r, 1, 6), kBlue));
    EXPECT_TRUE(near(pixelAt(*r, 6, 6), kBlack));
}

TEST(Sprite, FromFilesTexturesAndSolidRectangles) {
    testutil::SheetRoot root;
    std::string full = root.writeImage(
        "op/tile.png", testutil::makePixels(2, 2, [](int, int) { return argb(255, 255, 255, 255); }), 2, 2);
    auto fromRel = Sprite::create("op/tile.png");
    auto fromAbs = Sprite::create(full);
    ASSERT_TRUE(fromRel && fromAbs);
    EXPECT_EQ(fromRel->getTexture(), fromAbs->getTexture()) << "one cached texture";
    EXPECT_FALSE(Sprite::create("op/missing.png"));

    // A tiled rectangle: content size is the rectangle's.
    Texture* tex = fromRel->getTexture();
    tex->setTexParameters({true, true});
    // The rectangle is larger than the 2 x 2 texture, so repeating has to be switched on for the
    // texture to fill it.
    auto tiled = Sprite::createWithTexture(tex, Rect(0, 0, 30, 10));
    ASSERT_TRUE(tiled);
    EXPECT_EQ(tiled->getContentSize(), Size(30, 10));

    // A solid rectangle in the node's colour, tinted and half transparent.
    auto solid = Sprite::create();
    solid->setTextureRect(Rect(0, 0, 10, 10));
    solid->setColor({64, 40, 48});
    auto r = testutil::blackRenderer(20, 20);
    solid->setAnchorPoint({0, 0});
    solid->visit(*r, Affine::identity());
    // Row 15 counts from the top, while the block sits on the bottom edge and fills rows 10-19.
    EXPECT_TRUE(near(pixelAt(*r, 5, 15), {64, 40, 48, 255}));
    tiled->setAnchorPoint({0, 0});
    tiled->setColor({0, 255, 0});
    tiled->setOpacity(128);
    // Ten units up puts the tiles in rows 0-9, clear of the solid block. Only 20 of their 30
    // columns fit the output.
    tiled->setPosition(0, 10);
    tiled->visit(*r, Affine::identity());
    // White times green is full green, and 128/255 of it over black gives 128.
    EXPECT_TRUE(near(pixelAt(*r, 19, 5), {0, 128, 0, 255})) << "tiled, tinted green at half opacity";
}

TEST(Sprite, TintDoesNotReachChildrenUnlessCascading) {
    auto parent = Sprite::create();
    auto child = Sprite::create();
    parent->addChild(child);
    parent->setColor({100, 100, 100});
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeColorEnabled(true);
    // The colour is set again after cascading is enabled, and the child is checked only after
    // that.
    parent->setColor({100, 100, 100});
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 100));
}

TEST(Animate, ShowsFramesInOrderAndKeepsTheLast) {
    testutil::SheetRoot root;
    kit::TestApp app;
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("images/sheet.plist", "images/sheet.png");
    // These references keep both frames alive for the raw pointers collected below.
    RefPtr<SpriteFrame> red = cache->findSpriteFrame("red.png"), blue = cache->findSpriteFrame("blue.png");
    auto scene = Scene::create();
    auto sprite = Sprite::createWithSpriteFrame(red);
    scene->addChild(sprite);
    app.run(scene);
    // Blue, red, red, red at 0.1 s each (the same frame may repeat).
    auto animation = Animation::createWithSpriteFrames({blue, red, red, blue}, 0.1f);
    ASSERT_TRUE(animation);
    sprite->runAction(Animate::create(animation));
    std::vector<SpriteFrame*> seen;
    // Each picture lasts three frames, so 14 frames, about 0.47 s, run past the animation's 0.4 s
    // and show that it has ended.
    for (int i = 0; i < 14; ++i) {
        app.frames(1);
        seen.push_back(sprite->getSpriteFrame());
    }
    // seen[i] is at (i + 1) / 30 s: blue until 0.1 s, red until 0.3 s, then blue, which stays.
    EXPECT_EQ(seen[1], blue.get());
    // Exactly 0.1 s: a frame on the boundary already shows the next picture.
    EXPECT_EQ(seen[2], red.get());
    EXPECT_EQ(seen[7], red.get());
    EXPECT_EQ(seen[8], blue.get());
    EXPECT_EQ(seen[13], blue.get());
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // The sprite began with the 4 x 4 red frame; changing frames also changes its content size,
    // here to blue's untrimmed 8 x 8.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));

    // Forever: back to the first frame after the last.
    sprite->runAction(
        RepeatForever::create(Animate::create(Animation::createWithSpriteFrames({red, blue}, 0.1f))));
    // One round takes 0.2 s, so 0.25 s is 0.05 s into the second round, where red shows again.
    app.advance(0.25);
    EXPECT_EQ(sprite->getSpriteFrame(), red.get());
    // An empty list of frames gives null.
    EXPECT_FALSE(Animation::createWithSpriteFrames({}, 0.1f));
}
