// The hero and its shadow clone on a battle layer of their own (no battle scene around them):
// the combo's frames and lunge, auto-tap pacing, the walk-in, run and stand states, every hit's
// damage, the skill-0 strike, the clone's strikes, and review images of the fight.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/Mob.h"
#include "screens/battle/MobDamage.h"
#include "screens/battle/Player.h"
#include "screens/battle/Shadow.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/screens/battle/BattleLayerSupport.h"

namespace {

// A battle layer (tag BattleLayer) in a scene of its own, with the sheets the actors draw from,
// scripted rolls (99, never critical, unless a test says otherwise) and every "damageMob" hit
// recorded.
class HeroField {
public:
    explicit HeroField(kit::TestApp& app) : app(app) {
        auto* frames = eng::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("images/main.plist", "images/main.png");
        frames->addSpriteFramesWithFile("images/players0.plist", "images/players0.png");
        frames->addSpriteFramesWithFile("images/avatar0.plist", "images/avatar0.png");
        frames->addSpriteFramesWithFile("images/bg0.plist", "images/bg0.png");
        scriptRolls(rolls);
        battle = runBattleLayer(app);
        hits = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event::DamageMob,
            [this](eng::EventCustom* e) { received.push_back(*static_cast<MobDamage*>(e->getUserData())); });
    }
    // The scene leaves while the test's model still exists.
    ~HeroField() {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(hits);
        app.director().reset();
        ModelRandom::reset();
    }

    // The hero at its place, walked in and standing.
    Player* standingHero() {
        const ScreenFrame f = ScreenFrame::current();
        hero = Player::create();
        hero->setPosition(f.cx - 32, f.top - 470);
        battle->addChild(hero, tag::Player, tag::Player);
        hero->addEvents();
        hero->startMove();
        app.advance(3.1);
        return hero.get();
    }

    // The clone where the battle scene puts it, flipped to face the hero's way.
    Shadow* shadowClone() {
        const ScreenFrame f = ScreenFrame::current();
        shadow = Shadow::create();
        shadow->setFlippedX(true);
        shadow->setPosition(f.cx + 62, f.top - 510);
        battle->addChild(shadow, tag::ShadowClone, tag::ShadowClone);
        return shadow.get();
    }

    // The sky, the strips and the ground of the first background, for the review images.
    void backdrop() {
        const ScreenFrame f = ScreenFrame::current();
        if (auto sky = eng::Sprite::create("main_bg/main_bg_a_00.png")) {
            sky->getTexture()->setTexParameters({true, true});
            sky->setTextureRect(eng::Rect(0, 0, f.W + f.ox, 512));
            sky->setAnchorPoint({0.5f, 1.0f});
            sky->setPosition(f.cx, f.top);
            battle->addChild(sky, tag::Sky, tag::Sky);
        }
        struct Strip {
            const char* frame;
            eng::Vec2 anchor;
            float y;
            int tag;
        };
        const Strip strips[] = {{"main_bg_b_00.png", {0, 1}, f.top, tag::StripB},
                                {"main_bg_c_00.png", {0, 0}, f.top - 512, tag::StripC},
                                {"main_bg_d_00.png", {0, 1}, f.top, tag::StripD},
                                {"main_bg_e_00.png", {0, 1}, f.top - 384, tag::StripE}};
        for (const Strip& s : strips) {
            if (auto strip = eng::Sprite::createWithSpriteFrameName(s.frame)) {
                strip->setAnchorPoint(s.anchor);
                strip->setPosition(0, s.y);
                battle->addChild(strip, s.tag, s.tag);
            }
        }
        auto ground = eng::Sprite::create();
        ground->setTextureRect(eng::Rect(0, 0, f.W + 2 * f.ox, 370));
        ground->setColor({64, 40, 48});
        ground->setAnchorPoint({0.5f, 1.0f});
        ground->setPosition(f.cx, f.top - 384 - 136);
        battle->addChild(ground, tag::Ground, tag::Ground);
    }

    kit::TestApp& app;
    eng::RefPtr<eng::Layer> battle;
    eng::RefPtr<Player> hero;
    eng::RefPtr<Shadow> shadow;
    std::deque<uint32_t> rolls;
    std::vector<MobDamage> received;
    eng::EventListenerCustom* hits = nullptr;
};

class PlayerTest : public ScreenTest {
protected:
    PlayerTest() : field(app) {}

    DataManager* model() { return DataManager::getInstance(); }
    // The strike frame 0..2 the hero shows now, -1 for any other frame.
    int shownStrikeFrame(Player* p, const char* body = "p_form_00_a_%d.png",
                         const char* weapon = "p_weapon_00_a_%d.png") {
        for (int k = 0; k < 3; ++k) {
            char b[64], w[64];
            std::snprintf(b, sizeof b, body, k);
            std::snprintf(w, sizeof w, weapon, k);
            if (p->isFrameDisplayed(p->composedFrame(b, w))) return k;
        }
        return -1;
    }
    bool showsStandingFrame(Player* p) {
        return p->isFrameDisplayed(p->composedFrame("p_form_00_s_0.png", "p_weapon_00_s_0.png"));
    }
    void step(float seconds) { app.director().mainLoop(seconds); }

    HeroField field;
};

}  // namespace

// The standing hero's picture, read pixel by pixel: the head is the highest part, below an empty
// top margin, and the sword stands in the hand, its blade rising to the right of the shoulder
// with nothing of it hanging below.
TEST_F(PlayerTest, TheStandingHeroHoldsTheSwordUpright) {
    Player* hero = field.standingHero();
    eng::SpriteFrame* frame = hero->getSpriteFrame();
    ASSERT_NE(frame, nullptr);
    const eng::Texture* picture = frame->getTexture();
    ASSERT_EQ(picture->getPixelsWide(), 100);
    ASSERT_EQ(picture->getPixelsHigh(), 100);
    // Whether some pixel within two of (x, y) is drawn: the checks allow for anti-aliased edges.
    const auto drawnNear = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if ((picture->getPixel(x + dx, y + dy) >> 24) > 128) return true;
        return false;
    };
    for (int y = 0; y < 14; y += 3) {
        for (int x = 2; x < 100; x += 5)
            ASSERT_FALSE(drawnNear(x, y)) << "the top margin at " << x << "," << y;
    }
    EXPECT_TRUE(drawnNear(50, 22)) << "the head";
    EXPECT_TRUE(drawnNear(66, 70)) << "the hand";
    EXPECT_TRUE(drawnNear(82, 44)) << "the tip of the blade, up and right";
    EXPECT_TRUE(drawnNear(76, 52)) << "the blade";
    EXPECT_FALSE(drawnNear(84, 58)) << "no blade under the tip";
    EXPECT_FALSE(drawnNear(86, 80)) << "nor hanging from the hand";
}

TEST_F(PlayerTest, TheComboShowsItsFramesAndLungesOnTheThirdStrike) {
    Player* hero = field.standingHero();
    ASSERT_EQ(hero->getPlayerState(), Player::kStanding);
    const float homeX = hero->getPositionX();
    struct Case {
        int frames[3];
        float lunge;
    };
    // Four taps in a row: the fourth starts the combo again.
    const Case cases[] = {{{2, 1, 0}, 0}, {{2, 1, 0}, 0}, {{1, 1, 1}, 30}, {{2, 1, 0}, 0}};
    int tap = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("tap " + std::to_string(++tap));
        sounds.take();
        hero->attack();
        EXPECT_EQ(sounds.take(), std::vector<std::string>{"se/tap.mp3"}) << "one strike sound a tap";
        EXPECT_EQ(hero->getPlayerState(), Player::kAttacking);
        // Each frame shows for 0.05 s: look in the middle of each, where the lunge also peaks.
        step(0.025f);
        EXPECT_EQ(shownStrikeFrame(hero), c.frames[0]);
        step(0.05f);
        EXPECT_EQ(shownStrikeFrame(hero), c.frames[1]);
        EXPECT_NEAR(hero->getPositionX() - homeX, c.lunge, 0.5f);
        step(0.05f);
        EXPECT_EQ(shownStrikeFrame(hero), c.frames[2]);
        step(0.05f);
        EXPECT_EQ(hero->getPlayerState(), Player::kStanding);
        EXPECT_TRUE(showsStandingFrame(hero));
        EXPECT_NEAR(hero->getPositionX(), homeX, 0.01f);
        EXPECT_NE(hero->getActionByTag(Player::kBreathAction), nullptr) << "breathing again";
    }
    EXPECT_EQ(field.received.size(), 4u);
    // The strike's flash and sparks: one aura frame and four sparks, all gone after 0.3 s.
    app.advance(0.4);
    ASSERT_EQ(hero->getChildrenCount(), 1u);
    hero->attack();
    EXPECT_EQ(hero->getChildrenCount(), 1u + 1u + 4u) << "drop shadow, aura flash, four sparks";
    app.advance(0.35);
    EXPECT_EQ(hero->getChildrenCount(), 1u);
    EXPECT_NE(hero->getChildByTag(tag::DropShadow), nullptr);
}

TEST_F(PlayerTest, AutoTapDropsATapWhileAStrikeRunsAndRunsSevenTimesFaster) {
    Player* hero = field.standingHero();
    // Outside auto-tap a second tap starts a second strike at once.
    hero->attack();
    hero->attack();
    EXPECT_EQ(field.received.size(), 2u);
    EXPECT_EQ(hero->getCombo(), 2);
    app.advance(0.3);
    ASSERT_EQ(hero->getPlayerState(), Player::kStanding);

    model()->setAutoTapTime(10);
    field.received.clear();
    hero->attack();
    hero->attack();  // dropped: the first strike still runs
    EXPECT_EQ(field.received.size(), 1u);
    EXPECT_EQ(hero->getCombo(), 0);
    // The lunging third step takes 0.15 s / 7.
    step(0.025f);
    EXPECT_EQ(hero->getPlayerState(), Player::kStanding);
    hero->attack();
    EXPECT_EQ(field.received.size(), 2u);
}

TEST_F(PlayerTest, WalksInRunsAndStandsAndIgnoresTapsWhileMoving) {
    const ScreenFrame f = ScreenFrame::current();
    eng::RefPtr<Player> hero = Player::create();
    hero->setPosition(f.cx - 32, f.top - 470);
    field.battle->addChild(hero, tag::Player, tag::Player);
    hero->addEvents();
    hero->startMove();
    EXPECT_EQ(hero->getPlayerState(), Player::kWalkingIn);
    EXPECT_FLOAT_EQ(hero->getPositionX(), -(f.cx - 32));
    hero->attack();
    hero->move();  // the scrolling starts during the walk-in: still walking in
    EXPECT_EQ(hero->getPlayerState(), Player::kWalkingIn);
    app.advance(3.1);
    EXPECT_EQ(hero->getPlayerState(), Player::kStanding);
    EXPECT_NEAR(hero->getPositionX(), f.cx - 32, 0.01f);
    EXPECT_EQ(hero->getHomePos(), eng::Vec2(f.cx - 32, f.top - 470));
    EXPECT_TRUE(field.received.empty());

    // Running between monsters: taps and a plain stand do nothing; stand(true) comes home.
    hero->move();
    EXPECT_EQ(hero->getPlayerState(), Player::kRunning);
    EXPECT_EQ(hero->getActionByTag(Player::kBreathAction), nullptr);
    hero->attack();
    hero->stay(false);
    EXPECT_EQ(hero->getPlayerState(), Player::kRunning);
    EXPECT_TRUE(field.received.empty());
    hero->setPosition(hero->getHomePos() + eng::Vec2(5, 0));
    hero->stay(true);
    EXPECT_EQ(hero->getPlayerState(), Player::kStanding);
    EXPECT_EQ(hero->getPosition(), hero->getHomePos());
    EXPECT_EQ(hero->getActionByTag(Player::kRunAction), nullptr);

    // Relic 18 shortens each run frame by 0.01 s a level.
    for (auto [relic, delay] : {std::pair{0, 0.2f}, {5, 0.15f}}) {
        model()->setRelicLv(18, relic);
        hero->move();
        auto* run = dynamic_cast<eng::RepeatForever*>(hero->getActionByTag(Player::kRunAction));
        ASSERT_NE(run, nullptr);
        auto* animate = dynamic_cast<eng::Animate*>(run->getInnerAction());
        ASSERT_NE(animate, nullptr);
        EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), delay) << "relic level " << relic;
        hero->stay(true);
    }

    // New equipment shows at the next "playerReload".
    model()->setEquipAvatar(1, 0);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::PlayerReload);
    EXPECT_TRUE(hero->isFrameDisplayed(hero->composedFrame("p_form_01_s_0.png", "p_weapon_00_s_0.png")));
}

TEST_F(PlayerTest, EveryHitKindDealsItsShareOfTheTapDamage) {
    Player* hero = field.standingHero();
    model()->setPlayerLv(57);
    const cpp_int tap = model()->getPlayerTdmg(model()->getPlayerLv());
    ASSERT_EQ(tap % 10, 0) << "a tap damage whose tenths are exact";
    ASSERT_EQ(model()->getCriticalDmgPer(), 100);
    struct Case {
        const char* what;
        int kind;
        int shadowLv, skill0Lv;
        uint32_t roll;
        cpp_int tenths;  // damage in tenths of the tap damage
        bool critical;
    };
    const Case cases[] = {
        {"tap", Player::kTap, 0, 0, 99, 10, false},
        {"shadow strike at skill level 0", Player::kShadow, 0, 0, 99, 18, false},
        {"shadow strike at skill level 5", Player::kShadow, 5, 0, 99, 28, false},
        {"skill-0 strike at level 3", Player::kSkill0, 0, 3, 99, 3000, false},
        {"critical tap at 100 % critical damage", Player::kTap, 0, 0, 1, 20, true},
        {"roll at the critical chance is no critical", Player::kTap, 0, 0, 2, 10, false},
    };
    ASSERT_EQ(model()->getCriticalPer(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model()->setSkillLv(1, c.shadowLv);
        model()->setSkillLv(0, c.skill0Lv);
        field.rolls = {c.roll};
        field.received.clear();
        hero->damage(c.kind);
        ASSERT_EQ(field.received.size(), 1u);
        EXPECT_EQ(field.received[0].damage, tap * c.tenths / 10);
        EXPECT_EQ(field.received[0].critical, c.critical);
        EXPECT_TRUE(field.received[0].show);
    }
}

TEST_F(PlayerTest, SkillZeroStrikesOnlyAStandingOrStrikingHero) {
    Player* hero = field.standingHero();
    model()->setSkillLv(0, 3);
    auto* events = eng::Director::getInstance()->getEventDispatcher();

    // Running between monsters: nothing at all, and no cooldown starts.
    hero->move();
    events->dispatchCustomEvent(event::Skill0);
    EXPECT_TRUE(field.received.empty());
    EXPECT_FALSE(model()->isEndSkill(0));
    EXPECT_EQ(model()->getTotalUsedSkillNum(), 0);
    EXPECT_EQ(field.battle->getChildByTag(tag::Skill0Particle), nullptr);

    hero->stay(true);
    hero->attack();  // a strike in progress does not stop the skill
    field.received.clear();
    events->dispatchCustomEvent(event::Skill0);
    ASSERT_EQ(field.received.size(), 1u);
    EXPECT_EQ(field.received[0].damage, model()->getPlayerTdmg(model()->getPlayerLv()) * 300);
    EXPECT_TRUE(model()->isEndSkill(0)) << "the skill was used; its cooldown follows";
    EXPECT_EQ(model()->getTotalUsedSkillNum(), 1);
    eng::Node* particle = field.battle->getChildByTag(tag::Skill0Particle);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getPosition(), hero->getPosition() + eng::Vec2(40, 30));

    // While its particle still plays, another strike adds no second one.
    events->dispatchCustomEvent(event::Skill0);
    size_t particles = 0;
    for (const auto& child : field.battle->getChildren()) particles += child->getTag() == tag::Skill0Particle;
    EXPECT_EQ(particles, 1u);
    EXPECT_EQ(field.received.size(), 2u);
}

TEST_F(PlayerTest, TheShadowStrikesEveryFifthOfASecondWithShadowHits) {
    field.standingHero();
    Shadow* shadow = field.shadowClone();
    EXPECT_EQ(shadow->getColor(), eng::Color3B::black());
    EXPECT_EQ(shadow->getOpacity(), 100);
    // Not yet struck: a reload leaves its first frame alone.
    eng::SpriteFrame* first = shadow->getSpriteFrame();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::PlayerReload);
    EXPECT_EQ(shadow->getSpriteFrame(), first);

    const cpp_int tap = model()->getPlayerTdmg(model()->getPlayerLv());
    // 0.03 s a frame: a strike on the first frame, then one each time 0.2 s have run out.
    int strikes = 0;
    for (int frame = 1; frame <= 15; ++frame) {
        const size_t before = field.received.size();
        step(0.03f);
        if (field.received.size() == before) continue;
        ++strikes;
        EXPECT_TRUE(frame == 1 || frame == 8 || frame == 15) << "frame " << frame;
        EXPECT_EQ(field.received.back().damage, tap + tap * 80 / 100);
        EXPECT_TRUE(field.received.back().show);
        EXPECT_EQ(shadow->getPlayerState(), Player::kAttacking);
    }
    EXPECT_EQ(strikes, 3);
    EXPECT_EQ(shadow->getChildrenCount(), 0u) << "no drop shadow, flash or sparks";
    // After the strike it stands in its own frames.
    step(0.15f);
    EXPECT_EQ(shadow->getPlayerState(), Player::kStanding);
    EXPECT_TRUE(shadow->isFrameDisplayed(
        shadow->composedFrame("avatar_player_f_00_s_0.png", "avatar_player_w_00_s_0.png")));
    EXPECT_TRUE(shadow->isFlippedX());
}

TEST_F(PlayerTest, TheShadowShowsFramesZeroOneTwoWhateverTheCombo) {
    field.standingHero();
    Shadow* shadow = field.shadowClone();
    shadow->unscheduleUpdate();
    for (int strike = 0; strike < 3; ++strike) {
        SCOPED_TRACE("strike " + std::to_string(strike));
        shadow->attack();
        for (int k = 0; k < 3; ++k) {
            step(k == 0 ? 0.025f : 0.05f);
            EXPECT_EQ(shownStrikeFrame(shadow, "avatar_player_f_00_a_%d.png", "avatar_player_w_00_a_%d.png"),
                      k);
        }
        step(0.05f);
    }
    EXPECT_EQ(field.received.size(), 3u);
}

namespace {

class ActorReviewImages : public ReviewImagesTest {
protected:
    ActorReviewImages() : field(app) { field.backdrop(); }
    // A monster at its resting place, listening for the hero's hits.
    Mob* monster(bool boss) {
        const ScreenFrame f = ScreenFrame::current();
        eng::RefPtr<Mob> mob = Mob::create("mob/monster_n_003.png", 1000000, boss);
        const eng::Vec2 base = boss ? eng::Vec2(f.cx - 130, f.top - 490) : eng::Vec2(f.cx - 80, f.top - 470);
        mob->setAnchorPoint({0, 0});
        mob->setPosition(base);
        mob->setBasePos(base);
        const int stage = boss ? 9 : 0;
        field.battle->addChild(mob, tag::mob(stage), tag::mob(stage));
        mob->addEvents();
        return mob.get();
    }
    // Strikes a quarter of a second apart; the third is critical.
    void strikes(Player* hero) {
        DataManager::getInstance()->setPlayerLv(300);
        for (uint32_t roll : {99u, 99u, 0u}) {
            field.rolls = {roll};
            hero->attack();
            app.advance(0.25);
        }
        app.advance(0.05);
    }
    HeroField field;
};

}  // namespace

TEST_F(ActorReviewImages, HeroStandingAndMidStrike) {
    Player* hero = field.standingHero();
    // A coloured aura (item 14: the second tier) shows the tint of the flash and the sparks.
    DataManager::getInstance()->setEquipAvatar(14, 2);
    app.advance(0.3);
    shoot("hero_standing.png");
    hero->attack();
    hero->attack();
    hero->attack();  // the lunging third step
    app.director().mainLoop(0.075f);
    shoot("hero_strike.png");
}

TEST_F(ActorReviewImages, ShadowCloneBesideTheHero) {
    field.standingHero();
    field.shadowClone();
    app.director().mainLoop(0.075f);
    shoot("hero_shadow_clone.png");
}

TEST_F(ActorReviewImages, MonsterWithNormalAndCriticalDamageNumbers) {
    Player* hero = field.standingHero();
    monster(false);
    strikes(hero);
    shoot("mob_damage_numbers.png");
}

TEST_F(ActorReviewImages, BossWithNormalAndCriticalDamageNumbers) {
    Player* hero = field.standingHero();
    monster(true);
    strikes(hero);
    shoot("boss_damage_numbers.png");
}

TEST_F(ActorReviewImages, MonsterDeathWithSmokeAndCoins) {
    Player* hero = field.standingHero();
    Mob* mob = monster(false);
    hero->attack();
    // Varied rolls, so that the three coins hop apart as they do in play.
    uint32_t roll = 12345;
    for (int i = 0; i < 64; ++i) field.rolls.push_back(roll = roll * 1103515245u + 12345u);
    mob->remove();
    app.director().mainLoop(0.1f);
    shoot("mob_death_smoke.png");
    app.advance(0.4);
    shoot("mob_death_coins.png");
}
