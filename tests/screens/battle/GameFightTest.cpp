// The battle with the real hero, monsters and drops: a tap reaches the front monster through
// "damageMob" and its health bar, a kill drops coins that count only when they land, and taps
// alone carry a player through the line-up and its boss into the next area, where the tenth
// ordinary kill saves in the background (run it under the tsan preset too).
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/ProgressTimer.h"
#include "screens/battle/Coin.h"
#include "screens/battle/MobDamage.h"
#include "screens/battle/Player.h"
#include "tests/screens/battle/GameTestSupport.h"

namespace {

// Copies of every "damageMob" payload while it lives.
class DamageEvents {
public:
    DamageEvents() {
        listener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event::DamageMob,
            [this](eng::EventCustom* e) { hits.push_back(*static_cast<MobDamage*>(e->getUserData())); });
    }
    ~DamageEvents() { eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener); }
    std::vector<MobDamage> hits;

private:
    eng::EventListenerCustom* listener = nullptr;
};

}  // namespace

class GameFightTest : public BattleTest {
protected:
    GameFightTest() {
        ModelRandom::setNextSource([] { return 99u; });  // no critical hits, no sideways hops
    }
    // The hero has walked in and stands before the first monster.
    void startFight() {
        start();
        app.advance(3.2);
        auto* hero = dynamic_cast<Player*>(onBattle(tag::Player));
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(hero->getPlayerState(), Player::kStanding);
    }
    std::vector<Coin*> coins() const {
        std::vector<Coin*> out;
        for (auto& child : battle()->getChildren())
            if (auto* coin = dynamic_cast<Coin*>(child.get())) out.push_back(coin);
        return out;
    }
    const eng::Vec2 field{288, 600};
};

TEST_F(GameFightTest, ATapReachesTheFrontMonsterThroughDamageMobAndItsHealthBar) {
    startFight();
    Mob* mob = front();
    const cpp_int full = mob->getHp();
    DamageEvents events;
    app.tap(field);
    ASSERT_EQ(events.hits.size(), 1u);
    const MobDamage& hit = events.hits[0];
    EXPECT_TRUE(hit.show);
    EXPECT_FALSE(hit.critical);
    EXPECT_GT(hit.damage, 0);
    ASSERT_LT(hit.damage, full) << "this test wants a monster that survives one tap";
    EXPECT_EQ(mob->getHp(), full - hit.damage);
    EXPECT_EQ(plateText(tag::HpLabel), Utils::formatNumberK(full - hit.damage));
    auto* bar = dynamic_cast<eng::ProgressTimer*>(onPlate(tag::HpBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), static_cast<float>(static_cast<int>((full - hit.damage) * 100 / full)));
    EXPECT_NE(onBattle(tag::DamageNumber), nullptr) << "the floating number";
}

TEST_F(GameFightTest, AKillDropsCoinsThatCountOnlyOnLanding) {
    startFight();
    const cpp_int before = model->getCoin();
    const cpp_int worth = model->getEnemyCoin();
    for (int i = 0; i < 200 && model->getStage() == 0; ++i) {
        app.tap(field);
        app.frames(1);
    }
    ASSERT_EQ(model->getStage(), 1) << "the first monster died";
    ASSERT_EQ(coins().size(), 3u);
    EXPECT_EQ(model->getCoin(), before) << "nothing counts while the coins are in the air";
    app.advance(1.0);
    EXPECT_EQ(model->getCoin(), before);
    app.advance(2.0);
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(model->getCoin(), before + 3 * worth) << "each coin paid its worth on landing";
}

TEST_F(GameFightTest, TapsAloneCarryThePlayerThroughTheBossIntoTheNextArea) {
    startFight();
    model->setAutoTapTime(60);
    for (int i = 0; i < 60 * 30 && model->getArea() == 0; ++i) app.frames(1);
    EXPECT_EQ(model->getArea(), 1);
    EXPECT_EQ(model->getZakoKillNum(), 9);
    EXPECT_EQ(model->getBossKillNum(), 1);
    EXPECT_EQ(model->getStage(), 0);

    // The tenth ordinary kill saves in the background, on a snapshot taken at the kill.
    for (int i = 0; i < 30 * 30 && model->getZakoKillNum() < 10; ++i) app.frames(1);
    ASSERT_EQ(model->getZakoKillNum(), 10);
    DataManager::waitForBackgroundSaves();
    EXPECT_EQ(DataManager::getSqliteValue("_zakoKillNum", ""), "10");
    EXPECT_EQ(DataManager::getSqliteValue("_area", ""), "1");
}

// A critical tap shakes the battle field: up 30 in 0.1 s and back; an ordinary tap leaves it still.
TEST_F(GameFightTest, OnlyACriticalTapShakesTheField) {
    startFight();
    const eng::Vec2 rest = battle()->getPosition();
    DamageEvents events;
    for (bool critical : {false, true}) {
        SCOPED_TRACE(critical ? "critical" : "ordinary");
        ModelRandom::setNextSource([critical] { return critical ? 0u : 99u; });
        app.tap(field);
        ASSERT_FALSE(events.hits.empty());
        ASSERT_EQ(events.hits.back().critical, critical);
        app.director().mainLoop(0.1f);
        EXPECT_NEAR(battle()->getPositionY() - rest.y, critical ? 30.0f : 0.0f, 3.0f);
        app.advance(0.3);
        EXPECT_EQ(battle()->getPosition(), rest);
    }
}
