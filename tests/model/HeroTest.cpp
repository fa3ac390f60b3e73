#include "RulesTestSupport.h"

namespace {

using Hero = RulesTest;

TEST_F(Hero, LevelCosts) {
    struct Row {
        int count, lv;
        int cost;
    };
    for (const Row& r :
         {Row{1, 1, 5}, Row{1, 2, 7}, Row{1, 3, 8}, Row{1, 10, 16}, Row{1, 100, 193}, Row{10, 1, 107}}) {
        EXPECT_EQ(dm->getPlayerLvUpCost(r.count, r.lv), r.cost) << r.count << " from " << r.lv;
    }
    dm->setPlayerLv(10);
    EXPECT_EQ(dm->getPlayerLvUpCost(1, 0), 16);  // 0 = the current level
}

// The double power overflows from level 23960; costs go on growing by about 3 % a level.
TEST_F(Hero, LevelCostsPastTheDoubleRange) {
    cpp_int previous = dm->getPlayerLvUpCost(1, 23950);
    for (int lv = 23951; lv <= 23970; ++lv) {
        const cpp_int cost = dm->getPlayerLvUpCost(1, lv);
        EXPECT_GT(cost, previous + previous / 100 * 2) << lv;
        EXPECT_LT(cost, previous + previous / 100 * 4) << lv;
        previous = cost;
    }
    EXPECT_EQ(dm->getPlayerLvUpCost(1, 100001).str().size(), 1285u);  // 5 * 1.03^100000
}

TEST_F(Hero, MaxCount) {
    struct Row {
        const char* coins;
        int lv;
        int max;
    };
    const std::vector<Row> rows = {
        {"0", 1, 0},
        {"4", 1, 0},
        {"5", 1, 1},
        {"106", 1, 9},
        {"107", 1, 10},
        {"1"
         "000000000000000000000000000000",
         1, 1000},  // more than 1000 levels cost
    };
    for (const Row& r : rows) {
        dm->setPlayerLv(r.lv);
        coin() = cpp_int(r.coins);
        EXPECT_EQ(dm->getPlayerMaxUpLv(), r.max) << r.coins;
    }
    // Exactly the cost of 1000 levels buys all 1000.
    coin() = dm->getPlayerLvUpCost(1000, 1);
    EXPECT_EQ(dm->getPlayerMaxUpLv(), 1000);
    coin() -= 1;
    EXPECT_EQ(dm->getPlayerMaxUpLv(), 999);

    // Far past the double range the count still works.
    dm->setPlayerLv(30000);
    coin() = dm->getPlayerLvUpCost(5, 30000);
    EXPECT_EQ(dm->getPlayerMaxUpLv(), 5);
}

TEST_F(Hero, TapDamage) {
    struct Row {
        int lv;
        int damage;
    };
    for (const Row& r : {Row{1, 2}, Row{10, 29}, Row{100, 299}}) EXPECT_EQ(dm->getPlayerTdmg(r.lv), r.damage);
    dm->setPlayerLv(100);
    EXPECT_EQ(dm->getPlayerTdmg(0), 299);

    // Active skill 4: +50 % at level 0 and 1, +90 % at level 3; armour skill 4 adds 15 % a stack.
    dm->setPresentSkillTime(4, 10.0f);
    EXPECT_EQ(dm->getPlayerTdmg(100), 299 + 299 * 50 / 100);
    dm->setSkillLv(4, 1);
    EXPECT_EQ(dm->getPlayerTdmg(100), 299 + 299 * 50 / 100);
    dm->setSkillLv(4, 3);
    EXPECT_EQ(dm->getPlayerTdmg(100), 299 + 299 * 90 / 100);
    dm->useArmorSkill(4);
    dm->useArmorSkill(4);
    EXPECT_EQ(dm->getPlayerTdmg(100), 299 + 299 * 120 / 100);
    dm->setPresentSkillTime(4, 0.0f);
    dm->setArmorSkillTime(4, 0.0f);

    // Relic 19 adds 10 % a level; each step truncates on its own.
    dm->setRelicLv(19, 3);
    EXPECT_EQ(dm->getPlayerTdmg(10), 29 + 29 * 30 / 100);
}

TEST_F(Hero, TapDamageFromEquipmentAndPassives) {
    own(0, 4);  // form item 4: +20 %
    EXPECT_EQ(dm->getAvatarUpTDmg(), 20);
    EXPECT_EQ(dm->getPlayerTdmg(10), 29 + 29 * 20 / 100);

    // Companion 0's passives 2 (+20 % taps) and 3 (5 % of the party's damage per second).
    dm->setMercenaryLv(0, 100);
    for (int i = 0; i < 4; ++i) dm->lvUpPassiveSkill(0);
    const cpp_int partyDps = dm->getTotalMercenaryDps();
    cpp_int t = 29 + partyDps * 5 / 100;
    t += t * 40 / 100;
    EXPECT_EQ(dm->getPlayerTdmg(10), t);
}

TEST_F(Hero, CriticalHits) {
    EXPECT_EQ(dm->getCriticalPer(), 2);
    EXPECT_EQ(dm->getCriticalDmgPer(), 100);

    dm->setSkillTime(2, 5.0f);
    EXPECT_EQ(dm->getCriticalPer(), 15);  // level 0
    dm->setSkillLv(2, 5);
    EXPECT_EQ(dm->getCriticalPer(), 23);
    dm->useArmorSkill(2);
    EXPECT_EQ(dm->getCriticalPer(), 28);

    dm->useArmorSkill(3);
    dm->useArmorSkill(3);
    EXPECT_EQ(dm->getCriticalDmgPer(), 160);
}

TEST_F(Hero, CriticalBonusesFromPassivesAndWeapons) {
    own(1, 9);  // weapon item 9: +90 % critical damage
    EXPECT_EQ(dm->getAvatarUpCriticalDmg(), 90);
    dm->setMercenaryLv(0, 800);
    for (int i = 0; i < 6; ++i) dm->lvUpPassiveSkill(0);  // passives 4 (+3 chance), 5 (+50 damage)
    EXPECT_EQ(dm->getCriticalPer(), 5);
    EXPECT_EQ(dm->getCriticalDmgPer(), 240);
}

}  // namespace
