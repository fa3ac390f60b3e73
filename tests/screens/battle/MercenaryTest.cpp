// A companion on the battle layer: its strike rhythm (also while active skill 3 runs), a stay
// in the middle of an approach, the hit it sends, its armour's on-attack roll and its reload;
// the whole party joining the battle scene in its rows of three.
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "screens/battle/Mercenary.h"
#include "screens/battle/MobDamage.h"
#include "tests/screens/battle/GameTestSupport.h"

namespace {

constexpr int kFramesPerSecond = 30;

eng::EventDispatcher* events() {
    return eng::Director::getInstance()->getEventDispatcher();
}

}  // namespace

class MercenaryTest : public ScreenTest {
protected:
    MercenaryTest() {
        model = DataManager::getInstance();
        ModelRandom::setNextSource([this] { return roll; });
        auto* frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet : {"images/main", "images/players0"})
            frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        eng::RefPtr<eng::Layer> layer = eng::Layer::create();
        scene->addChild(layer, tag::BattleLayer, tag::BattleLayer);
        battle = layer.get();
        app.run(scene);
        hitListener = events()->addCustomEventListener(event::DamageMob, [this](eng::EventCustom* e) {
            hits.push_back({frame, *static_cast<MobDamage*>(e->getUserData())});
        });
    }
    ~MercenaryTest() override {
        events()->removeEventListener(hitListener);
        ModelRandom::reset();
    }

    // Companion i, hired at level 1 unless already, walking in to its place.
    Mercenary* hire(int i) {
        if (model->getMercenaryLv(i) == 0) model->setMercenaryLv(i, 1);
        eng::RefPtr<Mercenary> m = Mercenary::create(i);
        m->setPosition(200, 600);
        battle->addChild(m, 3044, tag::Mercenary);
        m->startMove();
        return m.get();
    }
    void run(int n) {
        for (int k = 0; k < n; ++k) {
            app.frames(1);
            ++frame;
        }
    }
    void runSeconds(double s) { run(static_cast<int>(s * kFramesPerSecond + 0.5)); }
    // Frames between successive hits.
    std::vector<int> intervals() const {
        std::vector<int> out;
        for (size_t k = 1; k < hits.size(); ++k) out.push_back(hits[k].frame - hits[k - 1].frame);
        return out;
    }

    struct Hit {
        int frame;
        MobDamage damage;
    };
    DataManager* model = nullptr;
    eng::Node* battle = nullptr;
    uint32_t roll = 50;
    int frame = 0;
    std::vector<Hit> hits;
    eng::EventListenerCustom* hitListener = nullptr;
};

// 3 s walk-in, 0.75 s approach, the hit, a 0.75 s leap, the approach again: one hit every
// 1.5 s. Active skill 3 halves the interval from the strike after the one under way. Each half
// of a strike ends on a whole frame, so a gap may be up to two frames longer.
TEST_F(MercenaryTest, StrikesOncePerAttackIntervalAndTwiceAsOftenInSkillThree) {
    Mercenary* m = hire(0);
    runSeconds(3.7);
    EXPECT_TRUE(hits.empty()) << "walk-in and approach take 3.75 s";
    runSeconds(0.1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage.damage, model->getMercenaryDmg(0, 1));
    EXPECT_FALSE(hits[0].damage.critical);
    EXPECT_FALSE(hits[0].damage.show) << "companions' hits are not displayed";
    EXPECT_EQ(m->getMercenaryState(), Mercenary::kJumping);

    auto runUntilHits = [this](size_t n) {
        for (int guard = 0; hits.size() < n && guard < 20 * kFramesPerSecond; ++guard) run(1);
    };
    runUntilHits(3);
    model->useSkill(3);
    runUntilHits(7);
    const std::vector<int> gaps = intervals();
    ASSERT_EQ(gaps.size(), 6u);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(gaps[k], 45, 2) << "gap " << k << ": 1.5 s";
    for (size_t k = 3; k < gaps.size(); ++k) EXPECT_NEAR(gaps[k], 22.5, 2) << "gap " << k << ": 0.75 s";
}

TEST_F(MercenaryTest, StayHalfwayThroughTheApproachKeepsTheRestOfIt) {
    Mercenary* m = hire(0);
    runSeconds(3.0 + 0.4);
    ASSERT_EQ(m->getMercenaryState(), Mercenary::kApproaching);
    events()->dispatchCustomEvent(event::StayMercenary);
    EXPECT_EQ(m->getMercenaryState(), Mercenary::kStaying);
    const float left = m->getMoveTime();
    EXPECT_NEAR(left, 0.35f, 0.05f);

    runSeconds(2.0);
    EXPECT_TRUE(hits.empty());
    EXPECT_FLOAT_EQ(m->getMoveTime(), left) << "the approach time stands still";
    events()->dispatchCustomEvent(event::AttackMercenary);
    EXPECT_EQ(m->getMercenaryState(), Mercenary::kApproaching);
    runSeconds(0.3);
    EXPECT_TRUE(hits.empty());
    runSeconds(0.1);
    EXPECT_EQ(hits.size(), 1u) << "only the rest of the approach, not a whole one";
}

// An on-attack armour (companion 0's armour 1, type 4, value 2) at level 10 fires with a chance
// of 10 x 2 + 3 = 23 %; lasting and on-kill armours never fire on a strike.
TEST_F(MercenaryTest, ArmourOnAttackRoll) {
    struct Case {
        int armor;
        uint32_t roll;
        bool fires;
    };
    const Case cases[] = {{1, 22, true}, {1, 23, false}, {1, 122, true}, {0, 0, false}, {3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("armour " + std::to_string(c.armor) + " roll " + std::to_string(c.roll));
        model->setMercenaryArmorLv(0, c.armor, 10);
        model->setMercenaryEquipArmorNo(0, c.armor);
        for (int t = 1; t <= 5; ++t) {
            model->setArmorSkillTime(t, 0);
            model->getArmorSkillPer(t);  // clears the stacks of an expired skill
        }
        roll = c.roll;
        hits.clear();
        Mercenary* m = hire(0);
        while (hits.empty()) run(1);
        EXPECT_EQ(model->getUseArmorSkillNum(4), c.fires ? 1 : 0);
        for (int t : {1, 2, 3, 5}) EXPECT_EQ(model->getUseArmorSkillNum(t), 0);
        m->removeFromParent();
    }
}

TEST_F(MercenaryTest, ReloadSwitchesToTheStrengthenedFramesAtOnce) {
    Mercenary* m = hire(0);
    auto* frames = eng::SpriteFrameCache::getInstance();
    EXPECT_TRUE(m->isFrameDisplayed(frames->getSpriteFrameByName("h_00_0_r_0.png")));
    model->setMercenaryArmorLv(0, 0, 6);
    events()->dispatchCustomEvent(event::reloadMercenary(1));
    EXPECT_TRUE(m->isFrameDisplayed(frames->getSpriteFrameByName("h_00_0_r_0.png"))) << "another companion's";
    events()->dispatchCustomEvent(event::reloadMercenary(0));
    EXPECT_TRUE(m->isFrameDisplayed(frames->getSpriteFrameByName("h_00_0_r_0_m.png")));
    run(7);
    EXPECT_TRUE(m->isFrameDisplayed(frames->getSpriteFrameByName("h_00_0_r_1_m.png"))) << "and walks in them";
}

class PartyOnTheFieldTest : public BattleTest {};

// Every hired companion joins at once, in rows of three, up to the first unhired one.
TEST_F(PartyOnTheFieldTest, HiredCompanionsJoinInRowsOfThree) {
    for (int m : {0, 1, 2, 3, 4, 6}) model->setMercenaryLv(m, 1);
    start();
    struct Place {
        float dx, dy;
    };
    const Place places[] = {{-280, 410}, {-250, 440}, {-220, 470}, {-340, 410}, {-310, 440}};
    std::vector<Mercenary*> party;
    for (auto& child : battle()->getChildren())
        if (auto* m = dynamic_cast<Mercenary*>(child.get())) party.push_back(m);
    ASSERT_EQ(party.size(), 5u) << "companion 6 waits behind the unhired 5";
    for (Mercenary* m : party) {
        SCOPED_TRACE(m->getIndex());
        const Place& p = places[m->getIndex()];
        EXPECT_EQ(m->getTag(), tag::Mercenary);
        EXPECT_EQ(m->getLocalZOrder(), static_cast<int>(3044 - p.dy));
        EXPECT_NE(m->getActionByTag(Mercenary::kWalkInAction), nullptr) << "walking in";
        EXPECT_FLOAT_EQ(m->getPositionX() + 500, screen.cx + p.dx) << "from 500 to the left of its place";
        EXPECT_FLOAT_EQ(m->getPositionY(), screen.top - p.dy);
    }
}
