// One simulated hour of play, fast-forwarded the way `zq4 --headless --fast` runs it: the real
// game from launch (splash, loading, then the battle of a player past the tutorial), a tap on the
// battle field ten times a second, nothing drawn, the model's clock following the game time.
// Reported: the ratio of game time to real time (goal: at least 360x), frames per real second,
// and how far the hour got (area, kills, taps). The start-up seconds before the battle are run
// first and not counted. The player has seen every help and area story (a story takes every
// touch until its pages are turned), so a lost boss fight leads to an hour of farming.
//
//   bench_fast_forward
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "bench/BenchSupport.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Event.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ReleasePool.h"
#include "engine/scene/Scene.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/Game.h"
#include "tests/kit/GameTime.h"

namespace {

constexpr double kGameSeconds = 3600;
constexpr int kFramesPerTap = 3;  // ten taps a second at 30 frames a second

bool battleIsRunning() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<Game*>(scene->getChildren().front().get());
}

void BM_FastForwardAnHour(benchmark::State& state) {
    eng::setLogQuiet(true);
    const std::string dir = bench::makeTempDir();
    eng::FileUtils::getInstance()->setWritablePath(dir);
    eng::Director* d = eng::Director::getInstance();
    for (auto _ : state) {
        // A player past the tutorial: a new game starts in it, where taps on the field do nothing.
        DataManager* returning = DataManager::getInstance();
        while (!returning->getTutorialEndFlg()) returning->incTutorialState();
        returning->save();
        DataManager::waitForBackgroundSaves();
        DataManager::destroyInstance();

        d->reset();
        d->setFrameSize({720, 1280});
        kit::followGameTime(ModelClock::now());
        eng::Application::install(std::make_unique<AppDelegate>());
        eng::Application::getInstance()->applicationDidFinishLaunching();
        const float dt = d->getAnimationInterval();
        for (int i = 0; i < 30 * 20 && !battleIsRunning(); ++i) d->mainLoop(dt);
        if (!battleIsRunning()) {
            state.SkipWithError("the battle scene did not start");
            break;
        }
        DataManager* model = DataManager::getInstance();
        // Help and area stories cover the field and take every touch until their pages are
        // turned; this player has seen them all, so the hour is spent tapping.
        for (int help = 0; help < DataManager::kHelpCount; ++help) model->setShowHelp(help);
        for (const std::string& story : DataManager::getStoryFileNames())
            model->setShowStoryFile("story/" + story);
        const eng::Vec2 field(d->getVisibleSize().width / 2, d->getVisibleSize().height / 2 + 100);
        const long frames = std::lround(kGameSeconds / double(dt));

        const auto started = std::chrono::steady_clock::now();
        for (long i = 0; i < frames; ++i) {
            if (i % kFramesPerTap == 0) {
                d->dispatchTouch(eng::EventTouch::Phase::Began, 0, field);
                d->dispatchTouch(eng::EventTouch::Phase::Ended, 0, field);
            }
            d->mainLoop(dt);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(wall);
        state.counters["ratio_x"] = kGameSeconds / wall;
        state.counters["frames_per_s"] = double(frames) / wall;
        state.counters["area_reached"] = model->getArea() + 1;
        state.counters["kills"] = model->getZakoKillNum() + model->getBossKillNum();
        state.counters["taps"] = model->getTotalTapNum().convert_to<double>();
        if (model->getTotalTapNum() == 0) state.SkipWithError("no tap reached the battle");

        eng::Application::uninstall();
        d->reset();
        eng::drainReleasePool();
        DataManager::waitForBackgroundSaves();
        DataManager::destroyInstance();
    }
    ModelClock::reset();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_FastForwardAnHour)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK_MAIN();
