/*
 * Checks the companions: level costs, damage, damage per second, passive skills and armour
 * bonuses. Tests set levels, coins and skill timers, then compare the results with fixed numbers.
 * State carries over from line to line within a test, so the order matters. Costs and purchasable
 * counts are also memoized, and the calls that drop those memos decide whether a later line sees a
 * new figure.
 */
#include "RulesTestSupport.h"

namespace {

using Mercenaries = RulesTest;

// The setter returns the sum of all companion levels plus the hero's level: 10 + 1, then 15 + 1,
// then 4 + 5 + 1.
TEST_F(Mercenaries, LevelsCountIntoTheRecords) {
    EXPECT_EQ(dm->setMercenaryLv(0, 10), 11);  // companions plus the hero's level 1
    EXPECT_EQ(dm->setMercenaryLv(3, 5), 16);
    EXPECT_EQ(dm->getCurrentMercenaryNum(), 2);
    const cpp_int counted = RulesTestAccess::totalLvUpNum(*dm);
    EXPECT_EQ(dm->setMercenaryLv(0, 4), 10);
    // Going from level 10 to 4 takes 6 off the counter, while the record keeps its peak of 10 + 5
    // = 15, which leaves out the hero's level.
    EXPECT_EQ(RulesTestAccess::totalLvUpNum(*dm), counted - 6);
    EXPECT_EQ(RulesTestAccess::maxTotalLevel(*dm), 15);
    EXPECT_EQ(dm->getMercenaryLv(0), 4);
}

TEST_F(Mercenaries, LevelCosts) {
    EXPECT_EQ(dm->getMercenaryLvUpCost(0, 1), 50);   // hiring
    // Each level's price is rounded up on its own before adding: 50, 53.5 to 54 and 57.2 to 58.
    // Rounding only the sum would give 161.
    EXPECT_EQ(dm->getMercenaryLvUpCost(0, 3), 162);  // 50 + 54 + 58
    dm->setMercenaryLv(0, 1);                        // drops the memo
    EXPECT_EQ(dm->getMercenaryLvUpCost(0, 1), 54);
    dm->setMercenaryLv(0, 10);
    EXPECT_EQ(dm->getMercenaryLvUpCost(0, 1), 99);
    EXPECT_EQ(dm->getMercenaryLvUpCost(12, 1), cpp_int("500000000000000"));
    dm->getMercenaryLvUpCost(0, 10);
    dm->setUnitMercenary(1);
    EXPECT_EQ(RulesTestAccess::mercenaryCostMemos(*dm), 0u);
}

// Past about level 10000 the double power is infinite; costs go on growing by about 7 %.
TEST_F(Mercenaries, LevelCostsPastTheDoubleRange) {
    // Companions 0 and 12 have starting prices of 50 and 5 * 10^14, so their doubles overflow at
    // different levels; the range from 9900 to 10500 crosses both points. The start at 9893 makes
    // the first comparison span seven levels like the others.
    for (int m : {0, 12}) {
        dm->setMercenaryLv(m, 9893);
        cpp_int previous = dm->getMercenaryLvUpCost(m, 1);
        for (int lv = 9900; lv <= 10500; lv += 7) {
            dm->setMercenaryLv(m, lv);
            const cpp_int cost = dm->getMercenaryLvUpCost(m, 1);
            ASSERT_GT(cost, previous * 14 / 10) << m << " " << lv;  // 1.07^7 = 1.6
            ASSERT_LT(cost, previous * 17 / 10) << m << " " << lv;
            previous = cost;
        }
    }
}

TEST_F(Mercenaries, MaxCount) {
    coin() = cpp_int(
        "1"
        "000000000000000000000000000000000000000000000000000000000000");
    EXPECT_EQ(dm->getMercenaryMaxUpLv(0), 0);  // never hires
    dm->setMercenaryLv(0, 1000);
    EXPECT_EQ(dm->getMercenaryMaxUpLv(0), 0);  // never crosses a multiple of 1000
    // The count runs at most to the next multiple of 1000: 1 from level 999, 999 from level 1 and
    // 0 at 1000 itself. Each level change drops the memo, without which the earlier count would
    // come back.
    dm->setMercenaryLv(0, 999);
    EXPECT_EQ(dm->getMercenaryMaxUpLv(0), 1);
    dm->setMercenaryLv(0, 1);
    EXPECT_EQ(dm->getMercenaryMaxUpLv(0), 999);

    // Spending drops the memo: the same companion now buys one level.
    dm->subCoin(dm->getCoin() - 54);
    EXPECT_EQ(dm->getMercenaryMaxUpLv(0), 1);
    // Earning keeps the memo while the coins stay below the next level's sum (54 + 58).
    dm->addCoin(57);
    // 54 + 57 = 111 coins is one short of the 112 that two levels cost.
    EXPECT_EQ(dm->getMercenaryMaxUpLv(0), 1);
    dm->addCoin(1);
    EXPECT_EQ(dm->getMercenaryMaxUpLv(0), 2);

    // Far past the double range.
    dm->setMercenaryLv(0, 20001);
    // This writes the coins directly, without addCoin or subCoin and their handling of the memo.
    // The count must therefore be asked for only after the coins are set.
    coin() = dm->getMercenaryLvUpCost(0, 3);
    EXPECT_EQ(dm->getMercenaryMaxUpLv(0), 3);
}

TEST_F(Mercenaries, DamageAndDamagePerSecond) {
    EXPECT_EQ(dm->getMercenaryDmg(0, 0), 0);
    EXPECT_EQ(dm->getMercenaryDmg(0, 1), 5);
    EXPECT_EQ(dm->getMercenaryDps(0, 1), 3);  // 5 * 10 / 15
    struct Row {
        int lv;
        cpp_int damage;
    };
    // The rows follow 5 * lv * 10^((lv - 1) / 1000) * 2^((lv - 1000) / 25 + 1) with whole-number
    // divisions. Level 1025 gives 10^1 and 2^2; level 10000 gives 10^9 and 2^361, and one level
    // more raises only the power of ten.
    const std::vector<Row> rows = {
        {1000, cpp_int(5 * 1000 * 2)},
        {1001, cpp_int(5 * 1001) * 10 * 2},
        {1025, cpp_int(5 * 1025) * 10 * 4},
        {10000, (cpp_int(5 * 10000) * growth::pow10(9)) << 361},
        {10001, (cpp_int(5 * 10001) * growth::pow10(10)) << 361},  // a 32-bit factor would saturate here
        {20001, (cpp_int(5 * 20001) * growth::pow10(20)) << 761},
    };
    for (const Row& r : rows) EXPECT_EQ(dm->getMercenaryDmg(0, r.lv), r.damage) << r.lv;
}

TEST_F(Mercenaries, DivisorsInSinglePrecision) {
    const int normal[13] = {15, 22, 14, 11, 12, 14, 17, 19, 25, 23, 21, 20, 24};
    // While skill 3 runs, each divisor is half the normal one, rounded down: 15 becomes 7 and 11
    // becomes 5.
    const int inSkill3[13] = {7, 11, 7, 5, 6, 7, 8, 9, 12, 11, 10, 10, 12};
    for (int m = 0; m < 13; ++m) EXPECT_EQ(RulesTestAccess::dpsDivisor(*dm, m), normal[m]) << m;
    dm->setPresentSkillTime(3, 1.0f);
    for (int m = 0; m < 13; ++m) EXPECT_EQ(RulesTestAccess::dpsDivisor(*dm, m), inSkill3[m]) << m;
    EXPECT_EQ(dm->getMercenaryDps(0, 1), 7);  // 5 * 10 / 7 at skill level 1 (no damage bonus)
    EXPECT_FLOAT_EQ(dm->getMercenaryAttackSpeed(3), 0.55f);
}

// Each bonus is taken from the running value and truncated before the next one: 220 + 44 = 264,
// then 40 % of it is 105.6, cut to 105, then 15 % of 369 is 55. Adding up the percentages first
// would give 385 instead of 424.
TEST_F(Mercenaries, DamageBonusesInOrder) {
    dm->setRelicLv(0, 2);  // +20 %
    EXPECT_EQ(dm->getMercenaryDmg(1, 10), 220 + 44);
    dm->setSkillTime(3, 3.0f);
    dm->setSkillLv(3, 3);  // +40 %
    EXPECT_EQ(dm->getMercenaryDmg(1, 10), 264 + 105);
    dm->useArmorSkill(1);  // +15 % a stack
    EXPECT_EQ(dm->getMercenaryDmg(1, 10), 369 + 55);
    // All three bonuses are switched off so that the passives below start from the plain 220.
    dm->setSkillTime(3, 0.0f);
    dm->setArmorSkillTime(1, 0.0f);
    dm->setRelicLv(0, 0);

    // Companion 0's passive 0 (+100 %) works on itself only; passive 1 (+10 %) on everyone.
    dm->setMercenaryLv(0, 30);
    dm->lvUpPassiveSkill(0);
    EXPECT_EQ(dm->getMercenaryDmg(0, 30), 300);
    EXPECT_EQ(dm->getMercenaryDmg(1, 10), 220);
    dm->lvUpPassiveSkill(0);
    // The two passives multiply: 150 + 10 % is 165, doubled to 330. Added together as 110 % they
    // would give only 315.
    EXPECT_EQ(dm->getMercenaryDmg(0, 30), (150 + 15) * 2);
    EXPECT_EQ(dm->getMercenaryDmg(1, 10), 242);
}

TEST_F(Mercenaries, PartyTotalRaisesItsRecord) {
    dm->setMercenaryLv(0, 1);
    dm->setMercenaryLv(1, 1);
    EXPECT_EQ(dm->getTotalMercenaryDps(), 3 + 10);  // 5 * 10 / 15 + 22 * 10 / 22
    dm->setMercenaryLv(1, 0);
    EXPECT_EQ(dm->getTotalMercenaryDps(), 3);
    EXPECT_EQ(RulesTestAccess::maxTotalMercenaryDps(*dm), 13);
}

TEST_F(Mercenaries, PassiveSkillSlotsAndCosts) {
    struct Row {
        int lv, shown;
    };
    // The rows sit on both sides of the thresholds. The number shown starts at one and stops at
    // seven, so level 800 adds nothing.
    for (const Row& r :
         {Row{0, 1}, Row{9, 1}, Row{10, 2}, Row{24, 2}, Row{25, 3}, Row{49, 3}, Row{50, 4}, Row{99, 4},
          Row{100, 5}, Row{199, 5}, Row{200, 6}, Row{499, 6}, Row{500, 7}, Row{800, 7}}) {
        dm->setMercenaryLv(0, r.lv);
        EXPECT_EQ(dm->getShowMercenaryPassiveSkillNo(0), r.shown) << r.lv;
    }
    const int unlock[8] = {10, 25, 50, 100, 200, 500, 800, 10000000};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(dm->getPassiveSkillUnlockLv(k), unlock[k]);

    const int costs[3] = {515, 2796, 15171};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(dm->getMercenaryPassiveSkillCost(0), costs[n]) << n;
        EXPECT_EQ(dm->getNextFriendUpgradeLv(0), unlock[n]);
        EXPECT_TRUE(dm->isOpenPassiveSkill(0, n));
        // The companion still has level 800 from the loop above, so it is the number of passives
        // bought, not the level, that keeps the following slot closed.
        EXPECT_FALSE(dm->isOpenPassiveSkill(0, n + 1));
        dm->lvUpPassiveSkill(0);
    }
    // The first passive costs 10.3 times the hiring price: 515 for 50, and the same ratio for
    // companion 12's 5 * 10^14.
    EXPECT_EQ(dm->getMercenaryPassiveSkillCost(12), cpp_int("5150000000000000"));
    for (int n = 3; n < 7; ++n) dm->lvUpPassiveSkill(0);
    EXPECT_EQ(dm->getNextFriendUpgradeLv(0), 10000000);
    EXPECT_EQ(RulesTestAccess::totalPassiveSkillOpenNum(*dm), 7);
}

TEST_F(Mercenaries, PassiveSkillSums) {
    for (int n = 0; n < 7; ++n) {
        dm->lvUpPassiveSkill(0);
        dm->lvUpPassiveSkill(1);
    }
    dm->lvUpPassiveSkill(5);  // type 1, 5 %
    // The index is the passive's type. Type 1's 25 includes the 5 from companion 5, and type 0
    // stays at 0 although two companions have seven passives each.
    const int expected[9] = {0, 25, 30, 5, 5, 50, 160, 40, 25};
    for (int t = 0; t < 9; ++t) EXPECT_EQ(dm->getMercenaryPassiveSkillUpPercent(t), expected[t]) << t;
}

TEST_F(Mercenaries, ArmourBonus) {
    EXPECT_TRUE(dm->hasMercenaryArmor(4, 0));
    EXPECT_FALSE(dm->hasMercenaryArmor(4, 1));
    EXPECT_EQ(dm->getArmor0UpPercent(), 0);  // every armour 0 at level 1

    // An armour of type 0 gives 3 % for each level above the first, so level 4 gives 9.
    dm->setMercenaryArmorLv(0, 0, 4);
    EXPECT_EQ(dm->getArmor0UpPercent(), 9);
    dm->setMercenaryArmorLv(5, 3, 2);  // companion 5's armour 3 is also of type 0
    dm->setMercenaryEquipArmorNo(5, 3);
    EXPECT_TRUE(dm->hasMercenaryArmor(5, 3));
    EXPECT_EQ(dm->getArmor0UpPercent(), 12);
    // Only worn armour counts: companion 0's 9 % goes away with the change, which leaves the 3 %
    // of companion 5.
    dm->setMercenaryEquipArmorNo(0, 1);  // armour 1 triggers a skill instead
    EXPECT_EQ(dm->getArmor0UpPercent(), 3);
    EXPECT_EQ(dm->getMercenaryDmg(5, 100), 372500 + 372500 * 3 / 100);
}

}  // namespace
