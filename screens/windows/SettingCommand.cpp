// The settings overlay's developer entry: the swipe command, the three debug buttons and the
// story tester. Nothing in the game calls setCommand(), so none of this is ever shown.
#include <array>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "screens/common/Backdrop.h"
#include "screens/common/ScreenTags.h"
#include "screens/story/Scenario.h"
#include "screens/windows/Cheat.h"
#include "screens/windows/Setting.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"

namespace {

using Swipe = EventListenerGesture::SwipeDirection;
// onSwipe() uses commandCount as the index of the next expected swipe. A change of length also
// needs kCommandSwipesDone in Setting.cpp changed, or the music switch would no longer pick up the
// finished sequence.
constexpr std::array<Swipe, 8> kCommand = {Swipe::UP,   Swipe::UP,    Swipe::DOWN, Swipe::DOWN,
                                           Swipe::LEFT, Swipe::RIGHT, Swipe::LEFT, Swipe::RIGHT};
constexpr const char* kGestureName = "gesture";
constexpr const char* kDebugMenuName = "debug";
// Higher than the overlay's other direct children: the backdrop at 0 and the content layer at 1.
constexpr int kGestureZ = 20000;
constexpr float kTestLineHeight = 40;

// Searching backwards from position 0 can match only at the start: "_skill_1" matches "_skill",
// while "my_skill" does not.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

void Setting::setCommand() {
    // Leaves the idle state, which is what lets onSwipe() count. It stands before the check below,
    // so a second call restarts the sequence without adding a second listener.
    commandCount = 0;
    if (getChildByName(kGestureName)) return;
    eng::RefPtr<EventListenerGesture> gesture = EventListenerGesture::create();
    if (!gesture) return;
    // The listener's defaults are 0.1 s and a distance of 10. A touch held past the time limit
    // becomes a long tap and reports no swipe, so a full second leaves room for slow swipes, and
    // 50 keeps small slips of the finger from counting.
    gesture->setLongTapThreshouldSeconds(1.0f);
    gesture->setSwipeThreshouldDistance(50.0f);
    // Taps and long taps play no part in the command; they are only logged.
    gesture->onTap = [](eng::Vec2) { eng::log("onTap called."); };
    gesture->onLongTapBegan = [](eng::Vec2) { eng::log("onLongTapBegan called."); };
    gesture->onLongTapEnded = [](eng::Vec2) { eng::log("onLongTapEnded called."); };
    gesture->onSwipe = [this](Swipe direction) { onSwipe(direction); };
    // On a node of its own above the window and not swallowing, so the switches still get taps.
    eng::RefPtr<eng::Node> holder = eng::Node::create();
    holder->setContentSize(getContentSize());
    addChild(holder, kGestureZ, kGestureName);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(gesture,
                                                                                               holder);
}

// Out of order, the sequence starts again (with this swipe, if it is the first of the sequence).
void Setting::onSwipe(EventListenerGesture::SwipeDirection direction) {
    // Keeps the index inside kCommand. Counts of 8, 9 and idle end here, so extra swipes after the
    // full sequence do not undo it.
    if (commandCount < 0 || commandCount >= static_cast<int>(kCommand.size())) return;
    if (direction == kCommand[static_cast<size_t>(commandCount)])
        ++commandCount;
    else
        commandCount = direction == kCommand[0] ? 1 : 0;
}

void Setting::showCBtn() {
    eng::Layer* layer = getContentLayer();
    // A repeated command replaces the old buttons instead of stacking a second set over them.
    layer->removeChildByName(kDebugMenuName);
    struct Entry {
        eng::Color3B colour;
        float dx;
        const char* name;
        std::function<void()> run;
    };
    // dx is the left edge of a 60 wide square relative to the centre, as the items are anchored at
    // their left middle: the squares begin at cx - 100, cx and cx + 100, with gaps of 40.
    const Entry entries[] = {
        {eng::Color3B(255, 0, 0), -100, "cheat",
         [] {
             if (eng::RefPtr<eng::Scene> scene = Cheat::createScene())
                 eng::Director::getInstance()->replaceScene(scene);
         }},
        {eng::Color3B(0, 0, 255), 0, "test", [this] { showTest(); }},
        {eng::Color3B(255, 165, 0), 100, "restart", [] { NativeCodeLauncher::restart(); }},
    };
    eng::RefPtr<eng::Menu> menu = eng::Menu::create();
    for (const Entry& e : entries) {
        eng::RefPtr<eng::Sprite> square = backdrop::createSolid(eng::Size(60, 60), e.colour);
        // A square that cannot be made costs only its own button.
        if (!square) continue;
        // The action is copied into the callback, because the entries are a local array that is
        // gone when this method returns.
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(square, square, [run = e.run](eng::Ref*) { run(); });
        item->setAnchorPoint(eng::Vec2(0, 0.5f));
        item->setPosition(screen.cx + e.dx, screen.cy + 250);
        item->setName(e.name);
        menu->addChild(item);
    }
    menu->setPosition(eng::Vec2(0, 0));
    menu->setName(kDebugMenuName);
    layer->addChild(menu);
}

void Setting::showTest() {
    // An earlier list goes first, so the files are read afresh and only one list is open.
    removeChildByTag(tag::DevTestWindow);
    eng::RefPtr<eng::LayerColor> list = eng::LayerColor::create(eng::Color4B(0, 0, 0, 230));
    if (!list) return;
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    eng::RefPtr<eng::Menu> menu = eng::Menu::create();
    // The first row is 40 below the top of the visible area. y drops only at the end of a pass, so
    // skipped files leave no gap: the rows stand at top - 40, top - 80 and so on.
    float y = screen.top - kTestLineHeight;
    for (const std::string& name : eng::FileUtils::getInstance()->listFiles(dir)) {
        // Files with these two prefixes are left out of the list.
        if (startsWith(name, "_skill") || startsWith(name, "_area")) continue;
        eng::RefPtr<eng::Label> label =
            TranslateManager::getInstance()->getLabel(name, 24, eng::Color3B::white());
        if (!label) continue;
        // The path is built now and kept by value for the later tap. No separator is inserted, so
        // it relies on the writable path ending in one.
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(label, label, [this, path = dir + name](eng::Ref*) {
                removeChildByTag(tag::DevTestWindow);
                // kStoryTag and kStatisticsTag are both 16, so the child removed can be an earlier
                // story or an open statistics window.
                removeChildByTag(kStoryTag);
                eng::RefPtr<Scenario> story = eng::makeRef<Scenario>();
                if (!story) return;
                story->loadFile(path);
                addChild(story, kStoryTag, kStoryTag);
                story->start();
            });
        item->setPosition(screen.cx, y);
        item->setName(name);
        menu->addChild(item);
        y -= kTestLineHeight;
    }
    menu->setPosition(eng::Vec2(0, 0));
    list->addChild(menu);
    // Added once it is filled; the tag doubles as the drawing order.
    addChild(list, tag::DevTestWindow, tag::DevTestWindow);
}
