// The model's side of the save store: the complete list of persisted keys, the load and the save.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/GameTables.h"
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

// Decimal text to a big integer; anything else is logged and reads as 0.
cpp_int parseBig(const std::string& key, const std::string& text) {
    if (text.empty()) return 0;
    size_t start = text[0] == '-' ? 1 : 0;
    bool digits = start < text.size();
    for (size_t i = start; digits && i < text.size(); ++i) digits = text[i] >= '0' && text[i] <= '9';
    if (!digits) {
        eng::log("DataManager: %s holds no number, read as 0", key.c_str());
        return 0;
    }
    return cpp_int(text);
}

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

std::string DataManager::getDbPath() {
    return eng::FileUtils::getInstance()->getWritablePath() + "data.sqlite";
}

void DataManager::makeEncryptDatabase() {
    const std::string path = getDbPath();
    if (eng::FileUtils::getInstance()->isFileExist(path)) {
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
    auto readInt = [&reader](const std::string& key) { return atoi(reader.get(key, "0").c_str()); };
    auto fillInts = [&readInt](auto& array, const char* format) {
        for (size_t i = 0; i < array.size(); ++i) array[i] = readInt(indexed(format, static_cast<int>(i)));
    };

    goddessTime = ModelClock::now() + 90;
    for (const BigKey& k : bigKeys()) this->*k.field = parseBig(k.key, reader.get(k.key, "0"));
    for (const IntKey& k : intKeys()) this->*k.field = atoi(reader.get(k.key, k.defaultValue).c_str());

    fillInts(help, "_help_%d");
    fillInts(relicLv, "_relicLv_%d");
    for (int i = 0; i < kMobLineUp; ++i) mobHistory[i] = reader.get(indexed("_mobHistory_%d", i), "0");
    fillInts(avatarNo, "_avatarNo_%d");
    fillInts(hasAvatarNo0, "_hasAvatarNo0_%d");
    fillInts(hasAvatarNo1, "_hasAvatarNo1_%d");
    fillInts(hasAvatarNo2, "_hasAvatarNo2_%d");
    fillInts(achievementLvs, "_achievementLvs_%d");

    for (int m = 0; m < kMercenaryCount; ++m) {
        mercenaryLvs[m] = readInt(indexed("_mercenaryLvs_%d", m));
        mercenaryArmorNo[m] = readInt(indexed("_mercenaryArmorNo_%d", m));
        mercenaryPassiveSkills[m] = readInt(indexed("_mercenaryPassiveSkills_%d", m));
        for (int k = 0; k < kArmorPerMercenary; ++k) {
            const int slot = m * kArmorPerMercenary + k;
            const int lv = readInt(indexed("_mercenaryArmorLv_%d", slot));
            mercenaryArmorLv[slot] = (k == 0 && lv == 0) ? 1 : lv;  // armour 0 is always owned
        }
    }
    for (int i = 0; i < kSkillRows; ++i) {
        skillLvs[i] = readInt(indexed("_skillLvs_%d", i));
        skillHealTimes[i] = readInt(indexed("_skillHealTimes_%d", i));
        skillTimes[i] = static_cast<float>(atof(reader.get(indexed("_skillTimes_%d", i), "0").c_str()));
        presentSkillTimes[i] = 0.0f;
    }
    fillInts(showStoryFiles, "_showStoryFiles_%d");

    auto readCheckpoints = [&reader](std::map<int, std::string>& map, const char* format) {
        map.clear();
        for (int n = kCheckpointStep; n <= kCheckpointLoadLimit; n += kCheckpointStep) {
            std::string text = reader.get(indexed(format, n), "0");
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
    auto addInts = [&add](const auto& array, const char* format) {
        for (size_t i = 0; i < array.size(); ++i)
            add(indexed(format, static_cast<int>(i)), std::to_string(array[i]));
    };

    for (const BigKey& k : bigKeys()) add(k.key, (this->*k.field).str());
    for (const IntKey& k : intKeys()) add(k.key, std::to_string(this->*k.field));
    addInts(help, "_help_%d");
    addInts(relicLv, "_relicLv_%d");
    for (int i = 0; i < kMobLineUp; ++i) add(indexed("_mobHistory_%d", i), mobHistory[i]);
    addInts(avatarNo, "_avatarNo_%d");
    addInts(hasAvatarNo0, "_hasAvatarNo0_%d");
    addInts(hasAvatarNo1, "_hasAvatarNo1_%d");
    addInts(hasAvatarNo2, "_hasAvatarNo2_%d");
    addInts(achievementLvs, "_achievementLvs_%d");
    for (int m = 0; m < kMercenaryCount; ++m) {
        add(indexed("_mercenaryLvs_%d", m), std::to_string(mercenaryLvs[m]));
        add(indexed("_mercenaryArmorNo_%d", m), std::to_string(mercenaryArmorNo[m]));
        add(indexed("_mercenaryPassiveSkills_%d", m), std::to_string(mercenaryPassiveSkills[m]));
        for (int k = 0; k < kArmorPerMercenary; ++k) {
            const int slot = m * kArmorPerMercenary + k;
            add(indexed("_mercenaryArmorLv_%d", slot), std::to_string(mercenaryArmorLv[slot]));
        }
    }
    for (int i = 0; i < kSkillRows; ++i) {
        add(indexed("_skillLvs_%d", i), std::to_string(skillLvs[i]));
        add(indexed("_skillHealTimes_%d", i), std::to_string(skillHealTimes[i]));
        add(indexed("_skillTimes_%d", i), std::to_string(wholeSeconds(skillTimes[i])));
    }
    addInts(showStoryFiles, "_showStoryFiles_%d");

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
