#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Layer.h"
#include "tests/kit/TestApp.h"

using namespace eng;

namespace {

// The frame the director draws: the visible rectangle over the whole output, black behind,
// colour layers filling their rectangles, opacity 0 drawing nothing.
TEST(DirectorDraw, ColourLayersFillTheirRectanglesInTheVisibleArea) {
    kit::TestApp app({576, 1024}, {576, 1024});
    auto renderer = createSoftwareRenderer(576, 1024);
    ASSERT_TRUE(renderer);
    app.director().setRenderer(renderer.get());

    auto scene = Scene::create();
    auto red = LayerColor::create(Color4B(255, 0, 0, 255), 288, 512);  // bottom-left quarter
    scene->addChild(red);
    auto hidden = LayerColor::create(Color4B(0, 255, 0, 0));  // fully transparent, on top
    scene->addChild(hidden, 1);
    app.run(scene);

    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(argb, w, h));
    ASSERT_EQ(w, 576);
    ASSERT_EQ(h, 1024);
    auto at = [&](int x, int yUp) { return argb[static_cast<size_t>(h - 1 - yUp) * w + x] & 0xffffffu; };
    EXPECT_EQ(at(100, 100), 0xff0000u);
    EXPECT_EQ(at(400, 100), 0x000000u);
    EXPECT_EQ(at(100, 800), 0x000000u);
    app.director().setRenderer(nullptr);
}

// A frame wider than the picture: the whole design, unstretched, between black bars that nothing
// drawn outside the visible rectangle spills onto.
TEST(DirectorDraw, AWideFrameShowsTheWholeDesignBetweenBars) {
    kit::TestApp app({800, 600}, {768, 1024}, ResolutionPolicy::NoBorder);
    auto renderer = createSoftwareRenderer(800, 600);
    ASSERT_TRUE(renderer);
    app.director().setRenderer(renderer.get());
    auto scene = Scene::create();
    auto red = LayerColor::create(Color4B(255, 0, 0, 255), 2000, 2000);  // reaches far past the design
    red->setPosition(-600, -600);
    scene->addChild(red);
    auto square = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);  // square in design units
    square->setPosition(334, 462);
    scene->addChild(square, 1);
    app.run(scene);

    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(argb, w, h));
    auto at = [&](int x, int yDown) { return argb[static_cast<size_t>(yDown) * w + x] & 0xffffffu; };
    EXPECT_EQ(at(100, 300), 0x000000u) << "left bar";
    EXPECT_EQ(at(700, 300), 0x000000u) << "right bar";
    EXPECT_EQ(at(180, 5), 0xff0000u) << "the design's left edge, near its top";
    EXPECT_EQ(at(619, 594), 0xff0000u) << "its right edge, near its bottom";
    // 100 design units are 58.6 pixels both ways: the picture is not stretched.
    int across = 0, down = 0;
    for (int x = 0; x < w; ++x) across += at(x, 300) == 0x0000ffu;
    for (int y = 0; y < h; ++y) down += at(400, y) == 0x0000ffu;
    EXPECT_NEAR(across, 58.6, 1.5);
    EXPECT_NEAR(down, 58.6, 1.5);
    app.director().setRenderer(nullptr);
}

}  // namespace
