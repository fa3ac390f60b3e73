// Review images of the heads-up display over the scrolling background: the counters with the
// diamond and seed panels out and the boost bar, coins in flight with their amounts, the footer
// tabs, and the strips after a long scroll on the narrow and the wide design. The checks only
// make sure each image was drawn; the pictures are for a person to look at.
#include <string>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "model/ModelClock.h"
#include "screens/battle/BgObj.h"
#include "screens/battle/Coin.h"
#include "screens/battle/CrystalSeed.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/battle/HudTestSupport.h"

namespace {

// A repeating texture shown over `rect`, anchored at `anchor`.
eng::RefPtr<eng::Sprite> tiled(const std::string& file, const eng::Rect& rect, const eng::Vec2& anchor) {
    eng::RefPtr<eng::Texture> texture = eng::TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    texture->setTexParameters({true, true});
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(texture, rect);
    if (sprite) sprite->setAnchorPoint(anchor);
    return sprite;
}

}  // namespace

class UIReviewTest : public HudTest {
protected:
    UIReviewTest() {
        uint32_t seed = 12345;
        ModelRandom::setNextSource([seed]() mutable { return seed = seed * 1103515245u + 12345u; });
    }
    ~UIReviewTest() override { ModelRandom::reset(); }

    // The battle scene's backdrop as it builds it: header, footer, sky, the four strips, ground.
    void addBackground() {
        const ScreenFrame s = ScreenFrame::current();
        if (eng::RefPtr<eng::Sprite> header = eng::Sprite::createWithSpriteFrameName("main_header_bg.png")) {
            header->setAnchorPoint(eng::Vec2(0.5f, 1));
            header->setPosition(s.cx, s.H + s.oy);
            root->addChild(header, tag::HeaderBg, tag::HeaderBg);
        }
        if (auto footer = tiled("main_bg/main_bg_footer.png", {0, 0, s.W + 2 * s.ox, 512}, {0.5f, 0})) {
            footer->setPosition(s.cx, 0);
            root->addChild(footer, tag::FooterBg, tag::FooterBg);
        }
        if (auto sky = tiled("main_bg/main_bg_a_00.png", {0, 0, s.W + s.ox, 512}, {0.5f, 1})) {
            sky->setPosition(s.cx, s.top);
            battleLayer->addChild(sky, tag::Sky, tag::Sky);
        }
        struct Strip {
            const char* frame;
            eng::Vec2 anchor;
            float y;
            int tag;
            float speed;
        };
        const Strip strips[] = {{"main_bg_b_00.png", {0, 1}, s.top, tag::StripB, -800},
                                {"main_bg_c_00.png", {0, 0}, s.top - 512, tag::StripC, -1000},
                                {"main_bg_d_00.png", {0, 1}, s.top, tag::StripD, -1000},
                                {"main_bg_e_00.png", {0, 1}, s.top - 384, tag::StripE, -1200}};
        for (const Strip& st : strips) {
            eng::RefPtr<BgObj> strip = BgObj::create(st.frame);
            ASSERT_NE(strip, nullptr) << st.frame;
            strip->setAnchorPoint(st.anchor);
            strip->setPosition(0, st.y);
            strip->setSpeed(st.speed);
            battleLayer->addChild(strip, st.tag, st.tag);
            strip->move();
        }
        eng::RefPtr<eng::Sprite> ground = eng::Sprite::create();
        ground->setTextureRect({0, 0, s.W + 2 * s.ox, 370});
        ground->setColor(eng::Color3B(64, 40, 48));
        ground->setAnchorPoint(eng::Vec2(0.5f, 1));
        ground->setPosition(s.cx, s.top - 384 - 136);
        battleLayer->addChild(ground, tag::Ground, tag::Ground);
    }
};

TEST_F(UIReviewTest, CountersPanelsCoinsInFlightAndTabs) {
    endTutorial();
    DataManager* model = DataManager::getInstance();
    model->addCoin(cpp_int("1234567890123"));
    model->setDiamond(1250);
    model->setCrystalSeed(37);
    model->startCoin2xTime();
    buildScene(true);
    addBackground();
    hud->showPlayerUpgradeBtn(false);  // the hero tab as it looks while its panel opens
    app.advance(3);

    // A kill's coins and a crystal seed hopping and flying, some further along than others.
    const ScreenFrame s = ScreenFrame::current();
    for (int k = 0; k < 6; ++k) {
        eng::RefPtr<Coin> coin = Coin::create(cpp_int(4321) * (k + 1));
        coin->setPosition(s.cx - 40 + 12 * k, s.top - 470);
        battleLayer->addChild(coin, tag::Drop, tag::Drop);
        k < 3 ? coin->move() : coin->remove();
        app.frames(3);
    }
    eng::RefPtr<CrystalSeed> seed = CrystalSeed::create(3);
    seed->setPosition(s.cx - 80, s.top - 480);
    battleLayer->addChild(seed, tag::Drop, tag::Drop);
    seed->remove();
    hud->animationDiamond();
    hud->animationCrystalSeed();
    app.advance(0.4);
    shoot("hud_counters_coins.png");
}

TEST_F(UIReviewTest, StripsAfterALongScroll) {
    struct Design {
        const char* name;
        eng::Size frame, design;
        eng::ResolutionPolicy policy;
    };
    const Design designs[] = {
        {"bg_strips_576.png", {720, 1280}, {576, 1024}, eng::ResolutionPolicy::FixedWidth},
        {"bg_strips_768.png", {768, 1024}, {768, 1024}, eng::ResolutionPolicy::NoBorder},
    };
    for (const Design& d : designs) {
        app.director().setFrameSize(d.frame);
        app.director().setDesignResolutionSize(d.design.width, d.design.height, d.policy);
        endTutorial();
        buildScene(true);
        addBackground();
        app.advance(37);  // several wraps of every strip, caught mid-way
        shoot(d.name);
    }
}
