// The restructure: its crystal rewards, the companion armour it grants, and the reset.
#include <cstdio>

#include "model/DataManager.h"
#include "model/GameTables.h"
#include "services/NativeCodeLauncher.h"

// Trades the current run for crystals and, while one is still missing, a companion armour, then
// starts the run over. prestige() drives the sequence: the payout reads levels, area and seed
// before the reset clears them. One search picks both the armour to grant and the image name of
// the next one. Armour levels and maxArea carry over.
int DataManager::getPrestigeLevelBonus() {
    return getTotalLevel() / 1000;
}

int DataManager::getPrestigeAreaBonus(int area) {
    if (area < 49) {
        return 0;
    }
    // Rounds down to steps of ten: areas 49..58 give 10, 59..68 give 20.
    return area - (area - 49) % 10 - 39;
}

void DataManager::seedToCrystal() {
    const int n = getCrystalSeed() + getTotalLevel() / 1000 + getPrestigeAreaBonus(getArea());
    totalCrystalGetNum += n;
    setCrystal(getCrystal() + n);
}

// The first companion, in order, that lacks one of armours 1..4, and that armour;
// {-1, -1} when all 52 are owned.
std::pair<int, int> DataManager::nextMissingMercenaryArmor() {
    for (int m = 0; m < tables::kMercenaryCount; ++m) {
        for (int k = 1; k < tables::kArmorPerMercenary; ++k) {
            if (getMercenaryArmorLv(m, k) <= 0) {
                return {m, k};
            }
        }
    }
    return {-1, -1};
}

void DataManager::newMercenaryArmor() {
    const auto [m, k] = nextMissingMercenaryArmor();
    if (m < 0) {
        return;
    }
    setMercenaryArmorLv(m, k, 1);
    // The same flat slot index the save uses for armour levels: with five armours per companion, m
    // 2 and k 3 give 13.
    setPrestigeArmor(m * tables::kArmorPerMercenary + k);
}

std::string DataManager::getNextOpenMercenaryArmorName() {
    const auto [m, k] = nextMissingMercenaryArmor();
    if (m < 0) {
        return "";
    }
    char name[48];
    std::snprintf(name, sizeof name, "heroes_%02d_%d_s.png", m, k);
    return name;
}

void DataManager::prestige() {
    // Must come before the resets, because the payout reads the total level, area and seed.
    seedToCrystal();

    setAutoTapTime(0);
    setTapNum(0);
    coin = 0;
    setMaxCoin(0);

    setPrestigeMovie(1);
    playerLv = 1;  // directly: the level records and counters stay
    setEscape(0);
    area = 0;  // directly: maxArea stays
    setStage(0);
    setCrystalSeed(0);
    totalPrestigeNum += 1;

    char view[32];
    std::snprintf(view, sizeof view, "prestige_%d", totalPrestigeNum);
    NativeCodeLauncher::sendView(view);

    mobHistory.fill("0");
    newMercenaryArmor();

    mercenaryLvs.fill(0);
    mercenaryPassiveSkills.fill(0);
    skillLvs.fill(0);
    skillHealTimes.fill(0);
    skillTimes.fill(0.0f);

    clearMercenaryCostMemos();
    passivePercentCache.fill(-1);
    zakoHps.clear();
    bossHps.clear();
    // With this map empty, the next batch saved writes "0" at the first checkpoint, which ends the
    // stored chain there.
    zakoHps500.clear();
    bossHps500.clear();
    armor0PercentCache = -1;
    setSleepCoin(0);
}
