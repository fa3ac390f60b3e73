/*
 * Pins down how the event dispatcher behaves when handlers change things while it is at work. The
 * custom event tests add, remove and dispatch from inside callbacks and compare the calls made.
 * The touch tests build a tree of pads whose listeners write to a shared log, run the scene, send
 * touches through app and compare the log, so the order of entries is the order in which listeners
 * were asked. Touches go from the topmost node down, while the back key goes through the nodes in
 * rising z order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "tests/kit/TestApp.h"

using namespace eng;

namespace {

// Looked up on each call, so no test keeps a dispatcher from an earlier app.
EventDispatcher& events() {
    return *Director::getInstance()->getEventDispatcher();
}

// ---- custom events

TEST(CustomEvents, ReentrancyRules) {
    kit::TestApp app;
    std::vector<std::string> calls;
    EventListenerCustom* second = nullptr;
    EventListenerCustom* late = nullptr;

    // A killing hit: the first listener adds the next monster's listener during the dispatch,
    // and removes the second listener before its turn.
    events().addCustomEventListener(event::DamageMob, [&](EventCustom* e) {
        // The payload is an untyped pointer to the sender's own variable. Sender and listener must
        // agree on its type, and it is good only during the dispatch.
        calls.push_back("first " + std::to_string(*static_cast<int*>(e->getUserData())));
        // The guard adds the listener once; without it the second dispatch would add another.
        if (!late)
            late = events().addCustomEventListener(event::DamageMob,
                                                   [&](EventCustom*) { calls.push_back("late"); });
        events().removeEventListener(second);
        // A dispatch inside the dispatch.
        events().dispatchCustomEvent(event::StayMercenary);
    });
    second =
        events().addCustomEventListener(event::DamageMob, [&](EventCustom*) { calls.push_back("second"); });
    events().addCustomEventListener(event::StayMercenary, [&](EventCustom*) { calls.push_back("stay"); });

    int damage = 7;
    events().dispatchCustomEvent(event::DamageMob, &damage);
    // late was added during this dispatch and has to wait for the next one, while the removal of
    // second took effect at once. The nested event ran to its end inside the first listener, so
    // its entry comes directly after.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "stay"}));

    calls.clear();
    events().dispatchCustomEvent(event::DamageMob, &damage);
    // late comes last because it was added last.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "stay", "late"}));
}

TEST(CustomEvents, ListenerMayRemoveItselfAndOthersDuringItsCall) {
    kit::TestApp app;
    int a = 0, b = 0;
    // Declared apart from the assignment so that the lambda, which captures it by reference, sees
    // the registered listener when it is called.
    EventListenerCustom* self = nullptr;
    self = events().addCustomEventListener(event::LoadCloudSaveTime, [&](EventCustom*) {
        ++a;
        events().removeEventListener(self);  // the busy dialog removing its own listener
        events().removeCustomEventListeners(event::ModalGrayOn);
    });
    events().addCustomEventListener(event::LoadCloudSaveTime, [&](EventCustom*) { ++b; });
    events().addCustomEventListener(event::ModalGrayOn, [&](EventCustom*) { ++b; });
    EXPECT_TRUE(events().hasEventListener(event::ModalGrayOn));
    events().dispatchCustomEvent(event::LoadCloudSaveTime);
    events().dispatchCustomEvent(event::LoadCloudSaveTime);
    events().dispatchCustomEvent(event::ModalGrayOn);
    EXPECT_EQ(a, 1);
    // The second listener counts once for each of the two LoadCloudSaveTime events, even though
    // the first removed itself ahead of it. The ModalGrayOn listener was removed before its event
    // and adds nothing.
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(events().hasEventListener(event::ModalGrayOn));
    EXPECT_FALSE(events().hasEventListener("nobody"));
    events().dispatchCustomEvent("nobody");  // harmless
}

TEST(CustomEvents, NotTiedToNodesAndSafeDuringTeardown) {
    kit::TestApp app;
    int grayOn = 0;
    events().addCustomEventListener(event::ModalGrayOn, [&](EventCustom*) { ++grayOn; });
    struct Dialog : Layer {
        EventListenerCustom* own = nullptr;
        bool init() override {
            if (!Layer::init()) return false;
            // Registered and dispatched before the dialog is attached anywhere.
            own = Director::getInstance()->getEventDispatcher()->addCustomEventListener("ping",
                                                                                        [](EventCustom*) {});
            Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ModalGrayOff);
            return true;
        }
        void onExit() override {
            // Custom listeners do not leave with a node, so the dialog has to take its own one
            // out, or "ping" would still be registered after the scene is gone.
            Director::getInstance()->getEventDispatcher()->removeEventListener(own);
            // Dispatched in the middle of a scene switch. The counting listener belongs to no
            // node, so it hears this even though the tree is being taken down.
            Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ModalGrayOn);
            Layer::onExit();
        }
    };
    auto scene = Scene::create();
    scene->addChild(makeRef<Dialog>());
    app.run(scene);
    // Proves that init registered the listener, so its absence at the end is the work of onExit.
    EXPECT_TRUE(events().hasEventListener("ping"));
    app.director().replaceScene(Scene::create());
    app.frames(1);
    EXPECT_EQ(grayOn, 1);
    EXPECT_FALSE(events().hasEventListener("ping"));
}

// ---- touches

struct TouchTest : ::testing::Test {
    kit::TestApp app;
    // Created after app and destroyed before it, because members are built in the order of
    // declaration.
    RefPtr<Scene> scene = Scene::create();
    std::vector<std::string> log;

    // A node covering `box` (in its parent's space) with a listener that claims touches inside it.
    RefPtr<Node> pad(Node* parent, const std::string& name, Rect box, bool swallow, int z = 0,
                     bool claimAll = false) {
        auto n = Node::create();
        n->setName(name);
        n->setPosition(box.origin);
        n->setContentSize(box.size);
        parent->addChild(n, z);
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The handler outlives this call. A raw pointer serves it without making the listener an
        // owner of the node.
        Node* raw = n.get();
        l->onTouchBegan = [this, raw, name, claimAll](Touch* t, Event*) {
            // The touch is brought into the node's own space, so the box starts at (0, 0) and
            // nested pads work unchanged. With claimAll the position is not looked at, as for a
            // full-screen modal.
            bool inside = claimAll || Rect(0, 0, raw->getContentSize().width, raw->getContentSize().height)
                                          .containsPoint(raw->convertToNodeSpace(t->getLocation()));
            // Refusals are logged too, so the log shows who was asked and not just who claimed.
            log.push_back(name + (inside ? " claims" : " passes"));
            return inside;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            log.push_back(name + " moved " + std::to_string(static_cast<int>(t->getDelta().x)));
        };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        events().addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }
};

// Listeners are asked from the top down, a child before its parent. A claim by a swallowing
// listener ends the search; a claim by any other lets the touch go on to the nodes below.
TEST_F(TouchTest, ReverseDrawOrderSwallowingAndPassThrough) {
    // The battle layer (never swallows, claims everything) under a skill button, a panel with
    // a button, and a dialog drawn last whose button is its child.
    pad(scene, "game", {0, 0, 576, 1024}, false, 0, true);
    pad(scene, "skill", {0, 0, 100, 100}, true, tag::skillButton(0));
    auto panel = pad(scene, "panel", {0, 0, 576, 400}, false, tag::PlayerUpgrade);
    pad(panel, "button", {50, 50, 100, 100}, true, 1);
    auto dialog = pad(scene, "dialog", {100, 500, 300, 300}, true, tag::DialogSlot, true);
    // Its box is relative to the dialog at (100, 500), so it covers x 350 to 400 and y 750 to 800
    // in the scene. That puts the tap at (360, 760) inside it and (200, 600) outside.
    pad(dialog, "close", {250, 250, 50, 50}, true);
    app.run(scene);

    struct Case {
        Vec2 at;
        std::vector<std::string> expect;
    } cases[] = {
        // The dialog's own button comes before the dialog's swallowing backdrop.
        {{360, 760}, {"close claims", "close ended"}},
        // The dialog swallows everything else it is asked.
        {{200, 600}, {"close passes", "dialog claims", "dialog ended"}},
        // Outside the dialog it still claims (full-screen modal): nothing below hears.
        {{10, 10}, {"close passes", "dialog claims", "dialog ended"}},
    };
    for (auto& c : cases) {
        log.clear();
        app.tap(c.at);
        EXPECT_EQ(log, c.expect) << c.at.x << "," << c.at.y;
    }

    // The child goes quiet with its parent: the logs below hold not even a "passes" from close or
    // dialog.
    dialog->setVisible(false);  // hidden subtrees claim nothing
    log.clear();
    app.tap(110, 110);  // on the panel's button (panel at z 7068 is above the skill)
    EXPECT_EQ(log, (std::vector<std::string>{"button claims", "button ended"}));
    log.clear();
    app.tap(20, 20);  // the panel does not swallow: the skill below gets it
    // (20, 20) misses the button, which starts at 50. The panel claims without swallowing, then
    // the skill claims and swallows, so game is not asked. The end goes to both claimers in the
    // order they claimed.
    EXPECT_EQ(log, (std::vector<std::string>{"button passes", "panel claims", "skill claims", "panel ended",
                                             "skill ended"}));
    log.clear();
    app.tap(300, 900);  // nothing above claims: the battle layer hears it
    EXPECT_EQ(log, (std::vector<std::string>{"button passes", "panel passes", "skill passes", "game claims",
                                             "game ended"}));
}

TEST_F(TouchTest, OnlyClaimersHearTheRestAndNonRunningNodesClaimNothing) {
    pad(scene, "game", {0, 0, 576, 1024}, false, 0, true);
    auto top = pad(scene, "top", {0, 0, 100, 100}, true, 5);
    app.run(scene);

    app.touchBegan({50, 50});
    app.touchMoved({60, 50});
    app.touchEnded({60, 50});
    // top swallowed the touch, so game heard none of it. The 10 is the x distance from the began
    // to the moved position.
    EXPECT_EQ(log, (std::vector<std::string>{"top claims", "top moved 10", "top ended"}));

    // Detached (not running) but alive: claims nothing.
    top->removeFromParentAndCleanup(false);
    log.clear();
    app.tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"game claims", "game ended"}));

    // A touch claimed by a node that is removed with cleanup before the touch ends.
    scene->addChild(top, 5);
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event*) { return true; };
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("gone ended"); };
    events().addEventListenerWithSceneGraphPriority(l, top);
    log.clear();
    app.touchBegan({50, 50});
    top->removeFromParent();
    app.touchEnded({50, 50});
    // Pads log each touch they are asked about, so an empty log means that neither pad was asked
    // and that the removed node's end handler did not run.
    EXPECT_EQ(log, (std::vector<std::string>{}));
}

TEST_F(TouchTest, HandlersMayRemoveTheirNodeAndReplaceTheScene) {
    auto item = Node::create();
    scene->addChild(item, 1);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    Node* raw = item.get();
    int ended = 0;
    l->onTouchEnded = [&, raw](Touch*, Event*) {
        ++ended;
        // The tree holds the item by now, as the local reference is dropped before the tap. The
        // check after this line still reads the node, so it has to live until the handler returns.
        raw->removeFromParent();  // the cat item removing itself in its tap handler
        EXPECT_EQ(raw->getParent(), nullptr);
    };
    events().addEventListenerWithSceneGraphPriority(l, item);
    item = nullptr;
    app.run(scene);
    app.tap(1, 1);
    app.tap(1, 1);
    // The second tap finds no listener, since the item left with the first.
    EXPECT_EQ(ended, 1);
}

TEST_F(TouchTest, BackKeyReachesEveryRunningKeyboardListenerOnRelease) {
    std::vector<std::string> heard;
    auto addKeys = [&](const std::string& name, int z) {
        auto n = Node::create();
        // A hidden node still hears keys, unlike touches: visibility plays no part here.
        n->setVisible(name != "hidden");
        scene->addChild(n, z);
        auto k = EventListenerKeyboard::create();
        k->onKeyReleased = [&heard, name](KeyCode key, Event*) {
            if (key == KeyCode::Back) heard.push_back(name);
        };
        events().addEventListenerWithSceneGraphPriority(k, n);
        return n;
    };
    addKeys("setting", tag::DialogSlot);
    addKeys("game", 0);
    addKeys("hidden", 5);
    auto gone = addKeys("gone", 9);
    // Removed before the scene runs, so its listener must stay silent.
    gone->removeFromParent();
    app.run(scene);
    app.director().handleKey(KeyCode::Back, true);
    // The press alone triggers nothing; listeners act on the release.
    EXPECT_TRUE(heard.empty());
    app.backKey();
    // Rising z order, not the order in which the nodes were added: setting came first but has the
    // highest z.
    EXPECT_EQ(heard, (std::vector<std::string>{"game", "hidden", "setting"}));
}

TEST_F(TouchTest, BadListenersAreRefused) {
    auto n = Node::create();
    auto empty = EventListenerTouchOneByOne::create();  // no began handler
    events().addEventListenerWithSceneGraphPriority(empty, n);
    // A touch listener without a began handler could not claim anything, so it is turned away and
    // logged.
    EXPECT_FALSE(empty->isRegistered());
    // A custom listener without a callback yields null, which callers can test for.
    EXPECT_EQ(events().addCustomEventListener("x", nullptr), nullptr);
    EXPECT_TRUE(app.logged("not a usable"));
}

}  // namespace
