/*
 * Taps act directly on the shared DataManager, and the whole set of buttons is then rebuilt,
 * because the totals are written into the titles when the buttons are made. A button's tag is both
 * the handle for removing it and the value its touch listener passes on to pick the action. The
 * screen frame has to be read before the back item and the buttons are placed from it. The reset
 * ends the application instead of rebuilding.
 */
#include "screens/windows/Cheat.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "screens/battle/Game.h"
#include "screens/common/Backdrop.h"
#include "screens/common/LayerScene.h"

namespace {

constexpr const char* kFont = "fonts/logotypejp_mp_b_1.ttf";

// One of the "%d" titles filled in.
std::string withNumber(const char* format, int value) {
    // snprintf cuts a longer text to 127 bytes and a final zero; the titles used here, at three
    // UTF-8 bytes per Japanese character, stay far below that.
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

eng::RefPtr<eng::Scene> Cheat::createScene() {
    return sceneWithLayer<Cheat>();
}

bool Cheat::init() {
    if (!eng::Layer::init()) return false;
    screen = ScreenFrame::current();
    if (eng::RefPtr<eng::Sprite> red = backdrop::createSolid(eng::Size(100, 60), eng::Color3B(255, 0, 0))) {
        eng::RefPtr<eng::MenuItemSprite> back = eng::MenuItemSprite::create(red, red, [](eng::Ref*) {
            // With no battle scene to show, the tap does nothing and this scene stays.
            if (eng::RefPtr<eng::Scene> game = Game::scene())
                eng::Director::getInstance()->replaceScene(game);
        });
        back->setAnchorPoint(eng::Vec2(0, 0.5f));
        back->setPosition(screen.ox + 50, screen.oy + 150);
        back->setName(kBackName);
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(back);
        menu->setPosition(eng::Vec2(0, 0));
        addChild(menu);
    }
    showButtons();
    return true;
}

void Cheat::showButtons() {
    // The back item lies in a menu outside these tags, so it survives each rebuild; on the first
    // call from init() there is nothing to remove.
    for (int tag : {kCoinHuge, kCoin1000, kDiamond1000, kCrystal1000, kArea, kReset}) removeChildByTag(tag);
    DataManager* model = DataManager::getInstance();
    addButton(kCoinHuge, "現在のコイン:" + model->getFormatCoin() + "\nコイン超増やす", 250);
    addButton(kCoin1000, "コイン1000増やす ", 350);
    addButton(kDiamond1000, withNumber("ダイヤ1000増やす 所持:%d", model->getDiamond()), 400);
    addButton(kCrystal1000, withNumber("クリスタル1000増やす 所持:%d", model->getCrystal()), 450);
    // The stored area is shown one higher: 0 reads as 1, and once a tap has stored 1 the title
    // reads 2.
    addButton(kArea, withNumber("エリア1増やす 現在エリア:%d", model->getArea() + 1), 500);
    addButton(kReset, "データリセット", 700);
}

void Cheat::addButton(int tag, const std::string& title, float offset) {
    eng::RefPtr<eng::Button> button = eng::Button::create();
    if (!button) return;
    button->setTitleFontName(kFont);
    button->setTitleFontSize(30);
    button->setTitleText(title);
    // The offset runs down from the top edge of the frame, so 250 is the highest button and 700
    // the lowest.
    button->setPosition(screen.W / 2 + screen.ox, screen.H + screen.oy - offset);
    button->addTouchEventListener([this, tag](eng::Ref*, eng::Button::TouchEventType type) {
        if (type == eng::Button::TouchEventType::Ended) tapped(tag);
    });
    addChild(button, 0, tag);
}

void Cheat::tapped(int tag) {
    DataManager* model = DataManager::getInstance();
    switch (tag) {
        case kCoinHuge:
            // This is a 1 followed by 288 zeros, far beyond the built-in integers, so the power is
            // taken on a cpp_int.
            model->addCoin(boost::multiprecision::pow(cpp_int(10), 288));
            break;
        case kCoin1000:
            model->addCoin(1000);
            break;
        case kDiamond1000:
            model->setDiamond(model->getDiamond() + 1000);
            break;
        case kCrystal1000:
            model->setCrystal(model->getCrystal() + 1000);
            break;
        case kArea:
            model->setArea(model->getArea() + 1);
            break;
        case kReset:
            resetData();
            return;
        default:
            return;
    }
    showButtons();
}

void Cheat::resetData() {
    // A background save still writing would put the file back.
    DataManager::waitForBackgroundSaves();
    eng::FileUtils::getInstance()->removeFile(DataManager::getDbPath());
    eng::log("Cheat: the save was deleted; quitting");
    eng::Director::getInstance()->end();
}
