// Monsters on a battle layer of their own (no battle scene around them): hits through
// "damageMob" with the boss bonuses, the coin skills' coins, numbers and shake; dying monsters;
// drops, on-kill armour skills, kill counts, escape; and the background save every tenth
// ordinary kill, also when no thread can be started.
#include <cstdint>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "model/SaveStore.h"
#include "model/Utils.h"
#include "screens/battle/Coin.h"
#include "screens/battle/CrystalSeed.h"
#include "screens/battle/Mob.h"
#include "screens/battle/MobDamage.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/screens/battle/BattleLayerSupport.h"

namespace {

const char* const kOrdinary = "mob/monster_n_000.png";
const char* const kChest = "mob/monster_g_00.png";
const char* const kCrystalBoss = "mob/monster_g_01.png";

class MobTest : public ScreenTest {
protected:
    MobTest() {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/main.plist", "images/main.png");
        scriptRolls(rolls, &rollCount);
        battle = runBattleLayer(app);
    }
    ~MobTest() override {
        // The scene leaves while the model still exists: coins in flight pay into this test's
        // model; and a save still writing must not outlive the test's folder and log capture.
        app.director().reset();
        DataManager::waitForBackgroundSaves();
        SaveStore::setThreadStarter(nullptr);
        ModelRandom::reset();
    }

    DataManager* model() { return DataManager::getInstance(); }

    // A monster at its resting place in slot `stage`, listening for hits.
    Mob* place(const std::string& file, const cpp_int& hp, bool boss, int stage = 0) {
        const ScreenFrame f = ScreenFrame::current();
        eng::RefPtr<Mob> mob = Mob::create(file, hp, boss);
        EXPECT_TRUE(mob) << file;
        if (!mob) return nullptr;
        const eng::Vec2 base = boss ? eng::Vec2(f.cx - 130, f.top - 490) : eng::Vec2(f.cx - 80, f.top - 470);
        mob->setAnchorPoint({0, 0});
        mob->setPosition(base);
        mob->setBasePos(base);
        mob->setStage(stage);
        battle->addChild(mob, tag::mob(stage), tag::mob(stage));
        mob->addEvents();
        return mob.get();
    }

    static void hit(const cpp_int& damage, bool critical, bool show) {
        MobDamage payload;
        payload.damage = damage;
        payload.critical = critical;
        payload.show = show;
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::DamageMob, &payload);
    }

    template <class T>
    std::vector<T*> drops() const {
        std::vector<T*> found;
        for (const auto& child : battle->getChildren()) {
            if (auto* drop = dynamic_cast<T*>(child.get()); drop && child->getTag() == tag::Drop)
                found.push_back(drop);
        }
        return found;
    }
    std::vector<eng::Label*> numbers() const {
        std::vector<eng::Label*> found;
        for (const auto& child : battle->getChildren()) {
            if (child->getTag() == tag::DamageNumber) found.push_back(dynamic_cast<eng::Label*>(child.get()));
        }
        return found;
    }
    static std::string stored(const char* key) {
        DataManager::waitForBackgroundSaves();
        return DataManager::getSqliteValue(key, "?");
    }
    // One ordinary monster placed and killed.
    void killOrdinary() {
        if (Mob* mob = place(kOrdinary, 10, false)) mob->remove();
    }

    eng::RefPtr<eng::Layer> battle;
    std::deque<uint32_t> rolls;
    int rollCount = 0;
};

}  // namespace

TEST_F(MobTest, DisplayedHitsShowANumberAndShakeCompanionHitsOnlyHurt) {
    struct Case {
        const char* what;
        bool critical, show;
        bool number;
        eng::Color3B colour;
        float scale;
    };
    const Case cases[] = {
        {"hero hit", false, true, true, eng::Color3B::white(), 0.8f},
        {"critical hero hit", true, true, true, {255, 36, 116}, 1.0f},
        {"companion hit", false, false, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mob* mob = place(kOrdinary, 5000, false);
        const cpp_int criticals = model()->getTotalCriticalNum();
        hit(1234, c.critical, c.show);
        EXPECT_EQ(mob->getHp(), 5000 - 1234);
        EXPECT_EQ(model()->getMaxDmg(), 1234);
        // The shake: a step to the right and back to the resting place.
        app.director().mainLoop(0.05f);
        EXPECT_EQ(mob->getPositionX() > mob->getBasePos().x, c.show);
        app.director().mainLoop(0.15f);
        EXPECT_EQ(mob->getPosition(), mob->getBasePos());
        const std::vector<eng::Label*> shown = numbers();
        ASSERT_EQ(shown.size(), c.number ? 1u : 0u);
        if (c.number) {
            ASSERT_NE(shown[0], nullptr);
            EXPECT_EQ(shown[0]->getString(), Utils::formatNumberK(1234));
            EXPECT_EQ(shown[0]->getColor(), c.colour);
            const eng::Size size = mob->getContentSize();
            EXPECT_FLOAT_EQ(shown[0]->getPositionX(), mob->getPositionX() + size.width * 0.5f / 2);
            EXPECT_NEAR(shown[0]->getScale(), c.scale, 0.01f) << "popped up in 0.2 s";
        }
        EXPECT_EQ(model()->getTotalCriticalNum(), criticals + (c.critical ? 1 : 0));
        mob->removeFromParent();
        app.advance(1.3);
        EXPECT_TRUE(numbers().empty()) << "numbers rise, fade and go";
    }
    // A companion's hit can kill: the hit points go to zero and below.
    Mob* mob = place(kOrdinary, 100, false);
    hit(150, false, false);
    EXPECT_EQ(mob->getHp(), -50);
}

TEST_F(MobTest, BossHitsGetThePartysBossDamageAfterTheBestHitIsRecorded) {
    // Boss-damage passives of 10 + 15, 15 and 10 percent: 50 in all.
    for (auto [m, open] : {std::pair{5, 6}, {10, 4}, {7, 3}})
        for (int j = 0; j < open; ++j) model()->lvUpPassiveSkill(m);
    ASSERT_EQ(model()->getMercenaryPassiveSkillUpPercent(8), 50);
    ASSERT_EQ(model()->getSpAvatarUpPercent(3), 0);
    struct Case {
        const char* what;
        bool boss, show;
        cpp_int taken;
    };
    const Case cases[] = {
        {"displayed hit on the boss", true, true, 1500},
        {"companion hit on the boss", true, false, 1500},
        {"displayed hit on an ordinary monster", false, true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mob* mob = place(kOrdinary, 10000, c.boss);
        hit(1000, false, c.show);
        EXPECT_EQ(mob->getHp(), 10000 - c.taken);
        EXPECT_EQ(model()->getMaxDmg(), 1000) << "the best hit is recorded before the bonus";
        if (c.show) {
            ASSERT_EQ(numbers().size(), 1u);
            EXPECT_EQ(numbers()[0]->getString(), Utils::formatNumberK(c.taken));
        }
        mob->removeFromParent();
        for (eng::Label* number : numbers()) number->removeFromParent();
    }
}

TEST_F(MobTest, CoinSkillsPayAShareOfAKillsCoinsOnEveryDisplayedHit) {
    struct Case {
        cpp_int enemyCoin;
        bool boss;
        int skillLv;
        cpp_int rain, armour;
    };
    const Case cases[] = {
        {10, false, 0, 1, 1},        // 10 x 3 / 100 = 0, raised to 1
        {1000, false, 2, 510, 150},  // 30 x 17
        {1000, true, 0, 1500, 500},  // a boss counts ten coins
        {1000, false, 5, 690, 150},  // 2 x 5 + 13 = 23 percent
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mob::coinRainValue(c.enemyCoin, c.boss, c.skillLv), c.rain)
            << c.enemyCoin << " lv " << c.skillLv;
        EXPECT_EQ(Mob::armorCoinValue(c.enemyCoin, c.boss), c.armour) << c.enemyCoin;
    }

    // In an area whose coin value is 10: the coin rain and two stacks of armour skill 5.
    model()->setArea(6);
    ASSERT_EQ(model()->getEnemyCoin(), 10);
    model()->setSkillTime(5, 10);
    model()->useArmorSkill(5);
    model()->useArmorSkill(5);
    Mob* mob = place(kOrdinary, 5000, false);
    hit(1, false, false);
    EXPECT_TRUE(drops<Coin>().empty()) << "companion hits make no coins";
    hit(1, false, true);
    const std::vector<Coin*> coins = drops<Coin>();
    ASSERT_EQ(coins.size(), 3u);
    for (Coin* coin : coins) {
        EXPECT_EQ(coin->getAmount(), 1);
        EXPECT_EQ(coin->getPosition(), Mob::dropPoint());
    }
    const ScreenFrame f = ScreenFrame::current();
    EXPECT_EQ(Mob::dropPoint(), eng::Vec2(f.cx + 150, f.top - 450));
    EXPECT_EQ(mob->getHp(), 4998);
}

TEST_F(MobTest, ADyingMonsterTakesNoDamageButStillPaysTheCoinSkills) {
    model()->setSkillTime(5, 10);
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss" : "ordinary monster");
        eng::RefPtr<Mob> dying = place(kOrdinary, 100, boss, boss ? 9 : 0);  // held past its removal
        Mob* next = place(kOrdinary, 100, false, 1);
        dying->remove();
        EXPECT_TRUE(dying->isDead());
        EXPECT_EQ(dying->getTag(), tag::MobBase);
        const size_t coinsAfterKill = drops<Coin>().size();
        app.director().mainLoop(0.05f);  // the shrink has started

        // Both listen during the shrink: only the next one takes the damage.
        hit(30, false, false);
        EXPECT_EQ(dying->getHp(), 100);
        EXPECT_EQ(next->getHp(), 70);
        hit(30, false, true);
        EXPECT_EQ(dying->getHp(), 100);
        EXPECT_EQ(next->getHp(), 40);
        EXPECT_EQ(drops<Coin>().size(), coinsAfterKill + 2) << "each pays its coin-rain coin";
        // A shrinking ordinary monster shows no number; a dying boss still does.
        EXPECT_EQ(numbers().size(), boss ? 2u : 1u);

        // Its death and an escape happen once.
        const int kills = model()->getZakoKillNum() + model()->getBossKillNum();
        const eng::Vec2 at = dying->getPosition();
        dying->remove();
        dying->escape();
        EXPECT_EQ(model()->getZakoKillNum() + model()->getBossKillNum(), kills);
        EXPECT_EQ(drops<Coin>().size(), coinsAfterKill + 2);
        EXPECT_EQ(dying->getHp(), 100);
        EXPECT_EQ(dying->getPosition(), at);

        app.advance(0.3);
        EXPECT_EQ(dying->getParent(), nullptr) << "gone after its shrink";
        next->removeFromParent();
        for (eng::Label* number : numbers()) number->removeFromParent();
        for (Coin* coin : drops<Coin>()) coin->removeFromParent();
    }
}

TEST_F(MobTest, DeathDropsCoinsOrCrystalSeedsAndCountsTheKill) {
    const ScreenFrame f = ScreenFrame::current();
    struct Case {
        const char* what;
        const char* file;
        bool boss;
        int area;
        bool boost;
        int chestPassives;  // passives of companion 2 opened: its fourth adds 20 % to chests
        size_t coins;
        int coinTimesEnemyCoinTenths;
        size_t seeds;
    };
    const Case cases[] = {
        {"ordinary monster", kOrdinary, false, 3, false, 0, 3, 10, 0},
        {"boss", kOrdinary, true, 3, false, 0, 10, 10, 0},
        {"ordinary monster in the coin boost", kOrdinary, false, 3, true, 0, 3, 20, 0},
        {"treasure chest in the coin boost", kChest, false, 3, true, 0, 3, 100, 0},
        {"treasure chest with its passive", kChest, false, 3, false, 4, 3, 60, 0},
        {"crystal boss at area index 14", kCrystalBoss, true, 14, false, 0, 0, 0, 0},
        {"crystal boss at area index 49", kCrystalBoss, true, 49, false, 0, 0, 0, 3},
        {"crystal boss at area index 60", kCrystalBoss, true, 60, false, 0, 0, 0, 4},
    };
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model()->setArea(c.area);
        for (; opened < c.chestPassives; ++opened) model()->lvUpPassiveSkill(2);
        DataManager* m = model();
        if (c.boost) m->startCoin2xTime();
        const cpp_int enemyCoin = m->getEnemyCoin();
        const int zako = m->getZakoKillNum(), bosses = m->getBossKillNum();
        Mob* mob = place(c.file, 10, c.boss, c.boss ? 9 : 0);
        const eng::Vec2 at = mob->getPosition();
        const float halfWidth = mob->getContentSize().width * mob->getScaleX() / 2;
        sounds.take();
        mob->remove();
        EXPECT_EQ(sounds.take(), std::vector<std::string>{"se/enemy.mp3"}) << "the death's one sound";

        const std::vector<Coin*> coins = drops<Coin>();
        ASSERT_EQ(coins.size(), c.coins);
        for (Coin* coin : coins) {
            EXPECT_EQ(coin->getAmount(), enemyCoin * c.coinTimesEnemyCoinTenths / 10);
            EXPECT_EQ(coin->getPosition(), Mob::dropPoint());
        }
        const std::vector<CrystalSeed*> seeds = drops<CrystalSeed>();
        ASSERT_EQ(seeds.size(), c.seeds);
        for (CrystalSeed* seed : seeds) {
            EXPECT_EQ(seed->getAmount(), 1);
            EXPECT_EQ(seed->getPosition(), eng::Vec2(f.cx + 150, f.H + f.oy - 450));
        }
        EXPECT_EQ(m->getZakoKillNum(), zako + (c.boss ? 0 : 1));
        EXPECT_EQ(m->getBossKillNum(), bosses + (c.boss ? 1 : 0));
        // Anchored at the middle of its feet without moving, with smoke where it stood.
        EXPECT_EQ(mob->getAnchorPoint(), eng::Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(mob->getPositionX(), at.x + halfWidth);
        EXPECT_EQ(battle->getChildrenCount(), 1 + c.coins + c.seeds + 1)
            << "the monster, its drops, the smoke";

        app.advance(0.3);
        EXPECT_EQ(battle->getChildrenCount(), c.coins + c.seeds) << "monster and smoke gone";
        battle->removeAllChildren();
        DataManager::destroyInstance();  // a fresh model for the next case
        opened = 0;
    }
}

TEST_F(MobTest, OnKillArmourSkillsRollOnlyForAnUnbrokenRunOfCompanions) {
    // The kills below are crystal bosses below area 15: they drop nothing, so every roll is an
    // armour skill's. Companion 0 wears a plain armour; 1 an armour of type 6 (armour skill 1),
    // 3 one of type 7 (armour skill 2). Whether 2 is hired decides whether 3 rolls.
    for (bool secondHired : {false, true}) {
        SCOPED_TRACE(secondHired ? "companion 2 hired" : "companion 2 not hired");
        DataManager* m = model();
        for (int c : {0, 1, 3}) m->setMercenaryLv(c, 1);
        if (secondHired) m->setMercenaryLv(2, 1);
        m->setMercenaryArmorLv(1, 2, 1);
        m->setMercenaryEquipArmorNo(1, 2);
        m->setMercenaryArmorLv(3, 2, 1);
        m->setMercenaryEquipArmorNo(3, 2);
        rolls = {0, 0};
        rollCount = 0;
        place(kCrystalBoss, 10, true, 9)->remove();
        EXPECT_EQ(rollCount, secondHired ? 2 : 1);
        EXPECT_TRUE(m->isUsingArmorSkill(1));
        EXPECT_EQ(m->isUsingArmorSkill(2), secondHired);
        DataManager::destroyInstance();
    }
    // The chance is the armour's level times its type's step (2) plus 3 percent.
    for (auto [level, roll, used] :
         {std::tuple{1, 4u, true}, {1, 5u, false}, {3, 8u, true}, {3, 9u, false}}) {
        SCOPED_TRACE("armour level " + std::to_string(level) + ", roll " + std::to_string(roll));
        DataManager* m = model();
        m->setMercenaryLv(0, 1);
        m->setMercenaryArmorLv(0, 3, level);  // type 9: armour skill 4
        m->setMercenaryEquipArmorNo(0, 3);
        rolls = {roll};
        place(kCrystalBoss, 10, true, 9)->remove();
        EXPECT_EQ(m->isUsingArmorSkill(4), used);
        DataManager::destroyInstance();
    }
}

TEST_F(MobTest, AnEscapingBossStepsBackWithFullHitPointsAndStopsListening) {
    const ScreenFrame f = ScreenFrame::current();
    Mob* boss = place(kOrdinary, 1000, true, 9);
    hit(400, false, true);
    ASSERT_EQ(boss->getHp(), 600);
    boss->escape();
    EXPECT_EQ(boss->getHp(), 1000);
    EXPECT_EQ(boss->getPosition(), eng::Vec2(f.cx + 20, f.top - 470));
    EXPECT_FLOAT_EQ(boss->getScaleX(), 1.0f);
    EXPECT_EQ(boss->getNumberOfRunningActions(), 1u) << "breathing again";
    hit(400, false, true);
    EXPECT_EQ(boss->getHp(), 1000);
    EXPECT_FALSE(boss->isDead());
    boss->addEvents();  // a new challenge
    hit(400, false, true);
    EXPECT_EQ(boss->getHp(), 600);
}

TEST_F(MobTest, EveryTenthOrdinaryKillSavesInTheBackgroundBossKillsNever) {
    endTutorial();
    ASSERT_EQ(stored("_zakoKillNum"), "0");
    for (int kill = 1; kill <= 9; ++kill) killOrdinary();
    EXPECT_EQ(stored("_zakoKillNum"), "0");

    // The tenth kill saves on a worker while the battle goes on here.
    killOrdinary();
    killOrdinary();
    Mob* next = place(kOrdinary, 1000, false, 1);
    hit(10, false, true);
    model()->addCoin(5);
    EXPECT_EQ(next->getHp(), 990);
    EXPECT_EQ(stored("_zakoKillNum"), "10") << "the state at the tenth kill";

    Mob* boss = place(kOrdinary, 10, true, 9);
    boss->remove();
    EXPECT_EQ(stored("_bossKillNum"), "0");
    while (model()->getZakoKillNum() < 20) killOrdinary();
    EXPECT_EQ(stored("_zakoKillNum"), "20");
    EXPECT_EQ(stored("_bossKillNum"), "1");
}

TEST_F(MobTest, ATenthKillSavesOnTheMainThreadWhenNoThreadCanStart) {
    endTutorial();
    SaveStore::setThreadStarter([](std::function<void()>) { return false; });
    for (int kill = 1; kill <= 10; ++kill) killOrdinary();
    // Written before the kill returned: nothing was left waiting for a thread.
    EXPECT_EQ(DataManager::getSqliteValue("_zakoKillNum", "?"), "10");
    EXPECT_TRUE(app.logged("background save is written on this thread"));
    DataManager::waitForBackgroundSaves();  // returns: nothing is counted as pending
}
