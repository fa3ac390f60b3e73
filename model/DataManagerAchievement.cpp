// Achievements: sixteen lifetime counters, each with five goals and diamond rewards.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "model/DataManager.h"
#include "model/GrowthMath.h"

namespace {

// Goals such as the 78th power of ten exceed every built-in integer, hence the big type throughout
// the table. A malformed text makes the cpp_int constructor throw, here during static
// initialisation.
cpp_int big(const char* text) {
    return cpp_int(text);
}
using growth::pow10;

// Shared index guard. On a bad index it logs the calling method's name, passed in what, and the
// caller then returns its own neutral value or does nothing.
bool validAchievement(int a, const char* what) {
    if (a >= 0 && a < DataManager::kAchievementCount) return true;
    eng::log("DataManager::%s: no achievement %d", what, a);
    return false;
}

// Goals and rewards exist for levels 0..4; a completed achievement (level 5) keeps the last.
int goalColumn(int lv) {
    // Level 2 reads column 2, level 5 reads column 4, and a negative level reads column 0.
    return std::clamp(lv, 0, DataManager::kAchievementLevels - 1);
}

// A big value as a double, saturating at the largest finite double.
double toFiniteDouble(const cpp_int& v) {
    // The largest double is a whole number, so it converts exactly and the comparison can be made
    // in integers before any conversion could overflow.
    static const cpp_int kMax(std::numeric_limits<double>::max());
    return v >= kMax ? std::numeric_limits<double>::max() : v.convert_to<double>();
}

}  // namespace

// Rows follow the case numbers in getAchievementValue and columns are the current level. Moving a
// row means moving its case too, or a counter is measured against another's goals.
const std::array<std::array<cpp_int, DataManager::kAchievementLevels>, DataManager::kAchievementCount>
    DataManager::ACHIEVEMENT_GOALS = {{
        {big("100"), big("1000"), pow10(4), pow10(5), pow10(6)},
        {big("10"), big("100"), big("1000"), pow10(4), pow10(5)},
        {pow10(5), pow10(15), pow10(33), pow10(50), pow10(78)},
        {big("15"), big("50"), big("150"), big("300"), big("500")},
        {big("1000"), pow10(10), pow10(25), pow10(50), pow10(100)},
        {big("25"), big("50"), big("100"), big("200"), big("500")},
        {big("200"), big("3000"), big("7000"), big("15000"), big("50000")},
        {big("10"), big("100"), big("300"), big("1000"), big("1500")},
        {big("5"), big("25"), big("50"), big("150"), big("250")},
        {big("100"), big("500"), big("2500"), big("10000"), big("25000")},
        {big("10"), big("5000"), big("50000"), 5 * pow10(7), 5 * pow10(10)},
        {big("5"), big("50"), big("500"), big("5000"), big("50000")},
        {big("1000"), pow10(5), pow10(7), pow10(8), pow10(9)},
        {big("10"), big("100"), big("1000"), pow10(4), pow10(5)},
        {big("10"), big("100"), big("1000"), pow10(4), pow10(5)},
        {big("1"), big("5"), big("25"), big("125"), big("325")},
    }};

const std::array<std::array<int, DataManager::kAchievementLevels>, DataManager::kAchievementCount>
    DataManager::ACHIEVEMENT_REWARDS = [] {
        std::array<std::array<int, kAchievementLevels>, kAchievementCount> rows{};
        for (auto& row : rows) row = {15, 25, 50, 100, 200};
        return rows;
    }();

cpp_int DataManager::getAchievementValue(int a) const {
    if (!validAchievement(a, "getAchievementValue")) return 0;
    // The guard has limited a to 0..15, so default stands for 15 alone. A new achievement needs
    // its own case, or it would report the restructure count.
    switch (a) {
        case 0:
            return zakoKillNum;
        case 1:
            return bossKillNum;
        case 2:
            return totalCoin;
        case 3:
            return totalClearArea;
        case 4:
            return maxTotalMercenaryDps;
        case 5:
            return totalPassiveSkillOpenNum;
        case 6:
            return maxTotalLevel;
        case 7:
            return maxPlayerLv;
        case 8:
            return totalSkillLvUpNum;
        case 9:
            return totalLvUpNum;
        case 10:
            return totalCriticalNum;
        case 11:
            return totalUseSkillNum;
        case 12:
            return totalTapNum;
        case 13:
            return tapGoddessNum;
        case 14:
            return totalCrystalGetNum;
        default:
            return totalPrestigeNum;
    }
}

int DataManager::getAchievementLv(int a) const {
    return validAchievement(a, "getAchievementLv") ? achievementLvs[a] : 0;
}

void DataManager::setAchievementLv(int a, int lv) {
    // The level is stored as given; goal and reward lookups clamp it when they read.
    if (validAchievement(a, "setAchievementLv")) achievementLvs[a] = lv;
}

cpp_int DataManager::getAchievementGoal(int a) const {
    // The fallback is 1 rather than 0 so that the result can still serve as a divisor.
    if (!validAchievement(a, "getAchievementGoal")) return 1;
    return ACHIEVEMENT_GOALS[a][goalColumn(achievementLvs[a])];
}

int DataManager::getAchievementReward(int a) const {
    if (!validAchievement(a, "getAchievementReward")) return 0;
    // Only looks up the amount for the current level, for example 50 at level 2. Paying the
    // diamonds and raising the level are separate calls.
    return ACHIEVEMENT_REWARDS[a][goalColumn(achievementLvs[a])];
}

// The counter's decimal text read as a double, over the goal, times 100. A counter beyond the
// double range would give infinity; there the quotient is taken in big integers instead, which
// stays finite (saturating at the largest double).
double DataManager::getAchivementPercent(int a) const {
    if (!validAchievement(a, "getAchivementPercent")) return 0.0;
    const cpp_int value = getAchievementValue(a);
    const cpp_int goal = getAchievementGoal(a);
    // A counter of 250 against a goal of 1000 gives 25.0. The result is not capped, so a passed
    // goal yields more than 100.
    const double plain = std::strtod(value.str().c_str(), nullptr) / goal.convert_to<double>() * 100.0;
    // Infinity arises when strtod overflows or when the multiplication by 100 does.
    if (std::isfinite(plain)) return plain;
    const cpp_int scaled = value * 100;
    // With a counter of 10 to the 350th and a goal of 10 to the 78th, the whole part is 10 to the
    // 274th, which fits a double although the counter does not.
    const cpp_int whole = scaled / goal;
    const cpp_int rest = scaled % goal;
    // The remainder supplies six decimals. It is multiplied before the division because rest is
    // below goal and would otherwise truncate to 0; a rest of half the goal gives 500000, which
    // becomes 0.5.
    return toFiniteDouble(whole) + toFiniteDouble(rest * 1000000 / goal) / 1000000.0;
}
