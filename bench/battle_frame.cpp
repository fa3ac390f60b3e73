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
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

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

// Counts heap allocations (operator new) while `gCountAllocations` is set.
std::atomic<long> gAllocations{0};
std::atomic<bool> gCountAllocations{false};

void* operator new(size_t size) {
    if (gCountAllocations.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot tell that these pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kFrameW = 720, kFrameH = 1280;
constexpr float kDt = 1.0f / 30.0f;

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zq4-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A returning player at `area` (0-based), the sheets the loading scene registers, the battle
// scene entered and warmed up for 4 s (the hero's walk-in, first uploads and label textures).
class Battle {
public:
    Battle(int area, eng::Renderer* renderer) : dir(makeTempDir()) {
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

void report(benchmark::State& state, std::vector<double>& ms, const char* name) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters[std::string(name) + "_median_ms"] = ms[ms.size() / 2];
    state.counters[std::string(name) + "_worst_ms"] = ms.back();
}

void BM_BattleFrameSoftware(benchmark::State& state) {
    auto renderer = eng::createSoftwareRenderer(kFrameW, kFrameH);
    Battle battle(int(state.range(0)), renderer.get());
    std::vector<double> ms;
    gAllocations = 0;
    gCountAllocations = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        battle.frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    gCountAllocations = false;
    state.counters["allocs_per_frame"] = double(gAllocations.load()) / double(ms.size());
    report(state, ms, "frame");
}
BENCHMARK(BM_BattleFrameSoftware)
    ->ArgName("area_index")
    ->Arg(0)
    ->Arg(499)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void BM_BattleFrameWindow(benchmark::State& state) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) == "dummy")) {
        state.SkipWithError("no display: run under xvfb-run for the window backend");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Zq4", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFrameW,
                                          kFrameH, SDL_WINDOW_SHOWN);
    if (!window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        auto renderer = eng::createWindowRenderer(window);
        Battle battle(int(state.range(0)), renderer.get());
        std::vector<double> wall, cpu;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = threadCpuSeconds();
            battle.frame();
            cpu.push_back((threadCpuSeconds() - c0) * 1000.0);
            wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        report(state, wall, "frame");
        report(state, cpu, "cpu");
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
