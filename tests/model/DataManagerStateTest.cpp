// Accessors with side effects and the small state machines of the model.
#include "ModelTestSupport.h"

using A = DataManagerTestAccess;

// The total grows only by the rise between the old and the new balance: 0 to 100 adds 100, the
// fall to 40 adds nothing, and 40 to 70 adds 30, which makes 130.
TEST_F(ModelTest, DiamondRisesCountTowardTheTotalFallsDoNot) {
    model()->setDiamond(100);
    model()->setDiamond(40);
    EXPECT_EQ(model()->getDiamond(), 40);
    EXPECT_EQ(model()->getTotalDiamond(), 100);
    model()->setDiamond(70);
    EXPECT_EQ(model()->getTotalDiamond(), 130);
}

// The level counter takes the signed difference of each change, so 1 to 40 adds 39 and the way
// back to 1 takes 39 off again. Setting the same level twice is a difference of zero. The record
// does not follow the level down.
TEST_F(ModelTest, PlayerLevelKeepsTheRecordAndCountsLevels) {
    model()->setPlayerLv(40);
    EXPECT_EQ(model()->getMaxPlayerLv(), 40);
    EXPECT_EQ(A::totalLvUpNum(), 39);
    model()->setPlayerLv(1);
    EXPECT_EQ(model()->getMaxPlayerLv(), 40);
    EXPECT_EQ(A::totalLvUpNum(), 0);
    model()->setPlayerLv(1);
    EXPECT_EQ(A::totalLvUpNum(), 0);
}

TEST_F(ModelTest, AreaAndDamageRecordsOnlyRise) {
    model()->setArea(12);
    model()->setArea(3);
    EXPECT_EQ(model()->getArea(), 3);
    EXPECT_EQ(model()->getMaxArea(), 12);
    model()->setMaxDmg(500);
    model()->setMaxDmg(20);
    EXPECT_EQ(model()->getMaxDmg(), 500);
}

TEST_F(ModelTest, LevelUpButtonFlagsAnswerTrueOncePerReload) {
    EXPECT_FALSE(model()->getReloadPlayerLvupBtn());
    model()->reloadPlayerLvupBtn();
    EXPECT_TRUE(model()->getReloadPlayerLvupBtn());
    EXPECT_FALSE(model()->getReloadPlayerLvupBtn());

    model()->reloadMercenaryLvupBtn();
    // One reload raises the flag of every companion asked here, but reading a flag lowers only
    // that companion's own: 3 is used up while 4 still answers true.
    EXPECT_TRUE(model()->getReloadMercenaryLvupBtn(3));
    EXPECT_FALSE(model()->getReloadMercenaryLvupBtn(3));
    EXPECT_TRUE(model()->getReloadMercenaryLvupBtn(4));

    // The memo entries are put in by hand, so this checks the clearing alone, without any cost
    // calculation.
    A::mercenaryLvUpCostMemo()["0_1"] = 50;
    A::mercenaryMaxUpLvMemo()["0"] = 1000;
    model()->reloadLvUpBtn();
    EXPECT_TRUE(A::mercenaryLvUpCostMemo().empty());
    EXPECT_TRUE(A::mercenaryMaxUpLvMemo().empty());
    EXPECT_TRUE(model()->getReloadPlayerLvupBtn());
    EXPECT_TRUE(model()->getReloadMercenaryLvupBtn(3));

    A::mercenaryLvUpCostMemo()["0_1"] = 50;
    model()->setUnitMercenary(2);
    EXPECT_TRUE(A::mercenaryLvUpCostMemo().empty());
    EXPECT_EQ(model()->getUnitMercenary(), 2);
}

TEST_F(ModelTest, UnitsAndTheTutorialEnd) {
    const char* texts[] = {"x1", "x10", "x100", "Max"};
    const int nums[] = {1, 10, 100, 1000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(model()->getUnitString(i), texts[i]);
        EXPECT_EQ(model()->getUnitNum(i), nums[i]);
    }
    // State 24 is the last one that still counts as the tutorial; one step to 25 ends it.
    A::tutorialState() = 24;
    EXPECT_FALSE(model()->getTutorialEndFlg());
    model()->incTutorialState();
    EXPECT_TRUE(model()->getTutorialEndFlg());
}

// While the tutorial runs, each query pushes the timer to 90 seconds from now, so even jumps of
// 1000 seconds never reach it. Once the tutorial has ended the last timer stands. At exactly 90
// seconds the flag is still false, because the time must be past the timer and not equal to it.
TEST_F(ModelTest, GoddessComesNinetySecondsAfterTheTimerIsSet) {
    for (int i = 0; i < 3; ++i) {
        now += 1000;
        EXPECT_FALSE(model()->getGoddessFlg());
        EXPECT_EQ(A::goddessTime(), now + 90);
    }
    endTutorial();
    now += 90;
    EXPECT_FALSE(model()->getGoddessFlg());
    now += 1;
    EXPECT_TRUE(model()->getGoddessFlg());
    model()->resetGoddessFlg();
    EXPECT_FALSE(model()->getGoddessFlg());
}

TEST_F(ModelTest, MemoryOnlyFieldsStartAfreshWithEveryCreation) {
    endTutorial();
    model()->setAutoTapTime(12.5f);
    model()->setSleepCoin(999);
    model()->setCloudSaveTime(123);
    model()->setPrestigeMovie(1);
    model()->setPrestigeArmor(7);
    model()->setForgroundFlg(true);
    A::armorSkillTimes()[2] = 3.0f;
    A::presentSkillTimes()[1] = 4.0f;
    model()->save();
    reopen();
    EXPECT_EQ(model()->getAutoTapTime(), 0.0f);
    EXPECT_EQ(model()->getSleepCoin(), 0);
    EXPECT_EQ(model()->getCloudSaveTime(), 0);
    EXPECT_EQ(model()->getPrestigeMovie(), 0);
    EXPECT_EQ(model()->getPrestigeArmor(), 0);
    EXPECT_FALSE(model()->getForgroundFlg());
    EXPECT_EQ(A::armorSkillTimes()[2], 0.0f);
    EXPECT_EQ(A::presentSkillTimes()[1], 0.0f);
    // The tutorial state is the counter-check: it is written to the file, so finding it after the
    // reload shows that the zeros above come from a loaded save and not from a new game.
    EXPECT_TRUE(model()->getTutorialEndFlg());
}
