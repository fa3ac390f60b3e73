/*
 * Checks TranslateManager's lookups twice: against fixture tables with exact expected texts and
 * numbers, and against the shipped tables for completeness. Fixture tests use a manager of their
 * own, while the shipped sweep goes through the singleton. The log serves as a second result,
 * because a failed lookup answers with an empty value and writes a line. That is why some tests
 * count log lines and the sweep demands that there are none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/Label.h"
#include "services/TranslateManager.h"
#include "tests/kit/LogCapture.h"

namespace {

const std::string kFixtures = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/services";

class TranslateManagerTest : public ::testing::Test {
protected:
    TranslateManager tm{kFixtures};
};

TEST_F(TranslateManagerTest, EscapesOnlyInTheEscapingGetters) {
    // In these expectations "\n" is a real line break, while "\\n" further down is a backslash
    // followed by an n, just as the table stores it.
    EXPECT_EQ(tm.getString("title"), "一行目\n二行目");
    EXPECT_EQ(tm.getString("plain"), "そのまま");
    EXPECT_EQ(tm.getAvatarName(0, 0), "c0の\n装備");
    // The percentage is the relic's step times its level: the step is 5, so level 2 gives 5 × 2 =
    // 10.
    EXPECT_EQ(tm.getRelicDetail(0, 2), "攻撃力が\n10％UP");
    EXPECT_EQ(tm.getActiveSkillDatail(0, 3), "効果\n300％");
    // Every other getter returns the text as stored.
    EXPECT_EQ(tm.getMobName("monster_n_000.png"), "スライム\\nα");
    EXPECT_EQ(tm.getRelicName(0), "古の剣\\n改");
    EXPECT_EQ(tm.getMercenaryName(0), "戦士\\nA");
}

TEST_F(TranslateManagerTest, MonsterNamesIgnoreTheFolderPrefix) {
    EXPECT_EQ(tm.getMobName("monster_b_001.png"), "ドラゴン");
    EXPECT_EQ(tm.getMobName("mob/monster_b_001.png"), "ドラゴン");
}

TEST_F(TranslateManagerTest, CompanionArmourAndPassiveLookups) {
    EXPECT_EQ(tm.getMercenaryArmorName(0, 1), "鉄の鎧");
    EXPECT_EQ(tm.getMercenaryArmorType(0, 1), 7);
    EXPECT_EQ(tm.getMercenaryPassiveSkillType(0, 0), 3);
    EXPECT_EQ(tm.getMercenaryPassiveSkillPercent(0, 0), 25);
    EXPECT_EQ(tm.getPassiveSkillName(0, 1), "ボスブレイク");
    // The 25 is the same number that getMercenaryPassiveSkillPercent returns for this slot, put
    // into the text.
    EXPECT_EQ(tm.getPassiveSkillDetail(0, 0), "全ての仲間のDPSの25％をタップダメージに加算する");
    EXPECT_EQ(tm.getPassiveSkillDetail(0, 1), "ボスへのダメージが10％UPする");
}

TEST_F(TranslateManagerTest, AvatarKindSelectsTheTable) {
    EXPECT_EQ(tm.getAvatarUpPercent(0, 0), 10);
    EXPECT_EQ(tm.getAvatarUpPercent(0, 1), 11);
    EXPECT_EQ(tm.getAvatarUpPercent(0, 2), 12);
    // Kinds 0 and 1 have their own tables. The other kinds tried here, 2, 7 and -1, share the
    // third one, so an unknown kind still gets an answer.
    EXPECT_EQ(tm.getAvatarUpPercent(0, 7), 12);
    EXPECT_EQ(tm.getAvatarUpPercent(0, -1), 12);
    EXPECT_EQ(tm.getAvatarRarity(1, 1), 3);
    EXPECT_EQ(tm.getAvatarSpType(1, 1), 4);
    EXPECT_EQ(tm.getAvatarSpUpPercent(1, 1), 15);
}

TEST_F(TranslateManagerTest, AvatarDetailUsesTheSpecialTable) {
    EXPECT_EQ(tm.getAvatarDetail(0, 0), "なし");  // type 0: no formatting at all
    EXPECT_EQ(tm.getAvatarDetail(1, 2), "ボスのHPが15％減少する");
}

TEST_F(TranslateManagerTest, RelicColumnsAndDetailAtLevelZero) {
    EXPECT_EQ(tm.getRelicUnit(0), "Lv%d");
    EXPECT_EQ(tm.getRelicCost(0), 3);
    EXPECT_EQ(tm.getRelicUpnum(0), 5);
    EXPECT_EQ(tm.getRelicMaxLv(0), 20);
    EXPECT_EQ(tm.getRelicCost(1), 7);  // an integer stored as text reads as the integer
    // Level 0 is formatted like any other level: 5 × 0 = 0.
    EXPECT_EQ(tm.getRelicDetail(0, 0), "攻撃力が\n0％UP");
}

// Handing table text to printf would make a stray "%s" treat an integer as a pointer. Here it
// stays as plain text, and the value 6 still lands in its place.
TEST_F(TranslateManagerTest, DataFormatsNeverReachPrintf) {
    // A "%s" where a "%d" belongs stays as text; "%%" is one percent sign.
    EXPECT_EQ(tm.getRelicDetail(1, 3), "%s と 6 と 100%");
}

TEST_F(TranslateManagerTest, ActiveSkillEffectValues) {
    struct Case {
        int k, lv, value;
    };
    // The values fit a base plus a step for each level above 1, with level 0 giving the base.
    // Skill 0 at level 4 is 100 + 100 × 3 = 400, skill 1 at level 2 is 100 + 20 = 120, skill 2 at
    // level 3 is 15 + 2 × 2 = 19, and skill 4 at level 2 is 50 + 20 = 70. Skill 6 and the invalid
    // index -1 give 0.
    const Case cases[] = {{0, 0, 100}, {1, 0, 100}, {3, 0, 100}, {2, 0, 15}, {5, 0, 15}, {4, 0, 50},
                          {6, 0, 0},   {0, 4, 400}, {1, 2, 120}, {2, 3, 19}, {4, 2, 70}, {-1, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(tm.getActiveSkillUpPercent(c.k, c.lv), c.value) << c.k << "/" << c.lv;
        if (c.k < 0) continue;  // no table row
        EXPECT_EQ(tm.getActiveSkillDatail(c.k, c.lv), "効果\n" + std::to_string(c.value) + "％") << c.k;
    }
    EXPECT_EQ(tm.getActiveSkillName(6), "スキル6");
    EXPECT_EQ(tm.getActiveSkillUnit(2), "単位2");
}

TEST_F(TranslateManagerTest, ArmourTypeFilesAndDetails) {
    // Types above 5 reuse the earlier pictures by subtracting 5: 6 becomes 1 and 10 becomes 5.
    // Type 0 has a picture of its own.
    const std::pair<int, const char*> files[] = {{0, "heroes_type_0.png"},
                                                 {5, "heroes_type_5.png"},
                                                 {6, "heroes_type_1.png"},
                                                 {10, "heroes_type_5.png"}};
    for (const auto& [type, name] : files) EXPECT_EQ(tm.getMercenaryArmorTypeFileName(type), name);
    // The pair keeps the text unformatted, with its "%d", and carries the number separately, so
    // the caller has to combine them. Type 11 is past the last type and gives an empty text and 0.
    EXPECT_EQ(tm.getMercenaryArmorTypeDetail(0), std::make_pair(std::string("全ての仲間のDPSが%d％UP"), 3));
    EXPECT_EQ(tm.getMercenaryArmorTypeDetail(10).second, 2);
    EXPECT_EQ(tm.getMercenaryArmorTypeDetail(11), std::make_pair(std::string(), 0));
}

TEST_F(TranslateManagerTest, MissingKeysAndIndexesAnswerEmptyAndLog) {
    // Starts after the fixture has built its manager, so lines from loading the tables are not
    // counted. The ten lookups below must then log exactly one line each.
    kit::LogCapture log;
    EXPECT_EQ(tm.getString("nope"), "");
    EXPECT_EQ(tm.getMobName("monster_x_999.png"), "");
    EXPECT_EQ(tm.getMercenaryName(13), "");
    EXPECT_EQ(tm.getMercenaryArmorName(0, 4), "");
    // A negative index is answered with 0, like one past the end.
    EXPECT_EQ(tm.getMercenaryPassiveSkillType(-1, 0), 0);
    EXPECT_EQ(tm.getPassiveSkillName(0, 2), "");  // type 12 is outside the built-in table
    EXPECT_EQ(tm.getRelicUnit(1), "");            // the row lacks the member
    EXPECT_EQ(tm.getRelicMaxLv(20), 0);
    EXPECT_EQ(tm.getAvatarName(5, 1), "");
    EXPECT_EQ(tm.getActiveSkillName(7), "");
    EXPECT_EQ(log.count(), 10u);
    EXPECT_TRUE(log.contains("\"nope\""));
}

TEST_F(TranslateManagerTest, LabelsUseTheGameFontLeftAndTop) {
    auto label = tm.getLabel("レベル\n12", 22, eng::Color3B(51, 51, 51));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "レベル\n12");
    EXPECT_EQ(label->getFontSize(), 22.0f);
    EXPECT_EQ(label->getColor(), eng::Color3B(51, 51, 51));
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlign::Left);
    EXPECT_EQ(label->getVerticalAlignment(), eng::TextVAlign::Top);
    EXPECT_EQ(label->getDimensions().width, 0.0f);
    // The second line comes from the line break in the text, as the label has no fixed width.
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_GT(label->getContentSize().width, 0.0f);  // sized to its text
    // No parent and a count of 1: nothing else owns the label yet when the caller receives it.
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(label->refCount(), 1);
}

TEST(TranslateManagerFiles, MissingFilesGiveEmptyTables) {
    // Has to exist before the manager, because the missing files are reported while its
    // constructor runs.
    kit::LogCapture log;
    const auto empty = std::filesystem::temp_directory_path() / "zq4_no_tables";
    TranslateManager tm(empty.string());
    EXPECT_GE(log.count(), 8u);  // one line for each missing file
    EXPECT_EQ(tm.getString("title"), "");
    EXPECT_EQ(tm.getRelicCost(0), 0);
    EXPECT_EQ(tm.getAvatarDetail(0, 0), "なし");  // type 0 from an empty table
    // The locale and the font name do not depend on the tables, so they are there even when every
    // file is missing.
    EXPECT_EQ(tm.getLocale(), "ja");
    EXPECT_EQ(tm.getFontName(), "fonts/logotypejp_mp_b_1.ttf");
}

}  // namespace

namespace {

// The shipped tables answer every lookup the game makes without a single missing entry.
TEST(TranslateManagerShipped, EveryLookupTheGameMakesIsPresent) {
    // Created before getInstance(), so that if this is the singleton's first use, complaints from
    // loading are caught as well.
    kit::LogCapture log;
    TranslateManager* tm = TranslateManager::getInstance();
    for (int m = 0; m < 13; ++m) {
        EXPECT_FALSE(tm->getMercenaryName(m).empty()) << m;
        for (int k = 0; k < 5; ++k) {
            EXPECT_FALSE(tm->getMercenaryArmorName(m, k).empty());
            const int type = tm->getMercenaryArmorType(m, k);
            // Types 0 to 10 are the ones that have a detail text; 11 already answers empty.
            EXPECT_TRUE(type >= 0 && type <= 10) << m << "/" << k;
        }
        for (int j = 0; j < 7; ++j) {
            EXPECT_FALSE(tm->getPassiveSkillName(m, j).empty());
            EXPECT_FALSE(tm->getPassiveSkillDetail(m, j).empty());
        }
    }
    for (int r = 0; r < 20; ++r) {
        EXPECT_FALSE(tm->getRelicName(r).empty()) << r;
        // The value is not checked, here and in the other bare calls, because an empty or zero
        // entry may be valid. A missing one still fails the test through the log check at the end.
        tm->getRelicUnit(r);
        EXPECT_GT(tm->getRelicMaxLv(r), 0) << r;
        EXPECT_FALSE(tm->getRelicDetail(r, 1).empty());
        tm->getRelicCost(r);
    }
    // Each kind is paired with its number of rows, which is the loop's exclusive upper bound.
    const std::pair<int, int> kinds[] = {{0, 12}, {1, 21}, {2, 24}};
    for (const auto& [kind, count] : kinds) {
        for (int i = 0; i < count; ++i) {
            EXPECT_FALSE(tm->getAvatarName(i, kind).empty()) << kind << "/" << i;
            tm->getAvatarUpPercent(i, kind);
            tm->getAvatarRarity(i, kind);
            EXPECT_FALSE(tm->getAvatarDetail(i, kind).empty()) << kind << "/" << i;
        }
    }
    for (int k = 0; k < 7; ++k) {
        EXPECT_FALSE(tm->getActiveSkillName(k).empty()) << k;
        tm->getActiveSkillUnit(k);
        tm->getActiveSkillDatail(k, 1);
    }
    EXPECT_FALSE(tm->getMobName("mob/monster_n_000.png").empty());
    // Compares the lines and not just their count, so a failure prints which entries are missing.
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

}  // namespace
