/*
 * Builds a dimmed layer with a framed window in it and drives its one-way shutdown. initOverlay()
 * has to succeed first: it fills `screen` and creates `content`, which addFrame(), touchEnded()
 * and close() use without a null check. The back key, the close button and a touch ending off the
 * window all meet in close(), and openFlg, cleared there, also decides whether the touch listener
 * claims new touches.
 */
#include "screens/windows/Overlay.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "screens/common/Backdrop.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"

namespace {

constexpr float kSquashSeconds = 0.1f;
constexpr float kRemoveSeconds = 0.3f;

}  // namespace

bool Overlay::initOverlay(const std::string& viewName, const eng::Size& size, const eng::Vec2& closeAt) {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, kDimOpacity))) return false;
    NativeCodeLauncher::sendView(viewName);
    screen = ScreenFrame::current();

    content = eng::Layer::create();
    addChild(content, 1, kContentTag);

    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    eng::RefPtr<eng::EventListenerKeyboard> keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::Back) close();
    };
    events->addEventListenerWithSceneGraphPriority(keys, this);

    eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    // Claimed only while open, so the scene below gets no touch until the overlay starts closing.
    touch->onTouchBegan = [this](eng::Touch*, eng::Event*) { return openFlg; };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) { touchEnded(t->getLocation()); };
    events->addEventListenerWithSceneGraphPriority(touch, this);

    // Over the dim and behind the window; it stays while the content squashes away.
    if (eng::RefPtr<eng::Sprite> bg = backdrop::createTiled()) addChild(bg, 0);
    // Comes last because the frame is centred from `screen` and both the frame and the button are
    // added to `content`.
    addFrame(size, closeAt);
    return true;
}

void Overlay::addFrame(const eng::Size& size, const eng::Vec2& closeAt) {
    // The dialogs' insets: the frame's title band is drawn for them.
    if (eng::RefPtr<eng::Scale9Sprite> frame =
            eng::Scale9Sprite::createWithSpriteFrameName("window_waku.png", eng::Rect(90, 110, 90, 70))) {
        frame->setContentSize(size);
        frame->setPosition(screen.centre());
        frame->setName("win");
        content->addChild(frame);
    }
    eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName("window_x.png");
    if (!image) return;
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(image, image, [this](eng::Ref*) { close(); });
    item->setPosition(closeAt);
    // Starts at a tenth of its size, waits 0.2 s, overshoots to 1.1 and settles at 1.0, so the
    // pop-in takes 0.4 s in all.
    item->setScale(0.1f);
    item->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.1f, 1.1f),
                                          eng::ScaleTo::create(0.1f, 1.0f)));
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(eng::Vec2(0, 0));
    content->addChild(menu, kCloseMenuZ);
}

void Overlay::touchEnded(const eng::Vec2& location) {
    eng::Node* win = content->getChildByName("win");
    // A touch claimed while open can end after the back key has closed the overlay, so the flag is
    // tested again. "win" is missing when its frame sprite could not be made; touches then close
    // nothing.
    if (!openFlg || !win) return;
    // The bounding box is in the space of the window's parent, so the touch is converted to the
    // content layer's space first.
    if (!win->getBoundingBox().containsPoint(content->convertToNodeSpace(location))) close();
}

void Overlay::close() {
    if (!openFlg) return;
    // Cleared before the steps below, so a second trigger, or an onClose() that calls back in,
    // returns at the guard.
    openFlg = false;
    AudioManager::getInstance()->playSE("se/btn.mp3");
    onClose();
    // The height shrinks first, then the width; the content is gone after 0.2 s.
    content->runAction(eng::Sequence::create(eng::ScaleTo::create(kSquashSeconds, 1.0f, 0.1f),
                                             eng::ScaleTo::create(kSquashSeconds, 0.1f, 0.1f),
                                             eng::RemoveSelf::create()));
    // Run on the overlay itself, so removing the content 0.1 s earlier does not cut it short.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveSeconds), eng::RemoveSelf::create()));
}
