// The battle frame with the party panel open and all thirteen companions at level 5000 fighting
// (every passive bought; the hero, the monsters and their drops, the heads-up display, the six
// skill buttons and five armour-skill icons on screen), drawn by the software renderer at
// 720 x 1280 (576 x 1024 design, fixed width). Counters: the median and the worst frame and heap
// allocations per frame.
//
// The panel's own parts, alone, without drawing:
// - BM_PartyRowsIdle: the thirteen row buttons' per-frame callbacks when nothing changed (each
//   asks the model's flag of its companion and returns); the goal is almost nothing.
// - BM_PartyRowsRefresh: the same after every flag was raised (the rows on screen repaint).
// - BM_PartyPanelUpdate: the panel's own frame (every DPS text, the totals, the status panel).
//
//   bench_party_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchAllocations.h"
#include "bench/BenchSupport.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "screens/battle/Game.h"
#include "screens/common/CButton.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/MercenaryUpgrade.h"

namespace {

constexpr int kFrameW = 720, kFrameH = 1280;
constexpr float kDt = 1.0f / 30.0f;
constexpr int kLevel = 5000;

// A fresh model in its own folder with the whole party at level 5000.
void buildModel(const std::string& dir) {
    eng::FileUtils::getInstance()->setWritablePath(dir);
    DataManager::destroyInstance();
    DataManager* model = DataManager::getInstance();
    while (!model->getTutorialEndFlg()) model->incTutorialState();
    for (int m = 0; m < DataManager::kMercenaryCount; ++m) {
        model->setMercenaryLv(m, kLevel);
        for (int k = 0; k < 7; ++k) model->lvUpPassiveSkill(m);
    }
    model->setMercenaryArmorLv(0, 1, 1);  // the armour-skill icons show
    for (int s = 0; s < 6; ++s) model->setSkillLv(s, 1);
    model->addCoin(cpp_int("1" + std::string(120, '0')));
}

struct Battle {
    eng::RefPtr<eng::Scene> scene;
    Game* game = nullptr;
    MercenaryUpgrade* panel = nullptr;
};

// The battle scene with the party panel opened from its tab.
Battle buildBattle() {
    auto* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0",
                              "images/main", "images/main2"})
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    Battle b;
    b.scene = Game::scene();
    b.game = dynamic_cast<Game*>(b.scene->getChildren().front().get());
    b.panel = dynamic_cast<MercenaryUpgrade*>(b.game->getChildByTag(tag::MercenaryUpgrade));
    b.game->toggleMercenaryUpgrade();
    return b;
}

class Fixture {
public:
    Fixture() : dir(bench::makeTempDir()) {
        eng::setLogQuiet(true);
        eng::Director* d = eng::Director::getInstance();
        d->reset();
        d->setFrameSize({kFrameW, kFrameH});
        d->setDesignResolutionSize(576, 1024, eng::ResolutionPolicy::FixedWidth);
        buildModel(dir);
        battle = buildBattle();
        d->runWithScene(battle.scene);
        valid = battle.panel && battle.panel->isVisible();
    }
    ~Fixture() {
        eng::Director* d = eng::Director::getInstance();
        d->setRenderer(nullptr);
        d->reset();
        DataManager::destroyInstance();
        std::filesystem::remove_all(dir);
    }
    // Frames with the companions walked in and striking.
    void warmUp() {
        for (int i = 0; i < 150; ++i) eng::Director::getInstance()->mainLoop(kDt);
    }

    std::string dir;
    Battle battle;
    bool valid = false;
};

void BM_PartyPanelBattleFrame(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.valid) {
        state.SkipWithError("the battle scene has no party panel");
        return;
    }
    auto renderer = eng::createSoftwareRenderer(kFrameW, kFrameH);
    eng::Director* d = eng::Director::getInstance();
    d->setRenderer(renderer.get());
    fixture.warmUp();
    std::vector<double> ms;
    bench::startCountingAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        d->mainLoop(kDt);
        ms.push_back(bench::msSince(start));
    }
    state.counters["allocs_per_frame"] = bench::stopCountingAllocations(double(ms.size()));
    bench::reportMedianWorst(state, ms, "");
}
BENCHMARK(BM_PartyPanelBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The thirteen row callbacks of one frame, nothing changed since the last refresh.
void BM_PartyRowsIdle(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.valid) {
        state.SkipWithError("the battle scene has no party panel");
        return;
    }
    fixture.warmUp();
    MercenaryUpgrade* panel = fixture.battle.panel;
    long passes = 0;
    bench::startCountingAllocations();
    for (auto _ : state) {
        for (int m = 0; m < DataManager::kMercenaryCount; ++m) panel->getRowButton(m)->update(kDt);
        ++passes;
    }
    state.counters["allocs_per_frame"] = bench::stopCountingAllocations(double(passes));
}
BENCHMARK(BM_PartyRowsIdle)->Unit(benchmark::kMicrosecond);

// The same after every flag was raised: the rows on screen rebuild their costs and texts.
void BM_PartyRowsRefresh(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.valid) {
        state.SkipWithError("the battle scene has no party panel");
        return;
    }
    fixture.warmUp();
    MercenaryUpgrade* panel = fixture.battle.panel;
    DataManager* model = DataManager::getInstance();
    long passes = 0;
    bench::startCountingAllocations();
    for (auto _ : state) {
        model->reloadLvUpBtn();
        for (int m = 0; m < DataManager::kMercenaryCount; ++m) panel->getRowButton(m)->update(kDt);
        ++passes;
    }
    state.counters["allocs_per_frame"] = bench::stopCountingAllocations(double(passes));
}
BENCHMARK(BM_PartyRowsRefresh)->Unit(benchmark::kMicrosecond);

// The panel's own frame: every companion's DPS text, the party's total and level.
void BM_PartyPanelUpdate(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.valid) {
        state.SkipWithError("the battle scene has no party panel");
        return;
    }
    fixture.warmUp();
    MercenaryUpgrade* panel = fixture.battle.panel;
    long passes = 0;
    bench::startCountingAllocations();
    for (auto _ : state) {
        panel->update(kDt);
        ++passes;
    }
    state.counters["allocs_per_frame"] = bench::stopCountingAllocations(double(passes));
}
BENCHMARK(BM_PartyPanelUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
