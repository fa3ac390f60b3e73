// The game's display texts and per-item data tables, and the factory of its text labels.
//
// Eight property lists under "plist/" are read once when the singleton is created. Lookups of a
// missing key, of a key in a missing file or of an index outside a table return "" or 0 and write
// one log line; they never throw.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace eng {
class Label;
}

class TranslateManager {
public:
    // The process-wide instance; the first call loads all eight tables.
    static TranslateManager* getInstance();

    // Loads the tables from `baseDir` (resource-relative when empty); tests point it at fixtures.
    explicit TranslateManager(const std::string& baseDir = "");
    ~TranslateManager();
    TranslateManager(const TranslateManager&) = delete;
    TranslateManager& operator=(const TranslateManager&) = delete;

    std::string getLocale() const;
    std::string getFontName() const;

    // Interface texts, with "\n" escapes turned into line breaks.
    std::string getString(const std::string& key) const;
    // Display name of a monster image ("monster_n_000.png"; a leading "mob/" is ignored).
    std::string getMobName(const std::string& key) const;

    // Companions m = 0..12, armours k = 0..4, passive skills j = 0..6.
    std::string getMercenaryName(int m) const;
    std::string getMercenaryArmorName(int m, int k) const;
    int getMercenaryArmorType(int m, int k) const;
    int getMercenaryPassiveSkillType(int m, int j) const;
    int getMercenaryPassiveSkillPercent(int m, int j) const;
    std::string getPassiveSkillName(int m, int j) const;
    std::string getPassiveSkillDetail(int m, int j) const;
    std::string getMercenaryArmorTypeFileName(int type) const;
    // {format with one "%d", step per armour level} of an armour type 0..10.
    std::pair<std::string, int> getMercenaryArmorTypeDetail(int type) const;

    // Equipment: kind 0 and 1 select their tables, any other kind the kind-2 table.
    std::string getAvatarName(int index, int kind) const;
    int getAvatarUpPercent(int index, int kind) const;
    int getAvatarRarity(int index, int kind) const;
    int getAvatarSpType(int index, int kind) const;
    int getAvatarSpUpPercent(int index, int kind) const;
    std::string getAvatarDetail(int index, int kind) const;

    // Relics r = 0..19.
    std::string getRelicName(int r) const;
    std::string getRelicUnit(int r) const;
    int getRelicCost(int r) const;
    int getRelicUpnum(int r) const;
    int getRelicMaxLv(int r) const;
    std::string getRelicDetail(int r, int lv) const;

    // Active skills k (row 6 is the restructure row).
    std::string getActiveSkillName(int k) const;
    std::string getActiveSkillUnit(int k) const;
    int getActiveSkillUpPercent(int k, int lv) const;
    std::string getActiveSkillDatail(int k, int lv) const;

    // A new, unattached label in the game font: left and top aligned, sized to its text.
    eng::RefPtr<eng::Label> getLabel(const std::string& text, int size, const eng::Color3B& colour) const;

private:
    struct Tables;
    std::unique_ptr<Tables> tables_;
};
