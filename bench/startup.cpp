// From launch to the first frame of the splash: the delegate's launch sequence (view, design
// resolution, the model opened or created from the database script, idle earnings) and one
// frame drawn by the software renderer. Two cases: the first run (no save yet, the database is
// created) and a returning player (the save exists). Textures and frames are dropped between
// iterations, so each launch loads what a fresh process would. Goal: under 0.5 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "bench/BenchSupport.h"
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

}  // namespace

BENCHMARK(BM_LaunchToSplashFirstRun)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LaunchToSplashReturning)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
