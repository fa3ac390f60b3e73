// The battle scene's frame loop: taps with the tutorial gates, auto-tap (one tap a frame, where
// it lands), the notice banners with their stacking and duplicate-id rules, and the back key's
// order.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "screens/battle/Coin.h"
#include "screens/common/Modal.h"
#include "tests/screens/battle/GameTestSupport.h"

namespace {

// Counts "reloadAchivement" events while it lives.
class AchievementEvents {
public:
    // The callback captures this, so the object has to stay where it was built while the listener
    // is registered. The destructor unregisters it, so no event can reach count after the counter
    // is gone.
    AchievementEvents() {
        listener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event::ReloadAchievement, [this](eng::EventCustom*) { ++count; });
    }
    ~AchievementEvents() {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    int count = 0;

private:
    eng::EventListenerCustom* listener = nullptr;
};

// Several children may share one tag, and a lookup that returns a single node would hide the
// others. This looks at direct children, not deeper ones, and returns plain pointers that do not
// keep the nodes alive.
std::vector<eng::Node*> childrenTagged(eng::Node* parent, int tag) {
    std::vector<eng::Node*> out;
    for (auto& child : parent->getChildren())
        if (child->getTag() == tag) out.push_back(child.get());
    return out;
}

}  // namespace

using GameLoopTest = BattleTest;

TEST_F(GameLoopTest, ATapStrikesCountsAndShowsItsSparkWhereItLands) {
    start();
    // Registered after start(), so events sent while the scene is being built are not counted and
    // the single tap must give exactly 1.
    AchievementEvents events;
    const eng::Vec2 where(200, 600);
    app.tap(where);
    EXPECT_EQ(model->getTapNum(), 1);
    EXPECT_EQ(model->getTotalTapNum(), 1);
    EXPECT_EQ(events.count, 1);
    eng::Node* spark = at(tag::TapSpark);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getPosition(), where);
    EXPECT_FLOAT_EQ(spark->getScale(), 0.3f);
    ASSERT_NE(at(tag::TapParticle), nullptr);
    EXPECT_EQ(at(tag::TapParticle)->getPosition(), where);
    app.advance(0.4);
    EXPECT_EQ(at(tag::TapSpark), nullptr) << "the spark fades out in 0.3 s";
}

TEST_F(GameLoopTest, TheTutorialStatesThatWaitForAPanelIgnoreTaps) {
    struct Case {
        int state;
        int taps;   // counted
        int after;  // state afterwards
    };
    // The rows with 0 taps are states where the tap is swallowed and the state stays put. 3, 12
    // and 22 are states where a tap counts without moving the tutorial, and 13 is the row where
    // the tap also takes it on, to 14.
    const Case cases[] = {{3, 1, 3},   {7, 0, 7},   {8, 0, 8},   {9, 0, 9},   {12, 1, 12},
                          {13, 1, 14}, {19, 0, 19}, {20, 0, 20}, {21, 0, 21}, {22, 1, 22}};
    for (const Case& c : cases) {
        // Each row starts from a fresh game because the expected tap count is for one tap, and
        // because the loop below can raise the state but not lower it.
        freshGame();
        while (model->getTutorialState() < c.state) model->incTutorialState();
        start(false);
        game->initCharactor();  // the hero of tutorial state 2
        // Calls the scene's own handler instead of sending a touch through app.tap, so the result
        // depends on the state gate and not on which node would take the touch.
        game->tap(screen.centre());
        EXPECT_EQ(model->getTapNum(), c.taps) << "state " << c.state;
        EXPECT_EQ(model->getTutorialState(), c.after) << "state " << c.state;
    }
}

TEST_F(GameLoopTest, AutoTapMakesOneTapAFrameInsideItsBox) {
    start();
    // A constant roll gives the exact spot: x = w/3 + (r mod w)/2, y = (r mod h)/2 + h/2.
    constexpr uint32_t r = 1000003;
    // Both coordinates come from the same r, since the source returns it for each roll. On a 640 x
    // 960 screen, for example, x = 213 + 323 / 2 = 374 and y = 643 / 2 + 480 = 801, with
    // whole-number division throughout.
    ModelRandom::setNextSource([] { return r; });
    model->setAutoTapTime(1.0f);
    app.frames(1);
    EXPECT_EQ(model->getTapNum(), 1);
    const uint32_t w = static_cast<uint32_t>(screen.W), h = static_cast<uint32_t>(screen.H);
    ASSERT_NE(at(tag::TapSpark), nullptr);
    EXPECT_EQ(at(tag::TapSpark)->getPosition(),
              eng::Vec2(static_cast<float>(w / 3 + (r % w) / 2), static_cast<float>((r % h) / 2 + h / 2)));
    EXPECT_NEAR(model->getAutoTapTime(), 1.0f - kit::TestApp::kFrame, 1e-6);

    // Varied rolls: every tap lands in [W/3, W/3 + W/2) x [H/2, H), without the visible origin.
    uint32_t seed = 7;
    // The seed is captured by reference so each call carries the sequence on. The unsigned product
    // wraps at 32 bits, which is well defined, so the spots are the same on each run.
    ModelRandom::setNextSource([&seed] { return seed = seed * 1664525u + 1013904223u; });
    app.frames(20);
    EXPECT_EQ(model->getTapNum(), 21) << "one tap a frame";
    // A spark fades in 0.3 s, so the loop sees those still on screen after the last frame, while
    // the tap count above covers all 21 taps.
    for (eng::Node* spark : childrenTagged(game, tag::TapSpark)) {
        const eng::Vec2 p = spark->getPosition();
        // The bound is rounded down because the code divides whole numbers: with a width of 640
        // the smallest x is 213, below 640 / 3 = 213.33. The largest is 213 + 319 = 532, still
        // under the upper bound of 533.33.
        EXPECT_GE(p.x, std::floor(screen.W / 3));
        EXPECT_LT(p.x, screen.W / 3 + screen.W / 2);
        EXPECT_GE(p.y, std::floor(screen.H / 2));
        EXPECT_LT(p.y, screen.H);
    }
    app.advance(1.0);
    // Read after the one second of auto-tap has been used up, so five more frames must leave the
    // count as it is.
    const cpp_int taps = model->getTapNum();
    app.frames(5);
    EXPECT_EQ(model->getTapNum(), taps) << "the time ran out";
}

TEST_F(GameLoopTest, TheAutoTapNoticeShowsTheTimeLeft) {
    start();
    model->setAutoTapTime(120);
    game->showNotice(20, "");
    eng::Node* banner = at(tag::notice(20));
    ASSERT_NE(banner, nullptr);
    auto* time = dynamic_cast<eng::Label*>(banner->getChildByName("skillTime"));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getString(), "120.0秒");
    eng::Node* name = banner->getChildByName("name");
    EXPECT_EQ(dynamic_cast<eng::Label*>(name)->getString(), "自動タップ ");
    // The time label is placed from the measured width of the name plus a gap of 80, so a longer
    // name pushes it to the right.
    EXPECT_EQ(time->getPositionX(), name->getContentSize().width + name->getPositionX() + 80);
    app.advance(1.0);
    EXPECT_EQ(time->getString(), "119.0秒");
    // The label is refreshed by a direct call, with no frame in between, so the scene's own
    // countdown does not touch the value first.
    model->setAutoTapTime(-0.5f);
    game->showPresentSkillTime(20);
    EXPECT_EQ(time->getString(), "0.0秒") << "a negative time shows 0";
}

TEST_F(GameLoopTest, NoticesStackOldestFirstAndMoveUpWhenAnOlderOneGoes) {
    start();
    // Row 0 lies 75 above the centre and each further row 42 lower. A banner's row follows from
    // its place in the id list.
    const eng::Vec2 row0(screen.cx - 45, screen.cy + 75), row1 = row0 - eng::Vec2(0, 42);
    game->showNotice(1, "");
    // The gap of one second staggers the two lifetimes of 2 s: notice 1 ends at 2.0 s and notice
    // 100 at 3.0 s. The checks below are made at 2.1 s and 3.1 s.
    app.advance(1.0);
    game->showNotice(100, "1.5K");
    EXPECT_EQ(game->getNoticeIds(), (std::vector<int>{1, 100}));
    EXPECT_EQ(at(tag::notice(1))->getPosition(), row0);
    EXPECT_EQ(at(tag::notice(100))->getPosition(), row1);
    auto* prize = dynamic_cast<eng::Label*>(at(tag::notice(100))->getChildByName("name"));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getString(), "コイン獲得 +1.5K");
    // The banner's colour depends on the id: the coin prize 100 and the notice 1 are drawn in
    // different colours.
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(at(tag::notice(100)))->getColor(), eng::Color3B(255, 168, 0));
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(at(tag::notice(1)))->getColor(), eng::Color3B(0, 170, 172));

    app.advance(1.1);  // the first one's 2 s are over
    EXPECT_EQ(at(tag::notice(1)), nullptr);
    EXPECT_TRUE(app.logged("removenotice 1"));
    EXPECT_EQ(game->getNoticeIds(), (std::vector<int>{100}));
    EXPECT_EQ(at(tag::notice(100))->getPosition(), row0) << "the newer one moves up";
    app.advance(1.0);
    EXPECT_TRUE(game->getNoticeIds().empty());
}

TEST_F(GameLoopTest, ARepeatedIdKeepsOneBannerAndLeavesAStaleEntryForTheNextNotice) {
    start();
    const eng::Vec2 row0(screen.cx - 45, screen.cy + 75), row1 = row0 - eng::Vec2(0, 42);
    game->showNotice(101, "1");
    eng::Node* first = at(tag::notice(101));
    app.advance(1.0);
    game->showNotice(101, "1");
    // The id list takes an entry for each call, but a banner exists once per id. The second call
    // therefore adds an entry and moves the same node to row 1, the row of the last entry.
    EXPECT_EQ(game->getNoticeIds(), (std::vector<int>{101, 101}));
    EXPECT_EQ(childrenTagged(game, tag::notice(101)).size(), 1u);
    EXPECT_EQ(at(tag::notice(101)), first);
    EXPECT_EQ(first->getPosition(), row1) << "moved to the later row";

    app.advance(1.1);  // the first lifetime ends: one entry goes, the other stays without a banner
    EXPECT_EQ(at(tag::notice(101)), nullptr);
    EXPECT_EQ(game->getNoticeIds(), (std::vector<int>{101}));

    // The next notice brings the stale entry back with that call's text and a new lifetime.
    game->showNotice(100, "99");
    // Showing a notice lays out the whole list, here 101 then 100, and makes any banner that is
    // missing. That is why the stale 101 takes row 0 and the new 100 goes below it.
    ASSERT_NE(at(tag::notice(101)), nullptr);
    EXPECT_EQ(at(tag::notice(101))->getPosition(), row0);
    EXPECT_EQ(dynamic_cast<eng::Label*>(at(tag::notice(101))->getChildByName("name"))->getString(),
              "ダイヤ獲得 +99");
    EXPECT_EQ(at(tag::notice(100))->getPosition(), row1);
    // Both lifetimes began with the same call, so one wait of just over 2 s empties the list.
    app.advance(2.1);
    EXPECT_TRUE(game->getNoticeIds().empty());
}

TEST_F(GameLoopTest, TheBackKeyRemovesTheStoryThenClosesTheDialogThenSavesAndQuits) {
    ScriptedHost host;
    start();
    // A stage that differs from a new game's 0, so reading 6 back at the end shows that the quit
    // really saved.
    model->setStage(6);

    // A dialog whose close callback counts, under a story whose end would open another window.
    eng::RefPtr<Modal> dialog = Modal::create();
    dialog->createWindow(eng::Size(550, 550), true);
    int closed = 0;
    dialog->setCloseCallback([&closed] { ++closed; });
    // The back key finds the dialog by this slot tag.
    game->addChild(dialog, tag::DialogSlot, tag::DialogSlot);
    app.advance(0.5);     // popped in
    game->toggleRelic();  // its help story, whose end adds the pointing hint
    ASSERT_NE(story(), nullptr);

    app.backKey();
    EXPECT_EQ(story(), nullptr);
    // The wait gives a delayed end callback time to run, so a missing hint means it was dropped
    // and not merely late.
    app.advance(1.0);
    EXPECT_EQ(at(tag::Hint), nullptr) << "the removed story's end callback does not run";
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(dialog->isOpen());

    app.backKey();
    EXPECT_EQ(closed, 1);
    app.backKey();  // while it shrinks away: nothing
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 0);
    // The dialog has to finish shrinking and leave the slot, because while it is there a back key
    // does not reach the quit.
    app.advance(0.5);
    ASSERT_EQ(at(tag::DialogSlot), nullptr);

    app.backKey();
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 1);
    // Dropping the instance makes the next getInstance() load from storage, so the value cannot
    // come from memory.
    DataManager::destroyInstance();
    EXPECT_EQ(DataManager::getInstance()->getStage(), 6) << "saved before quitting";
}

TEST_F(GameLoopTest, TheBackKeyQuitSavesTheCoinsStillInTheAir) {
    ScriptedHost host;
    start();
    const cpp_int before = model->getCoin();
    eng::RefPtr<Coin> coin = Coin::create(cpp_int(1234));
    coin->setPosition(screen.cx, screen.cy);
    // Added under the tag real drops use, so that the quit finds it among the coins still to be
    // paid. Two frames of hopping are far too few for it to land and pay by itself.
    game->getBattleLayer()->addChild(coin, tag::Drop, tag::Drop);
    coin->move();
    app.frames(2);  // still hopping

    app.backKey();
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 1);
    DataManager::destroyInstance();
    EXPECT_EQ(DataManager::getInstance()->getCoin(), before + 1234) << "the coin in flight was saved";
}

TEST_F(GameLoopTest, TheBackKeyLeavesADialogThatIsStillOpeningOrNotAModal) {
    ScriptedHost host;
    start();
    eng::RefPtr<Modal> dialog = Modal::create();
    dialog->createWindow(eng::Size(550, 550), true);
    game->addChild(dialog, tag::DialogSlot, tag::DialogSlot);
    // No frame has run since the dialog was added, so its opening has not finished and the press
    // must neither close it nor quit.
    app.backKey();  // still popping in
    EXPECT_TRUE(dialog->isOpen());
    dialog->removeFromParent();

    // Another kind of window in the slot closes itself on the back key; the scene leaves it be.
    eng::RefPtr<eng::Layer> overlay = eng::Layer::create();
    game->addChild(overlay, tag::DialogSlot, tag::DialogSlot);
    app.frames(1);
    app.backKey();
    EXPECT_EQ(at(tag::DialogSlot), overlay.get());
    // The press does not fall through to quitting: an occupied slot holds it back even when the
    // scene leaves the window alone.
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 0);
}

TEST_F(GameLoopTest, TheBackKeyDoesNothingDuringTheTutorial) {
    ScriptedHost host;
    start(false);
    app.backKey();
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 0);
}
