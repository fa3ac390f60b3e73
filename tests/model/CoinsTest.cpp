#include "RulesTestSupport.h"

namespace {

using Coins = RulesTest;

TEST_F(Coins, CoinValueByArea) {
    struct Row {
        int area;
        const char* coin;
    };
    for (const Row& r : {Row{0, "1"}, Row{4, "5"}, Row{5, "9"}, Row{50, "29409"}, Row{100, "33585092"}}) {
        dm->setArea(r.area);
        EXPECT_EQ(dm->getEnemyCoin(), cpp_int(r.coin)) << r.area;
        EXPECT_EQ(dm->getTotalEnemyCoin(), cpp_int(r.coin) * 37) << r.area;
    }
}

// The double product is infinite from area 5525 on; the value carries on growing exactly.
TEST_F(Coins, CoinValueStaysFiniteAndGrowingPastTheDoubleRange) {
    cpp_int previous = 0;
    for (int area = 5520; area <= 5530; ++area) {
        dm->setArea(area);
        const cpp_int value = dm->getEnemyCoin();
        EXPECT_GT(value, previous) << area;
        previous = value;
    }
    EXPECT_EQ(previous.str().size(), 309u);  // area 5530: 10^308.5
    dm->setArea(25000);
    EXPECT_EQ(dm->getEnemyCoin().str().size(), 1385u);  // 10^(5000 log 1.5 + log 25001 + 500) = 10^1384.85
}

TEST_F(Coins, BonusesFromAuraItemsPassivesAndSpecials) {
    dm->setArea(5);
    own(2, 15);  // aura item 15: +150 %
    EXPECT_EQ(dm->getAvatarUpCoin(), 150);
    EXPECT_EQ(dm->getEnemyCoin(), 22);  // 9 + 9 * 150 / 100

    dm->setEquipAvatar(6, 0);           // a worn form item with a 5 % coin special
    EXPECT_EQ(dm->getEnemyCoin(), 22);  // 9 + 9 * 155 / 100 = 22.95
    dm->setMercenaryLv(0, 800);
    for (int i = 0; i < 7; ++i) dm->lvUpPassiveSkill(0);  // companion 0's last passive: coins +150 %
    EXPECT_EQ(dm->getEnemyCoin(), 36);                    // 9 + 9 * 305 / 100
}

TEST_F(Coins, EarningAndSpending) {
    dm->addCoin(100);
    dm->subCoin(30);
    dm->addCoin(5);
    EXPECT_EQ(dm->getCoin(), 75);
    EXPECT_EQ(dm->getTotalCoin(), 105);
    EXPECT_EQ(dm->getMaxCoin(), 100);
    EXPECT_EQ(dm->getMaxTotalCoin(), 100);

    // Spending drops the companion memos and raises every button flag once.
    dm->getMercenaryLvUpCost(0, 10);
    dm->getReloadPlayerLvupBtn();
    dm->getReloadMercenaryLvupBtn(2);
    dm->subCoin(1);
    EXPECT_EQ(RulesTestAccess::mercenaryCostMemos(*dm), 0u);
    EXPECT_TRUE(dm->getReloadPlayerLvupBtn());
    EXPECT_TRUE(dm->getReloadMercenaryLvupBtn(2));
    EXPECT_FALSE(dm->getReloadMercenaryLvupBtn(2));
}

TEST_F(Coins, BoostAndVideoTimers) {
    EXPECT_FALSE(dm->isCoin2xTime());
    dm->startCoin2xTime();
    EXPECT_EQ(dm->getCoin2xTime(), 14400);
    clock_ += 14399;
    EXPECT_TRUE(dm->isCoin2xTime());
    clock_ += 1;
    EXPECT_FALSE(dm->isCoin2xTime());  // the exact second of its end
    clock_ += 10;
    EXPECT_EQ(dm->getCoin2xTime(), -10);

    dm->startMovieDiamondWaitTime();
    dm->startMovieCoinWaitTime();
    clock_ += 59;
    EXPECT_TRUE(dm->isMovieDiamondWaitTime());
    EXPECT_TRUE(dm->isMovieCoinWaitTime());
    EXPECT_EQ(dm->getMovieDiamondWaitTime(), 1);
    EXPECT_EQ(dm->getMovieCoinWaitTime(), 1);
    clock_ += 1;
    EXPECT_FALSE(dm->isMovieDiamondWaitTime());
    EXPECT_FALSE(dm->isMovieCoinWaitTime());
}

TEST_F(Coins, IdleEarnings) {
    dm->setArea(5);  // 9 coins a monster, 333 an area, 3330 for three hours
    struct Row {
        int lastSave;  // relative to now; 1 means "never saved"
        int relic16;
        int sleepCoin;
    };
    const std::vector<Row> rows = {
        {1, 0, -1},    // never saved: nothing
        {-59, 0, -1},  // under a minute: the earlier amount stays
        {+30, 0, -1},  // clock set back: nothing
        {-90, 0, 18},  // one whole minute: 3330 * 1 / 180
        {-3 * 3600, 0, 3330},
        {-10 * 3600, 0, 3330},  // capped at three hours
        {-10 * 3600, 10, 3663},
    };
    for (const Row& r : rows) {
        dm->setSleepCoin(-1);
        dm->setRelicLv(16, r.relic16);
        RulesTestAccess::lastSaveTime(*dm) = r.lastSave == 1 ? 0 : clock_ + r.lastSave;
        dm->addSleepCoin();
        EXPECT_EQ(dm->getSleepCoin(), r.sleepCoin) << r.lastSave << " " << r.relic16;
    }
}

}  // namespace
