// The shop's rewarded videos: the two header buttons with their countdowns, the offer windows,
// the videos through the host bridge and the prize windows.
//
// Sections: video buttons | offer windows | videos and prizes | prize windows.
#include <memory>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/Modal.h"
#include "screens/common/PanelParts.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/Shop.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"

namespace {

const eng::Color3B kDark(51, 51, 51);
// The offer and prize texts spell this number out themselves ("x3", "3個", "3つ"), so a change here
// has to be made in those strings too, or the player reads one prize and is paid another.
constexpr int kMovieDiamonds = 3;
constexpr int kCoinMovieAreas = 5;  // the coin video pays five areas' worth of coins
constexpr float kPrizeDelay = 0.1f;

// The returned pointer is borrowed: the parent holds the label from addChild on, while the local
// reference ends with the function. Null means that no label could be made and that the parent is
// unchanged.
eng::Label* addLabel(eng::Node* parent, const std::string& text, int size, const eng::Color3B& colour,
                     const eng::Vec2& at) {
    eng::RefPtr<eng::Label> made = TranslateManager::getInstance()->getLabel(text, size, colour);
    if (!made) return nullptr;
    made->setAlignment(eng::TextHAlign::Center);
    made->setPosition(at);
    parent->addChild(made);
    return made.get();
}

using panelparts::addFrameSprite;

// The left face "また今度" or the right face "GETする" with the video mark, at `scale`.
eng::RefPtr<eng::Sprite> offerFace(bool get, float scale) {
    eng::RefPtr<eng::Sprite> face =
        eng::Sprite::createWithSpriteFrameName(get ? "window_button_00.png" : "window_button_01.png");
    if (!face) return nullptr;
    face->setScale(scale);
    const eng::Size size = face->getContentSize();
    // The video mark and the caption share this face, so one is raised and the other lowered by 20
    // from the middle. The other face has no mark and keeps its caption centred.
    if (get) {
        addLabel(face, "GETする", 36, eng::Color3B::white(), eng::Vec2(size.width / 2, size.height / 2 - 20));
        addFrameSprite(face, "item_window_ad.png", eng::Vec2(size.width / 2, size.height / 2 + 20));
    } else {
        addLabel(face, "また今度", 36, eng::Color3B::white(), eng::Vec2(size.width / 2, size.height / 2));
    }
    return face;
}

// The coin video's prize, paid into the current model and saved at once.
cpp_int payCoinPrize() {
    // The amount is fixed before the coins are added and then returned, so the prize window can
    // show exactly what was paid. With a total enemy coin of 200, for example, 200 * 5 = 1000 is
    // added, saved and returned. The save has to follow addCoin, or the stored model would lack
    // the prize.
    DataManager* model = DataManager::getInstance();
    const cpp_int amount = model->getTotalEnemyCoin() * kCoinMovieAreas;
    model->addCoin(amount);
    model->save();
    model->reloadLvUpBtn();
    return amount;
}

}  // namespace

// ---- video buttons -------------------------------------------------------------------------

void Shop::showMovieBtn() {
    // The wait flag and the seconds left are read at the moment of the call, so the countdown is
    // as fresh as the latest call and needs repeated calls to move.
    showMovieButton(tag::ShopDiamondMovieMenu, kMovieLabel, "動画でダイヤ!", "tab_main_button_d.png",
                    eng::Vec2(screen.cx, screen.cy + 20), model->isMovieDiamondWaitTime(),
                    model->getMovieDiamondWaitTime(), &Shop::tapMovieBtn);
}

void Shop::showMovieCoinBtn() {
    showMovieButton(tag::ShopCoinMovieMenu, kCoinMovieLabel, "動画でコイン!", "tab_main_button_c.png",
                    eng::Vec2(screen.cx + 190, screen.cy + 20), model->isMovieCoinWaitTime(),
                    model->getMovieCoinWaitTime(), &Shop::tapMovieCoinBtn);
}

// Builds the button when no child carries `menuTag`, then refreshes its caption in any case, so
// repeated calls update the one button instead of stacking new ones. `labelName` must be unique
// below the panel, because the caption is found again by that name.
void Shop::showMovieButton(int menuTag, const char* labelName, const char* text, const char* icon,
                           const eng::Vec2& at, bool waiting, int secondsLeft, void (Shop::*onTap)()) {
    if (!getChildByTag(menuTag)) {
        eng::RefPtr<eng::Sprite> face = eng::Sprite::createWithSpriteFrameName("tab_header_button.png");
        if (!face) return;
        const eng::Size size = face->getContentSize();
        // The caption starts with the offer text even during a wait; the refresh further down
        // corrects it within the same call. Without a label the button is still built and works,
        // just without words.
        if (eng::RefPtr<eng::Label> caption =
                TranslateManager::getInstance()->getLabel(text, 20, eng::Color3B::white())) {
            caption->setName(labelName);
            caption->setPosition(size.width / 2 + 10, 32);
            face->addChild(caption);
        }
        addFrameSprite(face, icon, eng::Vec2(37, 32));
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(face, face, [this, onTap](eng::Ref*) { (this->*onTap)(); });
        if (!item) return;
        item->setPosition(at);
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
        menu->setPosition(0, 0);
        addChild(menu, 0, menuTag);
    }
    // The cast gives null both when no node has the name and when the node is not a label; the
    // button then stays as it is.
    auto* caption = dynamic_cast<eng::Label*>(findDescendantByName(labelName));
    if (!caption) return;
    const std::string shown = waiting ? Utils::intToMS(secondsLeft) : std::string(text);
    // Several calls within one second produce the same countdown text, so the label is touched
    // only when its text really changes.
    if (caption->getString() != shown) caption->setString(shown);
}

// The button stays tappable during the countdown, so the wait is checked here as well. A tap that
// comes too early ends before the view report and the sound, and the player notices nothing.
void Shop::tapMovieBtn() {
    if (model->isMovieDiamondWaitTime()) return;
    NativeCodeLauncher::sendView("shopDiamondWindow");
    AudioManager::getInstance()->playSE("se/btn.mp3");
    showMovieWindow();
}

void Shop::tapMovieCoinBtn() {
    if (model->isMovieCoinWaitTime()) return;
    AudioManager::getInstance()->playSE("se/btn.mp3");
    showSnsWindow();
}

// ---- offer windows -------------------------------------------------------------------------

Modal* Shop::openOfferWindow(const eng::Size& size, float buttonsY, void (Shop::*playVideo)()) {
    eng::Node* parent = getParent();
    eng::RefPtr<Modal> dialog = parent ? Modal::create() : nullptr;
    if (!dialog) {
        eng::log("Shop: no battle scene to open a window on");
        return nullptr;
    }
    dialog->createWindow(size, true);
    // The same value serves as z order and as tag. StoryList::open() looks for this tag and
    // refuses to open while a window holds the slot.
    parent->addChild(dialog, tag::DialogSlot, tag::DialogSlot);
    eng::Layer* content = dialog->getChildLayer();
    Modal* window = dialog.get();
    struct Choice {
        bool get;
        float dx;
        const char* name;
    };
    // The two buttons lie 130 to either side of the centre: with screen.cx at 320 they sit at x
    // 190 and 450. A choice whose images cannot be made is left out without stopping the other.
    for (const Choice& c : {Choice{false, -130, kOfferLater}, Choice{true, 130, kOfferGet}}) {
        eng::RefPtr<eng::Sprite> normal = offerFace(c.get, 1.0f);
        eng::RefPtr<eng::Sprite> pressed = offerFace(c.get, 1.05f);
        if (!normal || !pressed) continue;
        // Both buttons close the window, and `get` decides whether the video follows. It is copied
        // into the handler because `c` refers to an element of a temporary list that is gone after
        // the loop, long before a tap.
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(normal, pressed, [this, window, get = c.get, playVideo](eng::Ref*) {
                window->close(true);
                if (get) (this->*playVideo)();
            });
        if (!item) continue;
        item->setName(c.name);
        item->setPosition(screen.cx + c.dx, buttonsY);
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
        menu->setPosition(0, 0);
        content->addChild(menu);
    }
    return window;
}

// The sum on the plate is worked out when the window opens; payCoinPrize() works it out again
// after the video. Both use kCoinMovieAreas, so a change of that factor reaches the offer and the
// payment together.
void Shop::showSnsWindow() {
    const float cx = screen.cx, cy = screen.cy;
    // For a window centred on cy the buttons lie 25 above the lower edge: 450 / 2 - 200 = 25. The
    // diamond offer keeps the same gap with its own height, 400 / 2 - 175 = 25, so height and
    // button position change together.
    Modal* window = openOfferWindow(eng::Size(550, 450), cy - 200, &Shop::playCoinMovie);
    if (!window) return;
    eng::Layer* content = window->getChildLayer();
    // The coin is a child of the balloon and placed in the balloon's coordinates; without the
    // balloon it is left out too.
    if (eng::Sprite* balloon =
            addFrameSprite(content, "item_window_balloon.png", eng::Vec2(cx - 170, cy + 80)))
        addFrameSprite(balloon, "main_coin.png", eng::Vec2(balloon->getContentSize().width / 2, 55));
    addLabel(content, "動画視聴", 30, eng::Color3B::white(), eng::Vec2(cx, cy + 170));
    addLabel(content, "動画広告を最後まで見て\n無料コインをGETしよう!!", 26, kDark, eng::Vec2(cx, cy + 50));
    if (eng::Sprite* plate = addFrameSprite(content, "item_window_coin.png", eng::Vec2(cx, cy - 50)))
        addLabel(plate, Utils::formatNumberK(model->getTotalEnemyCoin() * kCoinMovieAreas), 26,
                 eng::Color3B::white(), eng::Vec2(plate->getContentSize().width / 2, 28));
}

void Shop::showMovieWindow() {
    const float cx = screen.cx, cy = screen.cy;
    Modal* window = openOfferWindow(eng::Size(550, 400), cy - 175, &Shop::playDiamondMovie);
    if (!window) return;
    eng::Layer* content = window->getChildLayer();
    if (eng::Sprite* balloon =
            addFrameSprite(content, "item_window_balloon.png", eng::Vec2(cx - 170, cy + 50))) {
        addFrameSprite(balloon, "tab_main_button_d.png", eng::Vec2(30, 55));
        addLabel(balloon, "x3", 20, eng::Color3B::white(), eng::Vec2(55, 55));
    }
    addLabel(content, "動画視聴", 30, eng::Color3B::white(), eng::Vec2(cx, cy + 150));
    addLabel(content, "動画広告を最後まで見て\n無料ダイヤ3個をGETしよう!!", 26, kDark,
             eng::Vec2(cx, cy + 20));
}

// ---- videos and prizes ---------------------------------------------------------------------

// The handlers run when the host reports the video finished, on the main thread. They reach the
// model afresh (a cloud restore may have replaced it meanwhile) and the panel only through its
// weak handle.
void Shop::playCoinMovie() {
    // Without a prepared video the player gets an alert and nothing else happens: no wait starts
    // and no prize is paid.
    if (!NativeCodeLauncher::isPreparedMovie()) {
        NativeCodeLauncher::showAlertView(kMovieNotReady);
        return;
    }
    NativeCodeLauncher::sendView("shopCoinMovie");
    NativeCodeLauncher::playMovie([panel = std::weak_ptr<Shop*>(self)] {
        // The wait starts ahead of the panel check, so it applies whether or not the panel is
        // still there, and ahead of payCoinPrize(), whose save then comes after it.
        DataManager::getInstance()->startMovieCoinWaitTime();
        NativeCodeLauncher::sendView("shopCoinMovie");
        std::shared_ptr<Shop*> shop = panel.lock();
        if (!shop || !(*shop)->isRunning()) {
            // The panel left with its scene while the video ran: the prize is still paid.
            payCoinPrize();
            return;
        }
        Shop* s = *shop;
        // The payment is evaluated first and its result goes straight into the window, so the
        // amount shown is the amount paid. The branch above returns after its own payment, which
        // keeps one video from being paid twice.
        s->scheduleOnce([s](float) { s->snsCoinWindow(payCoinPrize()); }, kPrizeDelay, "movecoin");
    });
}

void Shop::playDiamondMovie() {
    if (!NativeCodeLauncher::isPreparedMovie()) {
        NativeCodeLauncher::showAlertView(kMovieNotReady);
        return;
    }
    NativeCodeLauncher::sendView("shopDiamondMovie");
    NativeCodeLauncher::playMovie([panel = std::weak_ptr<Shop*>(self)] {
        DataManager* model = DataManager::getInstance();
        // Prize and wait are both set before the save, so they are stored together, and all of
        // this precedes the panel check because the panel is needed for display alone. A player
        // with 10 diamonds has 13 here even if the shop has closed.
        model->setDiamond(model->getDiamond() + kMovieDiamonds);
        model->startMovieDiamondWaitTime();
        model->save();
        std::shared_ptr<Shop*> shop = panel.lock();
        if (!shop || !(*shop)->isRunning()) return;
        Shop* s = *shop;
        // The diamonds are already in the model, so this step just shows them: the count is
        // refreshed, then the animation runs if there is a battle scene, then the window opens.
        s->scheduleOnce(
            [s](float) {
                s->showDiamondNum();
                if (Game* scene = s->game()) scene->animationDiamond();
                s->showMovieDiamondWindow();
            },
            kPrizeDelay, "shopfinishedPlaying");
    });
}

// ---- prize windows -------------------------------------------------------------------------

void Shop::openPrizeWindow(const std::string& message) {
    // Without a parent nothing opens and nothing is lost, since both callers reach this point
    // after the prize has been paid.
    eng::Node* parent = getParent();
    eng::RefPtr<Modal> dialog = parent ? Modal::create() : nullptr;
    if (!dialog) return;
    dialog->createWindow(eng::Size(550, 300), true);
    parent->addChild(dialog, tag::DialogSlot, tag::DialogSlot);
    eng::Layer* content = dialog->getChildLayer();
    addLabel(content, message, 26, kDark, screen.centre());
    addLabel(content, "プレゼントGET!!", 36, eng::Color3B::white(), eng::Vec2(screen.cx, screen.cy + 100));
}

void Shop::snsCoinWindow(const cpp_int& amount) {
    openPrizeWindow("コイン" + Utils::formatNumberK(amount) + "を\n受け取りました。");
}

void Shop::showMovieDiamondWindow() {
    openPrizeWindow("無料ダイヤを3つ\n受け取りました。");
}
