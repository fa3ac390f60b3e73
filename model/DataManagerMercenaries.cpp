// Companions: levels, level costs and the Max count, damage, the party total, passive
// skills and armour.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/DataManager.h"
#include "model/GameTables.h"
#include "model/GrowthMath.h"
#include "model/RulesHooks.h"
#include "services/TranslateManager.h"

namespace {

using growth::addPercent;
using tables::kMaxUnitLevels;

double costRate() {
    return static_cast<double>(tables::kMercenaryCostRate);
}

double costBase(int m) {
    return std::atof(tables::kMercenaryInitCost[m]);
}

// ceil(1.07^level * base of m), continued past the double range by growth::ceilScaledPow.
cpp_int levelCost(int m, int level) {
    return growth::ceilScaledPow(costRate(), level, costBase(m));
}

}  // namespace

// ---- levels ----

void DataManager::clearMercenaryCostMemos() {
    // These memos are keyed by companion, and for the price by count, but not by level. They must
    // therefore be dropped on every level change, or old prices would be returned.
    mercenaryLvUpCostMemo.clear();
    mercenaryMaxUpLvMemo.clear();
    mercenaryMaxUpCostMemo.clear();
}

int DataManager::getMercenaryLv(int m) {
    return mercenaryLvs[m];
}

int DataManager::setMercenaryLv(int m, int lv) {
    clearMercenaryCostMemos();
    // The difference is added, so setting a lower level also lowers the counter. It has to be
    // taken before the old level is overwritten on the next line.
    totalLvUpNum += lv - mercenaryLvs[m];
    mercenaryLvs[m] = lv;
    return getTotalLevel();
}

int DataManager::getCurrentMercenaryNum() {
    int hired = 0;
    for (int lv : mercenaryLvs) {
        hired += lv > 0 ? 1 : 0;
    }
    return hired;
}

int DataManager::getTotalLevel() {
    int sum = 0;
    for (int lv : mercenaryLvs) {
        sum += lv;
    }
    // The record covers companions only, whereas the returned sum also includes the hero's level.
    // Calling this getter can therefore change state.
    if (sum > maxTotalLevel) {
        maxTotalLevel = sum;
    }
    return sum + getPlayerLv();
}

cpp_int DataManager::getMercenaryLvUpCost(int m, int count) {
    // The level is left out of the key, unlike the hero's price memo; setMercenaryLv keeps the
    // entries valid by clearing them.
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", m, count);
    auto it = mercenaryLvUpCostMemo.find(key);
    if (it != mercenaryLvUpCostMemo.end()) {
        return it->second;
    }
    // The exponent is the current level, so an unhired companion at level 0 pays exactly its base
    // cost, rounded up, for the first level.
    const int level = mercenaryLvs[m];
    cpp_int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += levelCost(m, level + i);
    }
    mercenaryLvUpCostMemo[key] = sum;
    return sum;
}

// Levels the coins buy in a row, at most 1000, never hiring and never crossing a level
// that is a multiple of 1000.
int DataManager::getMercenaryMaxUpLv(int m) {
    const std::string key = std::to_string(m);
    auto count = mercenaryMaxUpLvMemo.find(key);
    if (count != mercenaryMaxUpLvMemo.end()) {
        if (count->second >= kMaxUnitLevels) {
            return count->second;
        }
        auto sum = mercenaryMaxUpCostMemo.find(key);
        if (sum != mercenaryMaxUpCostMemo.end() && coin < sum->second) {
            return count->second;
        }
    }
    int level = mercenaryLvs[m];
    int n = 0;
    cpp_int s = 0;
    while (true) {
        s += levelCost(m, level);
        // The test comes before the step, so a multiple of 1000 can be reached but not left: with
        // enough coins level 1998 yields 2, level 2000 yields 0. Level 0 is such a multiple too,
        // which is what excludes hiring.
        if (coin < s || level % 1000 == 0) {
            break;
        }
        ++level;
        ++n;
        if (n >= kMaxUnitLevels) {
            break;
        }
    }
    mercenaryMaxUpLvMemo[key] = n;
    mercenaryMaxUpCostMemo[key] = s;
    return n;
}

// ---- damage ----

cpp_int DataManager::getMercenaryDmg(int m, int lv) {
    // Level 0 makes the product zero, and the scaling below leaves it zero, so unhired companions
    // add nothing to the party total. The bonuses that follow are applied one after another and
    // therefore compound.
    cpp_int d = MERCENARY_INIT_DMG[m] * lv;
    if (getRelicLv(0) > 0) {
        addPercent(d, growth::saturate(int64_t{getRelicLv(0)} * 10));
    }
    if (isUsingSkill(3) || isUsingPresentSkill(3)) {
        // Skill level 2 gives 20 percent and level 1 gives none; max keeps level 0 from turning
        // into a loss of 20 percent.
        addPercent(d, std::max(0, 20 * getSkillLv(3) - 20));
    }
    int p = getArmor0UpPercent();
    if (p > 0) {
        addPercent(d, p);
    }
    if (isUsingArmorSkill(1)) {
        addPercent(d, getUseArmorSkillNum(1) * 15);
    }
    // 10^((lv - 1) div 1000), taken exactly: as a 32-bit int it would saturate from
    // level 10001 on and the damage would stop growing by tens.
    const int tens = (lv - 1) / 1000;
    if (tens > 0) {
        d *= growth::pow10(static_cast<unsigned>(tens));
    }
    if (lv >= 1000) {
        // Doubles once at level 1000 and once more every 25 levels: 1024 still has one doubling,
        // 1025 has two and 2000 has 41. This comes on top of the powers of ten, which start at
        // level 1001.
        d <<= (lv - 1000) / 25 + 1;
    }
    p = getMercenaryPassiveSkillUpPercent(1);
    if (p > 0) {
        addPercent(d, p);
    }
    // Type 0 skills strengthen only the companion that holds them, so they are summed here;
    // getMercenaryPassiveSkillUpPercent leaves that type out of the party-wide sums.
    int64_t own = 0;
    // The stored count is not capped when a skill is opened, so it is limited here before it
    // serves as a bound for table lookups.
    const int opened = std::min(mercenaryPassiveSkills[m], tables::kPassiveSkillCount);
    for (int j = 0; j < opened; ++j) {
        if (rules::textTables().getMercenaryPassiveSkillType(m, j) == 0) {
            own += rules::textTables().getMercenaryPassiveSkillPercent(m, j);
        }
    }
    if (own > 0) {
        addPercent(d, growth::saturate(own));
    }
    return d;
}

float DataManager::getMercenaryAttackSpeed(int m) {
    float speed = tables::kMercenaryAttackSpeeds[m];
    if (isUsingSkill(3) || isUsingPresentSkill(3)) {
        // Halving the interval between attacks doubles the rate, and through the divisor it also
        // raises the computed damage per second.
        speed *= 0.5f;
    }
    return speed;
}

// The divisor is the attack speed times ten in single precision, truncated (15 for
// 1.5 s, 5 for companion 3's 0.55 s in active skill 3).
int DataManager::getMercenaryDpsDivisor(int m) {
    return static_cast<int>(getMercenaryAttackSpeed(m) * 10.0f);
}

cpp_int DataManager::getMercenaryDps(int m, int lv) {
    // The factor 10 matches the divisor's tenths of a second and is applied before the division to
    // keep precision: damage 100 at 1.5 s gives 1000 / 15 = 66.
    return getMercenaryDmg(m, lv) * 10 / getMercenaryDpsDivisor(m);
}

cpp_int DataManager::getTotalMercenaryDps() {
    cpp_int total = 0;
    for (int m = 0; m < tables::kMercenaryCount; ++m) {
        total += getMercenaryDps(m, mercenaryLvs[m]);
    }
    // The record is raised as a side effect, so it also captures peaks reached during temporary
    // boosts whenever the total is requested.
    if (total > maxTotalMercenaryDps) {
        maxTotalMercenaryDps = total;
    }
    return total;
}

// ---- passive skills ----

int DataManager::getMercenaryPassiveSkillLv(int m) {
    return mercenaryPassiveSkills[m];
}

bool DataManager::isOpenPassiveSkill(int m, int k) {
    // Here k counts from 1: with two skills open, 1 and 2 are open and 3 is not. The table lookups
    // by skill index count from 0.
    return mercenaryPassiveSkills[m] >= k;
}

int DataManager::getPassiveSkillUnlockLv(int k) {
    return tables::kPassiveSkillUnlockLv[k];
}

int DataManager::getNextFriendUpgradeLv(int m) {
    // With every skill open this reads the entry at index kPassiveSkillCount, so the unlock table
    // needs one entry beyond the last skill.
    const int opened = std::clamp(mercenaryPassiveSkills[m], 0, tables::kPassiveSkillCount);
    return tables::kPassiveSkillUnlockLv[opened];
}

int DataManager::getShowMercenaryPassiveSkillNo(int m) {
    const int lv = mercenaryLvs[m];
    int reached = 0;
    for (int k = 0; k < tables::kPassiveSkillCount; ++k) {
        // Counts the thresholds the companion's level has reached, whether or not the skills were
        // bought. The result is one more than that, so the next skill shows as well, capped at the
        // number of skills.
        reached += lv >= tables::kPassiveSkillUnlockLv[k] ? 1 : 0;
    }
    return std::min(reached + 1, tables::kPassiveSkillCount);
}

cpp_int DataManager::getMercenaryPassiveSkillCost(int m) {
    const int opened = std::clamp(mercenaryPassiveSkills[m], 0, tables::kPassiveSkillCount);
    // The first skill has its own fixed price. Later ones scale the companion's base by the cost
    // rate raised to the unlock level of the skill about to be opened, not to the companion's
    // current level.
    if (opened == 0) {
        return MERCENARY_INIT_PASSIVE_SKILL_COST[m];
    }
    return growth::ceilScaledPow(costRate(), tables::kPassiveSkillUnlockLv[opened],
                                 std::atof(tables::kMercenaryInitPassiveSkillCost[m]));
}

void DataManager::lvUpPassiveSkill(int m) {
    clearMercenaryCostMemos();
    totalPassiveSkillOpenNum += 1;
    // A value of -1 marks an entry as stale. The new skill may be of any type, so all entries are
    // reset.
    passivePercentCache.fill(-1);
    mercenaryPassiveSkills[m] += 1;
}

int DataManager::getMercenaryPassiveSkillUpPercent(int t) {
    // One stale entry triggers a single pass over all companions that refills every type, so later
    // queries for other types are plain lookups. The argument must be a valid type index, as it is
    // not checked.
    if (passivePercentCache[t] < 0) {
        std::array<int64_t, tables::kPassiveSkillTypes> sums{};
        for (int m = 0; m < tables::kMercenaryCount; ++m) {
            const int opened = std::min(mercenaryPassiveSkills[m], tables::kPassiveSkillCount);
            for (int j = 0; j < opened; ++j) {
                const int type = rules::textTables().getMercenaryPassiveSkillType(m, j);
                // Type 0 stays out because it applies to its holder alone; the upper bound keeps
                // an unexpected table value from writing past the array.
                if (type > 0 && type < tables::kPassiveSkillTypes) {
                    sums[type] += rules::textTables().getMercenaryPassiveSkillPercent(m, j);
                }
            }
        }
        for (int type = 0; type < tables::kPassiveSkillTypes; ++type) {
            passivePercentCache[type] = growth::saturate(sums[type]);
        }
    }
    return passivePercentCache[t];
}

// ---- armour ----

int DataManager::getMercenaryEquipArmorNo(int m) {
    return mercenaryArmorNo[m];
}

void DataManager::setMercenaryEquipArmorNo(int m, int k) {
    mercenaryArmorNo[m] = k;
    // The party bonus depends on which armour is worn, so it has to be recomputed at the next
    // query.
    armor0PercentCache = -1;
}

int DataManager::getMercenaryArmorLv(int m, int k) {
    // All companions share one flat array, with kArmorPerMercenary consecutive slots each; k must
    // stay below that number or the index lands in the next companion's slots.
    return mercenaryArmorLv[m * tables::kArmorPerMercenary + k];
}

void DataManager::setMercenaryArmorLv(int m, int k, int lv) {
    mercenaryArmorLv[m * tables::kArmorPerMercenary + k] = lv;
    armor0PercentCache = -1;
}

bool DataManager::hasMercenaryArmor(int m, int k) {
    // Armour 0 belongs to every companion regardless of its stored level.
    return k == 0 || getMercenaryArmorLv(m, k) > 0;
}

int DataManager::getArmor0UpPercent() {
    if (armor0PercentCache < 0) {
        const int step = rules::textTables().getMercenaryArmorTypeDetail(0).second;
        int64_t sum = 0;
        for (int m = 0; m < tables::kMercenaryCount; ++m) {
            const int worn = mercenaryArmorNo[m];
            if (rules::textTables().getMercenaryArmorType(m, worn) == 0) {
                // Level 1 is the starting point and adds nothing; a worn type 0 armour at level 4
                // adds three steps. The bonuses of all companions are pooled and getMercenaryDmg
                // applies the sum to each of them.
                sum += int64_t{step} * (int64_t{getMercenaryArmorLv(m, worn)} - 1);
            }
        }
        armor0PercentCache = growth::saturate(sum);
    }
    return armor0PercentCache;
}
