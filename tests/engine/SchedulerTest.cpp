/*
 * Steps a test app through frames and checks when, how often and in what order the scheduler runs
 * node callbacks. The fixture starts an empty scene; each test then adds nodes, arms keyed timers
 * or the per-frame update, advances time and looks at what the callbacks recorded. Many callbacks
 * capture locals by reference, so those locals must outlive the last advance. Only the loading
 * test reads clock times, and it notes a start mark first because the clock is already past zero
 * by then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/schedule/Scheduler.h"
#include "tests/kit/TestApp.h"

using namespace eng;

namespace {

double now() {
    return Director::getInstance()->getTotalTime();
}

struct SchedulerTest : ::testing::Test {
    kit::TestApp app;
    RefPtr<Scene> scene = Scene::create();
    void SetUp() override { app.run(scene); }
    // Time since the scene started, in whole frames, as seconds.
    double sinceStart(double t) const { return std::round((t - start) * 30) / 30; }
    double start = 0;
};

// A loading-style layer: timers armed in init, before the scene runs.
struct Ticker : Layer {
    std::vector<double> ticks;
    double switched = -1;
    bool init() override {
        if (!Layer::init()) return false;
        schedule(
            [this](float) {
                // Recorded before the count is tested, so the eleventh tick, at 5.0 s, already
                // arms the switch. Each later tick replaces the pending shot under the same key,
                // and as ticks come 0.4 s apart it cannot reach its 0.5 s delay until they stop.
                ticks.push_back(now());
                // From the eleventh tick on, each tick re-arms the one-shot switch.
                if (ticks.size() >= 11) scheduleOnce([this](float) { switched = now(); }, 0.5f, "wincutin");
            },
            0.4f, 15, 1.0f, "load");
        return true;
    }
};

TEST_F(SchedulerTest, RepeatingTimerAndReArmedOneShotKeepTheLoadingTimes) {
    auto ticker = makeRef<Ticker>();
    app.advance(3.0);  // nothing runs before the layer enters
    scene->addChild(ticker);
    start = now();
    app.advance(10.0);
    // The repeat count excludes the first run: 1 + 15 = 16 ticks, the last at 1.0 + 15 * 0.4 = 7.0
    // s.
    ASSERT_EQ(ticker->ticks.size(), 16u);
    for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(sinceStart(ticker->ticks[i]), 1.0 + 0.4 * i, 1e-9) << i;
    // Re-armed every 0.4 s, it fires 0.5 s after the last re-arm.
    EXPECT_NEAR(sinceStart(ticker->switched), 7.5, 1e-9);
    EXPECT_FALSE(ticker->isScheduled("load"));
}

TEST_F(SchedulerTest, EntriesRunInRegistrationOrderAndKeepTheirPlaceWhenReArmed) {
    std::string order;
    struct Updater : Node {
        std::string* out;
        char mark;
        void update(float) override { *out += mark; }
    };
    auto a = makeRef<Updater>();
    a->out = &order;
    a->mark = 'u';
    auto b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // An interval of 0 runs the callback on every frame.
    b->schedule([&](float) { order += '1'; }, 0, "first");
    a->scheduleUpdate();
    b->schedule([&](float) { order += '2'; }, 0, "second");
    b->schedule([&](float) { order += 'F'; }, 0, "first");  // re-armed: keeps its place
    app.frames(2);
    EXPECT_EQ(order, "Fu2Fu2");
}

TEST_F(SchedulerTest, UnscheduledUpdateMissesTheFramesMeanwhile) {
    struct Counter : Node {
        int calls = 0;
        float last = 0;
        void update(float dt) override {
            ++calls;
            last = dt;
        }
    };
    auto c = makeRef<Counter>();
    scene->addChild(c);
    c->scheduleUpdate();
    c->scheduleUpdate();  // twice is once
    app.frames(3);
    c->unscheduleUpdate();
    app.frames(10);
    EXPECT_EQ(c->calls, 3);
    c->scheduleUpdate();
    app.frames(1);
    EXPECT_EQ(c->calls, 4);
    // The step is one frame long, not the eleven that passed since the previous call.
    EXPECT_FLOAT_EQ(c->last, kit::TestApp::kFrame);
}

TEST_F(SchedulerTest, CallbacksMayCancelOrReArmThemselvesAndOthers) {
    auto n = Node::create();
    scene->addChild(n);
    int polls = 0, escapes = 0, again = 0;
    n->schedule(
        [&](float) {
            // Cancels its own timer while running; 2 s would otherwise leave room for far more
            // than three polls.
            if (++polls == 3) n->unschedule("poll");
        },
        0.05f, "poll");
    n->scheduleOnce([&](float) { ++escapes; }, 1.0f, "showEscape");
    // Runs at 0.5 s, before the 1.0 s shot it cancels, so that shot never counts.
    n->scheduleOnce([&](float) { n->unschedule("showEscape"); }, 0.5f, "cancel");
    n->scheduleOnce(
        [&](float) {
            if (++again < 3) n->scheduleOnce([&](float) { ++again; }, 0.2f, "self");
        },
        0.2f, "self");
    app.advance(2.0);
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(escapes, 0);
    EXPECT_EQ(again, 2);  // the first run re-armed its own key once, with a new callback
    EXPECT_FALSE(n->isScheduled("poll"));
}

TEST_F(SchedulerTest, TimersPauseOffTheTreeStopAtCleanupAndWhileTheAnimationIsStopped) {
    auto n = Node::create();
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 1.0f, "t");
    scene->addChild(n);
    app.advance(0.5);
    // Without cleanup the timer is kept but frozen: 0.5 s of its 1.0 s is used up, and the
    // remainder runs only once the node is back and the animation restarted.
    n->removeFromParentAndCleanup(false);
    app.advance(5.0);
    EXPECT_EQ(fired, 0);
    scene->addChild(n);
    app.director().stopAnimation();
    app.advance(5.0);
    EXPECT_EQ(fired, 0);
    app.director().startAnimation();
    app.advance(0.5);
    EXPECT_EQ(fired, 1);

    n->schedule([&](float) { ++fired; }, 0.1f, "r");
    n->removeFromParent();
    app.advance(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(n->isScheduled("r"));
}

TEST_F(SchedulerTest, FasterThanTheFrameRunsOncePerFrame) {
    auto n = Node::create();
    scene->addChild(n);
    int checks = 0;
    // The interval is half a frame, yet a frame does not run the callback twice to catch up.
    n->schedule([&](float) { ++checks; }, 1.0f / 60, "wrap");
    app.frames(30);
    EXPECT_EQ(checks, 30);
}

}  // namespace
