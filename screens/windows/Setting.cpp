// Sections: construction | switches | buttons.
#include "screens/windows/Setting.h"

#include "engine/director/Director.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Settings.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "screens/windows/CloudSave.h"
#include "screens/windows/Review.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"

namespace {

// Lays out the settings overlay as a row of three toggles above a row of three buttons and keeps
// each toggle in step with the settings store. The store decides what a toggle shows: a handler
// that changes a switch writes the store first and then sets the toggle's index from it. Taps pass
// through callbacks that check isOpen() before running a handler. The music and effects handlers
// also share commandCount, through which a music tap followed by an effects tap completes the
// developer entry.
constexpr const char* kClick = "se/btn.mp3";
constexpr eng::Color3B kCaption(51, 51, 51);
constexpr eng::Color3B kInert(166, 166, 166);
// Subtracted from the item's own y, so the caption of a switch at cy + 110 lands at cy + 35.
constexpr float kCaptionBelow = 75;
// The music switch starts the developer entry's last step, the effects switch ends it.
constexpr int kCommandSwipesDone = 8;
constexpr int kCommandMusicTapped = 9;

eng::Settings* store() {
    return eng::Settings::getInstance();
}

bool isOn(const char* key) {
    // Any stored value other than 0 reads as on.
    return store()->getInt(key, 1) != 0;
}

// Written and flushed at once, so a switch survives a crash or a kill.
void storeSwitch(const char* key, int value) {
    store()->setInt(key, value);
    store()->flush();
}

// playSE reads the effects switch at each call, so with effects off the click is silent and
// callers need no check of their own.
void playClick() {
    AudioManager::getInstance()->playSE(kClick);
}

}  // namespace

// ---- construction

bool Setting::init() {
    const ScreenFrame s = ScreenFrame::current();
    // A failed overlay set-up stops here, before anything is put on the content layer.
    if (!initOverlay("setting", eng::Size(550, 600), eng::Vec2(s.cx + 240, s.cy + 265))) return false;
    if (eng::RefPtr<eng::Label> title =
            TranslateManager::getInstance()->getLabel("設定", 30, eng::Color3B::white())) {
        // Anchored at its left edge, so the title starts at cx - 248 whatever its length and a
        // longer translation grows to the right.
        title->setAnchorPoint(eng::Vec2(0, 0.5f));
        title->setPosition(screen.cx - 248, screen.cy + 250);
        getContentLayer()->addChild(title, 0, kTitleTag);
    }
    showBtn();
    return true;
}

// The grid has columns at cx - 160, cx and cx + 160 and rows at cy + 110 and cy - 100. An item and
// its caption are given the same point, so moving one means changing both calls.
void Setting::showBtn() {
    const float cx = screen.cx, cy = screen.cy;
    addSwitch("setting_1.png", kMusicName, {cx, cy + 110}, kKeySound, &Setting::switchMusic);
    addCaption("BGM", {cx, cy + 110});
    addSwitch("setting_0.png", kEffectName, {cx - 160, cy + 110}, kKeySe, &Setting::switchEffect);
    addCaption("SE", {cx - 160, cy + 110});
    addSwitch("setting_2.png", kPushName, {cx + 160, cy + 110}, kKeyPush, &Setting::switchPush);
    addCaption("プッシュ通知", {cx + 160, cy + 110});

    addButton("setting_3.png", kStatisticsName, {cx - 160, cy - 100}, &Setting::openStatistics);
    addCaption("ステータス", {cx - 160, cy - 100});
    addButton("setting_4.png", kReviewName, {cx, cy - 100}, &Setting::openReview);
    addCaption("レビューを書く", {cx, cy - 100});
    addTransferButton({cx + 160, cy - 100});
    addCaption("データ移行", {cx + 160, cy - 100});
}

void Setting::addCaption(const char* text, const eng::Vec2& at) {
    if (eng::RefPtr<eng::Label> caption = TranslateManager::getInstance()->getLabel(text, 20, kCaption)) {
        caption->setPosition(at.x, at.y - kCaptionBelow);
        getContentLayer()->addChild(caption);
    }
}

// ---- switches

// State 0 (off) shows the image crossed out, state 1 (on) the image alone.
eng::MenuItemToggle* Setting::addSwitch(const char* frame, const char* name, const eng::Vec2& at,
                                        const char* key, void (Setting::*handler)(eng::MenuItemToggle*)) {
    // Two sprites of the same frame are needed because the cross becomes a child of the off image;
    // a shared sprite would show it in both states.
    eng::RefPtr<eng::Sprite> offImage = eng::Sprite::createWithSpriteFrameName(frame);
    eng::RefPtr<eng::Sprite> onImage = eng::Sprite::createWithSpriteFrameName(frame);
    // A missing frame leaves out the switch only; showBtn() still adds its caption.
    if (!offImage || !onImage) return nullptr;
    if (eng::RefPtr<eng::Sprite> cross = eng::Sprite::createWithSpriteFrameName("setting_x.png")) {
        const eng::Size size = offImage->getContentSize();
        cross->setPosition(size.width / 2, size.height / 2);
        offImage->addChild(cross);
    }
    eng::RefPtr<eng::MenuItemSprite> off = eng::MenuItemSprite::create(offImage, offImage, nullptr);
    eng::RefPtr<eng::MenuItemSprite> on = eng::MenuItemSprite::create(onImage, onImage, nullptr);
    // The order matters: off is index 0 and on is index 1, the numbers every setSelectedIndex()
    // call here relies on.
    eng::RefPtr<eng::MenuItemToggle> toggle = eng::MenuItemToggle::create(nullptr, {off, on});
    if (!toggle) return nullptr;
    // The callback is stored in the toggle itself, so it captures a plain pointer; a counted
    // reference would make the toggle keep itself alive.
    eng::MenuItemToggle* item = toggle.get();
    // The key is captured as a bare pointer and must outlive the toggle, which the class's
    // constexpr key strings do.
    toggle->setCallback([this, item, key, handler](eng::Ref*) {
        if (isOpen())
            (this->*handler)(item);
        else
            item->setSelectedIndex(isOn(key) ? 1 : 0);  // a closing overlay changes nothing
    });
    toggle->setSelectedIndex(isOn(key) ? 1 : 0);
    toggle->setPosition(at);
    toggle->setName(name);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(toggle);
    // At the origin the menu adds no offset of its own, so the toggle's position reads as a
    // content layer position.
    menu->setPosition(eng::Vec2(0, 0));
    getContentLayer()->addChild(menu);
    return item;
}

void Setting::switchMusic(eng::MenuItemToggle* item) {
    playClick();
    if (isOn(kKeySound)) {
        eng::AudioPlayer::getInstance()->stopBackgroundMusic(false);
        storeSwitch(kKeySound, 0);
    } else {
        // Stored before the restart, because restartBGM() starts the track only when the switch
        // reads on; in the other order the music would stay silent.
        storeSwitch(kKeySound, 1);
        AudioManager::getInstance()->restartBGM();
    }
    item->setSelectedIndex(isOn(kKeySound) ? 1 : 0);
    // The tap has already toggled the music as usual; here it also moves the count from 8 to 9. At
    // the idle value of 100 nothing happens.
    if (commandCount == kCommandSwipesDone) commandCount = kCommandMusicTapped;
}

void Setting::switchEffect(eng::MenuItemToggle* item) {
    if (commandCount == kCommandMusicTapped) {
        // The tap that ends the developer entry does not change the effects switch: the count goes
        // back to 100 and the toggle back to the stored state.
        commandCount = kCommandIdle;
        item->setSelectedIndex(isOn(kKeySe) ? 1 : 0);
        showCBtn();
        return;
    }
    if (isOn(kKeySe)) {
        storeSwitch(kKeySe, 0);
    } else {
        // Stored before the click for the same reason as the music: playSE would still find the
        // effects off.
        storeSwitch(kKeySe, 1);
        playClick();  // heard as the effects come back
    }
    item->setSelectedIndex(isOn(kKeySe) ? 1 : 0);
}

// Pending notifications go at once; the next set is scheduled when the app next goes to the
// background, and only if the switch is on then.
void Setting::switchPush(eng::MenuItemToggle* item) {
    playClick();
    model->resetNotification();
    // A missing key reads as 1, so the first tap on a new installation stores 0.
    storeSwitch(kKeyPush, store()->getInt(kKeyPush, 1) == 0 ? 1 : 0);
    item->setSelectedIndex(isOn(kKeyPush) ? 1 : 0);
}

// ---- buttons

void Setting::addButton(const char* frame, const char* name, const eng::Vec2& at,
                        void (Setting::*handler)()) {
    eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName(frame);
    if (!image) return;
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(image, image, [this, handler](eng::Ref*) {
            if (isOpen()) (this->*handler)();
        });
    item->setPosition(at);
    item->setName(name);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(eng::Vec2(0, 0));
    getContentLayer()->addChild(menu);
}

// Offline when the overlay is built, the button is a grey picture that does nothing until the
// overlay is opened again online.
void Setting::addTransferButton(const eng::Vec2& at) {
    // The bridge remembers its last yes or no, so without this an overlay opened after the
    // connection changed would still get the old answer.
    NativeCodeLauncher::clearIsNetworkConnected();
    if (NativeCodeLauncher::isNetworkConnected()) {
        addButton("setting_6.png", kTransferName, at, &Setting::openTransfer);
        return;
    }
    if (eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName("setting_6.png")) {
        image->setColor(kInert);
        image->setPosition(at);
        // The same name as the working button, so a lookup by kTransferName finds whichever of the
        // two was built.
        image->setName(kTransferName);
        getContentLayer()->addChild(image);
    }
}

void Setting::openStatistics() {
    playClick();
    showStatisticsWindow();
}

void Setting::openReview() {
    playClick();
    NativeCodeLauncher::showReview(Review::storePackageId(), false);
}

void Setting::openTransfer() {
    playClick();
    // Without a scene the player simply stays in the settings.
    if (eng::RefPtr<CloudSave> scene = CloudSave::scene()) eng::Director::getInstance()->replaceScene(scene);
}
