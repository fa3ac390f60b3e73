// Peak memory over ten minutes of simulated play: the game program itself, headless, from a new
// game just past the guided tutorial, every frame drawn by the software renderer, tapping ten
// times a second (the front monster, and once a second the skip button of a story, which a lost
// boss fight starts).
// Reported: the process's maximum resident set size (goal: under 400 MB) and the run's length.
//
//   bench_peak_memory
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/GameProcess.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"

namespace {

constexpr int kGameSeconds = 600;

// A new game's save in `dir` whose tutorial is over, made by the model as the game makes it.
bool saveNewGamePastTutorial(const std::string& dir) {
    eng::setLogQuiet(true);
    eng::FileUtils::getInstance()->setWritablePath(dir);
    DataManager* model = DataManager::getInstance();
    while (!model->getTutorialEndFlg()) model->incTutorialState();
    model->save();
    DataManager::destroyInstance();
    return eng::FileUtils::getInstance()->isFileExist(DataManager::getDbPath());
}

void BM_PeakMemoryOfTenMinutes(benchmark::State& state) {
    const std::string dir = bench::makeTempDir();
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string taps = dir + "taps.txt";
    {
        std::ofstream out(taps);
        for (int i = 0; i < kGameSeconds * 10; ++i)
            out << i / 10.0 << (i % 10 == 5 ? " tap 516 936\n" : " tap 283 624\n");
    }
    for (auto _ : state) {
        std::filesystem::remove_all(dir + "save");
        if (!saveNewGamePastTutorial(dir + "save/")) {
            state.SkipWithError("no new game could be saved");
            break;
        }
        const auto started = std::chrono::steady_clock::now();
        const bench::GameRun run =
            bench::runGame({"--headless", "--seconds", std::to_string(kGameSeconds), "--taps", taps},
                           {"ZQ_WRITABLE_DIR=" + dir + "save/", "SDL_AUDIODRIVER=dummy"});
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!run.started || run.exitCode != 0) {
            std::fputs(run.output.c_str(), stderr);
            state.SkipWithError("the game did not run to its end");
            break;
        }
        state.SetIterationTime(wall);
        state.counters["peak_rss_mb"] = double(run.peakRssKb) / 1024.0;
        state.counters["game_seconds"] = kGameSeconds;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_PeakMemoryOfTenMinutes)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK_MAIN();
