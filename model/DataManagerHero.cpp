// Hero level costs, the Max count, tap damage and critical hits.
#include <cstdint>
#include <cstdio>

#include "model/DataManager.h"
#include "model/GameTables.h"
#include "model/GrowthMath.h"

using growth::addPercent;
using tables::kMaxUnitLevels;

// Sum over the levels bought of ceil(5 * 1.03^k) + k with k = level - 1. The power is
// the double one while finite; past level 23959 it continues through big integers.
cpp_int DataManager::getPlayerLvUpCost(int count, int lv) {
    // Zero stands for the current level. It is resolved before the key is built, so the memo is
    // keyed by the real level and stays valid after a level-up.
    if (lv == 0) {
        lv = getPlayerLv();
    }
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", count, lv);
    auto it = playerLvUpCostMemo.find(key);
    if (it != playerLvUpCostMemo.end()) {
        return it->second;
    }
    static const double rate = static_cast<double>(tables::kPlayerCostRate);
    static const double base = static_cast<double>(PLAYER_INIT_COST);
    cpp_int sum = 0;
    for (int i = 0; i < count; ++i) {
        // From level 1, two levels cost ceil(5) + 0 = 5 and ceil(5.15) + 1 = 7, together 12.
        const int k = lv + i - 1;
        sum += growth::ceilScaledPow(rate, k, base) + k;
    }
    playerLvUpCostMemo[key] = sum;
    return sum;
}

int DataManager::getPlayerMaxUpLv() {
    const cpp_int coins = getCoin();
    const int lv = getPlayerLv();
    // Shortcut for a rich player that avoids the walk below. Coins exactly equal to the price fall
    // through, and the loop then reaches the same maximum.
    if (coins > getPlayerLvUpCost(kMaxUnitLevels, lv)) {
        return kMaxUnitLevels;
    }
    cpp_int sum = 0;
    int n = 0;
    while (n < kMaxUnitLevels) {
        // Each single-level price is memoised under its own level, so repeated calls mostly add up
        // stored values.
        sum += getPlayerLvUpCost(1, lv + n);
        if (sum > coins) {
            break;
        }
        ++n;
    }
    return n;
}

cpp_int DataManager::getPlayerTdmg(int lv) {
    if (lv == 0) {
        lv = getPlayerLv();
    }
    // Each level above the first adds one and a half times the initial damage, in integer
    // arithmetic: level 3 gives four times PLAYER_INIT_DPS.
    cpp_int t = PLAYER_INIT_DPS * (lv - 1) * 15 / 10 + PLAYER_INIT_DPS;

    int p = getMercenaryPassiveSkillUpPercent(3);
    if (p > 0) {
        // The share of the party's damage joins before the percentages below, so they raise it
        // too. Computing it also updates the party damage record in getTotalMercenaryDps.
        t += getTotalMercenaryDps() * p / 100;
    }
    p = growth::saturate(int64_t{getAvatarUpTDmg()} + getMercenaryPassiveSkillUpPercent(2));
    if (p > 0) {
        addPercent(t, p);
    }
    if (getRelicLv(19) > 0) {
        addPercent(t, growth::saturate(int64_t{getRelicLv(19)} * 10));
    }
    // Armour skill and active skill are summed and applied once, so they do not compound: two
    // armour uses and skill level 3 give 30 + 90 = 120 percent.
    int64_t boost = 0;
    if (isUsingArmorSkill(4)) {
        boost += int64_t{getUseArmorSkillNum(4)} * 15;
    }
    if (isUsingSkill(4) || isUsingPresentSkill(4)) {
        // Level 0 can be active here and gets the same 50 percent as level 1.
        boost += getSkillLv(4) == 0 ? 50 : 20 * int64_t{getSkillLv(4)} + 30;
    }
    addPercent(t, growth::saturate(boost));
    return t;
}

int DataManager::getCriticalPer() {
    int64_t c = 2;
    if (isUsingSkill(2) || isUsingPresentSkill(2)) {
        // The active skill replaces the base chance of 2, while the armour skill and the passive
        // skills add to whichever applies. Level 0 counts like level 1, giving 15.
        c = getSkillLv(2) == 0 ? 15 : 2 * int64_t{getSkillLv(2)} + 13;
    }
    if (isUsingArmorSkill(2)) {
        c += int64_t{getUseArmorSkillNum(2)} * 5;
    }
    return growth::saturate(c + getMercenaryPassiveSkillUpPercent(4));
}

int DataManager::getCriticalDmgPer() {
    // The base is 100, so with no bonuses the result is 100, and three armour uses make it 190.
    int64_t d = 100;
    if (isUsingArmorSkill(3)) {
        d = int64_t{getUseArmorSkillNum(3)} * 30 + 100;
    }
    return growth::saturate(d + getMercenaryPassiveSkillUpPercent(5) + getAvatarUpCriticalDmg());
}

int DataManager::getAvatarUpTDmg() {
    return ownedAvatarUpPercent(0);
}

int DataManager::getAvatarUpCriticalDmg() {
    return ownedAvatarUpPercent(1);
}
