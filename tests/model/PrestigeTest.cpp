/*
 * Checks what a prestige pays out, what it clears and what it leaves alone. The first two tests
 * take the parts one at a time: the crystal bonuses for area and total level, and the choice of
 * the next companion armour. The last test plays up a rich state, calls prestige() once and
 * compares the model field by field, so its expected crystals and armour follow from the rules the
 * first two establish. The scripted fixture gives each test a new model, so no state passes
 * between them.
 */
#include "RulesTestSupport.h"

namespace {

using Prestige = RulesTest;

TEST_F(Prestige, Bonuses) {
    struct Row {
        int area, bonus;
    };
    // The rows fit 10 at area 49 plus 10 for every further ten areas: area 100 is 51 past it, so
    // 10 + 50 = 60.
    for (const Row& r :
         {Row{0, 0}, Row{48, 0}, Row{49, 10}, Row{58, 10}, Row{59, 20}, Row{69, 30}, Row{100, 60}}) {
        EXPECT_EQ(dm->getPrestigeAreaBonus(r.area), r.bonus) << r.area;
    }
    dm->setPlayerLv(999);
    dm->setMercenaryLv(0, 2000);
    // One crystal for each full 1000 of player and companion levels together: 999 + 2000 falls one
    // short of the third.
    EXPECT_EQ(dm->getPrestigeLevelBonus(), 2);  // total 2999
    dm->setPlayerLv(1000);
    EXPECT_EQ(dm->getPrestigeLevelBonus(), 3);
}

TEST_F(Prestige, NextArmour) {
    EXPECT_EQ(dm->getNextOpenMercenaryArmorName(), "heroes_00_1_s.png");
    // Owning armours 1 and 3 leaves a gap at 2, so the search takes the lowest unowned number and
    // does not continue from the highest owned one.
    dm->setMercenaryArmorLv(0, 1, 1);
    dm->setMercenaryArmorLv(0, 3, 2);
    EXPECT_EQ(dm->getNextOpenMercenaryArmorName(), "heroes_00_2_s.png");
    dm->newMercenaryArmor();
    EXPECT_EQ(dm->getMercenaryArmorLv(0, 2), 1);
    EXPECT_EQ(dm->getPrestigeArmor(), 2);
    EXPECT_EQ(dm->getNextOpenMercenaryArmorName(), "heroes_00_4_s.png");

    // Armour 0 is left out of the search, so 13 companions with armours 1 to 4 make the 52. The
    // armour number recorded below counts five per companion: 12 * 5 + 4 = 64.
    for (int m = 0; m < 13; ++m)
        for (int k = 1; k < 5; ++k) dm->setMercenaryArmorLv(m, k, 1);
    dm->setMercenaryArmorLv(12, 4, 0);
    EXPECT_EQ(dm->getNextOpenMercenaryArmorName(), "heroes_12_4_s.png");
    dm->newMercenaryArmor();
    EXPECT_EQ(dm->getPrestigeArmor(), 64);
    EXPECT_EQ(dm->getNextOpenMercenaryArmorName(), "");
    // An arbitrary mark: it would change if the call below recorded a new armour.
    dm->setPrestigeArmor(7);
    dm->newMercenaryArmor();  // all 52 owned: nothing changes
    EXPECT_EQ(dm->getPrestigeArmor(), 7);
}

TEST_F(Prestige, ResetAndRewards) {
    for (int i = 0; i < 25; ++i) dm->incTutorialState();
    dm->setCrystalSeed(5);
    dm->setCrystal(4);
    dm->setPlayerLv(500);
    dm->setMercenaryLv(0, 600);
    dm->setMercenaryLv(1, 400);  // total level 1500
    dm->lvUpPassiveSkill(0);
    dm->setArea(70);
    dm->setStage(6);
    dm->setEscape(1);
    dm->addCoin(1000);
    dm->setTapNum(33);
    dm->setAutoTapTime(12.0f);
    dm->setSkillLv(3, 4);
    dm->useSkill(3);
    dm->setSleepCoin(99);
    dm->setDiamond(50);
    dm->setRelicLv(5, 2);
    dm->setMercenaryArmorLv(0, 0, 3);
    dm->setMercenaryEquipArmorNo(1, 0);
    // These three calls fill the line-up, the hit point memo with its checkpoints, and the cost
    // memos. Without them the checks for empty memos after the prestige would pass on a model that
    // never had any.
    dm->getMobFileNames(true);
    dm->getEnemyHp(1000, false);
    dm->getMercenaryLvUpCost(0, 10);
    // Taken before the prestige, because putting the player back to level 1 must not count as a
    // level-up or lower the lifetime count.
    const cpp_int lvUps = RulesTestAccess::totalLvUpNum(*dm);

    dm->prestige();

    EXPECT_EQ(dm->getCrystal(), 4 + 36);  // 5 seeds + 1 for levels + 30 for area 70
    EXPECT_EQ(RulesTestAccess::totalCrystalGetNum(*dm), 36);
    EXPECT_EQ(dm->getCrystalSeed(), 0);
    EXPECT_EQ(dm->getTotalPrestigeNum(), 1);
    EXPECT_EQ(dm->getPrestigeMovie(), 1);
    EXPECT_EQ(dm->getPrestigeArmor(), 1);  // companion 0's armour 1
    EXPECT_EQ(dm->getMercenaryArmorLv(0, 1), 1);

    EXPECT_EQ(dm->getPlayerLv(), 1);
    EXPECT_EQ(dm->getMaxPlayerLv(), 500);
    EXPECT_EQ(RulesTestAccess::totalLvUpNum(*dm), lvUps);
    EXPECT_EQ(dm->getArea(), 0);
    EXPECT_EQ(dm->getMaxArea(), 70);
    EXPECT_EQ(dm->getStage(), 0);
    EXPECT_EQ(dm->getEscape(), 0);
    EXPECT_EQ(dm->getCoin(), 0);
    EXPECT_EQ(dm->getMaxCoin(), 0);
    EXPECT_EQ(dm->getTotalCoin(), 1000);
    EXPECT_EQ(dm->getTapNum(), 0);
    EXPECT_FLOAT_EQ(dm->getAutoTapTime(), 0.0f);
    EXPECT_EQ(dm->getSleepCoin(), 0);
    // "0" is the mark of a line-up not drawn yet, the same value a fresh install stores.
    EXPECT_EQ(RulesTestAccess::lineUp(*dm)[0], "0");
    for (int m = 0; m < 13; ++m) {
        EXPECT_EQ(dm->getMercenaryLv(m), 0);
        EXPECT_EQ(dm->getMercenaryPassiveSkillLv(m), 0);
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dm->getSkillLv(i), 0);
        // Skill 3 was used above, so this also shows that its running time and cooldown are
        // cleared, not only its level.
        EXPECT_TRUE(dm->availableSkill(i));
        EXPECT_FALSE(dm->isUsingSkill(i));
    }
    EXPECT_EQ(RulesTestAccess::mercenaryCostMemos(*dm), 0u);
    EXPECT_TRUE(RulesTestAccess::hpMemo(*dm, false).empty());
    EXPECT_TRUE(RulesTestAccess::checkpoints(*dm, false).empty());
    EXPECT_EQ(dm->getMercenaryPassiveSkillUpPercent(1), 0);  // the sums were recomputed

    // What carries over.
    EXPECT_TRUE(dm->getTutorialEndFlg());
    EXPECT_EQ(dm->getDiamond(), 50);
    EXPECT_EQ(dm->getRelicLv(5), 2);
    EXPECT_EQ(dm->getMercenaryArmorLv(0, 0), 3);
    EXPECT_EQ(dm->getArmor0UpPercent(), 6);
}

}  // namespace
