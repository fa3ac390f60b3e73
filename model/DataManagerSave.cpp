// The save store of the model (first cut: no database yet).
#include "model/DataManager.h"

#include "model/ModelClock.h"

std::string DataManager::getDbPath() { return ""; }

void DataManager::makeEncryptDatabase() {}

std::string DataManager::getSqliteValue(const std::string&, const std::string& defaultValue) {
    return defaultValue;
}

void DataManager::load() {
    goddessTime = ModelClock::now() + 90;
    playerLv = 1;
    maxPlayerLv = 1;
    mercenaryArmorLv.fill(0);
    for (int m = 0; m < kMercenaryCount; ++m) mercenaryArmorLv[m * 5] = 1;
    presentSkillTimes.fill(0.0f);
}

void DataManager::save() {}

void DataManager::saveInBackground() {}

void DataManager::waitForBackgroundSaves() {}

std::vector<keyValue> DataManager::buildSaveBatch() { return {}; }
