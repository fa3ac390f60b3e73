// The hero panel's hero row: the portrait with its bonus plate, the level and title, the
// level-up button with its unit and cost rules, and the unit drop-down.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/battle/Player.h"
#include "screens/common/CButton.h"
#include "screens/common/ScreenEvents.h"
#include "screens/panels/PlayerUpgrade.h"
#include "screens/panels/PlayerUpgradeParts.h"
#include "services/AudioManager.h"

using namespace heropanel;

namespace {

// Builds the top row of the panel's scroll view and sells hero levels from it. Price, gain text
// and purchase all start from the unit chosen in the model, so the button describes what a tap
// would buy. Drawing goes through setLvUpBtnColor, which is forced once when the button is built
// and afterwards acts from the button's callback only when the model's flag is up. A new choice in
// the drop-down is stored in the model and raises that flag instead of redrawing the button
// directly.
constexpr int kMaxUnit = 1000;  // getUnitNum of "Max": as many levels as the coins buy

// The format must ask for exactly one int. The result is cut off after 63 bytes, and a Japanese
// character takes three of them in UTF-8.
std::string formatted(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace

// ---- portrait, level and title

void PlayerUpgrade::showMiniPlayer() {
    if (!scrollView) return;
    const float iw = kViewWidth, ih = kInnerHeight;
    // The old portrait goes first because this method runs again on the same scroll view; without
    // the removal the portraits would pile up.
    scrollView->removeChildByName("miniPlayer");
    if (eng::RefPtr<eng::Sprite> frame = frameSprite("tab_chara_rare.png")) {
        frame->setPosition(iw / 2 - 245, ih - 50);
        frame->setName("miniPlayer");
        scrollView->addChild(frame, kMiniPlayer, kMiniPlayer);
        // Avatar numbers are padded to two digits, so form 3 asks for "p_form_03_s_0.png". If no
        // combined frame comes back, the empty picture frame stays.
        const std::string form = formatted("p_form_%02d_s_0.png", model->getEquipAvatar(0));
        const std::string weapon = formatted("p_weapon_%02d_s_0.png", model->getEquipAvatar(1));
        if (eng::RefPtr<eng::SpriteFrame> hero = Player::getCombineSpriteFrame(form, weapon)) {
            eng::RefPtr<eng::Sprite> portrait = eng::Sprite::createWithSpriteFrame(hero);
            portrait->setPosition(frame->getContentSize().width / 2 + 10, frame->getContentSize().height / 2);
            frame->addChild(portrait);
        }
    }

    scrollView->removeChildByTag(kBonusPlate);
    eng::RefPtr<eng::Sprite> plate = frameSprite("tab_player_bonus.png");
    if (!plate) return;
    plate->setPosition(iw / 2 - 135, ih - 60);
    scrollView->addChild(plate, kBonusPlate, kBonusPlate);
    const int bonuses[] = {model->getAvatarUpTDmg(), model->getAvatarUpCriticalDmg(),
                           model->getAvatarUpCoin()};
    // Heights for the texts in the order of bonuses, top row first; both arrays and the loop's
    // count of three must change together.
    const float rows[] = {42, 26, 9};
    for (int k = 0; k < 3; ++k) {
        const std::string text = "+" + std::to_string(bonuses[k]) + "%";
        if (auto made = label(text, 16, eng::Color3B::white(), kMiddleLeft, eng::Vec2(130, rows[k])))
            plate->addChild(made);
    }
}

void PlayerUpgrade::showLv() {
    if (!scrollView) return;
    const float iw = kViewWidth, ih = kInnerHeight;
    setText(scrollView, kLvLabel, formatted("Lv.%d", model->getPlayerLv()), 16, kGreyText, kBottomRight,
            eng::Vec2(iw / 2 + 100, ih - 25));
    const std::string title = model->getLvTitle();
    // An existing title keeps its place and only changes its text, so showLv can follow every
    // purchase without adding labels.
    if (auto* existing = dynamic_cast<eng::Label*>(scrollView->getChildByName("title"))) {
        existing->setString(title);
    } else if (auto made = label(title, 16, kGreyText, kBottomLeft, eng::Vec2(iw / 2 - 200, ih - 25))) {
        made->setName("title");
        scrollView->addChild(made, kTitleLabel, kTitleLabel);
    }
}

// ---- level-up button

void PlayerUpgrade::showLvUpBtn() {
    if (!scrollView) return;
    const float iw = kViewWidth, ih = kInnerHeight;
    CButton* button = makeRowButton(
        scrollView, kLvUpBtn, [this](CButton*) { setLvUpBtnColor(false); }, [this] { tapLvUpBtn(); });
    if (!button) return;
    button->setPosition(iw / 2 + 195, ih - 50);
    replaceSprite(scrollView, kLvUpPlate, "tab_main_button_number.png", button->getPosition());
    // Comes after makeRowButton because it finds the button by its tag; forced, since the model's
    // flag may be down when the row is built.
    setLvUpBtnColor(true);
    replaceSprite(scrollView, kLvUpCoin, "tab_main_button_c.png", eng::Vec2(iw / 2 + 135, ih - 28));
}

// With "Max" and too few coins for even one level, the count is raised from 0 to 1. The button
// then shows the price of the next level, and hasLvUpCost turns the tap down.
cpp_int PlayerUpgrade::getCost() {
    const int n = model->getUnitNum(model->getUnitPlayer());
    if (n == kMaxUnit) return model->getPlayerLvUpCost(std::max(model->getPlayerMaxUpLv(), 1), 0);
    return model->getPlayerLvUpCost(n, 0);
}

bool PlayerUpgrade::hasLvUpCost() {
    return getCost() <= model->getCoin();
}

// A forced call does not read the flag, so a flag that is already up stays up for the button's
// next callback.
void PlayerUpgrade::setLvUpBtnColor(bool force) {
    // The flag test comes first: an unchanged panel costs nothing more per frame.
    if (!force && !model->getReloadPlayerLvupBtn()) return;
    // Counted before the button is looked up. The skill rows compare this number with the one they
    // last drew: after a step from 7 to 8, each row on screen redraws once.
    ++refreshCount;
    if (Game* battle = game()) battle->refreshShopDetail();
    auto* button = scrollView ? dynamic_cast<CButton*>(scrollView->getChildByTag(kLvUpBtn)) : nullptr;
    if (!button) return;
    tintPurchase(button, hasLvUpCost(), kLevelUpColour);
    showLvUpLabel();
}

void PlayerUpgrade::showLvUpLabel() {
    auto* button = scrollView ? scrollView->getChildByTag(kLvUpBtn) : nullptr;
    if (!button) return;
    const int lv = model->getPlayerLv();
    const int n = model->getUnitNum(model->getUnitPlayer());
    std::string upper = "レベルアップ";
    int levels = n;
    if (n == kMaxUnit) {
        // With 25 affordable levels the upper line ends in "x25". With none, the suffix is left
        // out and the gain is worked out for one level, matching the price from getCost.
        const int m = model->getPlayerMaxUpLv();
        if (m >= 1 && m <= kMaxUnit) upper += formatted("x%d", m);
        levels = std::max(m, 1);
    }
    // The gain is the difference between two totals: at level 100 with unit 10 it is the tap
    // damage of level 110 less that of level 100.
    const cpp_int gain = model->getPlayerTdmg(lv + levels) - model->getPlayerTdmg(lv);
    const std::string lower = "+" + Utils::formatNumberK(gain) + " DMG";
    const float bw = button->getContentSize().width;
    const eng::Color3B white = eng::Color3B::white();
    setText(scrollView, kLvUpCost, Utils::formatNumberK(getCost()), 20, white, kBottomRight,
            eng::Vec2(kViewWidth / 2 + 262, kInnerHeight - 38));
    setText(button, kLvUpUpper, upper, 20, white, kCentre, eng::Vec2(bw / 2, 42));
    setText(button, kLvUpLower, lower, 16, white, kCentre, eng::Vec2(bw / 2, 22));
}

void PlayerUpgrade::tapLvUpBtn() {
    if (!hasLvUpCost()) return;
    if (model->getTutorialState() == 9) model->incTutorialState();
    // Taken before the level changes, because getCost asks the model afresh and would then price
    // the levels after these.
    const cpp_int cost = getCost();
    AudioManager::getInstance()->playSE("se/lvup.mp3");
    const int n = model->getUnitNum(model->getUnitPlayer());
    // Read before the coins go, so it is the count the cost was taken for.
    const int levels = n == kMaxUnit ? model->getPlayerMaxUpLv() : n;
    model->setPlayerLv(model->getPlayerLv() + levels);
    model->subCoin(cost);
    showLv();
    showLvUpLabel();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
}

// ---- unit drop-down

void PlayerUpgrade::toggleUnitBtn() {
    // The drop-down's presence is the open state, so a second call closes it; chooseUnit relies on
    // this.
    if (eng::Node* open = getChildByTag(kUnitDropDown)) {
        open->removeFromParent();
        return;
    }
    eng::RefPtr<eng::Sprite> bg = frameSprite("tab_unit_bg.png");
    if (!bg) return;
    // Anchored at its top edge and started at height 0, the list unfolds downwards.
    bg->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    bg->setPosition(screen.cx, screen.cy - 10);
    bg->setScale(1, 0);
    bg->runAction(eng::ScaleTo::create(0.2f, 1, 1));

    const eng::Size size = bg->getContentSize();
    const int current = model->getUnitPlayer();
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    for (int v = 0; v < 4; ++v) {
        eng::RefPtr<eng::Sprite> image = frameSprite(v == current ? "tab_unit_1.png" : "tab_unit_0.png");
        if (!image) continue;
        const eng::Size face = image->getContentSize();
        if (auto text = label(model->getUnitString(v), 20, eng::Color3B::white(), kCentre,
                              eng::Vec2(face.width / 2, face.height / 2)))
            image->addChild(text);
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(image, nullptr, [this, v](eng::Ref*) { chooseUnit(v); });
        // Four columns 130 apart around the middle: offsets -195, -65, 65 and 195. The place comes
        // from v, so a missing image leaves a gap and does not shift the others.
        item->setPosition(size.width / 2 - 195 + 130 * v, size.height / 2 - 8);
        items.push_back(item);
    }
    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    bg->addChild(menu);
    addChild(bg, kUnitDropDown, kUnitDropDown);
}

void PlayerUpgrade::chooseUnit(int v) {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    // Stored before the redraws, so that what they read from the model is the new unit.
    model->setUnitPlayer(v);
    showUnitBtn();
    toggleUnitBtn();
    // The level-up button shows the new unit on the next frame.
    model->reloadPlayerLvupBtn();
}
