// The balance tables of the model, built once at program start from the compiled-in texts.
#include "model/DataManager.h"
#include "model/GameTables.h"

// GameTables.h stays free of the model header, so its sizes are checked against the model's here.
static_assert(tables::kMercenaryCount == DataManager::kMercenaryCount);
static_assert(tables::kSkillRows == DataManager::kSkillRows);
static_assert(tables::kRelicCount == DataManager::kRelicCount);
static_assert(tables::kPassiveSkillTypes == DataManager::kPassiveSkillTypes);
static_assert(tables::kAvatarItems[0] == DataManager::kAvatarItems0 &&
              tables::kAvatarItems[1] == DataManager::kAvatarItems1 &&
              tables::kAvatarItems[2] == DataManager::kAvatarItems2);
// With 13 companions and 5 armour pieces each, kArmorCount has to be 65.
static_assert(tables::kMercenaryCount * tables::kArmorPerMercenary == DataManager::kArmorCount);

namespace {

// N is deduced from the text table, so a table whose length differs from the member it fills fails
// to compile.
template <size_t N>
std::array<cpp_int, N> bigTable(const std::array<const char*, N>& texts) {
    std::array<cpp_int, N> values;
    for (size_t i = 0; i < N; ++i) {
        // cpp_int reads a leading 0 as octal and throws on a stray character, so the texts must
        // stay plain decimal digits. A throw here, during static initialisation, would end the
        // program.
        values[i] = cpp_int(texts[i]);
    }
    return values;
}

}  // namespace

// These big numbers are built at run time before main, so static initialisers in other source
// files must not rely on them being ready.
const cpp_int DataManager::PLAYER_INIT_DPS(tables::kPlayerInitDps);
const cpp_int DataManager::PLAYER_INIT_COST(tables::kPlayerInitCost);
const std::array<cpp_int, DataManager::kSkillRows> DataManager::SKILL_INIT_COST =
    bigTable(tables::kSkillInitCost);
const std::array<int, DataManager::kSkillRows> DataManager::SKILL_UNLOCK_LV = tables::kSkillUnlockLv;
const std::array<cpp_int, DataManager::kMercenaryCount> DataManager::MERCENARY_INIT_DMG =
    bigTable(tables::kMercenaryInitDmg);
const std::array<cpp_int, DataManager::kMercenaryCount> DataManager::MERCENARY_INIT_COST =
    bigTable(tables::kMercenaryInitCost);
// Each entry is 10.3 times the companion's initial cost, for example 50 gives 515, so the two
// tables need changing together.
const std::array<cpp_int, DataManager::kMercenaryCount> DataManager::MERCENARY_INIT_PASSIVE_SKILL_COST =
    bigTable(tables::kMercenaryInitPassiveSkillCost);
const std::array<float, DataManager::kMercenaryCount> DataManager::MERCENARY_ATTACK_SPEEDS =
    tables::kMercenaryAttackSpeeds;
