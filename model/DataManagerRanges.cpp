// The valid range of every stored value, in one place. The load (and so every cloud restore)
// holds each value it reads inside its range: a value the game itself writes loads unchanged,
// anything else is mended with one log line naming the key.
//
// The ranges follow from the rules: levels from 0 (the hero from 1) up to their maximum, area and
// stage within the line-up, counts from 0, times from 0 (a heal time from -1). Where the rules set
// no maximum (hero and companion levels, areas, counts, big numbers) the bound lies far beyond
// what any game reaches, yet keeps every formula's arithmetic and cost in hand.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>

#include "engine/base/Log.h"
#include "model/DataManager.h"
#include "model/GameTables.h"
#include "model/RulesHooks.h"
#include "services/TranslateManager.h"

namespace {

using Range = DataManager::StoredRange;

constexpr Range kFlag{0, 1};
constexpr Range kCount{0, DataManager::kMaxCount};
constexpr Range kEpoch{0, INT_MAX};
constexpr int kUnits = 4;  // "x1", "x10", "x100", "Max"
constexpr int kMaxSkillLv = 30;
constexpr int kMaxArmorLv = 6;
constexpr int kFirstStageRelic = 17;

// Ranges of the scalar keys, by key.
const std::map<std::string, Range>& scalarRanges() {
    static const std::map<std::string, Range> ranges = {
        {"_tapGoddessNum", kCount},
        {"_crystal", kCount},
        {"_crystalSeed", kCount},
        {"_reviewFlg", kFlag},
        {"_popupVersion", {0, INT_MAX}},
        {"_totalSkillLvUpNum", kCount},
        {"_totalPassiveSkillOpenNum", kCount},
        {"_totalUseSkillNum", kCount},
        {"_tutorialState", kCount},
        {"_escape", kFlag},
        {"_maxArea", {0, DataManager::kMaxArea}},
        {"_unitPlayer", {0, kUnits - 1}},
        {"_unitMercenary", {0, kUnits - 1}},
        {"_unitRelic", {0, kUnits - 1}},
        {"_playerLv", {1, DataManager::kMaxLevel}},
        {"_maxPlayerLv", {1, DataManager::kMaxLevel}},
        {"_maxTotalLevel", {0, int64_t{DataManager::kMercenaryCount} * DataManager::kMaxLevel}},
        {"_movieDiamondWaitTime", kEpoch},
        {"_totalPrestigeNum", kCount},
        {"_startNum", kCount},
        {"_coin2xTime", kEpoch},
        {"_lastSaveTime", kEpoch},
        {"_diamond", kCount},
        {"_totalDiamond", kCount},
        {"_dailySnsGetDate", {0, 99991231}},
        {"_zakoKillNum", kCount},
        {"_bossKillNum", kCount},
        {"_totalUsedSkillNum", kCount},
        {"_area", {0, DataManager::kMaxArea}},
        {"_stage", {0, DataManager::kMobLineUp - 1}},
        {"_totalClearArea", kCount},
    };
    return ranges;
}

// "_relicLv_17" -> "_relicLv" and 17; false for a key without a trailing index.
bool splitIndex(const std::string& key, std::string& base, int& index) {
    const size_t underscore = key.rfind('_');
    if (underscore == std::string::npos || underscore == 0 || underscore + 1 == key.size()) return false;
    int n = 0;
    for (size_t i = underscore + 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9' || n > 100000) return false;
        n = n * 10 + (key[i] - '0');
    }
    base = key.substr(0, underscore);
    index = n;
    return true;
}

}  // namespace

DataManager::StoredRange DataManager::storedRange(const std::string& key) {
    const auto& scalars = scalarRanges();
    if (auto it = scalars.find(key); it != scalars.end()) return it->second;

    std::string base;
    int i = 0;
    if (!splitIndex(key, base, i)) return {INT_MIN, INT_MAX};
    if (base == "_help" || base == "_hasAvatarNo0" || base == "_hasAvatarNo1" || base == "_hasAvatarNo2")
        return kFlag;
    if (base == "_relicLv") {
        // The first stage a relic gives must be an ordinary stage of the line-up.
        return {0, i == kFirstStageRelic ? kMobLineUp - 2 : kMaxLevel};
    }
    if (base == "_avatarNo") return {0, i >= 0 && i < 3 ? tables::kAvatarItems[i] - 1 : 0};
    if (base == "_achievementLvs") return {0, kAchievementLevels};
    if (base == "_mercenaryLvs") return {0, kMaxLevel};
    if (base == "_mercenaryArmorNo") return {0, tables::kArmorPerMercenary - 1};
    if (base == "_mercenaryPassiveSkills") return {0, tables::kPassiveSkillCount};
    if (base == "_mercenaryArmorLv") return {0, kMaxArmorLv};
    if (base == "_skillLvs") return {0, kMaxSkillLv};
    if (base == "_skillHealTimes") return {-1, INT_MAX};
    if (base == "_skillTimes") {
        // A run counts down from its full length; below zero it has simply ended.
        const bool row = i >= 0 && i < kSkillRows;
        return {INT_MIN, row ? static_cast<int64_t>(getSkillUsingTime(i)) : 0};
    }
    if (base == "_showStoryFiles") return kEpoch;
    return {INT_MIN, INT_MAX};
}

int64_t DataManager::keepInRange(const std::string& key, int64_t value) {
    StoredRange range = storedRange(key);
    std::string base;
    int r = 0;
    // An owned relic is also held to the relic table's maximum level, when the table gives one.
    if (value > 0 && splitIndex(key, base, r) && base == "_relicLv" && r < kRelicCount) {
        const int tableMax = rules::textTables().getRelicMaxLv(r);
        if (tableMax > 0) range.hi = std::min<int64_t>(range.hi, tableMax);
    }
    if (value >= range.lo && value <= range.hi) return value;
    const int64_t kept = std::clamp(value, range.lo, range.hi);
    eng::log("DataManager: %s holds %lld, outside %lld..%lld; read as %lld", key.c_str(),
             static_cast<long long>(value), static_cast<long long>(range.lo),
             static_cast<long long>(range.hi), static_cast<long long>(kept));
    return kept;
}

bool DataManager::isLineUpName(const std::string& name) {
    static const std::set<std::string> names = [] {
        std::set<std::string> all = {"0", "monster_g_00.png", "monster_g_01.png"};
        char text[32];
        for (int n = 0; n < tables::kNormalMobImages; ++n) {
            std::snprintf(text, sizeof text, "monster_n_%03d.png", n);
            all.insert(text);
        }
        for (int n = 0; n < tables::kRareBossImages; ++n) {
            std::snprintf(text, sizeof text, "monster_c_%02d.png", n);
            all.insert(text);
        }
        for (int n = 0; n < tables::kStoryBossImages; ++n) {
            std::snprintf(text, sizeof text, "monster_s_%02d.png", n);
            all.insert(text);
        }
        return all;
    }();
    return names.count(name) > 0;
}
