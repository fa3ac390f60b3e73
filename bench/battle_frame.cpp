// The real battle frame with auto-tap (one tap a frame), as a returning player sees it, at area 1
// (monsters die quickly: coins, walk-ins and scrolling) and at area 500 (a monster that does not
// die: damage numbers on every tap), at a 720 x 1280 frame (576 x 1024 design, fixed width).
// Each frame is a whole director frame: updates, actions, taps, drawing.
// - Software backend: median and worst frame, heap allocations per frame. Goal: under 15 ms.
// - Window backend (run under xvfb-run): wall time and the main thread's CPU time per frame
//   (the engine's own work; the driver may draw on other threads).
//
//   bench_battle_frame
//   xvfb-run -a -s "-screen 0 720x1280x24" bench_battle_frame   also the window backend
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchAllocations.h"
#include "bench/BenchSupport.h"
#include "bench/BenchWindow.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/ReleasePool.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/Game.h"
#include "tests/kit/GameTime.h"

namespace {

constexpr int kFrameW = 720, kFrameH = 1280;
constexpr float kDt = 1.0f / 30.0f;

// A returning player at `area` (0-based), the sheets the loading scene registers, the battle
// scene entered and warmed up for 4 s (the hero's walk-in, first uploads and label textures).
class Battle {
public:
    Battle(int area, eng::Renderer* renderer) : dir(bench::makeTempDir()) {
        eng::setLogQuiet(true);
        eng::FileUtils::getInstance()->setWritablePath(dir);
        eng::Director* d = eng::Director::getInstance();
        d->reset();
        d->setFrameSize({kFrameW, kFrameH});
        d->setDesignResolutionSize(576, 1024, eng::ResolutionPolicy::FixedWidth);
        kit::followGameTime(ModelClock::now());
        auto* frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0",
                                  "images/main", "images/main2"}) {
            const std::string base = sheet;
            frames->addSpriteFramesWithFile(base + ".plist", base + ".png");
        }
        model = DataManager::getInstance();
        while (!model->getTutorialEndFlg()) model->incTutorialState();
        model->setArea(area);
        d->runWithScene(Game::scene());
        d->setRenderer(renderer);
        for (int i = 0; i < 120; ++i) frame();
    }
    ~Battle() {
        eng::Director* d = eng::Director::getInstance();
        d->setRenderer(nullptr);
        d->reset();
        eng::drainReleasePool();
        DataManager::waitForBackgroundSaves();
        DataManager::destroyInstance();
        ModelClock::reset();
        std::filesystem::remove_all(dir);
    }
    // One frame of auto-tap (its time topped up so it never runs out).
    void frame() {
        model->setAutoTapTime(100);
        eng::Director::getInstance()->mainLoop(kDt);
    }

private:
    std::string dir;
    DataManager* model = nullptr;
};

void BM_BattleFrameSoftware(benchmark::State& state) {
    auto renderer = eng::createSoftwareRenderer(kFrameW, kFrameH);
    Battle battle(int(state.range(0)), renderer.get());
    std::vector<double> ms;
    bench::startCountingAllocations();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        battle.frame();
        ms.push_back(bench::msSince(t0));
    }
    state.counters["allocs_per_frame"] = bench::stopCountingAllocations(double(ms.size()));
    bench::reportMedianWorst(state, ms, "frame_");
}
BENCHMARK(BM_BattleFrameSoftware)
    ->ArgName("area_index")
    ->Arg(0)
    ->Arg(499)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void BM_BattleFrameWindow(benchmark::State& state) {
    SDL_Window* window = bench::openBenchWindow(state, kFrameW, kFrameH);
    if (!window) return;
    {
        auto renderer = eng::createWindowRenderer(window);
        Battle battle(int(state.range(0)), renderer.get());
        std::vector<double> wall, cpu;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = bench::threadCpuMs();
            battle.frame();
            cpu.push_back(bench::threadCpuMs() - c0);
            wall.push_back(bench::msSince(t0));
        }
        bench::reportMedianWorst(state, wall, "frame_");
        bench::reportMedianWorst(state, cpu, "cpu_");
    }
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_BattleFrameWindow)
    ->ArgName("area_index")
    ->Arg(0)
    ->Arg(499)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
