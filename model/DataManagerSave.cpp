// The model's side of the save store: the complete list of persisted keys, the load and the save.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/GameTables.h"
#include "model/GrowthMath.h"
#include "model/ModelClock.h"
#include "model/SaveStore.h"

namespace {

using tables::kArmorPerMercenary;
constexpr int kCheckpointStep = tables::kHpCheckpointStep;
// A load reads at most this far along a checkpoint chain.
constexpr int kCheckpointLoadLimit = 25000;

std::string indexed(const char* format, int i) {
    char key[64];
    snprintf(key, sizeof key, format, i);
    return key;
}

// ---- strict reading of stored numbers ----
// Every stored number is read from its whole text: the game writes plain decimal digits with an
// optional minus sign, so anything else (spaces, a plus, a fraction, trailing text) is no number
// and reads as the key's default. Nothing wraps: a number past the int64 range reads as that
// range's end and is then held in the key's own range.

bool isDecimal(const std::string& text) {
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool parseWhole(const std::string& text, int64_t& out) {
    if (!isDecimal(text)) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    if (result.ec == std::errc::result_out_of_range) {
        out = text[0] == '-' ? INT64_MIN : INT64_MAX;
        return true;
    }
    return result.ec == std::errc() && result.ptr == end;
}

// A finite decimal number (the skill run times are written as whole seconds).
bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

void logNoNumber(const std::string& key, const char* readAs) {
    eng::log("DataManager: %s holds no number; read as %s", key.c_str(), readAs);
}

// Significant digits of a decimal text (without sign and leading zeros).
size_t significantDigits(const std::string& text) {
    const size_t first = text.find_first_not_of("-0");
    return first == std::string::npos ? 0 : text.size() - first;
}

// A big counter: from 0 up to kMaxBigDigits digits (the text is measured before it is converted,
// so a huge text costs nothing).
cpp_int parseBig(const std::string& key, const std::string& text) {
    if (!isDecimal(text)) {
        logNoNumber(key, "0");
        return 0;
    }
    if (significantDigits(text) > static_cast<size_t>(DataManager::kMaxBigDigits)) {
        const bool negative = text[0] == '-';
        eng::log("DataManager: %s holds a number of %zu digits, outside 0..10^%d-1; read as %s", key.c_str(),
                 significantDigits(text), DataManager::kMaxBigDigits, negative ? "0" : "the largest");
        return negative ? cpp_int(0) : growth::pow10(DataManager::kMaxBigDigits) - 1;
    }
    cpp_int value(text);
    if (value < 0) {
        eng::log("DataManager: %s holds a negative number, outside 0..10^%d-1; read as 0", key.c_str(),
                 DataManager::kMaxBigDigits);
        return 0;
    }
    return value;
}

// A hit-point checkpoint: digits, or "0" for none; anything else reads as none, so the value
// is computed again.
std::string checkedCheckpoint(const std::string& key, std::string text) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && significantDigits(text) <= static_cast<size_t>(DataManager::kMaxBigDigits)) return text;
    eng::log("DataManager: %s holds no hit points; read as none", key.c_str());
    return "0";
}

// One callable made of several lambdas, one per field type.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

// Seconds cut toward zero; outside the int range clamped, never converted.
int wholeSeconds(float t) {
    if (t != t) return 0;
    if (t >= 2147483648.0f) return INT32_MAX;
    if (t <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(t);
}

}  // namespace

const std::vector<DataManager::BigKey>& DataManager::bigKeys() {
    static const std::vector<BigKey> keys = {
        {"_coin", &DataManager::coin},
        {"_totalCoin", &DataManager::totalCoin},
        {"_maxDmg", &DataManager::maxDmg},
        {"_maxTotalCoin", &DataManager::maxTotalCoin},
        {"_totalTapNum", &DataManager::totalTapNum},
        {"_tapNum", &DataManager::tapNum},
        {"_totalLvUpNum", &DataManager::totalLvUpNum},
        {"_totalCrystalGetNum", &DataManager::totalCrystalGetNum},
        {"_maxTotalMercenaryDps", &DataManager::maxTotalMercenaryDps},
        {"_maxCoin", &DataManager::maxCoin},
        {"_totalCriticalNum", &DataManager::totalCriticalNum},
    };
    return keys;
}

const std::vector<DataManager::IntKey>& DataManager::intKeys() {
    static const std::vector<IntKey> keys = {
        {"_tapGoddessNum", &DataManager::tapGoddessNum, "0"},
        {"_crystal", &DataManager::crystal, "0"},
        {"_crystalSeed", &DataManager::crystalSeed, "0"},
        {"_reviewFlg", &DataManager::reviewFlg, "0"},
        {"_popupVersion", &DataManager::popupVersion, "0"},
        {"_totalSkillLvUpNum", &DataManager::totalSkillLvUpNum, "0"},
        {"_totalPassiveSkillOpenNum", &DataManager::totalPassiveSkillOpenNum, "0"},
        {"_totalUseSkillNum", &DataManager::totalUseSkillNum, "0"},
        {"_tutorialState", &DataManager::tutorialState, "0"},
        {"_escape", &DataManager::escape, "0"},
        {"_maxArea", &DataManager::maxArea, "0"},
        {"_unitPlayer", &DataManager::unitPlayer, "0"},
        {"_unitMercenary", &DataManager::unitMercenary, "0"},
        {"_unitRelic", &DataManager::unitRelic, "0"},
        {"_playerLv", &DataManager::playerLv, "1"},
        {"_maxPlayerLv", &DataManager::maxPlayerLv, "1"},
        {"_maxTotalLevel", &DataManager::maxTotalLevel, "0"},
        {"_movieDiamondWaitTime", &DataManager::movieDiamondWaitTime, "0"},
        {"_totalPrestigeNum", &DataManager::totalPrestigeNum, "0"},
        {"_startNum", &DataManager::startNum, "0"},
        {"_coin2xTime", &DataManager::coin2xTime, "0"},
        {"_lastSaveTime", &DataManager::lastSaveTime, "0"},
        {"_diamond", &DataManager::diamond, "0"},
        {"_totalDiamond", &DataManager::totalDiamond, "0"},
        {"_dailySnsGetDate", &DataManager::dailySnsGetDate, "0"},
        {"_zakoKillNum", &DataManager::zakoKillNum, "0"},
        {"_bossKillNum", &DataManager::bossKillNum, "0"},
        {"_totalUsedSkillNum", &DataManager::totalUsedSkillNum, "0"},
        {"_area", &DataManager::area, "0"},
        {"_stage", &DataManager::stage, "0"},
        {"_totalClearArea", &DataManager::totalClearArea, "0"},
    };
    return keys;
}

// Load and save both walk this one list, so the two can never disagree on a key or its order.
template <typename Visit>
void DataManager::forEachIndexedRow(Visit&& visit) {
    auto each = [&visit](auto& array, const char* format) {
        for (size_t i = 0; i < array.size(); ++i) visit(indexed(format, static_cast<int>(i)), array[i]);
    };
    each(help, "_help_%d");
    each(relicLv, "_relicLv_%d");
    each(mobHistory, "_mobHistory_%d");
    each(avatarNo, "_avatarNo_%d");
    each(hasAvatarNo0, "_hasAvatarNo0_%d");
    each(hasAvatarNo1, "_hasAvatarNo1_%d");
    each(hasAvatarNo2, "_hasAvatarNo2_%d");
    each(achievementLvs, "_achievementLvs_%d");
    for (int m = 0; m < kMercenaryCount; ++m) {
        visit(indexed("_mercenaryLvs_%d", m), mercenaryLvs[m]);
        visit(indexed("_mercenaryArmorNo_%d", m), mercenaryArmorNo[m]);
        visit(indexed("_mercenaryPassiveSkills_%d", m), mercenaryPassiveSkills[m]);
        for (int k = 0; k < kArmorPerMercenary; ++k) {
            const int slot = m * kArmorPerMercenary + k;
            visit(indexed("_mercenaryArmorLv_%d", slot), mercenaryArmorLv[slot]);
        }
    }
    for (int i = 0; i < kSkillRows; ++i) {
        visit(indexed("_skillLvs_%d", i), skillLvs[i]);
        visit(indexed("_skillHealTimes_%d", i), skillHealTimes[i]);
        visit(indexed("_skillTimes_%d", i), skillTimes[i]);
    }
    each(showStoryFiles, "_showStoryFiles_%d");
}

std::string DataManager::getDbPath() {
    return eng::FileUtils::getInstance()->getWritablePath() + "data.sqlite";
}

void DataManager::makeEncryptDatabase() {
    const std::string path = getDbPath();
    // A file that is no sound save is replaced by a new game; the store keeps the old one aside.
    if (SaveStore::isSoundSave(path)) {
        eng::log("db file exists");
        return;
    }
    const std::string script = eng::FileUtils::getInstance()->fullPathForFilename("data/data.sql");
    if (script.empty() ||
        !SaveStore::createFromScript(path, eng::FileUtils::getInstance()->getStringFromFile(script))) {
        eng::log("database open error");
    }
}

std::string DataManager::getSqliteValue(const std::string& key, const std::string& defaultValue) {
    SaveStore::Reader reader(getDbPath());
    return reader.get(key, defaultValue);
}

void DataManager::load() {
    loadFrom(getDbPath());
}

void DataManager::loadFrom(const std::string& path) {
    SaveStore::Reader reader(path);
    // A file that cannot be read answers "" for every key: the model then reads as zeros, as it
    // always has, and the file is not written either.
    const bool readable = reader.ok();

    auto readInt = [&](const std::string& key, const char* defaultValue) -> int {
        const std::string text = reader.get(key, defaultValue);
        if (!readable) return 0;
        int64_t value = 0;
        if (!parseWhole(text, value)) {
            logNoNumber(key, defaultValue);
            parseWhole(defaultValue, value);
        }
        return static_cast<int>(keepInRange(key, value));
    };
    auto readSeconds = [&](const std::string& key) -> float {
        const std::string text = reader.get(key, "0");
        if (!readable) return 0.0f;
        double value = 0;
        if (!parseSeconds(text, value)) {
            logNoNumber(key, "0");
            return 0.0f;
        }
        const StoredRange range = storedRange(key);
        if (value < static_cast<double>(range.lo) || value > static_cast<double>(range.hi)) {
            const double kept =
                std::clamp(value, static_cast<double>(range.lo), static_cast<double>(range.hi));
            eng::log("DataManager: %s holds %g, outside %lld..%lld; read as %g", key.c_str(), value,
                     static_cast<long long>(range.lo), static_cast<long long>(range.hi), kept);
            value = kept;
        }
        return static_cast<float>(value);
    };

    resetGoddessFlg();  // the goddess timer starts again with every load
    for (const BigKey& k : bigKeys()) {
        const std::string text = reader.get(k.key, "0");
        this->*k.field = readable ? parseBig(k.key, text) : cpp_int(0);
    }
    for (const IntKey& k : intKeys()) this->*k.field = readInt(k.key, k.defaultValue);
    std::string badLineUpKey;
    forEachIndexedRow(Overloaded{
        [&](const std::string& key, int& v) { v = readInt(key, "0"); },
        [&](const std::string& key, std::string& v) {
            v = reader.get(key, "0");
            if (readable && badLineUpKey.empty() && !isLineUpName(v)) badLineUpKey = key;
        },
        [&](const std::string& key, float& v) { v = readSeconds(key); },
    });
    // A line-up holds only the names the game draws; anything else gives a fresh line-up.
    if (!badLineUpKey.empty()) {
        eng::log("DataManager: %s holds no monster image; a new line-up is drawn", badLineUpKey.c_str());
        mobHistory.fill("0");
    }
    // Armour 0 of every companion is always owned: a stored level 0 reads as 1.
    for (int m = 0; m < kMercenaryCount; ++m) {
        int& first = mercenaryArmorLv[m * kArmorPerMercenary];
        if (first == 0) first = 1;
    }
    presentSkillTimes.fill(0.0f);

    auto readCheckpoints = [&](std::map<int, std::string>& map, const char* format) {
        map.clear();
        for (int n = kCheckpointStep; n <= kCheckpointLoadLimit; n += kCheckpointStep) {
            const std::string key = indexed(format, n);
            std::string text = reader.get(key, "0");
            if (readable) text = checkedCheckpoint(key, std::move(text));
            const bool none = text == "0";
            map[n] = std::move(text);
            if (none) break;
        }
    };
    readCheckpoints(zakoHps500, "_zakoHps500_%d");
    readCheckpoints(bossHps500, "_bossHps500_%d");
}

std::vector<keyValue> DataManager::buildSaveBatch() {
    if (!getTutorialEndFlg()) return {};
    const int now = ModelClock::now();
    if (static_cast<int64_t>(coin2xTime) - now > tables::kCoinBoostSeconds) coin2xTime = 0;
    lastSaveTime = now;

    std::vector<keyValue> batch;
    batch.reserve(400);
    auto add = [&batch](std::string key, std::string value) {
        batch.emplace_back(std::move(key), std::move(value));
    };

    for (const BigKey& k : bigKeys()) add(k.key, (this->*k.field).str());
    for (const IntKey& k : intKeys()) add(k.key, std::to_string(this->*k.field));
    forEachIndexedRow(Overloaded{
        [&add](std::string key, int& v) { add(std::move(key), std::to_string(v)); },
        [&add](std::string key, std::string& v) { add(std::move(key), v); },
        [&add](std::string key, float& v) { add(std::move(key), std::to_string(wholeSeconds(v))); },
    });

    // The chains end at the first checkpoint that is missing.
    auto addCheckpoints = [&add](const std::map<int, std::string>& map, const char* format) {
        for (int n = kCheckpointStep;; n += kCheckpointStep) {
            const auto found = map.find(n);
            const std::string text = found == map.end() ? "0" : found->second;
            add(indexed(format, n), text);
            if (text == "0") break;
        }
    };
    addCheckpoints(bossHps500, "_bossHps500_%d");
    addCheckpoints(zakoHps500, "_zakoHps500_%d");
    return batch;
}

void DataManager::save() {
    std::vector<keyValue> batch = buildSaveBatch();
    if (!batch.empty()) SaveStore::writeBatch(getDbPath(), batch, SaveStore::nextSequence());
}

void DataManager::saveInBackground() {
    std::vector<keyValue> batch = buildSaveBatch();
    if (!batch.empty())
        SaveStore::writeBatchInBackground(getDbPath(), std::move(batch), SaveStore::nextSequence());
}

void DataManager::waitForBackgroundSaves() {
    SaveStore::waitForBackgroundWrites();
}
