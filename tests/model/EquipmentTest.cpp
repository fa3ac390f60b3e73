/*
 * Checks the prize draws, the worn items and the relic chest of the model against fixed numbers. A
 * draw turns an unowned item or relic into an owned one, which lowers the remaining count, and for
 * relics the number owned also sets the next price. Tests therefore build up ownership step by
 * step, and later lines depend on what earlier ones have drawn or set.
 */
#include "RulesTestSupport.h"

#include <set>

namespace {

using Equipment = RulesTest;

TEST_F(Equipment, NewGame) {
    EXPECT_EQ(dm->getGachaRestNum(), 54);
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_TRUE(dm->hasAvatar(0, kind));
        EXPECT_FALSE(dm->hasAvatar(1, kind));
    }
    EXPECT_FALSE(dm->hasAvatar(1, 3));  // no such kind
    EXPECT_EQ(dm->getRelicPrice(), 1);
    EXPECT_EQ(dm->getRelicGachaRestNum(), 20);
    EXPECT_TRUE(dm->getOpenRelic().empty());
}

TEST_F(Equipment, DrawsNeverRepeatAndRunOut) {
    std::set<std::pair<int, int>> won;
    for (int n = 0; n < 54; ++n) {
        const auto prize = dm->getAvatarGacha();
        EXPECT_TRUE(won.insert(prize).second) << prize.first << "/" << prize.second;
        // The prize is a pair of kind and item, while hasAvatar takes the item first, hence the
        // swapped order.
        EXPECT_TRUE(dm->hasAvatar(prize.second, prize.first));
        EXPECT_EQ(dm->getGachaRestNum(), 53 - n);
    }
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(dm->getAvatarGacha(), std::make_pair(-1, -1));  // nothing left: no prize, a log line
    // The sink holds a reference to the local vector, so it has to be removed before the vector
    // goes out of scope.
    eng::setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

// The same seed from the random device gives the same prizes.
TEST_F(Equipment, DrawFollowsTheSeed) {
    std::vector<std::pair<int, int>> first;
    for (int n = 0; n < 5; ++n) first.push_back(dm->getAvatarGacha());
    // The second run needs a new instance, because items won in the first run would no longer be
    // in the draw.
    DataManager::destroyInstance();
    dm = DataManager::getInstance();
    for (int n = 0; n < 5; ++n) EXPECT_EQ(dm->getAvatarGacha(), first[n]) << n;
}

TEST_F(Equipment, WornItemsAuraAndSpecials) {
    dm->setEquipAvatar(13, 2);
    EXPECT_EQ(dm->getEquipAvatar(2), 13);
    const DataManager::EquipAura aura = dm->getEquipAura();
    EXPECT_EQ(aura.tier, 1);
    EXPECT_EQ(aura.colorNo, 1);
    EXPECT_EQ(aura.color, eng::Color3B(113, 183, 255));
    dm->setEquipAvatar(11, 2);
    EXPECT_EQ(dm->getEquipAura().tier, 0);
    EXPECT_EQ(dm->getEquipAura().color, eng::Color3B(142, 82, 82));

    // Specials of the same type add up over the worn kinds: 5 from the form and 10 from the weapon
    // give 15. Type 3 stays at 0 because none of the worn items carries it.
    dm->setEquipAvatar(6, 0);  // form item 6: coins +5 %
    dm->setEquipAvatar(2, 1);  // weapon item 2: coins +10 %
    EXPECT_EQ(dm->getSpAvatarUpPercent(6), 15);
    EXPECT_EQ(dm->getSpAvatarUpPercent(3), 0);
    dm->setEquipAvatar(13, 2);  // aura item 13: treasure-chest chance +4
    EXPECT_EQ(dm->getSpAvatarUpPercent(2), 4);
}

TEST_F(Equipment, ChestPrices) {
    const int prices[20] = {1,   3,   5,   8,    13,   22,   37,   62,    105,   178,
                            302, 513, 872, 1482, 2519, 4282, 7279, 12374, 21035, 35759};
    eng::setLogQuiet(true);
    // The price depends on how many relics have a level above zero. Every pass rewrites all 20
    // levels, so nothing is left over from the pass before.
    for (int owned = 0; owned < 20; ++owned) {
        for (int r = 0; r < 20; ++r) dm->setRelicLv(r, r < owned ? 1 : 0);
        EXPECT_EQ(dm->getRelicPrice(), prices[owned]) << owned;
    }
    eng::setLogQuiet(false);
    for (int r = 0; r < 20; ++r) dm->setRelicLv(r, 0);
    dm->setRelicLv(0, 3);
    dm->setRelicLv(19, 1);
    EXPECT_EQ(dm->getOpenRelic(), (std::vector<int>{0, 19}));
    // Level 3 on relic 0 counts as one owned relic, so two are owned: the price is prices[2] = 5
    // and 20 - 2 = 18 remain.
    EXPECT_EQ(dm->getRelicPrice(), 5);
    EXPECT_EQ(dm->getRelicGachaRestNum(), 18);
}

TEST_F(Equipment, ChestDrawsEveryRelicOnce) {
    // A relic owned beforehand must be left out of the draw and keep its level 2, so 19 draws are
    // enough to empty the chest.
    dm->setRelicLv(4, 2);
    std::set<int> won;
    for (int n = 0; n < 19; ++n) {
        const int r = dm->getRelicGacha();
        EXPECT_NE(r, 4);
        EXPECT_TRUE(won.insert(r).second) << r;
        EXPECT_EQ(dm->getRelicLv(r), 1);
    }
    EXPECT_EQ(dm->getRelicLv(4), 2);
    EXPECT_EQ(dm->getRelicGachaRestNum(), 0);
    eng::setLogQuiet(true);
    EXPECT_EQ(dm->getRelicGacha(), -1);
    eng::setLogQuiet(false);
}

}  // namespace
