// From launch to the first frame of the splash: the delegate's launch sequence (view, design
// resolution, the model opened or created from the database script, idle earnings) and one
// frame drawn by the software renderer. Two cases: the first run (no save yet, the database is
// created) and a returning player (the save exists). Textures and frames are dropped between
// iterations, so each launch loads what a fresh process would (but the save's key, derived once
// per process, is derived only in the first iteration). Goal: under 0.5 s.
//
// In a window: the game program itself started afresh each time (`zq4 --log-startup`), from
// the start of main to the first frame shown, with the window and its renderer made while the
// save's key is derived on a worker. Median and worst of the runs; goal: under 200 ms for a
// returning player. Needs a display: `xvfb-run -a build/ci/bench/bench_startup`.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "bench/BenchSupport.h"
#include "bench/GameProcess.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ReleasePool.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"

namespace {

// Everything a fresh process would not have.
void dropState() {
    eng::Application::uninstall();
    DataManager::destroyInstance();
    eng::Director::getInstance()->reset();
    eng::drainReleasePool();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
}

void launchToFirstFrame(benchmark::State& state, bool firstRun) {
    eng::setLogQuiet(true);
    const std::string dir = bench::makeTempDir();
    eng::FileUtils::getInstance()->setWritablePath(dir);
    auto renderer = eng::createSoftwareRenderer(720, 1280);
    for (auto _ : state) {
        state.PauseTiming();
        dropState();
        if (firstRun) std::filesystem::remove(dir + "data.sqlite");
        eng::Director* director = eng::Director::getInstance();
        director->setFrameSize({720, 1280});
        director->setRenderer(renderer.get());
        state.ResumeTiming();

        eng::Application::install(std::make_unique<AppDelegate>());
        eng::Application::getInstance()->applicationDidFinishLaunching();
        director->mainLoop();  // the splash enters and is drawn
        benchmark::DoNotOptimize(director->getRunningScene());
    }
    dropState();
    eng::Director::getInstance()->setRenderer(nullptr);
    std::filesystem::remove_all(dir);
}

void BM_LaunchToSplashFirstRun(benchmark::State& state) {
    launchToFirstFrame(state, true);
}
void BM_LaunchToSplashReturning(benchmark::State& state) {
    launchToFirstFrame(state, false);
}

// The milliseconds the game logs with --log-startup; negative when the line is missing.
double firstFrameMs(const std::string& output) {
    const std::string mark = "first frame shown ";
    const size_t at = output.find(mark);
    return at == std::string::npos ? -1.0 : std::atof(output.c_str() + at + mark.size());
}

void firstFrameInAWindow(benchmark::State& state, bool firstRun) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display (run it under xvfb-run -a)");
        return;
    }
    const std::string dir = bench::makeTempDir();
    const std::vector<std::string> args{"--log-startup", "--seconds", "0.3"};
    const std::vector<std::string> env{"ZQ_WRITABLE_DIR=" + dir};
    if (!firstRun) bench::runGame(args, env);  // the save a returning player has
    std::vector<double> samples;
    for (auto _ : state) {
        if (firstRun) std::filesystem::remove(dir + "data.sqlite");
        const bench::GameRun run = bench::runGame(args, env);
        const double ms = firstFrameMs(run.output);
        if (ms < 0) {
            std::fputs(run.output.c_str(), stderr);
            state.SkipWithError("the game logged no first frame");
            break;
        }
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    bench::reportMedianWorst(state, samples, "");
    std::filesystem::remove_all(dir);
}

void BM_FirstFrameInAWindowFirstRun(benchmark::State& state) {
    firstFrameInAWindow(state, true);
}
void BM_FirstFrameInAWindowReturning(benchmark::State& state) {
    firstFrameInAWindow(state, false);
}

}  // namespace

BENCHMARK(BM_LaunchToSplashFirstRun)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LaunchToSplashReturning)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstFrameInAWindowFirstRun)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_FirstFrameInAWindowReturning)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK_MAIN();
