// Shared set-up of the model tests: a fresh writable folder with a real encrypted save, a fixed
// clock, and access to the fields that have no public setter.
#pragma once

#include <gtest/gtest.h>

// SQLCipher's sqlite3.h declares sqlite3_key only when this is defined, so it has to stand before
// the include.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "model/SaveStore.h"
#include "tests/model/WritableFolder.h"

// Each accessor that goes through model() creates and loads the model if there is none, so calling
// one right after reopen() already reads the file. The references point into the current instance
// and dangle once destroyInstance() has run; fetch them again after a reopen.
struct DataManagerTestAccess {
    static DataManager& model() { return *DataManager::getInstance(); }
    static int& tutorialState() { return model().tutorialState; }
    static int64_t& lastSaveTime() { return model().lastSaveTime; }
    static int64_t& coin2xTime() { return model().coin2xTime; }
    static int64_t& movieDiamondWaitTime() { return model().movieDiamondWaitTime; }
    static int64_t& goddessTime() { return model().goddessTime; }
    static cpp_int& coin() { return model().coin; }
    static cpp_int& totalLvUpNum() { return model().totalLvUpNum; }
    static cpp_int& totalCrystalGetNum() { return model().totalCrystalGetNum; }
    static cpp_int& maxTotalMercenaryDps() { return model().maxTotalMercenaryDps; }
    static int& totalSkillLvUpNum() { return model().totalSkillLvUpNum; }
    static int& totalPassiveSkillOpenNum() { return model().totalPassiveSkillOpenNum; }
    static int& totalUseSkillNum() { return model().totalUseSkillNum; }
    static int& totalPrestigeNum() { return model().totalPrestigeNum; }
    static std::array<int, DataManager::kRelicCount>& relicLv() { return model().relicLv; }
    static std::array<int, DataManager::kArmorCount>& mercenaryArmorLv() { return model().mercenaryArmorLv; }
    static std::array<int64_t, DataManager::kSkillRows>& skillHealTimes() { return model().skillHealTimes; }
    static std::array<float, DataManager::kSkillRows>& skillTimes() { return model().skillTimes; }
    static std::array<float, DataManager::kSkillRows>& presentSkillTimes() {
        return model().presentSkillTimes;
    }
    static std::array<float, DataManager::kArmorSkillSlots>& armorSkillTimes() {
        return model().armorSkillTimes;
    }
    static std::array<std::string, DataManager::kMobLineUp>& mobHistory() { return model().mobHistory; }
    // Checkpoint texts keyed by area in steps of 500. A chain ends at the first "0": saving 500
    // and 1000 also writes a "0" row for 1500, and the load puts that mark into the map.
    static std::map<int, std::string>& bossHps500() { return model().bossHps500; }
    static std::map<int, std::string>& zakoHps500() { return model().zakoHps500; }
    static std::map<std::string, cpp_int>& mercenaryLvUpCostMemo() { return model().mercenaryLvUpCostMemo; }
    static std::map<std::string, int>& mercenaryMaxUpLvMemo() { return model().mercenaryMaxUpLvMemo; }
    static auto storedKeys() { return DataManager::storedKeys(); }
    static auto findStoredKey(const std::string& key) { return DataManager::findStoredKey(key); }
    static DataManager::StoredRange storedRange(const std::string& key) { return model().storedRange(key); }
    // Gives every persisted value a distinct value that a game could hold (each inside its
    // key's range; the small ranges repeat), so a round trip shows any key mixed up.
    static void fillDistinct(DataManager& d) {
        // One counter runs through the whole fill, so neighbouring values differ wherever their
        // range is wide enough.
        int n = 1000;
        for (const auto& k : DataManager::storedKeys()) {
            // The + 1 makes hi itself reachable. With a range of 0 to 4 and n at 1003 the result
            // is 0 + 1003 % 5 = 3.
            const auto inRange = [&] { return k.range.lo + n++ % (k.range.hi - k.range.lo + 1); };
            // The field is a variant of member pointers, so *big is the member pointer and d.**
            // big reads as d.*(*big). The 30-digit number is beyond 64 bits, so a big value
            // narrowed on its way through the file would show.
            if (auto big = std::get_if<cpp_int DataManager::*>(&k.field))
                d.** big = cpp_int("123456789012345678901234567890") + n++;
            else if (auto small = std::get_if<int DataManager::*>(&k.field))
                d.** small = static_cast<int>(inRange());
            else if (auto time = std::get_if<int64_t DataManager::*>(&k.field))
                d.** time = inRange();
        }
        // A batch built during the tutorial is empty, so the state must be past it. It is set
        // after the loop to win over anything the loop stored.
        d.tutorialState = 100;
        auto cycle = [](auto& array, int first, int count) {
            for (size_t i = 0; i < array.size(); ++i) array[i] = first + static_cast<int>(i) % count;
        };
        // Gives 1, 2, 3, 4, 5, 1, 2 and so on.
        cycle(d.relicLv, 1, 5);  // the lowest maximum level of a relic is 5
        cycle(d.help, 0, 2);
        for (size_t i = 0; i < d.mobHistory.size(); ++i)
            d.mobHistory[i] = "monster_n_00" + std::to_string(i) + ".png";
        cycle(d.avatarNo, 1, 3);
        cycle(d.hasAvatarNo0, 0, 2);
        cycle(d.hasAvatarNo1, 0, 2);
        cycle(d.hasAvatarNo2, 0, 2);
        cycle(d.achievementLvs, 0, 6);
        for (auto& v : d.mercenaryLvs) v = n++;
        cycle(d.mercenaryArmorNo, 0, 5);
        cycle(d.mercenaryPassiveSkills, 0, 8);
        // Starts at 1 because a stored 0 for a companion's armour 0 loads as 1, which would break
        // a plain round trip.
        cycle(d.mercenaryArmorLv, 1, 6);
        cycle(d.skillLvs, 1, 30);
        for (auto& v : d.skillHealTimes) v = n++;
        // Whole numbers (0, 3, 4, 5, ...), because the save drops the fraction: 12.7 comes back as
        // 12.
        for (size_t i = 0; i < d.skillTimes.size(); ++i)
            d.skillTimes[i] = static_cast<float>(i == 0 ? 0 : i + 2);
        for (auto& v : d.showStoryFiles) v = n++;
    }
};

// Every row of a save file, read with the game's password.
inline std::map<std::string, std::string> readAllRows(const std::string& path) {
    // Stays empty if the file can't be opened or the query fails, so an empty result does not
    // prove an empty table.
    std::map<std::string, std::string> rows;
    SaveStore::Connection db = SaveStore::open(path, SaveStore::password(), false);
    if (!db.ok()) return rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT key, value FROM params", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            // The text belongs to the statement and lasts only until the next step, so it is
            // copied into strings here. An SQL NULL arrives as a null pointer, which a std::string
            // can't be built from.
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = value ? value : "(null)";
        }
    }
    // Also reached when the prepare failed; finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    return rows;
}

// Changes the file behind the model's back; a loaded model sees the new rows only after reopen().
inline bool execOn(const std::string& path, const std::string& sql) {
    SaveStore::Connection db = SaveStore::open(path, SaveStore::password(), false);
    return db.ok() && db.exec(sql.c_str(), "test statement");
}

class ModelTest : public ::testing::Test {
protected:
    // The clock goes in before any model exists, since a fresh model already reads it (the goddess
    // time starts at now + 90). The model itself is made by the first model() call, which lets a
    // test prepare the folder or the file first.
    void SetUp() override {
        ModelClock::setSource([this] { return now; });
        DataManager::destroyInstance();
    }
    // Background saves are waited for first, while the folder they write to still exists. The
    // clock source captures this fixture, so it must be gone before the fixture is.
    void TearDown() override {
        DataManager::waitForBackgroundSaves();
        DataManager::destroyInstance();
        ModelClock::reset();
        ModelRandom::reset();
    }

    DataManager* model() { return DataManager::getInstance(); }
    // Drops the model; the next model() loads it again from the file.
    void reopen() { DataManager::destroyInstance(); }
    // A state of 25 counts as past the tutorial; before that, save() writes nothing.
    void endTutorial() { DataManagerTestAccess::tutorialState() = 25; }
    std::string dbPath() const { return dir_.path() + "data.sqlite"; }
    const std::string& dir() const { return dir_.path(); }

    // In seconds. The clock source reads it at every call, so changing it moves the model's time
    // at once.
    int64_t now = 1800000000;

private:
    WritableFolder dir_;
};
