/*
 * Drives actions on nodes of a scene that the test application runs, lets a set amount of game
 * time pass and compares the node's state with values worked out by hand. Time moves in frames of
 * 1/30 s, so 0.1 s is three frames and 1.0 / 30 a single one; actions progress while app.advance()
 * or app.frames() runs. A table first walks through the action types on one shared node. The tests
 * after it cover overlapping moves, tags, nodes outside the tree, callbacks that change the node
 * they run on, frame timing and refused input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "tests/kit/TestApp.h"

using namespace eng;

namespace {

// GoogleTest builds a new fixture for each test, so no node or action carries over. app is
// declared first, so it exists before scene and node and outlives them, as members are destroyed
// in reverse order.
struct ActionTest : ::testing::Test {
    kit::TestApp app;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> node = Node::create();
    void SetUp() override {
        // The node has to be in the running scene, because an action on a node outside it waits
        // and the checks would read the start values.
        scene->addChild(node);
        app.run(scene);
    }
};

TEST_F(ActionTest, CatalogueReachesItsEndValues) {
    struct Case {
        const char* name;
        // A factory rather than a finished action, so the action is built right before it runs,
        // after the node has been reset.
        std::function<RefPtr<Action>()> make;
        // Game time to pass before the check. A value below the action's own length looks at it
        // midway.
        double seconds;
        std::function<void(Node&)> check;
    };
    // Expected values build on the reset state: position (10, 20), scale 1, rotation 0, opacity
    // 255, white and visible. Fading to 55 is therefore at 255 - 200 / 2 = 155 half way, and a
    // tint by (-100, 0, -255) ends at (155, 255, 0).
    const std::vector<Case> cases = {
        {"move by",
         [] {
             return MoveBy::create(0.1f, {0, 30});
         },
         0.1, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, 50)); }},
        {"move to",
         [] {
             return MoveTo::create(3.0f, {500, -4});
         },
         3.0, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(500, -4)); }},
        {"move by half way",
         [] {
             return MoveBy::create(1.0f, {-150, 0});
         },
         0.5, [](Node& n) { EXPECT_NEAR(n.getPositionX(), 10 - 75, 1e-3); }},
        {"jump by",
         [] {
             // A whole jump comes back down, so the height of 120 leaves no trace: y is 20 again
             // and x is 10 + 40 = 50.
             return JumpBy::create(0.3f, {40, 0}, 120, 1);
         },
         0.3, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(50, 20)); }},
        {"jump by at its peak",
         [] {
             // A single jump peaks at half its duration, so 0.2 s of 0.4 s puts the node at 20 +
             // 100 = 120.
             return JumpBy::create(0.4f, {0, 0}, 100, 1);
         },
         0.2, [](Node& n) { EXPECT_NEAR(n.getPositionY(), 120, 1e-3); }},
        {"jump to",
         [] {
             return JumpTo::create(0.5f, {300, 100}, 200, 1);
         },
         0.5, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(300, 100)); }},
        {"bezier to",
         [] {
             return BezierTo::create(1.0f, {{0, 300}, {200, 300}, {200, 0}});
         },
         1.0, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(200, 0)); }},
        {"bezier by mid point",
         [] {
             // The points are offsets from the start here. At t = 0.5 the cubic weights are 1/8,
             // 3/8, 3/8 and 1/8, so x has moved by 15 + 5 = 20 and y by 15 + 15 = 30.
             return BezierBy::create(1.0f, {{0, 40}, {40, 40}, {40, 0}});
         },
         0.5,
         [](Node& n) {
             EXPECT_NEAR(n.getPositionX(), 10 + 20, 1e-3);
             EXPECT_NEAR(n.getPositionY(), 20 + 30, 1e-3);
         }},
        {"scale to", [] { return ScaleTo::create(0.3f, 1.0f, 0.95f); }, 0.3,
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 1.0f);
             EXPECT_EQ(n.getScaleY(), 0.95f);
         }},
        {"scale by", [] { return ScaleBy::create(0.2f, 2.0f); }, 0.2,
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 2.0f);
             EXPECT_EQ(n.getScaleY(), 2.0f);
         }},
        {"rotate to", [] { return RotateTo::create(0.3f, -10); }, 0.3,
         [](Node& n) { EXPECT_EQ(n.getRotation(), -10); }},
        {"rotate by", [] { return RotateBy::create(0.3f, 1080); }, 0.3,
         [](Node& n) { EXPECT_EQ(n.getRotation(), 1080); }},
        {"fade out", [] { return FadeOut::create(1.0f); }, 1.0,
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"fade to half way", [] { return FadeTo::create(1.0f, 55); }, 0.5,
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 155); }},
        {"appear at once", [] { return FadeIn::create(0); }, 1.0 / 30,
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"tint at once", [] { return TintTo::create(0, 255, 0, 0); }, 1.0 / 30,
         [](Node& n) { EXPECT_EQ(n.getColor(), Color3B(255, 0, 0)); }},
        {"tint by", [] { return TintBy::create(0.5f, -100, 0, -255); }, 0.5,
         [](Node& n) { EXPECT_EQ(n.getColor(), Color3B(155, 255, 0)); }},
        {"place",
         [] {
             return Place::create({7, 8});
         },
         1.0 / 30, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7, 8)); }},
        {"hide", [] { return Hide::create(); }, 1.0 / 30, [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"blink ends visible", [] { return Blink::create(1.0f, 5); }, 1.0,
         [](Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"blink hides on the way", [] { return Blink::create(1.0f, 1); }, 0.4,
         [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"spawn",
         [] {
             // Both parts start together and the spawn lasts as long as the longer one: the move
             // is done at 0.2 s and x stays at 20 while the fade goes on to 0.4 s.
             return Spawn::create(MoveBy::create(0.2f, {10, 0}), FadeOut::create(0.4f));
         },
         0.4,
         [](Node& n) {
             EXPECT_EQ(n.getPosition(), Vec2(20, 20));
             EXPECT_EQ(n.getOpacity(), 0);
         }},
        {"quake and reverse",
         [] {
             // The reversed move carries the opposite offset, so y goes from 20 to 50 and back to
             // 20.
             auto q = MoveBy::create(0.1f, {0, 30});
             return Sequence::create(q, q->reverse());
         },
         0.2, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, 20)); }},
        {"repeat",
         [] {
             // Each round starts where the one before it ended, so the relative steps add up to 10
             // + 5 * 1 = 15.
             return Repeat::create(MoveBy::create(0.1f, {1, 0}), 5);
         },
         0.5, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(15, 20)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the resets: a case checked midway leaves its action running, and the rest
        // of that move would push the node off (10, 20) during the next case.
        node->stopAllActions();
        node->setPosition(10, 20);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setColor(Color3B::white());
        node->setVisible(true);
        node->runAction(c.make());
        app.advance(c.seconds);
        c.check(*node);
    }
}

TEST_F(ActionTest, OverlappingQuakesReturnTheNodeExactly) {
    node->setPosition(13, 200.5f);
    // One quake every frame for two seconds, each overlapping the two before it, while a
    // slower relative move and its reverse also run.
    node->runAction(
        Sequence::create(MoveBy::create(0.7f, {3.3f, -1.7f}), MoveBy::create(0.7f, {-3.3f, 1.7f})));
    // A quake with its reverse lasts 0.2 s, or six frames, so several are in flight at once. If
    // one wrote back a position remembered from its own start, it would wipe out what the others
    // had added.
    for (int i = 0; i < 60; ++i) {
        auto quake = MoveBy::create(0.1f, {0, 30});
        node->runAction(Sequence::create(quake, quake->reverse()));
        app.frames(1);
    }
    // The slower pair takes 1.4 s and is over before the loop ends; the last quake needs 0.2 s
    // more, which this second covers.
    app.advance(1.0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Compared exactly, without a tolerance: rounding left over from 60 quakes and from steps such
    // as 3.3f would show up here as drift.
    EXPECT_EQ(node->getPosition(), Vec2(13, 200.5f));
}

TEST_F(ActionTest, ManagerStopsByTagCountsAndLeavesChildrenAlone) {
    auto child = Node::create();
    node->addChild(child);
    auto breathing =
        RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 1, 0.95f), ScaleTo::create(0.3f, 1)));
    breathing->setTag(0);
    node->runAction(breathing);
    auto run = MoveBy::create(5, {100, 0});
    run->setTag(1);
    node->runAction(run);
    child->runAction(RotateBy::create(1, 30));

    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // The lookup returns the very action that was started, not a copy of it.
    EXPECT_EQ(node->getActionByTag(1), run.get());
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Stopping covers the node's own actions and not those of its children, so the child still
    // completes its 30 degrees in the second that follows.
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    app.advance(1.0);
    EXPECT_EQ(child->getRotation(), 30);
}

TEST_F(ActionTest, ActionsStartedBeforeEnteringWaitForTheNode) {
    auto later = Node::create();
    later->runAction(MoveBy::create(1.0f, {100, 0}));
    app.advance(2.0);
    EXPECT_EQ(later->getPositionX(), 0);
    EXPECT_EQ(later->getNumberOfRunningActions(), 1u);
    // The move's clock starts when the node enters the running scene. The 2 s spent outside are
    // not made up for, so 0.5 s of the one-second move give 50.
    scene->addChild(later);
    app.advance(0.5);
    EXPECT_NEAR(later->getPositionX(), 50, 1e-3);
    // Leaving the tree pauses it again; removal with cleanup ends it for good.
    later->removeFromParentAndCleanup(false);
    app.advance(1.0);
    EXPECT_NEAR(later->getPositionX(), 50, 1e-3);
    // Put back with the move half done, so that the removal with cleanup has an action to end.
    scene->addChild(later);
    later->removeFromParent();
    EXPECT_EQ(later->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbacksMayRemoveTheirOwnNodeOrRebuildIt) {
    std::vector<std::string> calls;
    // The callback removes the node running the sequence; the rest of the sequence never runs.
    RefPtr<Node> doomed = Node::create();
    scene->addChild(doomed);
    // The callback gets a plain pointer: a RefPtr stored in it would let node, action and callback
    // own one another in a circle, and the node would never be freed.
    Node* raw = doomed.get();
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&, raw] {
                                           calls.push_back("remove");
                                           raw->removeFromParent();
                                           calls.push_back(raw->getParent() ? "attached" : "detached");
                                       }),
                                       CallFunc::create([&] { calls.push_back("after"); })));
    // With the test's reference gone, the node has to be kept alive by the engine while its own
    // callback removes it, since the callback still calls getParent() afterwards.
    doomed = nullptr;

    // A looping preview: each round removes the sprite and builds a fresh one with the same loop.
    int rebuilt = 0;
    // A named std::function lets the callback call it again. The callback refers to build and
    // rebuilt instead of copying them, so both must live until the last app.advance() is over.
    std::function<void()> build = [&] {
        auto sample = Node::create();
        sample->setName("sample");
        scene->addChild(sample);
        sample->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] {
                                               scene->removeChildByName("sample");
                                               ++rebuilt;
                                               build();
                                           })));
    };
    build();
    // Remove-self at the end of a fade.
    auto fading = Node::create();
    scene->addChild(fading);
    fading->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create()));

    app.advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"remove", "detached"}));
    // Rounds end at 0.2, 0.4, 0.6, 0.8 and 1.0 s. Losing one frame at each restart would make a
    // round seven frames long, and just four would fit into the 30 frames.
    EXPECT_EQ(rebuilt, 5);
    EXPECT_EQ(fading->getParent(), nullptr);
    EXPECT_EQ(fading->getNumberOfRunningActions(), 0u);
    int samples = 0;
    for (auto& c : scene->getChildren()) samples += c->getName() == "sample";
    EXPECT_EQ(samples, 1);
}

TEST_F(ActionTest, CallbackMayStopItsNodesActionsAndStartNewOnes) {
    int strikes = 0;
    // stopAllActions() also ends the sequence that is calling it, so the way back by -30 never
    // runs. The move started after it belongs to no stopped action and goes on, which gives (30,
    // 5).
    auto strike = Sequence::create(MoveBy::create(0.075f, {30, 0}), CallFunc::create([&] {
                                       ++strikes;
                                       node->stopAllActions();
                                       node->runAction(MoveBy::create(0.1f, {0, 5}));
                                   }),
                                   MoveBy::create(0.075f, {-30, 0}));
    node->setPosition(0, 0);
    node->runAction(strike);
    app.advance(0.5);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(node->getPosition(), Vec2(30, 5));
}

TEST_F(ActionTest, RepeatsCountRoundsAndForeverKeepsTime) {
    int blinks = 0;
    auto blink =
        Sequence::create(FadeIn::create(0.5f), FadeOut::create(0.5f), CallFunc::create([&] { ++blinks; }));
    // One round takes 0.5 + 0.5 = 1 s and its callback takes no time, so the fifth blink falls on
    // the last frame of the 5 s.
    node->runAction(Repeat::create(blink, 5));
    auto halo = Node::create();
    scene->addChild(halo);
    halo->runAction(RepeatForever::create(RotateBy::create(1.0f, 30)));
    app.advance(5.0);
    EXPECT_EQ(blinks, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Five full turns of the loop add 5 * 30 = 150 exactly; time lost or rounded between rounds
    // would break the equality.
    EXPECT_EQ(halo->getRotation(), 150);
    EXPECT_EQ(halo->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, AnActionAndATimerOfEqualLengthEndInTheSameFrame) {
    // Zero means not fired yet. The checks against 0 are needed because two events that never came
    // would also compare as equal.
    uint64_t actionFrame = 0, timerFrame = 0;
    auto startBoth = [&] {
        node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                             actionFrame = app.director().getTotalFrames();
                                         })));
        node->scheduleOnce([&](float) { timerFrame = app.director().getTotalFrames(); }, 0.1f, "t");
    };
    // Started from a timer inside a frame, and from between frames (an input handler).
    node->scheduleOnce([&](float) { startBoth(); }, 0.5f, "start");
    app.advance(1.0);
    EXPECT_NE(actionFrame, 0u);
    EXPECT_EQ(actionFrame, timerFrame);
    // Cleared so the second half cannot pass on the frames recorded by the first.
    actionFrame = timerFrame = 0;
    startBoth();
    app.advance(1.0);
    EXPECT_NE(actionFrame, 0u);
    EXPECT_EQ(actionFrame, timerFrame);
}

TEST_F(ActionTest, BadInputIsRefused) {
    EXPECT_EQ(Sequence::create(ActionList{}), nullptr);
    // One unusable member makes the whole sequence null, although the delay beside it is valid.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, {0, 0})->reverse(), DelayTime::create(1)), nullptr);
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    auto shared = MoveBy::create(1, {1, 1});
    auto other = Node::create();
    scene->addChild(other);
    node->runAction(shared);
    // The action stays with the first node; the second gets nothing, and the refusal is logged.
    other->runAction(shared);  // one node at a time
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(app.logged("already runs"));
}

}  // namespace
