/*
 * Checks the rules of the active skills: level costs, run and cooldown lengths, what a row's
 * button shows, free runs and stacked armour skills. A use starts a run, setSkillTime counts it
 * down, and once the time is no longer positive setSkillHealTime has to be called to start the
 * cooldown. From then on clock_ alone decides when the row is ready, so the tests move that clock
 * instead of waiting.
 */
#include "RulesTestSupport.h"

#include "model/Utils.h"

namespace {

using Skills = RulesTest;

const eng::Color3B kLit(57, 239, 255);
const eng::Color3B kGrey(166, 166, 166);

TEST_F(Skills, LevelCosts) {
    struct Row {
        int row, lv;
        const char* cost;
    };
    // Row 0 costs 150 * 1000^lv. At level 7 the power is 10^21, which a double holds exactly;
    // 10^24 at level 8 is rounded, and the expected cost keeps that rounding.
    const std::vector<Row> rows = {
        {0, 0, "150"},
        {0, 1, "150000"},
        {0, 2, "150000000"},
        {0, 7, "150000000000000000000000"},
        {0, 8, "149999999999999997483417600"},  // 150 * 999999999999999983222784, the double power
        {5, 3, "2700000000000000"},
        {6, 9, "0"},
    };
    for (const Row& r : rows) {
        dm->setSkillLv(r.row, r.lv);
        EXPECT_EQ(dm->getSkillLvUpCost(r.row), cpp_int(r.cost)) << r.row << " " << r.lv;
    }
    // One for each setSkillLv call in the loop, however far the level jumps, so this has to be
    // read before the calls below.
    EXPECT_EQ(RulesTestAccess::totalSkillLvUpNum(*dm), 7);
    EXPECT_EQ(dm->getSkillUnlockLv(0), 25);
    EXPECT_EQ(dm->getSkillUnlockLv(6), 450);

    // Where 1000^lv leaves the double range the exact power takes over.
    dm->setSkillLv(1, 102);
    // 1000^102 is 10^306 and still fits a double, whose limit is near 1.8 * 10^308; 1000^103 is
    // 10^309 and does not.
    const cpp_int at102 = dm->getSkillLvUpCost(1);
    dm->setSkillLv(1, 103);
    EXPECT_EQ(dm->getSkillLvUpCost(1), cpp_int(350) * growth::pow10(309));
    EXPECT_GT(dm->getSkillLvUpCost(1), at102);
}

TEST_F(Skills, RunAndCooldownTimes) {
    struct Row {
        int row, runRelic, runRelicLv, coolRelicLv;
        float run;
        int cooldown;
    };
    // A run lasts 30 s plus one second per level of its relic. Each level of the cooldown relic
    // takes off 1%: row 3 at level 3 gives 1800 * 0.97 = 1746.
    const std::vector<Row> rows = {
        {0, 7, 0, 0, 0.0f, 600},  // row 0 has no run
        {1, 7, 0, 10, 30.0f, 540}, {2, 8, 5, 0, 35.0f, 600}, {3, 9, 1, 3, 31.0f, 1746},
        {5, 11, 2, 99, 32.0f, 36}, {6, 7, 0, 0, 30.0f, 600},
    };
    for (const Row& r : rows) {
        // The model is shared by all the cases, so relics left from the previous one would alter
        // this one's times.
        for (int i = 0; i < 20; ++i) dm->setRelicLv(i, 0);
        dm->setRelicLv(r.runRelic, r.runRelicLv);
        // Row 6 has no cooldown relic; without the guard it would set relic 7, the one that
        // lengthens row 1's run.
        if (r.row < 6) dm->setRelicLv(r.row + 1, r.coolRelicLv);
        EXPECT_FLOAT_EQ(dm->getSkillUsingTime(r.row), r.run) << r.row;
        dm->setSkillHealTime(r.row);
        EXPECT_EQ(dm->getSkillHealTime(r.row), r.cooldown) << r.row;
    }
}

// Running, ended, cooling and ready: the button's text, colour and bar.
TEST_F(Skills, StatesOfARow) {
    EXPECT_TRUE(dm->availableSkill(1));  // a new game: ready
    EXPECT_EQ(dm->getFormatSkillTime(1), "");
    EXPECT_EQ(dm->getSkillPrgressColor(1), kLit);
    EXPECT_EQ(dm->getSkillPer(1), 100);

    dm->useSkill(1);
    EXPECT_EQ(RulesTestAccess::totalUseSkillNum(*dm), 1);
    EXPECT_TRUE(dm->isUsingSkill(1));
    EXPECT_TRUE(dm->availableSkill(1));  // the button checks the run itself
    dm->setSkillTime(1, 12.34f);
    EXPECT_EQ(dm->getFormatSkillTime(1), "12.3");
    EXPECT_EQ(dm->getSkillPrgressColor(1), kLit);
    EXPECT_EQ(dm->getSkillPer(1), 41);  // 12.34 / 30

    // Run out but not yet cooling: the row stays unavailable until setSkillHealTime is called.
    dm->setSkillTime(1, -0.01f);
    EXPECT_TRUE(dm->isEndSkill(1));
    EXPECT_FALSE(dm->availableSkill(1));
    EXPECT_EQ(dm->getFormatSkillTime(1), Utils::intToMS(0));
    EXPECT_EQ(dm->getSkillPrgressColor(1), kGrey);
    EXPECT_EQ(dm->getSkillPer(1), 0);

    dm->setSkillHealTime(1);  // 600 s
    clock_ += 300;
    EXPECT_FALSE(dm->availableSkill(1));
    EXPECT_EQ(dm->getSkillHealTime(1), 300);
    EXPECT_EQ(dm->getFormatSkillTime(1), Utils::intToMS(300));
    EXPECT_EQ(dm->getSkillPrgressColor(1), kGrey);
    // The bar fills during the cooldown, 300 of 600 s here, whereas during a run it empties.
    EXPECT_EQ(dm->getSkillPer(1), 50);

    clock_ += 300;
    EXPECT_TRUE(dm->availableSkill(1));
    EXPECT_EQ(dm->getSkillPer(1), 100);
    EXPECT_EQ(dm->getSkillHealTime(1), 0);
}

TEST_F(Skills, RowZeroEndsAtOnce) {
    dm->useSkill(0);
    EXPECT_FALSE(dm->isUsingSkill(0));
    EXPECT_TRUE(dm->isEndSkill(0));
    EXPECT_EQ(dm->getFormatSkillTime(0), Utils::intToMS(0));
}

TEST_F(Skills, FreeRunLeavesTheCooldownAlone) {
    dm->useSkill(2);
    dm->setSkillTime(2, 0.0f);
    dm->setSkillHealTime(2);
    const int cooling = dm->getSkillHealTime(2);
    dm->usePresentSkill(2);
    EXPECT_FLOAT_EQ(dm->getPresentSkillTime(2), 30.0f);
    EXPECT_TRUE(dm->isUsingPresentSkill(2));
    EXPECT_EQ(dm->getSkillHealTime(2), cooling);
    EXPECT_EQ(dm->getFormatSkillTime(2), "");
    EXPECT_EQ(dm->getSkillPer(2), 0);
    EXPECT_EQ(dm->getSkillPrgressColor(2), kLit);
    EXPECT_EQ(RulesTestAccess::totalUseSkillNum(*dm), 1);  // only the real use counts

    dm->resetSkillTime();
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(dm->availableSkill(i)) << i;
}

TEST_F(Skills, ArmourSkillsStackToThree) {
    // The fourth use goes past the limit and must leave the count at three.
    for (int i = 0; i < 4; ++i) dm->useArmorSkill(3);
    EXPECT_EQ(dm->getUseArmorSkillNum(3), 3);
    EXPECT_FLOAT_EQ(dm->getArmorSkillTime(3), 5.0f);
    dm->setArmorSkillTime(3, 2.5f);
    EXPECT_TRUE(dm->isUsingArmorSkill(3));
    EXPECT_EQ(dm->getArmorSkillPer(3), 50);
    EXPECT_EQ(dm->getUseArmorSkillNum(3), 3);
    dm->setArmorSkillTime(3, 0.0f);
    EXPECT_EQ(dm->getArmorSkillPer(3), 0);  // polling an expired skill clears its stacks
    EXPECT_EQ(dm->getUseArmorSkillNum(3), 0);
}

}  // namespace
