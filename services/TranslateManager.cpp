// Text tables: loading, row lookups, the built-in Japanese tables and the one-argument formats.
//
// Sections: built-in tables; formatting; table access (with the log line for a missing entry);
// the lookups in the order of the header.
#include "services/TranslateManager.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"
#include "engine/text/Label.h"

namespace {

// ---- built-in tables ----------------------------------------------------------------------

constexpr const char* kFontName = "fonts/logotypejp_mp_b_1.ttf";
// Fills the "%s" in the table file names and is what getLocale returns. Changing it selects other
// files but leaves the built-in Japanese texts below as they are.
constexpr const char* kLocale = "ja";

struct PassiveSkillRow {
    const char* name;
    const char* detail;
};

// The index is the passive skill type found in the companion table, so reordering rows would
// change what existing data means. The "％" after "%d" is the full-width sign, not the ASCII one,
// so formatOne copies it unchanged and it needs no doubling.
constexpr std::array<PassiveSkillRow, 9> kPassiveSkills = {{
    {"ダメージチャージ", "この仲間のDPSが%d％UPする"},
    {"ダメージバースト", "全ての仲間のDPSが%d％UPする"},
    {"エクストラダメージ", "タップダメージが%d％UPする"},
    {"パワーギフト", "全ての仲間のDPSの%d％をタップダメージに加算する"},
    {"クリティカルチャンス", "クリティカル発生率が%d％UPする"},
    {"クリティカルブースト", "クリティカルダメージが%d％UPする"},
    {"コインフィーバー", "敵から得られるコインの金額が%d％UPする"},
    {"トレジャーハンター", "宝箱さんから得られるコインの金額が%d％UPする"},
    {"ボスブレイク", "ボスへのダメージが%d％UPする"},
}};

// The number belongs to the text's "%d" but is kept apart, and getMercenaryArmorTypeDetail hands
// out both.
struct ArmorTypeRow {
    const char* text;
    int value;
};

// The index is the armour type. Types 1 to 5 act on a companion's attack and 6 to 10 on a defeated
// monster, with the same five effects in the same order: 2 and 7 both raise the critical rate.
// getMercenaryArmorTypeFileName relies on this distance of five.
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

// Has no "%d", so getAvatarDetail returns it without formatting.
constexpr const char* kNoSpecial = "なし";

// Special types 1..6; type 0 is kNoSpecial.
constexpr std::array<const char*, 7> kAvatarSpecials = {{
    "",
    "闇女神の出現率が%d％UPする",
    "宝箱さんの出現率が+%d％UPする",
    "ボスへのダメージが%d％UPする",
    "ボスのHPが%d％減少する",
    "宝箱さんから得られるコインの金額が%d％UPする",
    "敵から得られるコインの金額が%d％UPする",
}};

// ---- formatting ---------------------------------------------------------------------------

// Turns every two-character sequence backslash + "n" into a line break.
std::string unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound is tested before the next character is read, so a lone backslash at the end is
        // kept. The four characters a, backslash, n, b come out as three: a, line break, b.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// printf-style with one argument, for formats that come from the data files: the first "%d" (or
// "%s") takes the argument and "%%" gives "%". The format never reaches printf itself, so a file
// with a stray or mistyped conversion prints it as text instead of reading a missing argument.
std::string formatOne(const std::string& format, char conversion, const std::string& argument) {
    std::string out;
    // Lets the argument in once: "%d/%d" with 5 gives "5/%d".
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char next = format[i + 1];
            // Tested before the conversion, and both characters are consumed, so "%%d" gives "%d"
            // as text and not a number. A single "%" at the end of the format is copied as it is.
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next == conversion && !used) {
                out += argument;
                used = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// Takes 64 bits so that products such as a relic's level times its step arrive whole.
std::string formatInt(const std::string& format, int64_t value) {
    return formatOne(format, 'd', std::to_string(value));
}

std::string fileName(const char* pattern) {
    // The pattern is used as a printf format, so it must be one of the program's own strings with
    // a single "%s". snprintf cuts a longer name at 63 characters; the longest in use,
    // "plist/mercenary_ja.plist", has 24.
    char name[64];
    std::snprintf(name, sizeof name, pattern, kLocale);
    return name;
}

}  // namespace

// ---- table access -------------------------------------------------------------------------

struct TranslateManager::Tables {
    // The loaded files, filled once by the constructor and just read afterwards. The lookup
    // helpers return references into these containers, so the containers must not change while
    // such a reference is in use.
    eng::ValueMap strings;
    eng::ValueMap monsters;
    eng::ValueVector relics;
    eng::ValueVector mercenaries;
    eng::ValueVector avatars0;
    eng::ValueVector avatars1;
    eng::ValueVector avatars2;
    eng::ValueVector skills;

    // Maps an equipment kind to its table. Kinds 0 and 1 have their own; every other value,
    // negative ones included, lands in avatars2 without a log line.
    const eng::ValueVector& avatars(int kind) const {
        if (kind == 1) return avatars1;
        if (kind == 0) return avatars0;
        return avatars2;
    }
};

namespace {

// The helpers return references, so a missing entry needs an object that outlives the call. They
// share this one, and callers recognise it with isNull.
const eng::Value kNull;

// Entry `key` of a dictionary table; the null value (logged) when missing.
const eng::Value& entry(const eng::ValueMap& table, const std::string& key, const char* what) {
    auto it = table.find(key);
    if (it == table.end()) {
        eng::log("TranslateManager: no %s entry \"%s\"", what, key.c_str());
        return kNull;
    }
    return it->second;
}

// Element `index` of an array; the null value (logged) when outside it.
const eng::Value& element(const eng::ValueVector& array, int index, const char* what) {
    // Negative values are turned away before the cast, which would otherwise make them huge
    // unsigned numbers.
    if (index < 0 || static_cast<size_t>(index) >= array.size()) {
        eng::log("TranslateManager: no %s row %d (%zu rows)", what, index, array.size());
        return kNull;
    }
    return array[static_cast<size_t>(index)];
}

// Member `key` of a row dictionary; null (logged) when the row has no such member.
const eng::Value& member(const eng::Value& row, const char* key, const char* what) {
    // Also keeps asValueMap from being called on a value that holds no map.
    if (row.isNull()) return kNull;  // the missing row is already logged
    const auto& map = row.asValueMap();
    auto it = map.find(key);
    if (it == map.end()) {
        eng::log("TranslateManager: %s row has no \"%s\"", what, key);
        return kNull;
    }
    return it->second;
}

// Chains the two steps: a bad index makes element log and return null, which member passes on
// silently, so one failed lookup writes one log line.
const eng::Value& rowMember(const eng::ValueVector& table, int index, const char* key, const char* what) {
    return member(element(table, index, what), key, what);
}

// A member of element `k` of the nested array `listKey` of companion `m`.
const eng::Value& nestedMember(const eng::ValueVector& mercenaries, int m, const char* listKey, int k,
                               const char* key) {
    // For m = 2, "armor", k = 1 and "name" this takes companion row 2, its "armor" array, element
    // 1 of that and then its "name". A failure at one step ends in null; past this first step the
    // log line names the list rather than the companion.
    const eng::Value& list = rowMember(mercenaries, m, listKey, "companion");
    if (list.isNull()) return kNull;
    return member(element(list.asValueVector(), k, listKey), key, listKey);
}

}  // namespace

TranslateManager* TranslateManager::getInstance() {
    // Built at the first call, which therefore reads the eight table files. It is not deleted, so
    // it stays usable while other static objects are torn down.
    static TranslateManager* instance = new TranslateManager();
    return instance;
}

TranslateManager::TranslateManager(const std::string& baseDir) : tables_(std::make_unique<Tables>()) {
    // Adds the missing slash: "data" and "data/" both lead to "data/plist/mob_ja.plist", while an
    // empty directory leaves the path relative. The empty test comes first because back() on an
    // empty string is undefined.
    const std::string prefix = baseDir.empty() || baseDir.back() == '/' ? baseDir : baseDir + "/";
    auto path = [&](const char* pattern) { return prefix + fileName(pattern); };
    Tables& t = *tables_;
    t.strings = eng::PropertyList::readMapFromFile(path("plist/strings_%s.plist"));
    t.monsters = eng::PropertyList::readMapFromFile(path("plist/mob_%s.plist"));
    t.relics = eng::PropertyList::readVectorFromFile(path("plist/relic_%s.plist"));
    t.mercenaries = eng::PropertyList::readVectorFromFile(path("plist/mercenary_%s.plist"));
    // The file letters don't follow the kind numbers: player_c is kind 0, player_w kind 1 and
    // player_a the table for the remaining kinds. Swapping two of them would show one kind's names
    // and values for another.
    t.avatars2 = eng::PropertyList::readVectorFromFile(path("plist/player_a_%s.plist"));
    t.avatars0 = eng::PropertyList::readVectorFromFile(path("plist/player_c_%s.plist"));
    t.avatars1 = eng::PropertyList::readVectorFromFile(path("plist/player_w_%s.plist"));
    t.skills = eng::PropertyList::readVectorFromFile(path("plist/skill_%s.plist"));
}

// Defined here, where Tables is complete; the unique_ptr can't delete the incomplete type the
// header sees.
TranslateManager::~TranslateManager() = default;

std::string TranslateManager::getLocale() const {
    return kLocale;
}
std::string TranslateManager::getFontName() const {
    return kFontName;
}

// ---- strings and monsters -----------------------------------------------------------------

std::string TranslateManager::getString(const std::string& key) const {
    // Line breaks are written in the file as a backslash and "n", so the text is converted on the
    // way out and the table keeps it raw.
    return unescape(entry(tables_->strings, key, "string").asString());
}

std::string TranslateManager::getMobName(const std::string& key) const {
    constexpr std::string_view kPrefix = "mob/";
    // rfind with position 0 tests whether the key starts with the prefix. "mob/slime" looks up
    // "slime", and plain "slime" finds the same entry.
    const std::string name = key.rfind(kPrefix, 0) == 0 ? key.substr(kPrefix.size()) : key;
    return entry(tables_->monsters, name, "monster").asString();
}

// ---- companions ---------------------------------------------------------------------------

std::string TranslateManager::getMercenaryName(int m) const {
    return rowMember(tables_->mercenaries, m, "name", "companion").asString();
}

std::string TranslateManager::getMercenaryArmorName(int m, int k) const {
    return nestedMember(tables_->mercenaries, m, "armor", k, "name").asString();
}

int TranslateManager::getMercenaryArmorType(int m, int k) const {
    return nestedMember(tables_->mercenaries, m, "armor", k, "type").asInt();
}

int TranslateManager::getMercenaryPassiveSkillType(int m, int j) const {
    return nestedMember(tables_->mercenaries, m, "passive", j, "type").asInt();
}

int TranslateManager::getMercenaryPassiveSkillPercent(int m, int j) const {
    return nestedMember(tables_->mercenaries, m, "passive", j, "percent").asInt();
}

// The built-in row of a passive skill type; null (logged) for a type outside the table.
static const PassiveSkillRow* passiveSkillRow(int type) {
    if (type < 0 || type >= static_cast<int>(kPassiveSkills.size())) {
        eng::log("TranslateManager: no passive skill type %d", type);
        return nullptr;
    }
    // The range test above keeps this index inside the array; operator[] itself does not check.
    return &kPassiveSkills[type];
}

std::string TranslateManager::getPassiveSkillName(int m, int j) const {
    const PassiveSkillRow* row = passiveSkillRow(getMercenaryPassiveSkillType(m, j));
    return row ? row->name : "";
}

std::string TranslateManager::getPassiveSkillDetail(int m, int j) const {
    const PassiveSkillRow* row = passiveSkillRow(getMercenaryPassiveSkillType(m, j));
    // The type picks the text and the percentage fills it: type 0 with 20 gives
    // "この仲間のDPSが20％UPする". The percentage isn't looked up for an unknown type.
    return row ? formatInt(row->detail, getMercenaryPassiveSkillPercent(m, j)) : "";
}

std::string TranslateManager::getMercenaryArmorTypeFileName(int type) const {
    char name[32];
    // Types 6 to 10 share the pictures of 1 to 5: type 7 gives "heroes_type_2.png", while 5 keeps
    // its own number. The type isn't range-checked here.
    std::snprintf(name, sizeof name, "heroes_type_%d.png", type > 5 ? type - 5 : type);
    return name;
}

std::pair<std::string, int> TranslateManager::getMercenaryArmorTypeDetail(int type) const {
    if (type < 0 || type >= static_cast<int>(kArmorTypes.size())) {
        eng::log("TranslateManager: no armour type %d", type);
        return {"", 0};
    }
    // The text still contains its "%d": type 0 returns it together with 3, and the number is not
    // put in here.
    return {kArmorTypes[type].text, kArmorTypes[type].value};
}

// ---- equipment ----------------------------------------------------------------------------

std::string TranslateManager::getAvatarName(int index, int kind) const {
    return unescape(rowMember(tables_->avatars(kind), index, "name", "equipment").asString());
}

int TranslateManager::getAvatarUpPercent(int index, int kind) const {
    return rowMember(tables_->avatars(kind), index, "num", "equipment").asInt();
}

int TranslateManager::getAvatarRarity(int index, int kind) const {
    return rowMember(tables_->avatars(kind), index, "rarity", "equipment").asInt();
}

int TranslateManager::getAvatarSpType(int index, int kind) const {
    return rowMember(tables_->avatars(kind), index, "type", "equipment").asInt();
}

int TranslateManager::getAvatarSpUpPercent(int index, int kind) const {
    return rowMember(tables_->avatars(kind), index, "percent", "equipment").asInt();
}

std::string TranslateManager::getAvatarDetail(int index, int kind) const {
    const int type = getAvatarSpType(index, kind);
    // Handled before the table is used, because real specials start at index 1.
    if (type == 0) return kNoSpecial;
    if (type < 0 || type >= static_cast<int>(kAvatarSpecials.size())) {
        eng::log("TranslateManager: no equipment special type %d", type);
        return "";
    }
    return formatInt(kAvatarSpecials[type], getAvatarSpUpPercent(index, kind));
}

// ---- relics -------------------------------------------------------------------------------

std::string TranslateManager::getRelicName(int r) const {
    return rowMember(tables_->relics, r, "name", "relic").asString();
}

std::string TranslateManager::getRelicUnit(int r) const {
    return rowMember(tables_->relics, r, "unit", "relic").asString();
}

int TranslateManager::getRelicCost(int r) const {
    return rowMember(tables_->relics, r, "cost", "relic").asInt();
}

int TranslateManager::getRelicUpnum(int r) const {
    return rowMember(tables_->relics, r, "upnum", "relic").asInt();
}

int TranslateManager::getRelicMaxLv(int r) const {
    return rowMember(tables_->relics, r, "maxlv", "relic").asInt();
}

std::string TranslateManager::getRelicDetail(int r, int lv) const {
    // The raw text is unescaped before the number goes in. At level 3 with a step of 5, the "%d"
    // in it becomes 15.
    const std::string detail = unescape(rowMember(tables_->relics, r, "detail", "relic").asString());
    // In 64 bits: a level times a step from the table can pass the int range.
    return formatInt(detail, int64_t{lv} * getRelicUpnum(r));
}

// ---- active skills ------------------------------------------------------------------------

std::string TranslateManager::getActiveSkillName(int k) const {
    return rowMember(tables_->skills, k, "name", "active skill").asString();
}

std::string TranslateManager::getActiveSkillUnit(int k) const {
    return rowMember(tables_->skills, k, "unit", "active skill").asString();
}

int TranslateManager::getActiveSkillUpPercent(int k, int lv) const {
    // Level 0 counts as level 1, so it shows the first level's value. The sum is done in 64 bits,
    // where no int level can overflow it.
    const int64_t v = lv == 0 ? 1 : lv;
    int64_t value = 0;
    // Each skill grows in a straight line. At level 1 skill 0 gives 100, skills 1 and 3 give 100,
    // skills 2 and 5 give 15, and skill 4 gives 50; at level 5 skill 1 gives 5 * 20 + 80 = 180. An
    // unknown skill gives 0.
    switch (k) {
        case 0:
            value = v * 100;
            break;
        case 1:
        case 3:
            value = v * 20 + 80;
            break;
        case 2:
        case 5:
            value = v * 2 + 13;
            break;
        case 4:
            value = v * 20 + 30;
            break;
        default:
            break;
    }
    // Held in the int range, so no level can make the value wrap.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

std::string TranslateManager::getActiveSkillDatail(int k, int lv) const {
    const std::string detail = unescape(rowMember(tables_->skills, k, "detail", "active skill").asString());
    // These texts mark the number with "%s", unlike the relic texts, so it is passed as a string.
    // A "%d" here would stay visible in the result.
    return formatOne(detail, 's', std::to_string(getActiveSkillUpPercent(k, lv)));
}

// ---- labels -------------------------------------------------------------------------------

eng::RefPtr<eng::Label> TranslateManager::getLabel(const std::string& text, int size,
                                                   const eng::Color3B& colour) const {
    auto label = eng::Label::createWithTTF(text, kFontName, static_cast<float>(size), eng::Size(),
                                           eng::TextHAlign::Left, eng::TextVAlign::Top);
    // A label that could not be created is returned as null, so the caller has to test it before
    // use.
    if (label) label->setColor(colour);
    return label;
}
