// Text tables. The property-list loading arrives with the engine's value type; until then the
// tables are empty and every table lookup answers "" or 0.
#include "services/TranslateManager.h"

#include <array>
#include <cstdio>

#include "engine/base/Log.h"

namespace {

constexpr const char* kFontName = "fonts/logotypejp_mp_b_1.ttf";

struct ArmorTypeRow {
    const char* text;
    int value;
};

constexpr std::array<ArmorTypeRow, 11> kArmorTypes = {{
    {"全ての仲間のDPSが%d％UP", 3},
    {"この仲間の攻撃時に、%d％の確率で5秒間全体のDPSが15％UP", 2},
    {"この仲間の攻撃時に、%d％の確率で5秒間タップ時のクリティカル発生率が5％UP", 2},
    {"この仲間の攻撃時に、%d％の確率で5秒間タップ時のクリティカルダメージが30％UP", 2},
    {"この仲間の攻撃時に、%d％の確率で5秒間タップダメージが15％UP", 2},
    {"この仲間の攻撃時に、%d％の確率で5秒間、タップ毎に敵撃破時のコイン5％をドロップ", 2},
    {"モンスターを倒した時に、%d％の確率で5秒間全体のDPSが15％UP", 2},
    {"モンスターを倒した時に、%d％の確率で5秒間タップ時のクリティカル発生率が5％UP", 2},
    {"モンスターを倒した時に、%d％の確率で5秒間タップ時のクリティカルダメージが30％UP", 2},
    {"モンスターを倒した時に、%d％の確率で5秒間タップダメージが15％UP", 2},
    {"モンスターを倒した時に、%d％の確率で5秒間、タップ毎に敵撃破時のコイン5％をドロップ", 2},
}};

}  // namespace

struct TranslateManager::Tables {};

TranslateManager* TranslateManager::getInstance() {
    static TranslateManager* instance = new TranslateManager();
    return instance;
}

TranslateManager::TranslateManager(const std::string&) : tables_(std::make_unique<Tables>()) {}
TranslateManager::~TranslateManager() = default;

std::string TranslateManager::getLocale() const { return "ja"; }
std::string TranslateManager::getFontName() const { return kFontName; }

std::string TranslateManager::getString(const std::string&) const { return ""; }
std::string TranslateManager::getMobName(const std::string&) const { return ""; }
std::string TranslateManager::getMercenaryName(int) const { return ""; }
std::string TranslateManager::getMercenaryArmorName(int, int) const { return ""; }
int TranslateManager::getMercenaryArmorType(int, int) const { return 0; }
int TranslateManager::getMercenaryPassiveSkillType(int, int) const { return 0; }
int TranslateManager::getMercenaryPassiveSkillPercent(int, int) const { return 0; }
std::string TranslateManager::getPassiveSkillName(int, int) const { return ""; }
std::string TranslateManager::getPassiveSkillDetail(int, int) const { return ""; }

std::string TranslateManager::getMercenaryArmorTypeFileName(int type) const {
    char name[32];
    std::snprintf(name, sizeof name, "heroes_type_%d.png", type > 5 ? type - 5 : type);
    return name;
}

std::pair<std::string, int> TranslateManager::getMercenaryArmorTypeDetail(int type) const {
    if (type < 0 || type >= static_cast<int>(kArmorTypes.size())) {
        eng::log("TranslateManager: no armour type %d", type);
        return {"", 0};
    }
    return {kArmorTypes[type].text, kArmorTypes[type].value};
}

std::string TranslateManager::getAvatarName(int, int) const { return ""; }
int TranslateManager::getAvatarUpPercent(int, int) const { return 0; }
int TranslateManager::getAvatarRarity(int, int) const { return 0; }
int TranslateManager::getAvatarSpType(int, int) const { return 0; }
int TranslateManager::getAvatarSpUpPercent(int, int) const { return 0; }
std::string TranslateManager::getAvatarDetail(int, int) const { return ""; }

std::string TranslateManager::getRelicName(int) const { return ""; }
std::string TranslateManager::getRelicUnit(int) const { return ""; }
int TranslateManager::getRelicCost(int) const { return 0; }
int TranslateManager::getRelicUpnum(int) const { return 0; }
int TranslateManager::getRelicMaxLv(int) const { return 0; }
std::string TranslateManager::getRelicDetail(int, int) const { return ""; }

std::string TranslateManager::getActiveSkillName(int) const { return ""; }
std::string TranslateManager::getActiveSkillUnit(int) const { return ""; }

int TranslateManager::getActiveSkillUpPercent(int k, int lv) const {
    const int v = lv == 0 ? 1 : lv;
    switch (k) {
        case 0: return v * 100;
        case 1:
        case 3: return v * 20 + 80;
        case 2:
        case 5: return v * 2 + 13;
        case 4: return v * 20 + 30;
        default: return 0;
    }
}

std::string TranslateManager::getActiveSkillDatail(int, int) const { return ""; }
