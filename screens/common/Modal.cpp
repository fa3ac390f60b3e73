/*
 * Builds a dialog on a content layer, childLayer, that pops in over a tiled backdrop and a dimming
 * colour. createWindow puts the frame named "win" on that layer; the title, the side buttons and
 * the test for a tap outside find the frame by this name, so it has to come first. close works
 * once per dialog: it clears closeOkFlg, may run the callback and leaves the removal to timed
 * actions. Dialogs that overlap adjust each other's dimming through two custom events.
 */
#include "screens/common/Modal.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "screens/common/Backdrop.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenFrame.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

// Used as tag and as drawing order, so the close button stays above the frame, title and side
// buttons, which are added without an order.
constexpr int kCloseMenuTag = 10000;
constexpr float kButtonLockSeconds = 1.0f;
// The title starts this far inside the frame's left edge, clear of its rounded corner.
constexpr float kTitlePadding = 40.0f;
// The side buttons' centres sit this far above the frame's bottom edge, so that the buttons
// stand inside the frame instead of on its border.
constexpr float kSideButtonRise = 54.0f;

eng::EventDispatcher* dispatcher() {
    return eng::Director::getInstance()->getEventDispatcher();
}

// The pop used by the content layer and the close buttons: past full size, then settle.
eng::RefPtr<eng::Action> popIn(float wait, float overTime, float settleTime) {
    eng::RefPtr<eng::FiniteTimeAction> grow = eng::ScaleTo::create(overTime, 1.1f);
    eng::RefPtr<eng::FiniteTimeAction> settle = eng::ScaleTo::create(settleTime, 1.0f);
    if (wait > 0) return eng::Sequence::create(eng::DelayTime::create(wait), grow, settle);
    return eng::Sequence::create(grow, settle);
}

}  // namespace

Modal::~Modal() {
    removeGrayListeners();
}

bool Modal::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, kDimOpacity))) return false;

    eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    // Every touch is claimed, so nothing beneath the dialog reacts to it. Whether it was inside
    // the frame is decided on release.
    touch->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) { touchEnded(t); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    // If the image is missing, the dialog still opens, just without the pattern.
    if (eng::RefPtr<eng::Sprite> bg = backdrop::createTiled()) addChild(bg);

    childLayer = eng::Layer::create();
    addChild(childLayer);
    childLayer->setScale(0.5f);
    childLayer->runAction(popIn(0, 0.05f, 0.1f));

    // Dim only the newest dialog: darken the others before this one starts to listen.
    dispatcher()->dispatchCustomEvent(event::ModalGrayOff);
    // Both listeners capture this, so they must not outlive the dialog; removeGrayListeners is
    // called on exit and again in the destructor.
    grayOffListener = dispatcher()->addCustomEventListener(event::ModalGrayOff,
                                                           [this](eng::EventCustom*) { setOpacity(0); });
    grayOnListener = dispatcher()->addCustomEventListener(
        event::ModalGrayOn, [this](eng::EventCustom*) { setOpacity(kDimOpacity); });

    setName("modal_layer");
    return true;
}

void Modal::removeGrayListeners() {
    // A dialog dropped without ever running has not exited; its listeners must still go.
    if (eng::Director* director = eng::Director::peekInstance()) {
        if (grayOffListener) director->getEventDispatcher()->removeEventListener(grayOffListener);
        if (grayOnListener) director->getEventDispatcher()->removeEventListener(grayOnListener);
    }
    // Emptying the references makes a second call harmless, as when the destructor follows a
    // normal exit. If the director is gone, dropping them is all that is left to do.
    grayOffListener.reset();
    grayOnListener.reset();
}

void Modal::onExit() {
    // Goes before the event, or this dialog would answer its own call and dim again while leaving.
    removeGrayListeners();
    dispatcher()->dispatchCustomEvent(event::ModalGrayOn);
    eng::LayerColor::onExit();
}

void Modal::touchEnded(eng::Touch* touch) {
    // createWindow clears tapClose for a window without a close button, so such a dialog is not
    // closed by a tap outside.
    if (!closeOkFlg || !tapClose) return;
    eng::Node* win = childLayer->getChildByName("win");
    if (!win) return;
    // The frame's box is in the content layer's space, which is scaled while it pops in.
    if (!win->getBoundingBox().containsPoint(childLayer->convertToNodeSpace(touch->getLocation())))
        close(true);
}

void Modal::setCloseCallback(std::function<void()> callback) {
    closeCallback = std::move(callback);
}

void Modal::close(bool runCallback) {
    if (!closeOkFlg) return;
    AudioManager::getInstance()->playSE("se/btn.mp3");
    // Cleared before the callback runs, so a callback that calls close again, or a second tap
    // during the closing animation, returns at the check above.
    closeOkFlg = false;
    if (runCallback && closeCallback) closeCallback();
    // The content is squashed to half its height, then to half its width, and is gone after 0.1 s.
    childLayer->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 1.0f, 0.5f),
                                                eng::ScaleTo::create(0.05f, 0.5f, 0.5f),
                                                eng::RemoveSelf::create()));
    // The dialog itself stays about 0.2 s longer than its content and goes on claiming touches, so
    // a quick second tap does not reach what lies beneath.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::RemoveSelf::create()));
}

void Modal::createWindow(const eng::Size& size, bool closeBtn) {
    createWindow(size, ScreenFrame::current().centre(), closeBtn, true, true);
}

void Modal::createWindow(const eng::Size& size, const eng::Vec2& pos, bool closeBtn, bool animBtn,
                         bool playSE) {
    if (playSE) AudioManager::getInstance()->playSE("se/click.mp3");
    // The rectangle marks the part of the image that stretches, 90 wide and 70 high. The corners
    // around it keep their size at any window size.
    if (eng::RefPtr<eng::Scale9Sprite> frame =
            eng::Scale9Sprite::createWithSpriteFrameName("window_waku.png", eng::Rect(90, 110, 90, 70))) {
        frame->setPosition(pos);
        frame->setContentSize(size);
        frame->setName("win");
        childLayer->addChild(frame);
    }
    // The button's centre sits 35 inside the top right corner. A 600 by 800 window centred on
    // (320, 480) puts it at (585, 845).
    if (closeBtn)
        addCloseButton("window_x.png", eng::Vec2(pos.x + size.width / 2 - 35, pos.y + size.height / 2 - 35),
                       animBtn);
    else
        tapClose = false;
}

void Modal::addCloseButton(const std::string& frame, const eng::Vec2& at, bool animBtn) {
    eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName(frame);
    if (!image) return;
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(image, image, [this](eng::Ref*) { close(true); });
    item->setPosition(at);
    if (animBtn) {
        item->setScale(0.1f);
        // The button waits 0.2 s at a tenth of its size, so it appears after the content layer's
        // own pop, which takes 0.15 s.
        item->runAction(popIn(0.2f, 0.1f, 0.1f));
    }
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    // At the origin, the menu leaves the item's position in the content layer's coordinates, the
    // ones the frame uses.
    menu->setPosition(eng::Vec2(0, 0));
    childLayer->addChild(menu, kCloseMenuTag, kCloseMenuTag);
}

void Modal::setTitle(const std::string& text) {
    eng::Node* win = childLayer->getChildByName("win");
    if (!win) {
        eng::log("Modal: setTitle(\"%s\") before createWindow", text.c_str());
        return;
    }
    eng::RefPtr<eng::Label> title =
        TranslateManager::getInstance()->getLabel(text, 30, eng::Color3B::white());
    if (!title) return;
    // Anchored at its left edge, a longer title grows to the right and keeps its start.
    title->setAnchorPoint(eng::Vec2(0, 0.5f));
    const eng::Vec2 at = win->getPosition();
    const eng::Size size = win->getContentSize();
    // For a 600 by 800 window centred on (320, 480) the title starts at x = 320 - 300 + 40 = 60,
    // at y = 480 + 400 - 50 = 830.
    title->setPosition(eng::Vec2(at.x - size.width / 2 + kTitlePadding, at.y + size.height / 2 - 50));
    childLayer->addChild(title);
}

void Modal::setRButton(const std::string& text, std::function<void()> fn) {
    addSideButton(text, std::move(fn), true);
}

void Modal::setLButton(const std::string& text, std::function<void()> fn) {
    addSideButton(text, std::move(fn), false);
}

void Modal::addSideButton(const std::string& text, std::function<void()> fn, bool right) {
    eng::Node* win = childLayer->getChildByName("win");
    if (!win) {
        eng::log("Modal: button \"%s\" before createWindow", text.c_str());
        return;
    }
    // The left button declines, so it wears the grey plate that every other dialog gives its
    // "いいえ"; the right one the green.
    eng::RefPtr<eng::Button> button = eng::Button::create(
        right ? "window_button_00.png" : "window_button_01.png", "", "", eng::TextureType::Plist);
    if (!button) return;
    const eng::Vec2 at = win->getPosition();
    // The buttons stand 130 to each side of the frame's centre. With that same window they are at
    // x = 450 and x = 190, both at y = 480 - 400 + 54 = 134.
    button->setPosition(eng::Vec2(at.x + (right ? 130.0f : -130.0f),
                                  at.y - win->getContentSize().height / 2 + kSideButtonRise));
    if (right) button->setName("rbutton");
    if (eng::RefPtr<eng::Label> label =
            TranslateManager::getInstance()->getLabel(text, 30, eng::Color3B(255, 250, 240))) {
        label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        label->setPosition(
            eng::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        button->addChild(label);
    }
    // A plain pointer, because the listener is stored in the button itself: a counted reference
    // would make the button keep itself alive.
    eng::Button* self = button.get();
    button->addTouchEventListener(
        [self, right, fn = std::move(fn)](eng::Ref*, eng::Button::TouchEventType type) {
            if (type != eng::Button::TouchEventType::Ended) return;
            // Locked for a second, so a double press runs the function once.
            self->setEnabled(false);
            self->runAction(eng::Sequence::create(eng::DelayTime::create(kButtonLockSeconds),
                                                  eng::CallFunc::create([self] { self->setEnabled(true); })));
            if (right) AudioManager::getInstance()->playSE("se/btn.mp3");
            // Runs last, since it may close the dialog; the lock, its timed release and the sound
            // are already set up by then.
            if (fn) fn();
        });
    childLayer->addChild(button);
}

void Modal::initLayer() {
    // A closing dialog keeps its layer, on which the closing animation is running.
    if (!closeOkFlg) return;
    // The frame, title and buttons all go with the old layer, so createWindow has to be called
    // again before a title or side button is set. The new layer starts at full size, without the
    // pop.
    childLayer->removeFromParent();
    childLayer = eng::Layer::create();
    addChild(childLayer);
}
