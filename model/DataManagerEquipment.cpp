// Equipment (ownership, worn items, the draw, special bonuses, the aura) and relics
// (levels, the treasure chest's price and draw).
#include <algorithm>
#include <random>

#include "engine/base/Log.h"
#include "model/DataManager.h"
#include "model/GameTables.h"
#include "model/GrowthMath.h"
#include "model/ModelClock.h"
#include "model/RulesHooks.h"
#include "services/TranslateManager.h"

namespace {

// Forward Fisher-Yates: each position from the first to the second-to-last swaps with
// a uniformly chosen one at or after it.
template <typename T>
void shuffleDraw(std::vector<T>& list, std::mt19937& generator) {
    // Writing the bound as i + 1 < size keeps an empty list out of the loop; size() - 1 would wrap
    // around for an unsigned zero.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        // Both bounds are inclusive, so the last element can be picked and offset 0 leaves the
        // element in place.
        std::uniform_int_distribution<size_t> pick(0, list.size() - 1 - i);
        const size_t offset = pick(generator);
        if (offset != 0) {
            std::swap(list[i], list[i + offset]);
        }
    }
}

}  // namespace

// Hands out a pointer into the live ownership array, so getAvatarGacha can mark an item through
// it. An unknown kind yields a null pointer with size 0, which hasAvatar tests before indexing.
std::pair<int*, int> DataManager::avatarOwnership(int kind) {
    switch (kind) {
        case 0:
            return {hasAvatarNo0.data(), static_cast<int>(hasAvatarNo0.size())};
        case 1:
            return {hasAvatarNo1.data(), static_cast<int>(hasAvatarNo1.size())};
        case 2:
            return {hasAvatarNo2.data(), static_cast<int>(hasAvatarNo2.size())};
        default:
            return {nullptr, 0};
    }
}

bool DataManager::hasAvatar(int item, int kind) {
    // Item 0 counts as owned without a look at the array, which is why the draw and the remaining
    // count start at item 1.
    if (item == 0) {
        return true;
    }
    const auto [owned, size] = avatarOwnership(kind);
    return owned != nullptr && item > 0 && item < size && owned[item] == 1;
}

int DataManager::ownedAvatarUpPercent(int kind) {
    int64_t percent = 0;
    // Ownership is what counts here, not what is worn. Item 0 is included, so its table percentage
    // is part of the sum for everyone.
    for (int item = 0; item < tables::kAvatarItems[kind]; ++item) {
        if (hasAvatar(item, kind)) {
            percent += rules::textTables().getAvatarUpPercent(item, kind);
        }
    }
    return growth::saturate(percent);
}

int DataManager::getEquipAvatar(int kind) {
    return avatarNo[kind];
}

void DataManager::setEquipAvatar(int item, int kind) {
    avatarNo[kind] = item;
}

int DataManager::getGachaRestNum() {
    int rest = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (int item = 1; item < tables::kAvatarItems[kind]; ++item) {
            rest += hasAvatar(item, kind) ? 0 : 1;
        }
    }
    return rest;
}

// Picks uniformly among the unowned items of all three kinds together, so a kind with more items
// missing is more likely to come up. The pair is kind first, then item, the reverse of hasAvatar's
// parameters.
std::pair<int, int> DataManager::getAvatarGacha() {
    std::vector<std::pair<int, int>> unowned;
    for (int kind = 0; kind < 3; ++kind) {
        for (int item = 1; item < tables::kAvatarItems[kind]; ++item) {
            if (!hasAvatar(item, kind)) {
                unowned.emplace_back(kind, item);
            }
        }
    }
    if (unowned.empty()) {
        eng::log("equipment draw with every item owned");
        // With nothing left to draw both halves are -1; callers must test for that before using
        // them as indices.
        return {-1, -1};
    }
    std::mt19937 generator(ModelRandom::device());
    shuffleDraw(unowned, generator);
    const auto [kind, item] = unowned.front();
    // The draw itself records the ownership, so calling this just to preview a result would change
    // the save state.
    avatarOwnership(kind).first[item] = 1;
    return unowned.front();
}

int DataManager::getSpAvatarUpPercent(int type) {
    int64_t sum = 0;
    for (int kind = 0; kind < 3; ++kind) {
        const int worn = avatarNo[kind];
        // Only worn items count, and the bonuses of several worn items with the same type add up.
        if (rules::textTables().getAvatarSpType(worn, kind) == type) {
            sum += rules::textTables().getAvatarSpUpPercent(worn, kind);
        }
    }
    return growth::saturate(sum);
}

DataManager::EquipAura DataManager::getEquipAura() {
    const int aura = avatarNo[2];
    EquipAura result;
    // Items 0 to 11 are the first tier and higher ones the second, with the twelve colours
    // repeating: item 14 gives tier 1 and colour 2.
    result.tier = aura > 11 ? 1 : 0;
    // In C++ the remainder of a negative number is negative; adding 12 and reducing again keeps
    // the table index within 0 to 11, so -1 becomes 11.
    result.colorNo = ((aura % 12) + 12) % 12;
    const tables::Rgb& c = tables::kAuraColors[result.colorNo];
    result.color = eng::Color3B(c.r, c.g, c.b);
    return result;
}

// ---- relics ----

int DataManager::getRelicLv(int r) {
    return relicLv[r];
}

void DataManager::setRelicLv(int r, int lv) {
    relicLv[r] = lv;
}

std::vector<int> DataManager::getOpenRelic() {
    std::vector<int> open;
    for (int r = 0; r < static_cast<int>(relicLv.size()); ++r) {
        if (relicLv[r] > 0) {
            open.push_back(r);
        }
    }
    return open;
}

int DataManager::getRelicGachaRestNum() {
    return static_cast<int>(std::count(relicLv.begin(), relicLv.end(), 0));
}

int DataManager::getRelicPrice() {
    const int owned = static_cast<int>(getOpenRelic().size());
    if (owned == 0) {
        return 1;
    }
    // The price is truncated at every step, not once at the end: one to four owned relics give 3,
    // 5, 8 and 13, whereas a single rounding would give 14 for the fourth.
    int price = 3;
    for (int i = 1; i < owned; ++i) {
        price = static_cast<int>(price * 1.7);
        eng::log("i %d total %d", i, price);
    }
    return price;
}

// Draws uniformly among relics at level 0 and raises the winner to level 1, or returns -1 when
// none is left. The price is not charged here.
int DataManager::getRelicGacha() {
    std::vector<int> unowned;
    for (int r = 0; r < static_cast<int>(relicLv.size()); ++r) {
        if (relicLv[r] == 0) {
            unowned.push_back(r);
        }
    }
    if (unowned.empty()) {
        eng::log("relic draw with every relic owned");
        return -1;
    }
    std::mt19937 generator(ModelRandom::device());
    shuffleDraw(unowned, generator);
    relicLv[unowned.front()] = 1;
    return unowned.front();
}
