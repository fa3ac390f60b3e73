#include "RulesTestSupport.h"

namespace {

using Monsters = RulesTest;

TEST_F(Monsters, HitPointsOfTheFirstAreas) {
    struct Row {
        int area;
        int zako, boss;
    };
    for (const Row& r : {Row{0, 10, 100}, Row{1, 35, 150}, Row{2, 65, 200}, Row{3, 105, 300},
                         Row{4, 165, 450}, Row{5, 185, 650}}) {
        EXPECT_EQ(dm->getEnemyHp(r.area, false), r.zako) << r.area;
        EXPECT_EQ(dm->getEnemyHp(r.area, true), r.boss) << r.area;
    }
}

// Walking up from nothing, from a memo and from a checkpoint gives one and the same curve.
TEST_F(Monsters, HitPointsAgreeHoweverTheyAreReached) {
    const cpp_int direct = dm->getEnemyHp(1234, false);
    EXPECT_EQ(direct, dm->getEnemyHp(1233, false) + (cpp_int(60) << (1234 / 5)));
    // Checkpoints at 500 and 1000 (the load leaves "0" marks where none is stored).
    auto stored = [&](bool boss) {
        int n = 0;
        for (const auto& [area, text] : RulesTestAccess::checkpoints(*dm, boss)) n += text != "0" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(stored(false), 2);
    EXPECT_EQ(RulesTestAccess::checkpoints(*dm, false).at(1000), dm->getEnemyHp(1000, false).str());
    EXPECT_EQ(stored(true), 0);

    // A restart: only the checkpoints survive.
    RulesTestAccess::hpMemo(*dm, false).clear();
    EXPECT_EQ(dm->getEnemyHp(1234, false), direct);
    EXPECT_EQ(RulesTestAccess::hpMemo(*dm, false).count(999), 0u);  // started at the 1000 checkpoint
}

TEST_F(Monsters, CheckpointsAreTrustedExceptTheNoneMark) {
    auto& checkpoints = RulesTestAccess::checkpoints(*dm, true);
    checkpoints[500] = "0";
    const cpp_int computed = dm->getEnemyHp(500, true);
    EXPECT_NE(computed, 0);
    EXPECT_EQ(checkpoints[500], computed.str());

    // Damaged text is logged and ignored.
    RulesTestAccess::hpMemo(*dm, true).clear();
    checkpoints[500] = "12x45";
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(dm->getEnemyHp(500, true), computed);
    eng::setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(checkpoints[500], computed.str());

    RulesTestAccess::hpMemo(*dm, true).clear();
    checkpoints[500] = "12345";
    EXPECT_EQ(dm->getEnemyHp(500, true), 12345);
    EXPECT_EQ(dm->getEnemyHp(501, true), 12345 + (cpp_int(50) << 100));
}

TEST_F(Monsters, StoredLineUpIsKeptWithoutRolling) {
    auto lineUp = dm->getMobFileNames(false);  // the first draw
    const int rolls = rolls_;
    EXPECT_EQ(dm->getMobFileNames(false), lineUp);
    EXPECT_EQ(rolls_, rolls);
    EXPECT_EQ(lineUp.size(), 10u);
}

TEST_F(Monsters, LineUpRolls) {
    dm->setArea(3);
    // Stage by stage: a chest at roll 0, then rolls 57 and 69 with images 7 and 184, ...
    script({0, 57, 7, 69, 185 + 184});
    const auto lineUp = dm->getMobFileNames(true);
    EXPECT_EQ(lineUp[0], "monster_g_00.png");
    EXPECT_EQ(lineUp[1], "monster_n_007.png");
    EXPECT_EQ(lineUp[2], "monster_n_184.png");
    EXPECT_EQ(lineUp[3], "monster_g_00.png");   // the script ran out: roll 0 is a chest
    EXPECT_EQ(lineUp[9], "monster_n_003.png");  // an ordinary boss is the area's own image

    // The old names' textures are dropped before a new line-up is drawn.
    removed_.clear();
    script({50, 1, 50, 1, 50, 1, 50, 1, 50, 1, 50, 1, 50, 1, 50, 1, 50, 1, 95, 13});
    const auto next = dm->getMobFileNames(true);
    ASSERT_EQ(removed_.size(), 10u);
    EXPECT_EQ(removed_[0], "mob/monster_g_00.png");
    EXPECT_EQ(next[0], "monster_n_001.png");
    EXPECT_EQ(next[9], "monster_c_13.png");  // rolls of 95 and above give a rare boss
}

TEST_F(Monsters, TreasureChestChanceGrowsWithRelic14) {
    dm->setRelicLv(14, 4);
    script({4, 5, 9});
    const auto lineUp = dm->getMobFileNames(true);
    EXPECT_EQ(lineUp[0], "monster_g_00.png");
    EXPECT_EQ(lineUp[1], "monster_n_009.png");
}

TEST_F(Monsters, SpecialBosses) {
    struct Row {
        int area;
        uint32_t bossRoll;
        const char* boss;
    };
    const std::vector<Row> rows = {
        {49, 99, "monster_g_01.png"},                                 // always the crystal boss
        {50, 4, "monster_g_01.png"},                                  // crystal boss below 5
        {50, 5, "monster_n_050.png"},  {48, 0, "monster_n_048.png"},  // no crystal boss below area 49
        {199, 99, "monster_s_00.png"},  // story bosses until their story is seen
        {299, 0, "monster_s_01.png"},  {899, 0, "monster_s_06.png"},
        {999, 0, "monster_s_00.png"},  {385, 10, "monster_n_015.png"},  // 385 mod 185
    };
    for (const Row& r : rows) {
        dm->setArea(r.area);
        script({50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, r.bossRoll, 0});
        EXPECT_EQ(dm->getMobFileNames(true)[9], r.boss) << r.area;
        script_.clear();
    }
    dm->setShowStoryFile("story/_story_201.plist");
    dm->setArea(199);
    script({50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 10});
    EXPECT_EQ(dm->getMobFileNames(true)[9], "monster_n_014.png");
}

TEST_F(Monsters, RetryLineUpRedrawsStageEight) {
    script({50, 0, 50, 1, 50, 2, 50, 3, 50, 4, 50, 5, 50, 6, 50, 7, 50, 8, 10});
    const auto first = dm->getMobFileNames(true);
    removed_.clear();
    script({50, 100});
    const auto retry = dm->getPreChallengeMobFileNames();
    EXPECT_EQ(removed_, std::vector<std::string>{"mob/monster_n_008.png"});
    EXPECT_EQ(retry[8], "monster_n_100.png");
    for (int i : {0, 7, 9}) EXPECT_EQ(retry[i], first[i]);
    EXPECT_EQ(dm->getMobFileNames(false), retry);
}

TEST_F(Monsters, BossTimeFirstStagePlatesAndBackgrounds) {
    EXPECT_FLOAT_EQ(dm->getBossTime(), 30.0f);
    dm->setRelicLv(13, 7);
    EXPECT_FLOAT_EQ(dm->getBossTime(), 37.0f);
    EXPECT_EQ(dm->getFirstStageNo(), 0);
    dm->setRelicLv(17, 3);
    EXPECT_EQ(dm->getFirstStageNo(), 3);

    EXPECT_EQ(dm->getAreaFile(0), (std::vector<std::string>{"", "main_area_00.png", "main_area_01.png"}));
    EXPECT_EQ(dm->getAreaFile(74),
              (std::vector<std::string>{"main_area_73.png", "main_area_74.png", "main_area_00.png"}));

    struct Row {
        int area, bg, prev;
    };
    for (const Row& r : {Row{0, 0, -1}, Row{4, 0, -1}, Row{5, 1, 0}, Row{70, 14, 13}, Row{74, 14, 13},
                         Row{75, 0, 14}, Row{80, 1, 0}}) {
        dm->setArea(r.area);
        EXPECT_EQ(dm->getBgNo(), r.bg) << r.area;
        EXPECT_EQ(dm->getPrevBgNo(), r.prev) << r.area;
    }
}

}  // namespace
