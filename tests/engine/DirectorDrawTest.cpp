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

}  // namespace
