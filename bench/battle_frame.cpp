// The real battle frame with auto-tap (one tap a frame), at a 720 x 1280 frame (576 x 1024
// design, fixed width). Each frame is a whole director frame: updates, actions, taps, drawing.
// - A returning player (no party) at area 1 (monsters die quickly: coins, walk-ins and scrolling)
//   and at area 500 (a monster that does not die: damage numbers on every tap).
// - The heaviest battle: all thirteen companions at level 5000 with every passive, their armour
//   skills, the six active skills pressed on their buttons and kept running (the hero's strike
//   every second, the shadow clone, the skills' particles), at area 1 (a kill every few frames:
//   coins, walk-ins, a new area every few seconds) and at area 500 (a new background soon).
// - Software backend: median and worst frame, heap allocations per frame. Goal: under 15 ms.
// - Window backend (run under xvfb-run): wall time and the main thread's CPU time per frame
//   (the engine's own work; the driver may draw on other threads). Goal: CPU at most 3.3 ms.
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
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/ReleasePool.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "tests/kit/GameTime.h"

namespace {

constexpr int kFrameW = 720, kFrameH = 1280;
constexpr float kDt = 1.0f / 30.0f;
constexpr int kPartyLevel = 5000;
constexpr int kActiveSkills = 6;
constexpr int kArmourSkillTypes = 5;  // types 1..5

enum class Load { Returning, FullParty };

// The whole party at its top level with every passive and armour piece, every skill learned,
// every story read (the party clears stages: a story would cover the battle).
void buildFullParty(DataManager* model) {
    for (const std::string& story : DataManager::getStoryFileNames())
        model->setShowStoryFile("story/" + story);
    for (int m = 0; m < DataManager::kMercenaryCount; ++m) {
        model->setMercenaryLv(m, kPartyLevel);
        for (int k = 0; k < 7; ++k) model->lvUpPassiveSkill(m);
        for (int k = 1; k <= kArmourSkillTypes; ++k) model->setMercenaryArmorLv(m, k, 1);
    }
    for (int s = 0; s < kActiveSkills; ++s) model->setSkillLv(s, 1);
}

// Presses every active-skill button where it stands, as a player's finger would.
void pressSkillButtons() {
    eng::Director* d = eng::Director::getInstance();
    eng::Node* game = d->getRunningScene()->getChildren().front().get();
    for (int s = 0; s < kActiveSkills; ++s) {
        eng::Node* button = game->getChildByTag(tag::skillButton(s));
        if (!button) continue;
        const eng::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        d->dispatchTouch(eng::EventTouch::Phase::Began, 0, at);
        d->dispatchTouch(eng::EventTouch::Phase::Ended, 0, at);
    }
}

// A player at `area` (0-based), the sheets the loading scene registers, the battle scene
// entered and warmed up for 4 s (the hero's walk-in, first uploads and label textures).
class Battle {
public:
    Battle(int area, Load load, eng::Renderer* renderer) : dir(bench::makeTempDir()), load(load) {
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
        if (load == Load::FullParty) buildFullParty(model);
        d->runWithScene(Game::scene());
        d->setRenderer(renderer);
        for (int i = 0; i < 120; ++i) {
            if (i == 30 && load == Load::FullParty) pressSkillButtons();  // the hero has walked in
            frame();
        }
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
    // One frame of auto-tap (its time topped up so it never runs out); with the full party the
    // skills' clocks are topped up too and the hero strikes again every second.
    void frame() {
        model->setAutoTapTime(100);
        if (load == Load::FullParty) keepSkillsRunning();
        eng::Director::getInstance()->mainLoop(kDt);
        ++frames;
    }

private:
    void keepSkillsRunning() {
        for (int s = 1; s < kActiveSkills; ++s) model->setSkillTime(s, 30);
        for (int t = 1; t <= kArmourSkillTypes; ++t) model->useArmorSkill(t);
        if (frames % 30 == 0)
            eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::Skill0);
    }

    std::string dir;
    Load load;
    DataManager* model = nullptr;
    long frames = 0;
};

void BM_BattleFrameSoftware(benchmark::State& state) {
    auto renderer = eng::createSoftwareRenderer(kFrameW, kFrameH);
    Battle battle(int(state.range(0)), Load(state.range(1)), renderer.get());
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
    ->ArgNames({"area_index", "full_party"})
    ->ArgsProduct({{0, 499}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void BM_BattleFrameWindow(benchmark::State& state) {
    SDL_Window* window = bench::openBenchWindow(state, kFrameW, kFrameH);
    if (!window) return;
    {
        auto renderer = eng::createWindowRenderer(window);
        Battle battle(int(state.range(0)), Load(state.range(1)), renderer.get());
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
    ->ArgNames({"area_index", "full_party"})
    ->ArgsProduct({{0, 499}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
