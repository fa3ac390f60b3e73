// Timings of the rules formulas that loop: hit points after a restart, the two Max counts,
// and the party's damage per second at high levels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "model/RulesHooks.h"
#include "services/TranslateManager.h"

struct RulesTestAccess {
    static cpp_int& coin(DataManager& d) { return d.coin; }
    static void restart(DataManager& d) {  // what a new process has: the checkpoints, no memo
        d.zakoHps.clear();
        d.bossHps.clear();
    }
    static void dropCheckpoints(DataManager& d) {
        d.zakoHps500.clear();
        d.bossHps500.clear();
    }
    static void dropHeroMemo(DataManager& d) { d.playerLvUpCostMemo.clear(); }
};

namespace {

// A model on a throw-away writable folder, reading the small fixture tables.
DataManager& model() {
    static DataManager* dm = [] {
        const auto dir = std::filesystem::temp_directory_path() / "zq4-bench-rules";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("ZQ_WRITABLE_DIR", (dir.string() + "/").c_str(), 1);
        eng::setLogQuiet(true);
        static const TranslateManager tables(ZQ_SOURCE_DIR "/tests/fixtures/model");
        rules::setTextTables(&tables);
        return DataManager::getInstance();
    }();
    return *dm;
}

void hpAfterRestart(benchmark::State& state) {
    DataManager& dm = model();
    const int area = static_cast<int>(state.range(0));
    dm.getEnemyHp(25000, false);  // every checkpoint up to 25000 exists
    for (auto _ : state) {
        state.PauseTiming();
        RulesTestAccess::restart(dm);
        state.ResumeTiming();
        benchmark::DoNotOptimize(dm.getEnemyHp(area, false));
    }
}
BENCHMARK(hpAfterRestart)->Arg(25000)->Arg(24999)->Unit(benchmark::kMicrosecond);

void hpFirstEver(benchmark::State& state) {
    DataManager& dm = model();
    for (auto _ : state) {
        state.PauseTiming();
        RulesTestAccess::restart(dm);
        RulesTestAccess::dropCheckpoints(dm);
        state.ResumeTiming();
        benchmark::DoNotOptimize(dm.getEnemyHp(25000, false));
    }
}
BENCHMARK(hpFirstEver)->Unit(benchmark::kMillisecond);

// Level and coins: state.range(0) is the level; the coins buy 999 levels (the longest loop).
void playerMaxUpLv(benchmark::State& state, bool cold) {
    DataManager& dm = model();
    const int lv = static_cast<int>(state.range(0));
    dm.setPlayerLv(lv);
    RulesTestAccess::coin(dm) = dm.getPlayerLvUpCost(999, lv);
    int n = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            RulesTestAccess::dropHeroMemo(dm);
            state.ResumeTiming();
        }
        n = dm.getPlayerMaxUpLv();
    }
    state.counters["levels"] = n;
}
BENCHMARK_CAPTURE(playerMaxUpLv, cold, true)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(playerMaxUpLv, memoised, false)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// Every coin spend drops the companion memos, so each count after a spend starts cold.
void mercenaryMaxUpLv(benchmark::State& state) {
    DataManager& dm = model();
    const int lv = static_cast<int>(state.range(0));
    dm.setMercenaryLv(12, lv);
    RulesTestAccess::coin(dm) = dm.getMercenaryLvUpCost(12, 999);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dm.reloadLvUpBtn();
        state.ResumeTiming();
        n = dm.getMercenaryMaxUpLv(12);
    }
    state.counters["levels"] = n;
}
BENCHMARK(mercenaryMaxUpLv)->Arg(1)->Arg(12001)->Unit(benchmark::kMicrosecond);

void totalMercenaryDps(benchmark::State& state) {
    DataManager& dm = model();
    for (int m = 0; m < 13; ++m) dm.setMercenaryLv(m, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(dm.getTotalMercenaryDps());
    state.counters["digits"] = static_cast<double>(dm.getTotalMercenaryDps().str().size());
}
BENCHMARK(totalMercenaryDps)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
