// Story list, help flags, hero titles and achievements.
#include "ModelTestSupport.h"

using A = DataManagerTestAccess;

TEST_F(ModelTest, StoryListAndKeys) {
    const auto& names = DataManager::getStoryFileNames();
    // One tutorial file up to _help_09 fill slots 0 to 14, then come 9 stories from 11 to 91, 9
    // from 101 to 901 and the one for 1001: 15 + 9 + 9 + 1 = 34.
    ASSERT_EQ(names.size(), 34u);
    EXPECT_EQ(names[0], "_tutorial_00.plist");
    EXPECT_EQ(names[14], "_help_09.plist");
    EXPECT_EQ(names[15], "_story_11.plist");
    EXPECT_EQ(names[23], "_story_91.plist");
    EXPECT_EQ(names[24], "_story_101.plist");
    EXPECT_EQ(names[32], "_story_901.plist");
    EXPECT_EQ(names[33], "_story_1001.plist");
    // The key is the position in the list: _story_101 is at 24, so _story_201 is at 25. An entry
    // inserted in the middle would therefore shift the key of every later story. The lookup needs
    // the "story/" prefix, and the bare name gives -1.
    EXPECT_EQ(DataManager::getStoryFileKey("story/_story_201.plist"), 25);
    EXPECT_EQ(DataManager::getStoryFileKey("_story_201.plist"), -1);
}

TEST_F(ModelTest, AStoryKeepsItsFirstDate) {
    const std::string path = "story/_help_03.plist";
    EXPECT_FALSE(model()->isShowStoryFile(path));
    model()->setShowStoryFile(path);
    // Taken before the clock moves on, so that the second setShowStoryFile, 500 s later, can be
    // seen not to overwrite it.
    const int first = static_cast<int>(now);
    now += 500;
    model()->setShowStoryFile(path);
    EXPECT_TRUE(model()->isShowStoryFile(path));
    EXPECT_EQ(model()->getShowStoryFileDate(path), first);
    // A path outside the list has no slot.
    model()->setShowStoryFile("story/none.plist");
    EXPECT_FALSE(model()->isShowStoryFile("story/none.plist"));
    // Date 0 stands for a story that was not shown, so an unknown path reads the same as an unseen
    // one.
    EXPECT_EQ(model()->getShowStoryFileDate("story/none.plist"), 0);
}

TEST_F(ModelTest, HelpFlags) {
    // The flag reads the other way round from the setter's name: true means the help is still to
    // be shown, and setShowHelp(4) turns it off for that index alone.
    EXPECT_TRUE(model()->isShowHelp(4));
    model()->setShowHelp(4);
    EXPECT_FALSE(model()->isShowHelp(4));
    EXPECT_TRUE(model()->isShowHelp(5));
}

TEST_F(ModelTest, TitlesByLevel) {
    // The upper level of a band belongs to it: 25 still has the first title and 26 starts the
    // next. The pairs 100 and 101, 300 and 301, and 5000 and 5001 pin other edges in the same way.
    const std::pair<int, const char*> cases[] = {
        {1, "異世界からの救世主?"},
        {25, "異世界からの救世主?"},
        {26, "右も左もわからんおじさん"},
        {100, "慣れ始めたおじさん"},
        {101, "家に帰りたいおじさん"},
        {300, "勇者の覚悟を決めたおじさん"},
        {301, "勇者に再就職!"},
        {500, "おじさん勇者"},
        {700, "リストラを克服したおじさん勇者"},
        {1000, "まだまだ行けるおじさん勇者"},
        {2000, "大台に突入しました"},
        {3000, "女房が気になるおじさん勇者"},
        {4000, "あいつ元気かな…"},
        {5000, "悟りが開けそうなおじさん勇者"},
        {5001, "世は無常なり"},
    };
    for (const auto& [lv, title] : cases) {
        model()->setPlayerLv(lv);
        EXPECT_EQ(model()->getLvTitle(), title) << lv;
    }
}

TEST_F(ModelTest, AchievementGoalsAndRewards) {
    // One line per achievement, one column per level from 0 to 4. The goals are text because the
    // larger ones do not fit a built-in integer.
    const char* goals[16][5] = {
        {"100", "1000", "10000", "100000", "1000000"},
        {"10", "100", "1000", "10000", "100000"},
        {"100000", "1000000000000000", "1e33", "1e50", "1e78"},
        {"15", "50", "150", "300", "500"},
        {"1000", "10000000000", "1e25", "1e50", "1e100"},
        {"25", "50", "100", "200", "500"},
        {"200", "3000", "7000", "15000", "50000"},
        {"10", "100", "300", "1000", "1500"},
        {"5", "25", "50", "150", "250"},
        {"100", "500", "2500", "10000", "25000"},
        {"10", "5000", "50000", "50000000", "50000000000"},
        {"5", "50", "500", "5000", "50000"},
        {"1000", "100000", "10000000", "100000000", "1000000000"},
        {"10", "100", "1000", "10000", "100000"},
        {"10", "100", "1000", "10000", "100000"},
        {"1", "5", "25", "125", "325"},
    };
    // The reward depends on the level alone and is the same for all sixteen achievements.
    const int rewards[5] = {15, 25, 50, 100, 200};
    for (int a = 0; a < 16; ++a) {
        for (int lv = 0; lv < 5; ++lv) {
            model()->setAchievementLv(a, lv);
            std::string text = goals[a][lv];
            // "1e33" becomes 10^33 from the digits after the "e"; the leading digit is not read,
            // so this short form works for powers of ten only. For a one-character goal such as
            // "5", text[1] is the string's terminating null, which is valid to read.
            cpp_int expected = text[1] == 'e'
                                   ? boost::multiprecision::pow(cpp_int(10), std::stoi(text.substr(2)))
                                   : cpp_int(text);
            EXPECT_EQ(model()->getAchievementGoal(a), expected) << a << " " << lv;
            EXPECT_EQ(model()->getAchievementReward(a), rewards[lv]);
        }
        model()->setAchievementLv(a, 0);
    }
}

TEST_F(ModelTest, AchievementValuesAndPercents) {
    // A new game: only the counters that start above 0 show progress (level 1 of the hero).
    for (int a = 0; a < 16; ++a) {
        // Achievement 7 has a first goal of 10 and the hero starts at level 1, hence 10%.
        EXPECT_EQ(model()->getAchivementPercent(a), a == 7 ? 10.0 : 0.0) << a;
    }
    model()->setZakoKillNum(99);
    EXPECT_DOUBLE_EQ(model()->getAchivementPercent(0), 99.0);
    model()->setZakoKillNum(100);
    EXPECT_DOUBLE_EQ(model()->getAchivementPercent(0), 100.0);

    A::totalPrestigeNum() = 1;
    // Level 1 selects the second goal, 5, so one prestige counts as 20%.
    model()->setAchievementLv(15, 1);
    EXPECT_EQ(model()->getAchievementGoal(15), 5);
    EXPECT_DOUBLE_EQ(model()->getAchivementPercent(15), 20.0);

    model()->setAchievementLv(2, 2);
    model()->setTotalCoin(boost::multiprecision::pow(cpp_int(10), 34));
    // The goal at level 2 is 10^33, so 10^34 coins give 1000%: the percentage is not capped at
    // 100.
    EXPECT_DOUBLE_EQ(model()->getAchivementPercent(2), 1000.0);

    // Each achievement reads its own counter.
    A::totalCrystalGetNum() = 14;
    A::totalSkillLvUpNum() = 8;
    model()->setTapGoddessNum(13);
    EXPECT_EQ(model()->getAchievementValue(14), 14);
    EXPECT_EQ(model()->getAchievementValue(8), 8);
    EXPECT_EQ(model()->getAchievementValue(13), 13);

    // A counter beyond the double range still gives a finite, huge percentage.
    A::maxTotalMercenaryDps() = boost::multiprecision::pow(cpp_int(10), 400);
    const double huge = model()->getAchivementPercent(4);
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_GT(huge, 1e300);
}
