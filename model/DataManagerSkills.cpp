// Active skills (levels, costs, runs, free runs, cooldowns, button texts) and armour skills.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/DataManager.h"
#include "model/GameTables.h"
#include "model/GrowthMath.h"
#include "model/ModelClock.h"
#include "model/Utils.h"

namespace {

// Keeps each active skill in a cycle of run, end, cooldown and ready, and derives the button's
// text, colour and percentage from it. useSkill starts a run and sets the heal time to -1; once
// the run time is used up the row counts as ended until setSkillHealTime stores the moment it is
// ready again. Free runs have their own timers beside this cycle. Armour skills use a fixed
// duration and a small stack count instead.
constexpr float kArmorSkillSeconds = 5.0f;
constexpr int kMaxArmorSkillStacks = 3;

// Guards the cooldown tables and relic lookups: a row outside 0..5 takes the fixed run time and
// cooldown instead.
bool isActiveRow(int i) {
    return i >= 0 && i < 6;
}

// Whole percent of part over whole, cut toward zero and held in 0..100; a quotient that is not
// finite (a zero or damaged whole) gives 0 instead of an undefined conversion.
int percentOf(float part, float whole) {
    const float percent = part / whole * 100;
    if (!std::isfinite(percent)) return 0;
    return static_cast<int>(std::clamp(percent, 0.0f, 100.0f));
}

}  // namespace

int DataManager::getSkillLv(int i) {
    return skillLvs[i];
}

void DataManager::setSkillLv(int i, int lv) {
    // Counts every call, whatever the level; prestige() fills skillLvs directly, so its reset adds
    // nothing here.
    totalSkillLvUpNum += 1;
    skillLvs[i] = lv;
}

int DataManager::getSkillUnlockLv(int i) {
    return tables::kSkillUnlockLv[i];
}

// Row cost times 1000^level with the power taken in double precision (so 1000^8 is
// 999999999999999983222784, as the shipped prices are). From level 103 on the double is
// infinite; there the exact power of ten is used instead.
cpp_int DataManager::getSkillLvUpCost(int i) {
    const int lv = skillLvs[i];
    const double power = std::pow(1000.0, lv);
    // At level 2 the factor is 1000000; at level 103 the power overflows the double and 10^309 is
    // used.
    const cpp_int p = std::isfinite(power) ? growth::truncToInt(power) : growth::pow10(3u * lv);
    return SKILL_INIT_COST[i] * p;
}

float DataManager::getSkillUsingTime(int i) {
    // Row 0 has no run: after useSkill its time is 0, so isEndSkill holds at once.
    if (i == 0) {
        return 0.0f;
    }
    if (isActiveRow(i)) {
        // Rows 1..5 add the level of relics 7..11 as seconds; the sum is made in 64 bits so a high
        // level cannot overflow.
        return static_cast<float>(tables::kSkillRunTime + int64_t{getRelicLv(i + 6)});
    }
    return static_cast<float>(tables::kSkillRunTime);
}

float DataManager::getSkillCooldown(int i) {
    if (!isActiveRow(i)) {
        return static_cast<float>(tables::kOtherSkillCooldown);
    }
    const int64_t c =
        tables::kSkillBaseCooldown[i] + tables::kSkillCooldownStep[i] * int64_t{getRelicLv(i + 1)};
    return static_cast<float>(c);
}

void DataManager::useSkill(int i) {
    totalUseSkillNum += 1;
    skillTimes[i] = getSkillUsingTime(i);
    skillHealTimes[i] = -1;
}

void DataManager::usePresentSkill(int i) {
    // Leaves the normal run, the heal time and the use counter alone, so a cooldown goes on
    // underneath a free run.
    presentSkillTimes[i] = getSkillUsingTime(i);
}

void DataManager::setSkillHealTime(int i) {
    skillHealTimes[i] = ModelClock::later(static_cast<int64_t>(getSkillCooldown(i)));
}

void DataManager::resetSkillTime() {
    // Zero lies before the present, so waiting and ended rows become ready; a run in progress
    // keeps its remaining time.
    skillHealTimes.fill(0);
}

float DataManager::getSkillTime(int i) {
    return skillTimes[i];
}

void DataManager::setSkillTime(int i, float t) {
    skillTimes[i] = t;
}

float DataManager::getPresentSkillTime(int i) {
    return presentSkillTimes[i];
}

void DataManager::setPresentSkillTime(int i, float t) {
    presentSkillTimes[i] = t;
}

int DataManager::getSkillHealTime(int i) {
    return std::max(0, ModelClock::until(skillHealTimes[i]));
}

bool DataManager::isUsingSkill(int i) {
    return skillTimes[i] > 0;
}

bool DataManager::isUsingPresentSkill(int i) {
    return presentSkillTimes[i] > 0;
}

bool DataManager::isEndSkill(int i) {
    // The -1 alone only says that useSkill was called; the run time must also be used up.
    return skillHealTimes[i] == -1 && skillTimes[i] <= 0;
}

bool DataManager::availableSkill(int i) {
    if (isEndSkill(i)) {
        return false;
    }
    return ModelClock::now() >= skillHealTimes[i];
}

std::string DataManager::getFormatSkillTime(int i) {
    if (isUsingSkill(i)) {
        char text[32];
        std::snprintf(text, sizeof text, "%0.1f", skillTimes[i]);
        return text;
    }
    if (isUsingPresentSkill(i)) {
        return "";
    }
    // The end test is needed because -1 also lies before the present and would otherwise pass as
    // ready.
    if (!isEndSkill(i) && skillHealTimes[i] <= ModelClock::now()) {
        return "";  // ready
    }
    return Utils::intToMS(getSkillHealTime(i));
}

eng::Color3B DataManager::getSkillPrgressColor(int i) {
    const eng::Color3B lit(57, 239, 255);
    const eng::Color3B grey(166, 166, 166);
    if (isUsingSkill(i) || isUsingPresentSkill(i)) {
        return lit;
    }
    if (isEndSkill(i) || skillHealTimes[i] > ModelClock::now()) {
        return grey;  // ended or cooling
    }
    return lit;  // ready
}

int DataManager::getSkillPer(int i) {
    if (isUsingSkill(i)) {
        return percentOf(skillTimes[i], getSkillUsingTime(i));
    }
    // An ended row must leave here: its remaining heal time is held at 0, which would read as 100
    // below.
    if (isUsingPresentSkill(i) || isEndSkill(i)) {
        return 0;
    }
    const int left = getSkillHealTime(i);
    if (left <= 0) {
        return 100;  // ready
    }
    // Fills up as the wait shrinks: 150 seconds left of a 600 second cooldown give 100 - 25 = 75.
    return 100 - percentOf(static_cast<float>(left), getSkillCooldown(i));
}

// ---- armour skills ----

void DataManager::useArmorSkill(int i) {
    // A use at three stacks adds none but still restarts the five seconds.
    if (armorSkillStacks[i] < kMaxArmorSkillStacks) {
        armorSkillStacks[i] += 1;
    }
    armorSkillTimes[i] = kArmorSkillSeconds;
}

float DataManager::getArmorSkillTime(int i) {
    return armorSkillTimes[i];
}

void DataManager::setArmorSkillTime(int i, float t) {
    armorSkillTimes[i] = t;
}

bool DataManager::isUsingArmorSkill(int i) {
    return armorSkillTimes[i] > 0;
}

int DataManager::getUseArmorSkillNum(int i) {
    return armorSkillStacks[i];
}

int DataManager::getArmorSkillPer(int i) {
    if (armorSkillTimes[i] > 0) {
        return percentOf(armorSkillTimes[i], kArmorSkillSeconds);
    }
    // Stacks are dropped here, when the percentage is asked for after the time has run out; until
    // then getUseArmorSkillNum returns the old count, and a new use adds to it.
    armorSkillStacks[i] = 0;
    return 0;
}
