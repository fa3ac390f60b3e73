// Monster line-up, hit points, boss time, first stage, area plates and backgrounds.
#include "model/DataManager.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "model/GameTables.h"
#include "model/ModelClock.h"
#include "model/RulesHooks.h"

namespace {

std::string formatName(const char* format, int n) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

bool isCheckpointArea(int area) {
    return area > 0 && area % tables::kHpCheckpointStep == 0;
}

// A stored checkpoint is decimal text; "0" (or nothing) means none. Text that is not a
// positive number (a damaged save) is logged and treated as none, so the value is computed.
bool parseCheckpoint(const std::string& text, int area, cpp_int& out) {
    if (text.empty() || text == "0") {
        return false;
    }
    const bool digits = text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        eng::log("DataManager: hit-point checkpoint of area %d is not a number; computing it", area);
        return false;
    }
    out = decimalBig(text);
    return true;
}

}  // namespace

// Hit points grow by base(a mod 5) * 2^(a div 5) per area. The memo and the checkpoints
// hold every value reached; a miss walks down to the nearest known area and then fills
// the memo upward, so no call recurses and a restart costs at most 499 steps from a
// loaded checkpoint.
cpp_int DataManager::getEnemyHp(int area, bool boss) {
    if (area < 0) {
        return 0;
    }
    auto& memo = boss ? bossHps : zakoHps;
    auto& checkpoints = boss ? bossHps500 : zakoHps500;
    const auto& bases = boss ? tables::kBossHpBase : tables::kZakoHpBase;

    auto known = [&](int a, cpp_int& out) {
        if (isCheckpointArea(a)) {
            auto it = checkpoints.find(a);
            if (it != checkpoints.end() && parseCheckpoint(it->second, a, out)) {
                return true;
            }
        }
        auto it = memo.find(a);
        if (it != memo.end()) {
            out = it->second;
            return true;
        }
        return false;
    };

    cpp_int hp;
    if (known(area, hp)) {
        return hp;
    }
    int from = area - 1;
    hp = 0;
    while (from >= 0 && !known(from, hp)) {
        --from;
    }
    for (int a = from + 1; a <= area; ++a) {
        hp += cpp_int(bases[a % 5]) << (a / 5);
        if (isCheckpointArea(a)) {
            checkpoints[a] = hp.str();
        }
        memo[a] = hp;
    }
    return hp;
}

namespace {

// Story bosses: the area, the story that retires its boss once seen, the boss image.
struct StoryBoss {
    int area;
    const char* story;
    const char* image;
};
constexpr StoryBoss kStoryBosses[] = {
    {199, "story/_story_201.plist", "monster_s_00.png"},  {499, "story/_story_501.plist", "monster_s_00.png"},
    {999, "story/_story_1001.plist", "monster_s_00.png"}, {299, "story/_story_301.plist", "monster_s_01.png"},
    {399, "story/_story_401.plist", "monster_s_02.png"},  {599, "story/_story_601.plist", "monster_s_03.png"},
    {699, "story/_story_701.plist", "monster_s_04.png"},  {799, "story/_story_801.plist", "monster_s_05.png"},
    {899, "story/_story_901.plist", "monster_s_06.png"},
};

}  // namespace

std::string DataManager::drawOrdinaryMob() {
    const int roll = static_cast<int>(ModelRandom::next() % 100);
    if (roll < int64_t{getRelicLv(14)} + getSpAvatarUpPercent(2) + 1) {
        return "monster_g_00.png";
    }
    return formatName("monster_n_%03d.png", static_cast<int>(ModelRandom::next() % tables::kNormalMobImages));
}

std::string DataManager::drawBoss() {
    const int roll = static_cast<int>(ModelRandom::next() % 100);
    const int area = getArea();
    for (const StoryBoss& boss : kStoryBosses) {
        if (area == boss.area && !isShowStoryFile(boss.story)) {
            return boss.image;
        }
    }
    if (area == 49 || (area >= 50 && roll < int64_t{getRelicLv(15)} + getSpAvatarUpPercent(1) + 5)) {
        return "monster_g_01.png";
    }
    if (roll < 95) {
        return formatName("monster_n_%03d.png", area % tables::kNormalMobImages);
    }
    return formatName("monster_c_%02d.png", static_cast<int>(ModelRandom::next() % tables::kRareBossImages));
}

std::vector<std::string> DataManager::getMobFileNames(bool force) {
    if (!force && mobHistory[0] != "0") {
        return {mobHistory.begin(), mobHistory.end()};
    }
    for (const std::string& name : mobHistory) {
        rules::removeMobTexture(name);
    }
    for (int i = 0; i < kMobLineUp - 1; ++i) {
        mobHistory[i] = drawOrdinaryMob();
    }
    mobHistory[kMobLineUp - 1] = drawBoss();  // the boss closes the line-up
    return {mobHistory.begin(), mobHistory.end()};
}

std::vector<std::string> DataManager::getPreChallengeMobFileNames() {
    rules::removeMobTexture(mobHistory[8]);
    mobHistory[8] = drawOrdinaryMob();
    return {mobHistory.begin(), mobHistory.end()};
}

float DataManager::getBossTime() {
    return static_cast<float>(30 + int64_t{getRelicLv(13)});
}

int DataManager::getFirstStageNo() {
    return getRelicLv(17);
}

std::vector<std::string> DataManager::getAreaFile(int a) {
    const char* format = "main_area_%02d.png";
    return {a == 0 ? std::string() : formatName(format, (a - 1) % 75), formatName(format, a % 75),
            formatName(format, (a + 1) % 75)};
}

int DataManager::getBgNo() {
    return getBgNoOfArea(getArea());
}

int DataManager::getBgNoOfArea(int area) {
    return area / 5 - (area / 75) * 15;
}

int DataManager::getPrevBgNo() {
    return (getArea() / 5 - 1) % 15;
}
