// Coin values, earning and spending, the coin boost, the video cooldowns and idle earnings.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/DataManager.h"
#include "model/GameTables.h"
#include "model/GrowthMath.h"
#include "model/ModelClock.h"

namespace {

using tables::kVideoWaitSeconds;
constexpr int kMaxSleepMinutes = 180;

// v = 1.5^(area div 5) * (area + 1) * 10^(area div 50), truncated. The double result is
// used while it is finite; from area 5525 on it would be infinite, so the same product
// is taken exactly as 3^n * (area + 1) * 10^t / 2^n, which continues the curve upward.
cpp_int baseCoinValue(int area) {
    // For area 50, n is 10 and t is 1, so v is 1.5^10 * 51 * 10 = 29409.17 and the coin value is
    // 29409.
    const int n = area / 5;
    const int t = area / 50;
    double v = std::pow(1.5, n) * (area + 1);
    v = v * std::pow(10.0, t);
    if (std::isfinite(v)) {
        return growth::truncToInt(v);
    }
    cpp_int exact =
        growth::pow3(static_cast<unsigned>(n)) * (area + 1) * growth::pow10(static_cast<unsigned>(t));
    // The shift divides by 2^n and comes last, so the fraction is dropped only once, as the
    // truncation above does.
    return exact >> n;
}

}  // namespace

int DataManager::getAvatarUpCoin() {
    return ownedAvatarUpPercent(2);
}

cpp_int DataManager::getEnemyCoin() {
    const cpp_int c = baseCoinValue(getArea());
    // The percentages are summed in 64 bits and then saturated to int, so large bonuses cannot
    // wrap round to a negative one.
    const int p = growth::saturate(int64_t{getAvatarUpCoin()} + getMercenaryPassiveSkillUpPercent(6) +
                                   getSpAvatarUpPercent(6));
    // Whole-number division drops the fraction of the bonus: 7 coins with 50 percent give 7 + 3 =
    // 10.
    return c + c * p / 100;
}

cpp_int DataManager::getTotalEnemyCoin() {
    return getEnemyCoin() * 37;
}

void DataManager::addCoin(cpp_int x) {
    totalCoin += x;
    coin += x;
    if (maxTotalCoin < coin) {
        maxTotalCoin = coin;
    }
    if (maxCoin < coin) {
        maxCoin = coin;
    }
}

void DataManager::subCoin(cpp_int x) {
    coin -= x;
    reloadLvUpBtn();
}

void DataManager::startCoin2xTime() {
    // A restart sets a new deadline and does not add to the time left; buildSaveBatch clears a
    // deadline further ahead than kCoinBoostSeconds.
    coin2xTime = ModelClock::later(tables::kCoinBoostSeconds);
}

int DataManager::getCoin2xTime() {
    return ModelClock::until(coin2xTime);
}

bool DataManager::isCoin2xTime() {
    return ModelClock::now() < coin2xTime;
}

void DataManager::startMovieDiamondWaitTime() {
    movieDiamondWaitTime = ModelClock::later(kVideoWaitSeconds);
}

int DataManager::getMovieDiamondWaitTime() {
    return ModelClock::until(movieDiamondWaitTime);
}

bool DataManager::isMovieDiamondWaitTime() {
    return ModelClock::now() < movieDiamondWaitTime;
}

void DataManager::startMovieCoinWaitTime() {
    movieCoinWaitTime = ModelClock::later(kVideoWaitSeconds);
}

int DataManager::getMovieCoinWaitTime() {
    return ModelClock::until(movieCoinWaitTime);
}

bool DataManager::isMovieCoinWaitTime() {
    return ModelClock::now() < movieCoinWaitTime;
}

void DataManager::addSleepCoin() {
    const int64_t current = ModelClock::now();
    // No recorded save, or a clock set back behind it, pays nothing. buildSaveBatch moves
    // lastSaveTime to now, so this must run before the next save.
    if (lastSaveTime == 0 || current < lastSaveTime) {
        return;
    }
    const int64_t away = current - lastSaveTime;
    if (away < 60) {
        return;
    }
    const int minutes = static_cast<int>(std::min<int64_t>(away / 60, kMaxSleepMinutes));
    // Multiplying before dividing keeps short absences from rounding to zero: 90 minutes pay 5
    // times getTotalEnemyCoin, 180 or more pay 10 times. The result replaces sleepCoin and leaves
    // coin alone.
    sleepCoin = getTotalEnemyCoin() * 10 * minutes / kMaxSleepMinutes;
    const int relic = getRelicLv(16);
    if (relic > 0) {
        growth::addPercent(sleepCoin, relic);
    }
}
