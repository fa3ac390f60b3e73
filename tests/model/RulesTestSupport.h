// Shared set-up of the rules tests: a fresh model in a temporary writable folder, a fixed
// clock, scripted random rolls, a fixed draw seed and small fixture text tables.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/GrowthMath.h"
#include "model/ModelClock.h"
#include "model/RulesHooks.h"
#include "services/TranslateManager.h"
#include "tests/model/WritableFolder.h"

// Reaches the fields that no public operation sets.
struct RulesTestAccess {
    static cpp_int& coin(DataManager& d) { return d.coin; }
    static int64_t& lastSaveTime(DataManager& d) { return d.lastSaveTime; }
    static int& tutorialState(DataManager& d) { return d.tutorialState; }
    // The kinds used by the tests are 0 for forms, 1 for weapons and 2 for auras. The pointer is
    // the start of that kind's flags and carries no length, so the item index must lie inside the
    // table.
    static int* owned(DataManager& d, int kind) { return d.avatarOwnership(kind).first; }
    static std::map<int, std::string>& checkpoints(DataManager& d, bool boss) {
        return boss ? d.bossHps500 : d.zakoHps500;
    }
    // Values worked out so far, apart from the checkpoint texts that get saved. Clearing only this
    // map imitates a restart.
    static std::map<int, cpp_int>& hpMemo(DataManager& d, bool boss) { return boss ? d.bossHps : d.zakoHps; }
    static std::array<std::string, DataManager::kMobLineUp>& lineUp(DataManager& d) { return d.mobHistory; }
    static cpp_int totalLvUpNum(DataManager& d) { return d.totalLvUpNum; }
    static cpp_int maxTotalMercenaryDps(DataManager& d) { return d.maxTotalMercenaryDps; }
    static cpp_int totalCrystalGetNum(DataManager& d) { return d.totalCrystalGetNum; }
    // Sums all three cost memos, so 0 means that none kept an entry, as after spending coins.
    static size_t mercenaryCostMemos(DataManager& d) {
        return d.mercenaryLvUpCostMemo.size() + d.mercenaryMaxUpLvMemo.size() +
               d.mercenaryMaxUpCostMemo.size();
    }
    static int totalSkillLvUpNum(DataManager& d) { return d.totalSkillLvUpNum; }
    static int totalUseSkillNum(DataManager& d) { return d.totalUseSkillNum; }
    static int totalPassiveSkillOpenNum(DataManager& d) { return d.totalPassiveSkillOpenNum; }
    static int dpsDivisor(DataManager& d, int m) { return d.getMercenaryDpsDivisor(m); }
    static int maxTotalLevel(DataManager& d) { return d.maxTotalLevel; }
};

class RulesTest : public ::testing::Test {
protected:
    static constexpr int kNow = 1'700'000'000;

    // Every hook is in place before the model is made, so loading already sees the fixed clock,
    // rolls and tables. The model exists when the test body starts.
    void SetUp() override {
        clock_ = kNow;
        ModelClock::setSource([this] { return static_cast<int64_t>(clock_); });
        // Counts every roll, scripted or not, so an unchanged rolls_ shows that nothing was drawn.
        ModelRandom::setNextSource([this] {
            ++rolls_;
            if (script_.empty()) return 0u;
            const uint32_t v = script_.front();
            script_.pop_front();
            return v;
        });
        ModelRandom::setDeviceSource([] { return 20261227u; });
        // Static, so the tables are read once per process and the pointer handed over stays valid
        // from test to test.
        static const TranslateManager fixtures(ZQ_SOURCE_DIR "/tests/fixtures/model");
        rules::setTextTables(&fixtures);
        rules::setMobTextureRemover([this](const std::string& key) { removed_.push_back(key); });
        DataManager::destroyInstance();
        dm = DataManager::getInstance();
    }

    // The model goes first, while its hooks still work. Those that capture this fixture are then
    // taken out before it is destroyed.
    void TearDown() override {
        DataManager::destroyInstance();
        rules::setMobTextureRemover(nullptr);
        rules::setTextTables(nullptr);
        ModelRandom::reset();
        ModelClock::reset();
    }

    // Random rolls handed out in order (0 once they run out).
    void script(std::initializer_list<uint32_t> values) { script_.insert(script_.end(), values); }
    cpp_int& coin() { return RulesTestAccess::coin(*dm); }
    // Sets the flag directly, without any purchase or its side effects.
    void own(int kind, int item) { RulesTestAccess::owned(*dm, kind)[item] = 1; }

    DataManager* dm = nullptr;
    int clock_ = kNow;
    int rolls_ = 0;
    // script() appends, so rolls left from an earlier draw are used up first; clear this when a
    // draw may not take them all.
    std::deque<uint32_t> script_;
    std::vector<std::string> removed_;

private:
    WritableFolder dir_;
};
