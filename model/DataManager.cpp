// Lifecycle, the accessors with side effects and the small state machines of the model.
#include "model/DataManager.h"

#include "model/ModelClock.h"
#include "model/Utils.h"
#include "services/ModelLink.h"
#include "services/NativeCodeLauncher.h"

namespace {

// The services reach the model through these hooks; each asks for the instance at call time, so
// a model re-created after a restore is the one they see.
void installModelLink() {
    ModelLink link;
    link.getStartNum = [] { return DataManager::getInstance()->getStartNum(); };
    link.incStartNum = [] { DataManager::getInstance()->incStartNum(); };
    link.getTutorialEndFlg = [] { return DataManager::getInstance()->getTutorialEndFlg(); };
    link.getPopupVersion = [] { return DataManager::getInstance()->getPopupVersion(); };
    link.setPopupVersion = [](int v) { DataManager::getInstance()->setPopupVersion(v); };
    link.save = [] { DataManager::getInstance()->save(); };
    link.cloudLoad = [](const std::string& text) { DataManager::getInstance()->cloudLoad(text); };
    link.setCloudSaveTime = [](int t) { DataManager::getInstance()->setCloudSaveTime(t); };
    // The lambdas capture nothing and look the model up on each call, so installing them again for
    // a second instance leaves no pointer to the deleted one.
    setModelLink(std::move(link));
}

}  // namespace

DataManager* DataManager::m_mySingleton = nullptr;

// The pointer is assigned only after the constructor returns. Code reached from the constructor
// must not call getInstance(): it would still find null and start a second construction.
DataManager* DataManager::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new DataManager();
        installModelLink();
    }
    return m_mySingleton;
}

void DataManager::destroyInstance() {
    delete m_mySingleton;
    m_mySingleton = nullptr;
}

DataManager::DataManager() {
    // Zero would pass for a computed bonus of 0 percent, so the cache has to start at the stale
    // mark.
    passivePercentCache.fill(-1);
    mobHistory.fill("0");
    // Must precede load(), which reads the database file this call creates when it is missing.
    makeEncryptDatabase();
    load();
}

DataManager::~DataManager() = default;

void DataManager::setMaxDmg(cpp_int v) {
    if (v > maxDmg) maxDmg = std::move(v);
}

void DataManager::setDiamond(int v) {
    // Compared before the field is overwritten: going from 50 to 80 adds 30 to the total, going
    // from 80 to 20 adds nothing.
    if (v > diamond) totalDiamond += v - diamond;
    diamond = v;
}

void DataManager::setArea(int v) {
    area = v;
    if (v > maxArea) {
        NativeCodeLauncher::postHighScore(v + 1);
        maxArea = v;
    }
}

void DataManager::setPlayerLv(int v) {
    if (v > maxPlayerLv) maxPlayerLv = v;
    // Needs the old playerLv, so it runs before the assignment. A drop from 10 to 1 subtracts 9
    // here while maxPlayerLv stays at 10.
    totalLvUpNum += v - playerLv;
    playerLv = v;
}

void DataManager::setUnitMercenary(int v) {
    clearMercenaryCostMemos();
    unitMercenary = v;
}

std::string DataManager::getFormatCoin() const {
    return Utils::formatNumberK(coin);
}

std::string DataManager::getUnitString(int i) const {
    static const char* const kTexts[] = {"x1", "x10", "x100", "Max"};
    return (i >= 0 && i < 4) ? kTexts[i] : "";
}

int DataManager::getUnitNum(int i) const {
    static const int kNums[] = {1, 10, 100, 1000};
    return (i >= 0 && i < 4) ? kNums[i] : 0;
}

bool DataManager::getReloadPlayerLvupBtn() {
    if (playerLvupBtnFlag == 0) return false;
    playerLvupBtnFlag = 0;
    return true;
}

bool DataManager::getReloadMercenaryLvupBtn(int m) {
    // The set holds the companions already answered since the last clear. emplace succeeds only
    // for an absent key, so clearing the set raises the flag of every companion at once.
    return mercenaryLvupBtnSet.emplace(std::to_string(m), 1).second;
}

void DataManager::reloadLvUpBtn() {
    clearMercenaryCostMemos();
    playerLvupBtnFlag = 1;
    mercenaryLvupBtnSet.clear();
}

void DataManager::resetGoddessFlg() {
    goddessTime = ModelClock::later(90);
}

bool DataManager::getGoddessFlg() {
    if (!getTutorialEndFlg()) {
        resetGoddessFlg();
        return false;
    }
    // The comparison is strict: with goddessTime at 1090 the answer is false at 1090 and true from
    // 1091, and it stays true until the timer is reset.
    return goddessTime < ModelClock::now();
}
