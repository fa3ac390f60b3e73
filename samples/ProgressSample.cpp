// Progress indicators: the loading bar filling from the left, tinted health and boss bars,
// the radial skill ring and a fill growing from the bottom.
#include "engine/action/Actions.h"
#include "engine/sprite/ProgressTimer.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

namespace {

// Shows fills driven by a percentage, some fixed and some looping from 0 to 100. The helper builds
// the straight bars and returns null when the frame is missing, which each caller checks before
// placing the result. The midpoint is where the fill starts and the rate picks the axis along
// which it grows, so one helper serves both horizontal and vertical bars. The ring is built
// separately because it sweeps by angle.
RefPtr<ProgressTimer> bar(const std::string& frame, Vec2 midpoint, Vec2 rate) {
    auto sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    auto p = ProgressTimer::create(sprite);
    p->setType(ProgressTimer::Type::Bar);
    p->setMidpoint(midpoint);
    p->setBarChangeRate(rate);
    return p;
}

}  // namespace

RefPtr<Scene> createProgressSample() {
    View v = view();
    auto scene = titledScene("プログレス");
    // Rate {1, 0} changes only the width, and midpoint x = 0 pins the left edge.
    if (auto loading = bar("loading_bar_1.png", {0, 1}, {1, 0})) {
        loading->setAnchorPoint({0.5f, 1});
        loading->setPosition(v.cx(), v.top() - 150);
        loading->setName("timer");
        loading->runAction(RepeatForever::create(ProgressFromTo::create(2, 0, 100)));
        scene->addChild(loading);
    }
    struct Tinted {
        const char* name;
        Color3B color;
        float percentage;
        int tag;
    } bars[] = {{"health", {255, 49, 124}, 70, 7082}, {"boss", {255, 186, 0}, 35, 7083}};
    float y = v.top() - 260;
    for (const Tinted& t : bars) {
        if (auto b = bar("main_mo_st_bar_1.png", {0, 0}, {1, 0})) {
            b->setColor(t.color);
            b->setPercentage(t.percentage);
            b->setPosition(v.cx(), y);
            b->setTag(t.tag);
            b->setName(t.name);
            scene->addChild(b);
        }
        // Stepping down outside the check keeps each bar's place even when another is missing:
        // health at top - 260, boss at top - 320.
        y -= 60;
    }
    if (auto ringSprite = Sprite::createWithSpriteFrameName("main_skill_bar.png")) {
        auto ring = ProgressTimer::create(ringSprite);
        ring->setType(ProgressTimer::Type::Radial);
        ring->setColor({57, 239, 255});
        ring->setPosition(v.cx() - 100, v.cy() - 100);
        ring->setName("ring");
        ring->runAction(RepeatForever::create(ProgressFromTo::create(3, 0, 100)));
        scene->addChild(ring);
    }
    // Here the rate changes only the height and midpoint y = 0 pins the bottom edge, so the fill
    // rises at full width.
    if (auto fill = bar("main_skill_x.png", {0.5f, 0}, {0, 1})) {
        fill->setPosition(v.cx() + 100, v.cy() - 100);
        fill->setName("fill");
        fill->runAction(RepeatForever::create(ProgressFromTo::create(3, 0, 100)));
        scene->addChild(fill);
    }
    return scene;
}

}  // namespace samples
