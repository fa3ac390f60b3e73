/*
 * Drives menus, buttons and a scroll view with simulated touches in a running scene and checks who
 * reacts. Handlers append to a shared list of names, and a listener on the scene beneath the
 * widgets adds "battle" when a touch gets through to it, so comparing the whole list shows both
 * what fired and what was swallowed. The list tests build on the same fixture and add five buttons
 * inside a scroll view, where a press may turn into a drag. Positions are in world coordinates
 * with y pointing up, and time passes only when a test advances the app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "tests/kit/TestApp.h"

using namespace eng;

namespace {

// A sprite without a texture: its rect alone gives it a size, which is all that hit testing needs.
RefPtr<Sprite> box(float w, float h) {
    auto s = Sprite::create();
    s->setTextureRect(Rect(0, 0, w, h));
    return s;
}

struct WidgetTest : ::testing::Test {
    // Declared first, so the app exists before the scene and the nodes of derived fixtures are
    // created, and is destroyed after them.
    kit::TestApp app;
    RefPtr<Scene> scene = Scene::create();
    // Names in the order their handlers ran. Tests compare the whole list, so an extra reaction
    // fails as surely as a missing one.
    std::vector<std::string> heard;

    void SetUp() override {
        // A plain white frame for buttons.
        auto texture = Texture::createWithPixels(std::vector<uint32_t>(100 * 40, 0xffffffffu), 100, 40);
        // Registered under the name that button() asks for. The frame cache is shared by the whole
        // process, hence the removal in TearDown.
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(0, 0, 100, 40)), "test_button.png");
        // The battle layer underneath everything: claims every touch, never swallows.
        auto listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        listener->onTouchEnded = [this](Touch*, Event*) { heard.push_back("battle"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              scene);
    }
    void TearDown() override { SpriteFrameCache::getInstance()->removeSpriteFrameByName("test_button.png"); }

    RefPtr<Button> button(const std::string& name) {
        auto b = Button::create("test_button.png", "", "", TextureType::Plist);
        // The name is captured by value because the handler outlives this call. Began and Moved
        // are left out of the list, so one press gives at most one entry.
        b->addTouchEventListener([this, name](Ref*, Button::TouchEventType type) {
            if (type == Button::TouchEventType::Ended) heard.push_back(name);
            if (type == Button::TouchEventType::Canceled) heard.push_back(name + " cancelled");
        });
        return b;
    }
};

TEST_F(WidgetTest, MenuItemFiresWhenTheTouchEndsOnItAndDisabledItemsPassDown) {
    auto normal = box(100, 50);
    auto pressed = box(100, 50);
    pressed->setScale(1.05f);
    auto escape = MenuItemSprite::create(normal, pressed, [this](Ref*) { heard.push_back("escape"); });
    escape->setPosition(200, 200);
    auto same = box(60, 50);
    auto close = MenuItemSprite::create(same, same, [this](Ref*) { heard.push_back("close"); });
    close->setPosition(400, 200);
    auto menu = Menu::create(escape, close);
    scene->addChild(menu, 10);
    app.run(scene);

    // The menu sits at the origin, so the items' positions are also the world positions touched
    // below.
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(escape->getContentSize(), Size(100, 50));
    app.touchBegan({200, 200});
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    app.touchEnded({200, 200});
    EXPECT_TRUE(normal->isVisible());
    app.tap(400, 200);  // the same image normal and pressed
    app.touchBegan({200, 200});
    app.touchMoved({300, 300});
    // The menu claimed this touch when it began, so the battle does not hear of it either, even
    // though it ends beside the item.
    app.touchEnded({300, 300});  // ended off the item: nothing
    app.tap(10, 10);             // beside every item: passes down
    EXPECT_EQ(heard, (std::vector<std::string>{"escape", "close", "battle"}));

    heard.clear();
    escape->setEnabled(false);
    // Two ways of not claiming a touch, a disabled item and a hidden menu, so "battle" is expected
    // twice.
    app.tap(200, 200);  // disabled: not claimed, the battle strikes
    menu->setVisible(false);
    app.tap(400, 200);  // hidden menu claims nothing
    EXPECT_EQ(heard, (std::vector<std::string>{"battle", "battle"}));
}

TEST_F(WidgetTest, ItemMayRemoveItselfAndToggleFlipsBeforeItsHandler) {
    auto menu = Menu::create();
    scene->addChild(menu);
    // The handler takes the item out of its menu while that menu is still dealing with the touch.
    // The reference in cat keeps the node alive for the parent check afterwards.
    auto cat = MenuItemSprite::create(box(80, 80), nullptr, nullptr,
                                      [](Ref* self) { static_cast<Node*>(self)->removeFromParent(); });
    cat->setPosition(100, 100);
    menu->addChild(cat);
    // No item has index 99, so reading 0 later proves that the handler ran.
    size_t state = 99;
    auto off = MenuItemSprite::create(box(50, 50), nullptr, nullptr);
    auto on = MenuItemSprite::create(box(50, 50), nullptr, nullptr);
    // The handler needs the toggle, which does not exist until create returns. It captures this
    // variable by reference, and the variable is filled in before any tap.
    MenuItemToggle* toggleRaw = nullptr;
    auto toggle = MenuItemToggle::create([&](Ref*) { state = toggleRaw->getSelectedIndex(); }, {off, on});
    toggleRaw = toggle.get();
    // Starts on the last of two items, so the tap has to wrap round from 1 to 0. The handler sees
    // 0 only if the flip comes first.
    toggle->setSelectedIndex(1);
    toggle->setPosition(300, 300);
    menu->addChild(toggle);
    app.run(scene);

    app.tap(100, 100);
    EXPECT_EQ(cat->getParent(), nullptr);
    app.tap(100, 100);  // gone: the battle hears it
    EXPECT_EQ(heard, (std::vector<std::string>{"battle"}));
    app.tap(300, 300);
    EXPECT_EQ(state, 0u);
    // Just the selected item is a child of the toggle; the other is detached, not hidden.
    EXPECT_EQ(off->getParent(), toggle.get());
    EXPECT_EQ(on->getParent(), nullptr);
}

TEST_F(WidgetTest, ButtonZoomsWhilePressedTintsOnlyItsImagesAndDisabledPassesDown) {
    auto buy = button("buy");
    buy->setPosition(288, 100);
    auto label = Node::create();
    buy->addChild(label);
    scene->addChild(buy, 5);
    app.run(scene);

    EXPECT_EQ(buy->getContentSize(), Size(100, 40));
    // The label is a plain child, not one of the button's own images, so neither the colour nor
    // the opacity set here may reach it.
    buy->setColor({101, 220, 231});
    EXPECT_EQ(label->getDisplayedColor(), Color3B::white());
    // Stays at 0 for the rest of the test, so the presses below also show that a fully transparent
    // button still takes touches.
    buy->setOpacity(0);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);

    app.touchBegan({288, 100});
    EXPECT_FLOAT_EQ(buy->getScale(), 1.1f);
    app.touchEnded({288, 100});
    EXPECT_FLOAT_EQ(buy->getScale(), 1.0f);
    app.touchBegan({288, 100});
    // A button reports a touch that ends elsewhere as cancelled, whereas a menu item stays silent.
    // The battle hears neither press.
    app.touchEnded({100, 500});  // ended elsewhere
    EXPECT_EQ(heard, (std::vector<std::string>{"buy", "buy cancelled"}));

    heard.clear();
    buy->setZoomScale(0);
    buy->setEnabled(false);
    app.tap(288, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"battle"}));
    EXPECT_FLOAT_EQ(buy->getScale(), 1.0f);
}

struct ListTest : WidgetTest {
    RefPtr<ScrollView> list = ScrollView::create();
    // Plain pointers: the list keeps the buttons alive as its children.
    Button* rows[5] = {};
    std::vector<ScrollView::EventType> scrolls;

    void SetUp() override {
        // Must come first, as button() needs the frame registered there.
        WidgetTest::SetUp();
        // A 580 × 300 view at (0, 100) over an inner container of 5 rows of 100.
        list->setContentSize({580, 300});
        list->setPosition(0, 100);
        list->setInnerContainerSize({580, 500});
        for (int i = 0; i < 5; ++i) {
            auto b = button("row" + std::to_string(i));
            // Row 0 is centred at y = 450 and row 4 at y = 50 in the inner container. Buttons are
            // 40 high in rows of 100, which leaves gaps of 60.
            b->setPosition(290, 500 - 50 - 100 * i);
            list->addChild(b, 0, 10 + i);
            rows[i] = b.get();
        }
        list->addEventListener([this](Ref*, ScrollView::EventType e) { scrolls.push_back(e); });
        scene->addChild(list, 7068);
        app.run(scene);
    }
    // The world position of row i's centre.
    Vec2 at(int i) const { return rows[i]->convertToWorldSpaceAR({0, 0}); }
};

TEST_F(ListTest, StartsAtTheTopAndTapsFireButtonsInside) {
    // At the top the inner container's y is 300 - 500 = -200, and at the bottom it is 0. Positions
    // at rest lie between these two.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -200));
    EXPECT_EQ(list->getChildByTag(12), rows[2]);
    // List y 100, scroll -200 and row centre 450 add up to 350.
    EXPECT_EQ(at(0), Vec2(290, 350));
    app.tap(at(1));
    EXPECT_EQ(heard, (std::vector<std::string>{"row1"}));
    // Row 4 lies below the view (y = -50): it cannot be hit, and the tap is not the list's.
    heard.clear();
    app.tap(at(4));
    EXPECT_EQ(heard, (std::vector<std::string>{"battle"}));
    // Inside the view but between buttons: the view swallows it.
    heard.clear();
    // The buttons cover x from 240 to 340, so x = 20 misses them at any scroll position.
    app.tap(20, 350);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ListTest, DragFromAButtonScrollsAndCancelsIt) {
    // The button claims the touch first. Once the movement counts as a drag the list takes over,
    // and the button must be cancelled and lose its highlight.
    app.drag(at(0), at(0) + Vec2(0, 150), 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"row0 cancelled"}));
    EXPECT_FALSE(rows[0]->isHighlighted());
    // Gives the inertia time to run out, so that the position is at rest and ScrollingEnded has
    // been sent.
    app.advance(3.0);
    float y = list->getInnerContainerPosition().y;
    EXPECT_GE(y, -200);
    EXPECT_LE(y, 0);
    EXPECT_GT(y, -200 + 100);  // moved by about the drag, plus some inertia
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.back(), ScrollView::EventType::ScrollingEnded);
    // Pulled far past the bottom end, it springs back into range.
    app.drag({20, 350}, {20, 950}, 6);
    app.advance(3.0);
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(ListTest, GrowingTheInnerContainerKeepsTheTopInPlace) {
    app.drag({20, 200}, {20, 250}, 5, 1);  // scroll down by about 50 - threshold
    app.advance(3.0);
    float before = list->getInnerContainerPosition().y;
    // How far the content's top lies above the view's top. A y of -160 gives 500 - 160 - 300 = 40.
    float topGap = 500 + before - 300;
    list->setInnerContainerSize({580, 700});
    // With that gap of 40, the new y is 300 - 700 + 40 = -360. Keeping y itself would shift the
    // visible rows up by 200.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 300 - 700 + topGap);
}

}  // namespace

namespace {

TEST_F(ListTest, MenuInsideTheListHandsDragsOverAndIsClipped) {
    int helped = 0;
    auto help = MenuItemSprite::create(box(60, 60), nullptr, nullptr, [&](Ref*) { ++helped; });
    help->setPosition(500, 450);  // world (500, 350): inside the view at the top
    auto far = MenuItemSprite::create(box(60, 60), nullptr, nullptr, [&](Ref*) { ++helped; });
    far->setPosition(500, 20);  // world (500, -80): below the view
    auto menu = Menu::create(help, far);
    menu->setContentSize({580, 500});
    list->addChild(menu, 1);
    app.tap(500, 350);
    EXPECT_EQ(helped, 1);
    // The tap lands exactly on the second item, so only clipping to the view can keep it from
    // firing.
    app.tap(500, -80);
    EXPECT_EQ(helped, 1);
    float before = list->getInnerContainerPosition().y;
    app.drag({500, 350}, {500, 300}, 5);
    EXPECT_EQ(helped, 1);
    // Read straight after the drag, before app.advance gives the list time to spring back to -200.
    EXPECT_LT(list->getInnerContainerPosition().y, before);  // pulled past the top, and it did not fire
}

TEST_F(ListTest, CancelledDragFromAMenuItemStillSpringsBack) {
    auto help = MenuItemSprite::create(box(60, 60), nullptr, nullptr, [](Ref*) {});
    help->setPosition(500, 450);  // world (500, 350)
    auto menu = Menu::create(help);
    menu->setContentSize({580, 500});
    list->addChild(menu, 1);
    // Pulled past the top, then the touch is cancelled instead of ending: the view lets go.
    app.touchBegan({500, 350});
    // Moves to 340, 310, 280 and 250 with a frame before each, pulling down by 100 in all while
    // the touch is still held.
    for (int y = 340; y >= 250; y -= 30) {
        app.frames(1);
        app.touchMoved({500, static_cast<float>(y)});
    }
    // Without a real overshoot here, ending at -200 would prove nothing about springing back.
    ASSERT_LT(list->getInnerContainerPosition().y, -200);
    // The touch began on the menu item, so its cancellation has to reach the list as well, or the
    // list would go on believing it is being dragged.
    app.touchCancelled({500, 250});
    EXPECT_FALSE(list->isDragging());
    app.advance(3.0);
    EXPECT_EQ(list->getInnerContainerPosition().y, -200);
}

}  // namespace
