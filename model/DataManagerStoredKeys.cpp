// The stored keys, one row each: name, field, default and valid range. The load (and so every
// cloud restore) holds each value it reads inside its range: a value the game itself writes loads
// unchanged, anything else is mended with one log line naming the key.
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
#include "model/ModelClock.h"
#include "model/RulesHooks.h"
#include "services/TranslateManager.h"

namespace {

using Range = DataManager::StoredRange;
using DM = DataManager;

constexpr Range kFlag{0, 1};
constexpr Range kCount{0, DM::kMaxCount};
// Epochs up to the last second of the year 9999: beyond any clock, and far enough from the
// int64 limit that no time arithmetic overflows.
constexpr int64_t kMaxEpoch = 253402300799;
constexpr Range kEpoch{0, kMaxEpoch};
constexpr Range kBigDigits{0, DM::kMaxBigDigits};
constexpr Range kNames{0, 0};
constexpr int kUnits = 4;  // "x1", "x10", "x100", "Max"
constexpr Range kUnit{0, kUnits - 1};
constexpr int kMaxSkillLv = 30;
constexpr int kMaxArmorLv = 6;
constexpr int kFirstStageRelic = 17;
constexpr int kCompanion = 1;  // group of a companion's keys
constexpr int kSkillRow = 2;   // group of a skill row's keys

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

// A relic up to the relic table's maximum level, where the table gives one; the first stage a
// relic gives must be an ordinary stage of the line-up.
Range relicRange(DM&, int r) {
    int64_t hi = r == kFirstStageRelic ? DM::kMobLineUp - 2 : DM::kMaxLevel;
    const int tableMax = r < DM::kRelicCount ? rules::textTables().getRelicMaxLv(r) : 0;
    if (tableMax > 0) hi = std::min<int64_t>(hi, tableMax);
    return {0, hi};
}

Range avatarRange(DM&, int kind) {
    return {0, kind >= 0 && kind < DM::kAvatarKinds ? tables::kAvatarItems[kind] - 1 : 0};
}

// A run counts down from its full length; below zero it has simply ended.
Range skillTimeRange(DM& d, int i) {
    const bool row = i >= 0 && i < DM::kSkillRows;
    return {INT_MIN, row ? static_cast<int64_t>(d.getSkillUsingTime(i)) : 0};
}

// The longest cooldown of a skill row: its base, before any relic shortens it.
int64_t longestCooldown(int i) {
    return i >= 0 && i < static_cast<int>(tables::kSkillBaseCooldown.size()) ? tables::kSkillBaseCooldown[i]
                                                                             : tables::kOtherSkillCooldown;
}

int64_t coinBoostSpan(int) {
    return tables::kCoinBoostSeconds;
}

int64_t videoWaitSpan(int) {
    return tables::kVideoWaitSeconds;
}

}  // namespace

const std::vector<DataManager::StoredKey>& DataManager::storedKeys() {
    static const std::vector<StoredKey> rows = {
        // Big numbers.
        {"_coin", &DM::coin, "0", kBigDigits},
        {"_totalCoin", &DM::totalCoin, "0", kBigDigits},
        {"_maxDmg", &DM::maxDmg, "0", kBigDigits},
        {"_maxTotalCoin", &DM::maxTotalCoin, "0", kBigDigits},
        {"_totalTapNum", &DM::totalTapNum, "0", kBigDigits},
        {"_tapNum", &DM::tapNum, "0", kBigDigits},
        {"_totalLvUpNum", &DM::totalLvUpNum, "0", kBigDigits},
        {"_totalCrystalGetNum", &DM::totalCrystalGetNum, "0", kBigDigits},
        {"_maxTotalMercenaryDps", &DM::maxTotalMercenaryDps, "0", kBigDigits},
        {"_maxCoin", &DM::maxCoin, "0", kBigDigits},
        {"_totalCriticalNum", &DM::totalCriticalNum, "0", kBigDigits},
        // Ints and times.
        {"_tapGoddessNum", &DM::tapGoddessNum, "0", kCount},
        {"_crystal", &DM::crystal, "0", kCount},
        {"_crystalSeed", &DM::crystalSeed, "0", kCount},
        {"_reviewFlg", &DM::reviewFlg, "0", kFlag},
        {"_popupVersion", &DM::popupVersion, "0", {0, INT_MAX}},
        {"_totalSkillLvUpNum", &DM::totalSkillLvUpNum, "0", kCount},
        {"_totalPassiveSkillOpenNum", &DM::totalPassiveSkillOpenNum, "0", kCount},
        {"_totalUseSkillNum", &DM::totalUseSkillNum, "0", kCount},
        {"_tutorialState", &DM::tutorialState, "0", kCount},
        {"_escape", &DM::escape, "0", kFlag},
        {"_maxArea", &DM::maxArea, "0", {0, kMaxArea}},
        {"_unitPlayer", &DM::unitPlayer, "0", kUnit},
        {"_unitMercenary", &DM::unitMercenary, "0", kUnit},
        {"_unitRelic", &DM::unitRelic, "0", kUnit},
        {"_playerLv", &DM::playerLv, "1", {1, kMaxLevel}},
        {"_maxPlayerLv", &DM::maxPlayerLv, "1", {1, kMaxLevel}},
        {"_maxTotalLevel", &DM::maxTotalLevel, "0", {0, int64_t{kMercenaryCount} * kMaxLevel}},
        {"_movieDiamondWaitTime", &DM::movieDiamondWaitTime, "0", kEpoch, 0, videoWaitSpan},
        {"_totalPrestigeNum", &DM::totalPrestigeNum, "0", kCount},
        {"_startNum", &DM::startNum, "0", kCount},
        {"_coin2xTime", &DM::coin2xTime, "0", kEpoch, 0, coinBoostSpan},
        {"_lastSaveTime", &DM::lastSaveTime, "0", kEpoch},
        {"_diamond", &DM::diamond, "0", kCount},
        {"_totalDiamond", &DM::totalDiamond, "0", kCount},
        {"_dailySnsGetDate", &DM::dailySnsGetDate, "0", {0, 99991231}},
        {"_zakoKillNum", &DM::zakoKillNum, "0", kCount},
        {"_bossKillNum", &DM::bossKillNum, "0", kCount},
        {"_totalUsedSkillNum", &DM::totalUsedSkillNum, "0", kCount},
        {"_area", &DM::area, "0", {0, kMaxArea}},
        {"_stage", &DM::stage, "0", {0, kMobLineUp - 1}},
        {"_totalClearArea", &DM::totalClearArea, "0", kCount},
        // Indexed families, in index order.
        {"_help_%d", IntArray{[](DM& d) { return std::span<int>(d.help); }}, "0", kFlag},
        {"_relicLv_%d",
         IntArray{[](DM& d) { return std::span<int>(d.relicLv); }},
         "0",
         {0, kMaxLevel},
         0,
         nullptr,
         relicRange},
        {"_mobHistory_%d", TextArray{[](DM& d) { return std::span<std::string>(d.mobHistory); }}, "0",
         kNames},
        {"_avatarNo_%d",
         IntArray{[](DM& d) { return std::span<int>(d.avatarNo); }},
         "0",
         {0, kAvatarItems2 - 1},
         0,
         nullptr,
         avatarRange},
        {"_hasAvatarNo0_%d", IntArray{[](DM& d) { return std::span<int>(d.hasAvatarNo0); }}, "0", kFlag},
        {"_hasAvatarNo1_%d", IntArray{[](DM& d) { return std::span<int>(d.hasAvatarNo1); }}, "0", kFlag},
        {"_hasAvatarNo2_%d", IntArray{[](DM& d) { return std::span<int>(d.hasAvatarNo2); }}, "0", kFlag},
        {"_achievementLvs_%d",
         IntArray{[](DM& d) { return std::span<int>(d.achievementLvs); }},
         "0",
         {0, kAchievementLevels}},
        // A companion's keys together; its five armours at m*5+k.
        {"_mercenaryLvs_%d",
         IntArray{[](DM& d) { return std::span<int>(d.mercenaryLvs); }},
         "0",
         {0, kMaxLevel},
         kCompanion},
        {"_mercenaryArmorNo_%d",
         IntArray{[](DM& d) { return std::span<int>(d.mercenaryArmorNo); }},
         "0",
         {0, tables::kArmorPerMercenary - 1},
         kCompanion},
        {"_mercenaryPassiveSkills_%d",
         IntArray{[](DM& d) { return std::span<int>(d.mercenaryPassiveSkills); }},
         "0",
         {0, tables::kPassiveSkillCount},
         kCompanion},
        {"_mercenaryArmorLv_%d",
         IntArray{[](DM& d) { return std::span<int>(d.mercenaryArmorLv); }},
         "0",
         {0, kMaxArmorLv},
         kCompanion},
        // A skill row's keys together.
        {"_skillLvs_%d",
         IntArray{[](DM& d) { return std::span<int>(d.skillLvs); }},
         "0",
         {0, kMaxSkillLv},
         kSkillRow},
        {"_skillHealTimes_%d",
         TimeArray{[](DM& d) { return std::span<int64_t>(d.skillHealTimes); }},
         "0",
         {-1, kMaxEpoch},
         kSkillRow,
         longestCooldown},
        {"_skillTimes_%d",
         SecondsArray{[](DM& d) { return std::span<float>(d.skillTimes); }},
         "0",
         {INT_MIN, tables::kSkillRunTime},
         kSkillRow,
         nullptr,
         skillTimeRange},
        {"_showStoryFiles_%d", TimeArray{[](DM& d) { return std::span<int64_t>(d.showStoryFiles); }}, "0",
         kEpoch},
        // Hit-point checkpoints at every 500 areas, each chain ending at its first "0".
        {"_bossHps500_%d", &DM::bossHps500, "0", kBigDigits},
        {"_zakoHps500_%d", &DM::zakoHps500, "0", kBigDigits},
    };
    return rows;
}

const DataManager::StoredKey* DataManager::findStoredKey(const std::string& key) {
    static const std::map<std::string, const StoredKey*> byName = [] {
        std::map<std::string, const StoredKey*> all;
        for (const StoredKey& row : storedKeys()) all[row.name] = &row;
        return all;
    }();
    if (auto it = byName.find(key); it != byName.end() && key.find('%') == std::string::npos)
        return it->second;
    std::string base;
    int i = 0;
    if (!splitIndex(key, base, i)) return nullptr;
    auto it = byName.find(base + "_%d");
    return it == byName.end() ? nullptr : it->second;
}

DataManager::StoredRange DataManager::storedRange(const StoredKey& row, int index) {
    return row.rangeAt ? row.rangeAt(*this, index) : row.range;
}

DataManager::StoredRange DataManager::storedRange(const std::string& key) {
    const StoredKey* row = findStoredKey(key);
    if (!row) return {0, 0};  // nothing is stored under a key without a row
    std::string base;
    int i = -1;
    splitIndex(key, base, i);
    return storedRange(*row, i);
}

int64_t DataManager::keepInRange(const std::string& key, const StoredKey& row, int index, int64_t value) {
    const StoredRange range = storedRange(row, index);
    if (value >= range.lo && value <= range.hi) return value;
    const int64_t kept = std::clamp(value, range.lo, range.hi);
    eng::log("DataManager: %s holds %lld, outside %lld..%lld; read as %lld", key.c_str(),
             static_cast<long long>(value), static_cast<long long>(range.lo),
             static_cast<long long>(range.hi), static_cast<long long>(kept));
    return kept;
}

int64_t DataManager::keepDeadline(const std::string& key, const StoredKey& row, int index, int64_t value) {
    if (!row.longestSpan) return value;
    const int64_t span = row.longestSpan(index);
    const int64_t latest = ModelClock::now() + span;
    if (value <= latest) return value;
    eng::log(
        "DataManager: %s lies %lld s ahead, more than its longest %lld s (the clock was set back); "
        "read as now + %lld s",
        key.c_str(), static_cast<long long>(value - ModelClock::now()), static_cast<long long>(span),
        static_cast<long long>(span));
    return latest;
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
