/*
 * Checks when the director switches scenes and in what order the old and new ones enter, exit and
 * are freed. A call to replaceScene leaves the running scene in place until the end of a frame, so
 * the tests make the request and then step app in frames of 1/30 s. Tracked scenes report through
 * the shared journal pointer, which the fixture aims at its events vector, and the tests compare
 * that list as a whole. The last test drives the Director singleton without the fixture and checks
 * the arithmetic of the design resolution instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Layer.h"
#include "tests/kit/TestApp.h"

using namespace eng;

namespace {

// Null outside a DirectorTest, which is why Tracked tests it before each write.
std::vector<std::string>* journal = nullptr;

// A scene that records its life and can run code from its onEnter.
struct Tracked : Scene {
    std::string label;
    std::function<void()> whenEntered;
    static RefPtr<Tracked> make(const std::string& label) {
        auto s = makeRef<Tracked>();
        s->label = label;
        return s;
    }
    void onEnter() override {
        // The base call goes first, so whenEntered runs in a scene that has already entered.
        Scene::onEnter();
        if (journal) journal->push_back("enter " + label);
        if (whenEntered) whenEntered();
    }
    void onExit() override {
        // Written before the base call, which takes the children out, so a scene's exit entry
        // precedes those of its descendants.
        if (journal) journal->push_back("exit " + label);
        Scene::onExit();
    }
    // This body runs before the base destructors release the children, so a scene's free entry
    // comes ahead of theirs.
    ~Tracked() override {
        if (journal) journal->push_back("free " + label);
    }
};

struct DirectorTest : ::testing::Test {
    kit::TestApp app;
    std::vector<std::string> events;
    void SetUp() override { journal = &events; }
    // events is declared after app and so destroyed before it. A Tracked scene that dies with app
    // would write into a dead vector if journal still pointed there.
    void TearDown() override { journal = nullptr; }
    Director& d() { return app.director(); }
};

TEST_F(DirectorTest, ReplacementIsDeferredFromHandlersTimersAndActionCallbacks) {
    struct Source {
        const char* name;
        std::function<void(kit::TestApp&, Scene* from, Scene* to)> request;
    };
    const std::vector<Source> sources = {
        {"touch handler",
         [](kit::TestApp& app, Scene* from, Scene* to) {
             auto l = EventListenerTouchOneByOne::create();
             l->onTouchBegan = [](Touch*, Event*) { return true; };
             l->onTouchEnded = [to](Touch*, Event*) {
                 Director::getInstance()->replaceScene(to);
                 EXPECT_NE(Director::getInstance()->getRunningScene(), to);
             };
             Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, from);
             // The tap is delivered between frames, so the request stays pending until a frame is
             // run. The timer and action cases need no extra frame: their callbacks run inside
             // one, and its end makes the switch.
             app.tap(10, 10);
             EXPECT_NE(Director::getInstance()->getRunningScene(), to);
             app.frames(1);  // the switch comes at the end of the next frame
         }},
        {"timer",
         [](kit::TestApp& app, Scene* from, Scene* to) {
             from->scheduleOnce(
                 [to](float) {
                     Director::getInstance()->replaceScene(to);
                     EXPECT_NE(Director::getInstance()->getRunningScene(), to);
                 },
                 0.1f, "wincutin");
             // Three frames of 1/30 s. The timer fires in the last of them, and the same frame
             // ends with the switch.
             app.advance(0.1);
         }},
        {"action callback",
         [](kit::TestApp& app, Scene* from, Scene* to) {
             from->runAction(Sequence::create(ScaleTo::create(0.1f, 0), CallFunc::create([to] {
                                                  Director::getInstance()->replaceScene(to);
                                              })));
             app.advance(0.1);
         }},
    };
    for (auto& source : sources) {
        SCOPED_TRACE(source.name);
        auto from = Tracked::make("from");
        auto to = Tracked::make("to");
        app.run(from);
        // Drops the entry of from and, after the first round, the exit and free entries of the
        // previous round's scene.
        events.clear();
        source.request(app, from, to);
        EXPECT_EQ(d().getRunningScene(), to.get());
        EXPECT_EQ(events, (std::vector<std::string>{"exit from", "enter to"}));
        // The test's own reference is the last one by now. If the director still held the old
        // scene, no free entry would follow.
        from = nullptr;
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "free from");  // freed at the end of that frame
    }
}

// A replacement requested inside onEnter is carried out in the same frame, not put off to the next
// one.
TEST_F(DirectorTest, IncomingOnEnterMayReplaceItselfAtOnce) {
    auto prestige = Tracked::make("prestige");
    auto game = Tracked::make("game");
    Tracked* rawGame = game.get();
    // The raw pointer keeps prestige from owning game; the local reference holds game alive until
    // the director takes it.
    prestige->whenEntered = [rawGame] { Director::getInstance()->replaceScene(rawGame); };
    d().runWithScene(prestige);
    // Leaves the director as the owner, so the free entry shows when it lets go: after game has
    // entered.
    prestige = nullptr;
    app.frames(1);
    EXPECT_EQ(d().getRunningScene(), rawGame);
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter prestige", "exit prestige", "enter game", "free prestige"}));

    // A scene that keeps replacing itself with fresh copies is cut off, not looped for ever.
    std::function<void()> again = [&] {
        auto next = Tracked::make("loop");
        next->whenEntered = again;
        // next goes out of scope here, so the pending request has to hold the scene. Its
        // whenEntered is a copy of this function, which asks for one more scene as soon as it
        // enters.
        Director::getInstance()->replaceScene(next);
    };
    again();
    app.frames(1);
    EXPECT_TRUE(app.logged("chained replacements"));
}

TEST_F(DirectorTest, OldTreeExitsWholeBeforeAnyNodeIsFreedAndStaysUsable) {
    // A drop whose exit pays into the HUD, a sibling of its grandparent's other child.
    struct Coin : Node {
        std::vector<std::string>* out;
        ~Coin() override { out->push_back("free coin"); }
        void onExit() override {
            // Up from the coin to the layer, then to battle, then across to the HUD. This works
            // during exit only because the tree is still linked.
            Node* hud = getParent()->getParent()->getChildByName("ui");
            out->push_back(std::string("coin pays; hud ") + (hud->isRunning() ? "running" : "exited"));
            hud->runAction(ScaleTo::create(0.1f, 1.2f));  // accepted, stays paused
            hud->setTag(99);
            Node::onExit();
        }
    };
    auto battle = Tracked::make("battle");
    auto layer = Layer::create();
    auto coin = makeRef<Coin>();
    coin->out = &events;
    layer->addChild(coin);
    // Children exit in z order: the layer at 5 goes before the HUD at 7073, so the coin finds the
    // HUD still running.
    battle->addChild(layer, 5);
    auto hud = Node::create();
    battle->addChild(hud, 7073, "ui");
    // From here the tree owns the coin and the layer, while hud stays referenced so that it can be
    // inspected after battle is gone.
    coin = nullptr;
    layer = nullptr;
    app.run(battle);
    events.clear();
    d().replaceScene(Scene::create());
    battle = nullptr;
    app.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"exit battle", "coin pays; hud running", "free battle",
                                                "free coin"}));
    EXPECT_EQ(hud->getTag(), 99);
    EXPECT_EQ(hud->getNumberOfRunningActions(), 0u);  // cleanup stopped it with the old tree
}

TEST_F(DirectorTest, FadeEntersTheIncomingSceneWhenItBegins) {
    auto splash = Tracked::make("splash");
    auto loading = Tracked::make("loading");
    app.run(splash);
    double ticked = -1;
    // Scheduled before the scene runs; the second is counted from the moment the scene enters.
    loading->scheduleOnce([&](float) { ticked = d().getTotalTime(); }, 1.0f, "load");
    auto fade = TransitionFade::create(0.5f, loading);
    events.clear();
    d().replaceScene(fade);
    app.frames(1);
    // The switch ended this frame, so this is the time at which the fade began.
    double start = d().getTotalTime();
    EXPECT_EQ(events, (std::vector<std::string>{"exit splash", "enter loading"}));
    EXPECT_EQ(d().getRunningScene(), fade.get());
    EXPECT_EQ(fade->getVeilOpacity(), 0);
    app.frames(7);  // 0.233 s: nearly black
    // The veil reaches full black halfway, at 0.25 s. Seven frames are 7/30 s, or 0.933 of that
    // half, and 0.933 × 255 is 238.
    EXPECT_EQ(fade->getVeilOpacity(), 238);
    app.frames(7);
    // Fourteen frames make 0.467 s, still short of 0.5 s, so the fade is the running scene for one
    // frame more.
    EXPECT_EQ(d().getRunningScene(), fade.get());
    app.frames(1);  // 0.5 s
    EXPECT_EQ(d().getRunningScene(), loading.get());
    EXPECT_TRUE(loading->isRunning());
    // Handing over from the fade to its scene must not enter that scene a second time.
    EXPECT_EQ(std::count(events.begin(), events.end(), "enter loading"), 1);
    app.advance(1.0);
    // The tolerance is far below one frame, so a timer started even a frame late would fail.
    EXPECT_NEAR(ticked - start, 1.0, 1e-4);  // its timers ran from the start of the fade
}

TEST_F(DirectorTest, FadeReplacedMidwayTakesItsIncomingSceneDown) {
    auto first = Tracked::make("first");
    auto second = Tracked::make("second");
    auto third = Tracked::make("third");
    app.run(first);
    d().replaceScene(TransitionFade::create(0.5f, second));
    app.frames(3);
    d().replaceScene(third);
    app.frames(1);
    EXPECT_EQ(d().getRunningScene(), third.get());
    EXPECT_FALSE(second->isRunning());
    // The fade is no Tracked scene and leaves no entries. No free entries appear either, because
    // the three locals still hold their scenes.
    EXPECT_EQ(events, (std::vector<std::string>{"enter first", "exit first", "enter second", "exit second",
                                                "enter third"}));
}

TEST_F(DirectorTest, StoppedAnimationFreezesEverythingIncludingQueuedWork) {
    auto s = Tracked::make("s");
    app.run(s);
    int ran = 0;
    s->schedule([&](float) { ++ran; }, 0, "tick");
    d().stopAnimation();
    MainThreadQueue::getInstance()->post([&] { ran += 100; });
    app.advance(1.0);
    EXPECT_EQ(ran, 0);
    d().startAnimation();
    app.frames(1);
    // One tick and one posted task: the task was kept while stopped, and the stopped second is not
    // made up with extra ticks.
    EXPECT_EQ(ran, 101);
}

TEST_F(DirectorTest, EndExitsTheSceneAndStopsTheLoop) {
    auto s = Tracked::make("s");
    app.run(s);
    d().end();
    // end() only asks; the next frame takes the scene down, so the caller may still finish its
    // work in it.
    EXPECT_FALSE(d().isEnded());
    app.frames(1);
    EXPECT_TRUE(d().isEnded());
    EXPECT_EQ(d().getRunningScene(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"enter s", "exit s"}));
}

TEST(DesignResolution, VisibleSizeAndOriginFollowThePolicy) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size design;
        Size win, visible;
        Vec2 origin;
    } cases[] = {
        {{720, 1280}, ResolutionPolicy::FixedWidth, {576, 1024}, {576, 1024}, {576, 1024}, {0, 0}},
        {{1080, 2340}, ResolutionPolicy::FixedWidth, {576, 1024}, {576, 1248}, {576, 1248}, {0, 0}},
        {{768, 1024}, ResolutionPolicy::NoBorder, {768, 1024}, {768, 1024}, {768, 1024}, {0, 0}},
        // Squat: scale = max(1.25, 1.171875) = 1.25 → visible 768 × 960, origin (0, 32).
        {{960, 1200}, ResolutionPolicy::NoBorder, {768, 1024}, {768, 1024}, {768, 960}, {0, 32}},
        // Wider than 3:4: scale = 1.5 → visible 640 × 1024, origin (64, 0).
        {{960, 1536}, ResolutionPolicy::NoBorder, {768, 1024}, {768, 1024}, {640, 1024}, {64, 0}},
    };
    Director* d = Director::getInstance();
    for (auto& c : cases) {
        // The director is shared by the whole process, so the design resolution of the previous
        // row must be cleared before the check below.
        d->reset();
        d->setFrameSize(c.frame);
        EXPECT_EQ(d->getVisibleSize(), c.frame);  // before any design resolution
        d->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_EQ(d->getWinSize(), c.win);
        EXPECT_EQ(d->getVisibleSize(), c.visible);
        EXPECT_EQ(d->getVisibleOrigin(), c.origin);
        // The window's bottom-left pixel is the visible origin; its top-right the far corner.
        Vec2 bl = d->convertToDesign({0, c.frame.height});
        EXPECT_NEAR(bl.x, c.origin.x, 1e-3);
        EXPECT_NEAR(bl.y, c.origin.y, 1e-3);
        // Window y runs down and design y runs up, so y = 0 is the top. In the squat row, (960, 0)
        // becomes (768, 992), which is 32 + 960 high.
        Vec2 tr = d->convertToDesign({c.frame.width, 0});
        EXPECT_NEAR(tr.x, c.origin.x + c.visible.width, 1e-3);
        EXPECT_NEAR(tr.y, c.origin.y + c.visible.height, 1e-3);
    }
    d->reset();
}

}  // namespace
