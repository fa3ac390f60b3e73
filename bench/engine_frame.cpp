// One frame of the engine core with 2,000 nodes: scheduler (timers and updates), actions and a
// full visit of the tree, nothing drawn. Target: under 1 ms a frame.
// BM_TapParticle: the emitter every tap of the battle makes, from the game's own file.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ParticleSystem.h"

namespace {

struct Ticking : eng::Node {
    int updates = 0;
    void update(float) override { ++updates; }
};

// Builds 20 layers of 100 nodes, then times the director's frame plus an explicit visit of the
// tree. Building and the first frame stay outside the timed loop.
void BM_EngineFrame2000Nodes(benchmark::State& state) {
    eng::setLogQuiet(true);
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setFrameSize({720, 1280});
    director->setDesignResolutionSize(576, 1024, eng::ResolutionPolicy::FixedWidth);
    auto renderer = eng::createSoftwareRenderer(576, 1024);

    auto scene = eng::Scene::create();
    int fired = 0;
    for (int l = 0; l < 20; ++l) {
        auto layer = eng::Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < 100; ++i) {
            auto node = eng::makeRef<Ticking>();
            node->setContentSize({40, 40});
            node->setAnchorPoint({0.5f, 0.5f});
            node->setPosition(static_cast<float>(i * 5), static_cast<float>(l * 50));
            // Seven z-orders repeat across the siblings, so the order of insertion differs from
            // the z-order.
            layer->addChild(node, i % 7);
            auto move = eng::MoveBy::create(0.5f, {10, 0});
            // Each move is followed by its reverse, so nodes swing 10 units and never drift,
            // however many iterations run.
            node->runAction(eng::RepeatForever::create(eng::Sequence::create(move, move->reverse())));
            node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 30)));
            // Every second node has a timer, 1,000 in all; 0.1 s is about three frames, so they do
            // not fire on each one.
            if (i % 2 == 0) node->schedule([&fired](float) { ++fired; }, 0.1f, "tick");
            // Every tenth node asks for per-frame updates: 200 in all.
            if (i % 10 == 0) node->scheduleUpdate();
        }
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 30);

    for (auto _ : state) {
        director->mainLoop(1.0f / 30);
        scene->visit(*renderer, eng::Affine::identity());
        benchmark::DoNotOptimize(fired);
    }
    state.counters["nodes"] = 2000;
    // The timers hold a reference to the local `fired`, so no frame may run them after this
    // function returns.
    director->reset();
}

// Each pass times both making the emitter and dropping it, since `p` goes out of scope inside the
// loop.
void BM_TapParticle(benchmark::State& state) {
    eng::setLogQuiet(true);
    for (auto _ : state) {
        eng::RefPtr<eng::ParticleSystem> p = eng::ParticleSystem::create("plist/particle_texture_tap.plist");
        if (!p) {
            state.SkipWithError("plist/particle_texture_tap.plist does not load");
            return;
        }
    }
}

}  // namespace

BENCHMARK(BM_EngineFrame2000Nodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapParticle)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
