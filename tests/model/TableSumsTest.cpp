// Table numbers near the int limit: the sums and products the rules make of them saturate (or are
// taken in 64 bits) instead of overflowing. The shipped tables keep their values (the other
// rules tests).
#include <climits>

#include "RulesTestSupport.h"
#include "engine/base/PropertyList.h"
#include "model/GameTables.h"
#include "tests/kit/TempDir.h"

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

constexpr int kBig = INT_MAX;

ValueVector rows(int count, const ValueMap& row) {
    return ValueVector(static_cast<size_t>(count), Value(row));
}

// Tables whose every percentage and step is the largest int.
class HugeTables {
public:
    HugeTables() {
        const ValueMap item = {{"name", Value("x")},
                               {"num", Value(kBig)},
                               {"rarity", Value(1)},
                               {"type", Value(6)},
                               {"percent", Value(kBig)}};
        write("plist/player_c_ja.plist", rows(12, item));
        write("plist/player_w_ja.plist", rows(21, item));
        write("plist/player_a_ja.plist", rows(24, item));
        ValueVector passives;
        for (int type : {0, 2, 3, 4, 5, 6, 1})
            passives.push_back(ValueMap{{"type", type}, {"percent", kBig}});
        const ValueMap companion = {{"name", Value("x")},
                                    {"armor", rows(5, ValueMap{{"name", Value("a")}, {"type", Value(0)}})},
                                    {"passive", passives}};
        write("plist/mercenary_ja.plist", rows(13, companion));
        const ValueMap relic = {{"name", Value("r")},  {"unit", Value("%d")},  {"detail", Value("+%d")},
                                {"cost", Value(kBig)}, {"upnum", Value(kBig)}, {"maxlv", Value(500)}};
        write("plist/relic_ja.plist", rows(20, relic));
        tables = std::make_unique<TranslateManager>(dir.path());
    }
    std::unique_ptr<TranslateManager> tables;

private:
    void write(const std::string& name, const ValueVector& table) {
        ASSERT_TRUE(eng::PropertyList::writeFile(Value(table), dir.path() + name));
    }
    kit::TempDir dir;
};

using TableSums = RulesTest;

TEST_F(TableSums, PercentagesNearTheIntLimitSaturate) {
    HugeTables huge;
    rules::setTextTables(huge.tables.get());
    for (int kind = 0; kind < 3; ++kind)
        for (int item = 1; item < tables::kAvatarItems[kind]; ++item) own(kind, item);
    for (int m = 0; m < DataManager::kMercenaryCount; ++m) {
        dm->setMercenaryLv(m, 1);
        for (int j = 0; j < 7; ++j) dm->lvUpPassiveSkill(m);
    }
    dm->setRelicLv(0, 500);
    dm->setRelicLv(19, 500);

    EXPECT_EQ(dm->getAvatarUpTDmg(), kBig);  // 12 items at the limit
    EXPECT_EQ(dm->getAvatarUpCriticalDmg(), kBig);
    EXPECT_EQ(dm->getAvatarUpCoin(), kBig);
    EXPECT_EQ(dm->getSpAvatarUpPercent(6), kBig);  // three worn items at the limit
    for (int type = 1; type <= 6; ++type) EXPECT_EQ(dm->getMercenaryPassiveSkillUpPercent(type), kBig);
    EXPECT_EQ(dm->getCriticalPer(), kBig);
    EXPECT_EQ(dm->getCriticalDmgPer(), kBig);

    // The bonuses then apply as the largest percentage, each one truncating division.
    cpp_int coin = 1;
    growth::addPercent(coin, kBig);
    EXPECT_EQ(dm->getEnemyCoin(), coin);
    EXPECT_GT(dm->getMercenaryDmg(0, 1), cpp_int(kBig));
    EXPECT_GT(dm->getPlayerTdmg(1), cpp_int(kBig));
    dm->getMobFileNames(true);  // the chest chance is a sum with the limit in it
    rules::setTextTables(nullptr);
}

TEST_F(TableSums, ARelicStepNearTheIntLimitIsShownInFull) {
    HugeTables huge;
    EXPECT_EQ(huge.tables->getRelicDetail(0, 500), "+" + std::to_string(int64_t{kBig} * 500));
    EXPECT_EQ(huge.tables->getActiveSkillUpPercent(0, INT_MAX), kBig);
    EXPECT_EQ(huge.tables->getActiveSkillUpPercent(4, INT_MIN), INT_MIN);
}

}  // namespace
