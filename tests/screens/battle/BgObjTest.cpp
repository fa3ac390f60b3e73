// The scrolling strips: the tiles, one scroll at a time, the movement relic's period, and no gap
// on screen however long they scroll, at every design width.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "screens/battle/BgObj.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/battle/HudTestSupport.h"

namespace {

constexpr int kMovementRelic = 18;

// The strip's own image and its tiles, as x ranges in the strip's parent.
std::vector<std::pair<float, float>> covered(const BgObj& strip) {
    const float x = strip.getPositionX();
    const float w = strip.getContentSize().width;
    std::vector<std::pair<float, float>> spans{{x, x + w}};
    for (auto& tile : strip.getChildren())
        spans.emplace_back(x + tile->getPositionX() - w / 2, x + tile->getPositionX() + w / 2);
    std::sort(spans.begin(), spans.end());
    return spans;
}

// The first x in [from, to] that no copy covers, or NAN.
float firstGap(const BgObj& strip, float from, float to) {
    float reach = from;
    for (auto [left, right] : covered(strip)) {
        if (left > reach) break;
        reach = std::max(reach, right);
    }
    return reach >= to ? NAN : reach;
}

}  // namespace

class BgObjTest : public HudTest {
protected:
    BgObjTest() { app.run(eng::Scene::create()); }

    // A strip placed as the battle scene places it: its top-left corner at the left edge.
    BgObj* strip(const std::string& frame, float speed) {
        eng::RefPtr<BgObj> made = BgObj::create(frame);
        EXPECT_NE(made, nullptr) << frame;
        if (!made) return nullptr;
        made->setSpeed(speed);
        made->setAnchorPoint(eng::Vec2(0, 1));
        made->setPosition(0, ScreenFrame::current().top);
        app.scene()->addChild(made);
        return made.get();
    }
};

TEST_F(BgObjTest, TilesRepeatTheImageOnePixelApartAndAMissingFrameGivesNoStrip) {
    BgObj* s = strip("main_bg_c_00.png", -1000);
    ASSERT_NE(s, nullptr);
    const float w = s->getContentSize().width;
    const float h = s->getContentSize().height;
    ASSERT_GE(s->getChildrenCount(), 2u);
    for (size_t i = 0; i < s->getChildrenCount(); ++i) {
        EXPECT_EQ(s->getChildren()[i]->getPosition(), eng::Vec2(w / 2 + (w - 1) * float(i + 1), h / 2)) << i;
    }
    EXPECT_GT(s->getChildren().back()->getPositionX(), 2 * ScreenFrame::current().W);
    EXPECT_EQ(BgObj::create("main_bg_c_99.png"), nullptr);
}

TEST_F(BgObjTest, ASecondMoveAddsNoSpeedAndStopKeepsThePlace) {
    BgObj* s = strip("main_bg_c_00.png", -1000);
    ASSERT_NE(s, nullptr);
    s->move();
    s->move();
    app.advance(5);
    EXPECT_NEAR(s->getPositionX(), -500, 1) << "100 px/s, not 200";
    s->stop();
    app.advance(2);
    EXPECT_NEAR(s->getPositionX(), -500, 1);
    s->move();
    app.advance(5);
    EXPECT_NEAR(s->getPositionX(), -1000, 1);
}

TEST_F(BgObjTest, TheMovementRelicShortensThePeriod) {
    struct Case {
        int level;
        float period;
    };
    const Case cases[] = {{0, 10}, {1, 9.1f}, {5, 5.5f}, {10, 1}};
    DataManager* model = DataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        model->setRelicLv(kMovementRelic, c.level);
        BgObj* s = strip("main_bg_c_00.png", -1000);
        ASSERT_NE(s, nullptr);
        s->move();
        app.advance(1);
        EXPECT_NEAR(s->getPositionX(), -1000 / c.period, 1);  // level 5: about 182 px/s
        s->removeFromParent();
    }
}

TEST_F(BgObjTest, NoGapShowsHoweverLongTheStripsScrollAtEveryDesignWidth) {
    struct Design {
        eng::Size frame, design;
        eng::ResolutionPolicy policy;
    };
    const Design designs[] = {
        {{720, 1280}, {576, 1024}, eng::ResolutionPolicy::FixedWidth},
        {{768, 1024}, {768, 1024}, eng::ResolutionPolicy::NoBorder},   // the full 768 wide
        {{1000, 1500}, {768, 1024}, eng::ResolutionPolicy::NoBorder},  // sides cut off
    };
    struct Strip {
        const char* frame;
        float speed;
    };
    const Strip strips[] = {
        {"main_bg_b_00.png", -800}, {"main_bg_c_00.png", -1000}, {"main_bg_e_00.png", -1200}};
    // The fastest scrolling: the longest step between two wrap checks.
    DataManager::getInstance()->setRelicLv(kMovementRelic, 10);

    for (const Design& d : designs) {
        app.director().setFrameSize(d.frame);
        app.director().setDesignResolutionSize(d.design.width, d.design.height, d.policy);
        const ScreenFrame screen = ScreenFrame::current();
        // Also an image a little narrower than the screen, which needs more tiles than the
        // twice-the-width rule alone gives.
        eng::RefPtr<eng::SpriteFrame> c =
            eng::SpriteFrameCache::getInstance()->findSpriteFrame("main_bg_c_00.png");
        ASSERT_NE(c, nullptr);
        eng::Rect narrow = c->getRect();
        narrow.size.width = std::floor(screen.W * 0.9f);
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(c->getTexture(), narrow), "narrow_strip.png");

        std::vector<BgObj*> running;
        for (const Strip& s : strips) running.push_back(strip(s.frame, s.speed));
        running.push_back(strip("narrow_strip.png", -1200));
        for (BgObj* s : running) {
            ASSERT_NE(s, nullptr);
            s->move();
        }
        for (int frame = 1; frame <= 30 * 120; ++frame) {
            app.frames(1);
            for (BgObj* s : running) {
                const float gap = firstGap(*s, screen.ox, screen.ox + screen.W);
                ASSERT_TRUE(std::isnan(gap))
                    << "design " << d.design.width << " frame " << d.frame.width << " strip width "
                    << s->getContentSize().width << ": gap at x " << gap << " after " << frame << " frames";
            }
        }
        for (BgObj* s : running) s->removeFromParent();
    }
}
