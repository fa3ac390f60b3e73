// The developer tools on their own: the gesture recogniser's tap, long tap and swipe cases,
// the debug scene's buttons, the story tester's list and the draggable sprite.
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenTags.h"
#include "screens/story/Scenario.h"
#include "screens/windows/Cheat.h"
#include "screens/windows/DSprite.h"
#include "screens/windows/EventListenerGesture.h"
#include "screens/windows/Setting.h"
#include "tests/screens/windows/WindowsTestSupport.h"

namespace {

using Swipe = EventListenerGesture::SwipeDirection;

}  // namespace

// Turns each callback into a line of text in one list, so a single comparison covers which
// callbacks came, in what order, and with what position or direction.
class GestureTest : public WindowsTest {
protected:
    // The callbacks capture the fixture and write to its list, and so do those of a clone. They
    // must not be called after the fixture is gone.
    GestureTest() {
        eng::Layer* layer = runScene();
        gesture = EventListenerGesture::create();
        gesture->onTap = [this](eng::Vec2 p) { seen.push_back("tap " + point(p)); };
        gesture->onLongTapBegan = [this](eng::Vec2 p) { seen.push_back("long " + point(p)); };
        gesture->onLongTapEnded = [this](eng::Vec2 p) { seen.push_back("long end " + point(p)); };
        gesture->onSwipe = [this](Swipe d) {
            seen.push_back("swipe " + std::to_string(static_cast<int>(d)));
        };
        app.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(gesture, layer);
    }
    // The cast drops any fraction, so positions are compared in whole units.
    static std::string point(eng::Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // A touch from `start` moved by `by` in one step, held for `frames`, then ended.
    void stroke(eng::Vec2 by, int frames = 1) {
        const eng::Vec2 start(200, 300);
        app.touchBegan(start);
        if (by != eng::Vec2()) app.touchMoved(start + by);
        app.frames(frames);
        app.touchEnded(start + by);
    }

    eng::RefPtr<EventListenerGesture> gesture;
    std::vector<std::string> seen;
};

TEST_F(GestureTest, TapsLongTapsAndSwipes) {
    struct Case {
        const char* name;
        eng::Vec2 by;
        int frames;
        std::vector<std::string> expected;
    };
    using V = eng::Vec2;
    // A frame is 1/30 s, so 1 frame stays below the 0.1 s for a long tap and 6 frames (0.2 s) pass
    // it. The default distance is 10 and must be exceeded: (6, -8) is exactly 10 long and still a
    // tap, while (3, 20) is a swipe. The larger axis gives the direction and a tie goes to the
    // horizontal one, so (15, 15) is right and (-15, 15) is left.
    const Case cases[] = {
        {"still and short", V(), 1, {"tap 200,300"}},
        {"moved within the threshold", V(6, -8), 1, {"tap 206,292"}},
        {"exactly the threshold is no swipe", V(0, 10), 1, {"tap 200,310"}},
        {"held past 0.1 s", V(), 6, {"long 200,300", "long end 200,300"}},
        {"up", V(3, 20), 1, {"swipe 1"}},
        {"down", V(-3, -20), 1, {"swipe 2"}},
        {"left", V(-20, 5), 1, {"swipe 3"}},
        {"right", V(20, -5), 1, {"swipe 4"}},
        {"equal movement counts as horizontal", V(15, 15), 1, {"swipe 4"}},
        {"equal movement to the left", V(-15, 15), 1, {"swipe 3"}},
        {"a swipe then a long hold stays a swipe", V(30, 0), 10, {"swipe 4"}},
    };
    for (const Case& c : cases) {
        // One recogniser serves all cases, so each case also shows that the touch before it left
        // nothing behind.
        seen.clear();
        stroke(c.by, c.frames);
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(GestureTest, OneSwipePerTouchAndASecondTouchIsRefused) {
    app.touchBegan({100, 100});
    app.touchMoved({130, 100});
    // Another 70 to the right, far enough for a second swipe if the first had not settled this
    // touch.
    app.touchMoved({200, 100});
    // A second finger while the first is still down. If it were accepted, its end at (300, 300)
    // would add a tap to the list.
    app.touchBegan({300, 300}, 1);
    app.touchEnded({300, 300}, 1);
    app.touchEnded({200, 100});
    EXPECT_EQ(seen, std::vector<std::string>{"swipe 4"});
}

TEST_F(GestureTest, ACancelledTouchCallsNothingAndTheNextOneCounts) {
    app.touchBegan({100, 100});
    // Six frames are 0.2 s, so the long tap has begun before the cancel. What it reported is
    // cleared, and any later entry would come from the cancel or from a timer still running.
    app.frames(6);
    seen.clear();
    app.touchCancelled({100, 100});
    app.frames(6);
    EXPECT_TRUE(seen.empty());
    // A plain tap afterwards shows that the cancelled touch no longer blocks new ones.
    stroke({});
    EXPECT_EQ(seen, std::vector<std::string>{"tap 200,300"});
}

TEST_F(GestureTest, ThresholdsIgnoreNonPositiveValuesAndACloneKeepsThem) {
    gesture->setLongTapThreshouldSeconds(1.0f);
    gesture->setSwipeThreshouldDistance(50.0f);
    // Zero and a negative value must leave the 1.0 s and 50 set just before untouched.
    gesture->setLongTapThreshouldSeconds(0);
    gesture->setSwipeThreshouldDistance(-3);
    EXPECT_FLOAT_EQ(gesture->getLongTapThresholdSeconds(), 1.0f);
    EXPECT_FLOAT_EQ(gesture->getSwipeThresholdDistance(), 50.0f);
    // Both limits are missed: 30 is under 50, and 20 frames are under 1 s. The touch therefore
    // ends as a tap at 200 + 30 = 230.
    stroke({30, 0}, 20);
    EXPECT_EQ(seen, std::vector<std::string>{"tap 230,300"}) << "30 px in 0.67 s: neither swipe nor long tap";

    eng::RefPtr<eng::EventListener> copy = gesture->clone();
    auto* clone = dynamic_cast<EventListenerGesture*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->checkAvailable());
    EXPECT_FLOAT_EQ(clone->getLongTapThresholdSeconds(), 1.0f);
    EXPECT_FLOAT_EQ(clone->getSwipeThresholdDistance(), 50.0f);
    // Checked before the call below, since an empty callback must not be called.
    ASSERT_TRUE(clone->onSwipe);
    seen.clear();
    // The cloned callback still refers to this fixture, so its line arrives in the same list.
    clone->onSwipe(Swipe::DOWN);
    EXPECT_EQ(seen, std::vector<std::string>{"swipe 2"});
}

// ---- the debug scene, the story tester and the draggable sprite

using DeveloperToolsTest = WindowsTest;

TEST_F(DeveloperToolsTest, TheDebugSceneChangesTheGameWithoutSaving) {
    endTutorial();
    DataManager* model = DataManager::getInstance();
    // Gives the file a known state, so that the comparison at the end can show that the debug
    // buttons left it alone.
    model->save();
    const auto saved = eng::FileUtils::getInstance()->getDataFromFile(DataManager::getDbPath());
    app.run(Cheat::createScene());
    // Finds the layer again on each tap, because a change rebuilds the scene's content and an
    // earlier pointer could refer to a removed node.
    auto tapTag = [this](int tag) {
        eng::Node* layer = app.scene()->getChildren().front().get();
        app.tap(worldCentre(layer->getChildByTag(tag)));
    };
    tapTag(Cheat::kCoin1000);
    tapTag(Cheat::kDiamond1000);
    tapTag(Cheat::kCrystal1000);
    tapTag(Cheat::kArea);
    EXPECT_EQ(model->getCoin(), 1000);
    EXPECT_EQ(model->getDiamond(), 1000);
    EXPECT_EQ(model->getCrystal(), 1000);
    EXPECT_EQ(model->getArea(), 1);
    eng::Node* layer = app.scene()->getChildren().front().get();
    // The stored area counts from 0 and the label from 1, so area 1 reads as 2. The new text also
    // shows that the content was built again after the tap.
    EXPECT_EQ(layer->getChildByTag(Cheat::kArea)->describe(), "エリア1増やす 現在エリア:2") << "rebuilt";
    EXPECT_EQ(eng::FileUtils::getInstance()->getDataFromFile(DataManager::getDbPath()), saved);

    app.tap(worldCentre(app.findByName(Cheat::kBackName)));
    app.frames(1);
    EXPECT_NE(dynamic_cast<Game*>(app.scene()->getChildren().front().get()), nullptr);
}

TEST_F(DeveloperToolsTest, TheStoryTesterListsTheWritableStoriesAndPlaysTheChosenOne) {
    eng::ValueMap page;
    page["text"] = eng::Value("テスト");
    // The same page goes into all three files, so only their names can decide which of them are
    // listed.
    writeStory("try.plist", {eng::Value(page)});
    writeStory("_skill_0.plist", {eng::Value(page)});
    writeStory("_area_3.plist", {eng::Value(page)});
    eng::Layer* parent = runScene();
    Setting* overlay = open(Setting::create(), parent);
    // Called directly, so the test needs neither the hidden command nor its buttons.
    overlay->showTest();
    eng::Node* list = overlay->getChildByTag(tag::DevTestWindow);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->findDescendantByName("try.plist"), nullptr);
    EXPECT_EQ(list->findDescendantByName("_skill_0.plist"), nullptr);
    EXPECT_EQ(list->findDescendantByName("_area_3.plist"), nullptr);
    app.tap(worldCentre(list->findDescendantByName("try.plist")));
    // The choice removes the list and puts the story on the overlay in its place.
    EXPECT_EQ(overlay->getChildByTag(tag::DevTestWindow), nullptr);
    EXPECT_NE(dynamic_cast<Scenario*>(overlay->getChildByTag(Setting::kStoryTag)), nullptr);
}

TEST_F(DeveloperToolsTest, TheDraggableSpriteFollowsATouchThatStartsOnIt) {
    eng::Layer* parent = runScene();
    eng::RefPtr<DSprite> sprite = DSprite::createWithSpriteFrameName("window_x.png");
    ASSERT_NE(sprite, nullptr);
    // An unknown frame gives null and not an empty sprite, so callers have to check the result.
    EXPECT_EQ(DSprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    sprite->setPosition(100, 100);
    parent->addChild(sprite);
    app.drag({300, 300}, {400, 400});
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(100, 100)) << "a touch elsewhere is not claimed";
    // The touch begins exactly on the sprite's position, so there is no offset and the sprite ends
    // where the touch does.
    app.drag({100, 100}, {250, 180});
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(250, 180));
}
