// A battle-like frame drawn by each backend: a tiled sky, four background strips, 14 animated
// characters, 10 monsters, about 60 particles, 30 labels (5 of them changing every frame), 30
// coins in flight and the five radial skill rings, at a 720 x 1280 frame (576 x 1024 design,
// fixed width). Each frame is a whole director frame (actions, animations, particles, label
// updates, draw, present).
// Counters: frame_median_ms and frame_worst_ms (wall time of single frames), engine_cpu_ms (CPU
// time of the drawing thread per frame: with a window, the time the driver's own threads take
// is left out), allocs_per_frame (heap allocations), draw_calls and peak_rss_MB (max RSS).
// Targets: software backend under 15 ms a frame, window backend under 3.3 ms of engine CPU.
// BM_IrisFrame times the restructure iris: an inverted disc stencil (threshold 0) at scale 5
// and 0.8 over a full-screen black veil, over the battle frame, on the software backend.
// BM_ComposeBodyAndWeapon times one offscreen composition of two sprite frames.
//
//   bench_render_frame                       software backend (no display needed)
//   bench_render_frame --benchmark_filter=Software/fast_copies:1   the software frame alone
//   xvfb-run -a -s "-screen 0 720x1280x24" bench_render_frame   also the window backend
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

#include "bench/BenchAllocations.h"
#include "bench/BenchSupport.h"
#include "bench/BenchWindow.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

using namespace eng;

constexpr int kFrameW = 720, kFrameH = 1280;
const std::string kFont = "fonts/logotypejp_mp_b_1.ttf";

RefPtr<Animation> animation(const std::vector<std::string>& names, float delay) {
    std::vector<RefPtr<SpriteFrame>> frames;
    for (auto& n : names)
        if (auto f = SpriteFrameCache::getInstance()->findSpriteFrame(n)) frames.push_back(f);
    return frames.empty() ? nullptr : Animation::createWithSpriteFrames(frames, delay);
}

RefPtr<Sprite> tiled(const std::string& file, const Rect& rect) {
    RefPtr<Texture> t = TextureCache::getInstance()->addImage(file);
    if (!t) return Sprite::create();
    t->setTexParameters({true, true});
    return Sprite::createWithTexture(t, rect);
}

// Builds the battle frame; `changing` receives the five labels rewritten every frame.
RefPtr<Scene> battleScene(std::vector<Label*>& changing) {
    auto* frames = SpriteFrameCache::getInstance();
    for (const char* s :
         {"images/main", "images/players0", "images/avatar_m0", "images/avatar_m1", "images/bg0"})
        frames->addSpriteFramesWithFile(std::string(s) + ".plist", std::string(s) + ".png");
    Director* d = Director::getInstance();
    const float W = d->getVisibleSize().width, H = d->getVisibleSize().height, top = H;
    auto scene = Scene::create();

    auto sky = tiled("main_bg/main_bg_a_00.png", Rect(0, 0, W, 512));
    sky->setAnchorPoint({0.5f, 1});
    sky->setPosition(W / 2, top);
    scene->addChild(sky, 0);
    const char* strips[] = {"main_bg_b_00.png", "main_bg_c_00.png", "main_bg_d_00.png", "main_bg_e_00.png"};
    for (int i = 0; i < 4; ++i) {
        auto strip = Sprite::createWithSpriteFrameName(strips[i]);
        if (!strip) continue;
        strip->setAnchorPoint({0.5f, 1});
        strip->setPosition(W / 2, top - 200 - 60 * float(i));
        strip->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(2, {-20.f * float(i + 1), 0}), MoveBy::create(2, {20.f * float(i + 1), 0}))));
        scene->addChild(strip, 1 + i);
    }
    auto ground = Sprite::create();
    ground->setTextureRect(Rect(0, 0, W, 370));
    ground->setColor({64, 40, 48});
    ground->setAnchorPoint({0.5f, 1});
    ground->setPosition(W / 2, top - 512);
    scene->addChild(ground, 5);

    // 14 characters: the hero, its shadow and 12 companions, all animated.
    for (int i = 0; i < 14; ++i) {
        std::string a, b;
        if (i < 2) {
            a = "p_form_00_r_0.png", b = "p_form_00_r_1.png";
        } else {
            char n0[32], n1[32];
            std::snprintf(n0, sizeof n0, "h_%02d_0_r_0.png", (i - 2) % 13);
            std::snprintf(n1, sizeof n1, "h_%02d_0_r_1.png", (i - 2) % 13);
            a = n0, b = n1;
        }
        auto c = Sprite::createWithSpriteFrameName(a);
        if (!c) continue;
        c->setPosition(40 + float(i % 7) * 80, top - 440 - float(i / 7) * 90);
        if (i == 1) {
            c->setFlippedX(true);
            c->setColor({0, 0, 0});
            c->setOpacity(100);
        }
        if (auto anim = animation({a, b}, 0.2f)) c->runAction(RepeatForever::create(Animate::create(anim)));
        scene->addChild(c, 10);
    }
    // 10 monsters, bobbing.
    for (int i = 0; i < 10; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "mob/monster_n_%03d.png", i);
        auto m = Sprite::create(name);
        if (!m) continue;
        m->setScale(0.5f);
        m->setPosition(60 + float(i % 5) * 110, top - 250 - float(i / 5) * 120);
        m->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {0, 8}), MoveBy::create(0.5f, {0, -8}))));
        scene->addChild(m, 9);
    }
    // About 60 particles: two endless 30-particle systems.
    for (int i = 0; i < 2; ++i) {
        if (auto ps = ParticleSystem::create("plist/goddess_particle_texture.plist")) {
            ps->setPosition(W / 2 + (i ? 150.f : -150.f), top - 400);
            scene->addChild(ps, 20);
        }
    }
    // 30 labels: 25 static, 5 rewritten every frame.
    for (int i = 0; i < 30; ++i) {
        auto l = Label::createWithTTF(i < 25 ? "攻撃力 12345" : "0", kFont, 20);
        if (!l) continue;
        l->setPosition(60 + float(i % 5) * 110, 60 + float(i / 5) * 40);
        l->setColor({255, 255, 255});
        scene->addChild(l, 30);
        if (i >= 25) changing.push_back(l.get());
    }
    // 30 coins in flight: spinning, jumping back and forth.
    for (int i = 0; i < 30; ++i) {
        auto coin = Sprite::createWithSpriteFrameName("coin_" + std::to_string(i % 4) + ".png");
        if (!coin) continue;
        coin->setPosition(40 + float(i % 10) * 50, top - 560 - float(i / 10) * 40);
        std::vector<std::string> spin;
        for (int k = 0; k < 4; ++k) spin.push_back("coin_" + std::to_string((i + k) % 4) + ".png");
        coin->runAction(RepeatForever::create(Animate::create(animation(spin, 0.05f))));
        auto jump = JumpBy::create(0.6f, {30, 0}, 40, 1);
        coin->runAction(RepeatForever::create(Sequence::create(jump, jump->reverse())));
        scene->addChild(coin, 40);
    }
    // The five skill rings of the HUD, radial, at different stages.
    for (int i = 0; i < 5; ++i) {
        auto face = Sprite::createWithSpriteFrameName("main_skill_bar.png");
        if (!face) continue;
        auto ring = ProgressTimer::create(face);
        ring->setType(ProgressTimer::Type::Radial);
        ring->setColor({57, 239, 255});
        ring->setPercentage(15.f + 20.f * float(i));
        ring->setPosition(60 + float(i) * 110, 160);
        scene->addChild(ring, 30);
    }
    return scene;
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void runFrames(benchmark::State& state, Renderer& renderer) {
    Director* d = Director::getInstance();
    std::vector<Label*> changing;
    auto scene = battleScene(changing);
    d->runWithScene(scene);
    d->setRenderer(&renderer);
    const float dt = 1.0f / 30.0f;
    for (int i = 0; i < 30; ++i) d->mainLoop(dt);  // warm up: uploads, first label textures
    long frame = 0;
    std::vector<double> frameMs;
    frameMs.reserve(size_t(state.max_iterations));
    renderer.resetStats();
    const double cpuStart = bench::threadCpuMs();
    bench::startCountingAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++frame;
        for (size_t k = 0; k < changing.size(); ++k)
            changing[k]->setString(std::to_string(frame * 7 + long(k)));
        d->mainLoop(dt);
        frameMs.push_back(bench::msSince(start));
    }
    const double allocsPerFrame = bench::stopCountingAllocations(double(frame));
    const double cpuMs = bench::threadCpuMs() - cpuStart;
    bench::reportMedianWorst(state, frameMs, "frame_");
    state.counters["engine_cpu_ms"] = cpuMs / double(frame);
    state.counters["draw_calls"] = double(renderer.getStats().drawCalls) / double(frame);
    state.counters["allocs_per_frame"] = allocsPerFrame;
    state.counters["peak_rss_MB"] = double(peakKb()) / 1024.0;
    d->setRenderer(nullptr);
    d->reset();
}

void setUpDirector() {
    setLogQuiet(true);
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize({kFrameW, kFrameH});
    d->setDesignResolutionSize(576, 1024, ResolutionPolicy::FixedWidth);
}

// fast_copies:0 draws every copy the way SDL's software renderer does on its own (blended,
// stretched on each draw), for comparison.
void BM_SoftwareBackendFrame(benchmark::State& state) {
    setUpDirector();
    auto renderer = createSoftwareRenderer(kFrameW, kFrameH, state.range(0) != 0);
    runFrames(state, *renderer);
}
BENCHMARK(BM_SoftwareBackendFrame)
    ->ArgName("fast_copies")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

void BM_WindowBackendFrame(benchmark::State& state) {
    SDL_Window* window = bench::openBenchWindow(state, kFrameW, kFrameH);
    if (!window) return;
    {
        setUpDirector();
        auto renderer = createWindowRenderer(window);
        if (renderer) runFrames(state, *renderer);
    }
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_WindowBackendFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The iris wipe at its widest (scale 5, the disc covering the screen) and at its narrowest open
// size (0.8), drawn over the battle frame every frame.
void BM_IrisFrame(benchmark::State& state) {
    setUpDirector();
    auto renderer = createSoftwareRenderer(kFrameW, kFrameH);
    Director* d = Director::getInstance();
    std::vector<Label*> changing;
    auto scene = battleScene(changing);
    const float W = d->getVisibleSize().width, H = d->getVisibleSize().height;
    auto stencil = Sprite::create("window/maru.png");
    if (!stencil) {
        state.SkipWithError("window/maru.png missing");
        return;
    }
    stencil->setPosition(W / 2, H / 2 + 120);
    stencil->setScale(float(state.range(0)) / 10.f);
    auto iris = ClippingNode::create(stencil);
    iris->setInverted(true);
    iris->setAlphaThreshold(0);
    auto veil = Sprite::create();
    veil->setTextureRect(Rect(0, 0, W, H));
    veil->setColor({0, 0, 0});
    veil->setAnchorPoint({0, 0});
    iris->addChild(veil);
    scene->addChild(iris, 7125, 7125);
    d->runWithScene(scene);
    d->setRenderer(renderer.get());
    for (int i = 0; i < 10; ++i) d->mainLoop(1.0f / 30.0f);
    for (auto _ : state) d->mainLoop(1.0f / 30.0f);
    d->setRenderer(nullptr);
    d->reset();
}
BENCHMARK(BM_IrisFrame)->Arg(50)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(2);

// One offscreen composition of the hero's body and weapon frames into a new frame, as each
// strike does during auto-tap (about 120 a second).
void BM_ComposeBodyAndWeapon(benchmark::State& state) {
    setUpDirector();
    auto* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("images/players0.plist", "images/players0.png");
    RefPtr<SpriteFrame> body = frames->findSpriteFrame("p_form_00_a_0.png");
    RefPtr<SpriteFrame> weapon = frames->findSpriteFrame("p_weapon_00_a_0.png");
    if (!body || !weapon) {
        state.SkipWithError("players0 sheet missing");
        return;
    }
    Size size = body->getOriginalSize();
    for (auto _ : state) {
        auto rt = RenderTexture::create(int(size.width), int(size.height));
        rt->begin();
        for (SpriteFrame* f : {body.get(), weapon.get()}) {
            auto s = Sprite::createWithSpriteFrame(f);
            s->setFlippedY(true);
            s->setPosition(size.width / 2, size.height / 2);
            rt->addNode(s);
        }
        rt->end();
        auto frame = SpriteFrame::createWithTexture(rt->getTexture(), Rect(0, 0, size.width, size.height));
        benchmark::DoNotOptimize(frame.get());
    }
    state.counters["size_px"] = double(size.width * size.height);
    Director::getInstance()->reset();
}
BENCHMARK(BM_ComposeBodyAndWeapon)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
