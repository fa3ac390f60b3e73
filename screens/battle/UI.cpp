// Sections: creation and the per-frame refresh | coin counter | diamond and crystal-seed
// counters | coin-boost bar | footer tabs.
#include "screens/battle/UI.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

constexpr const char* kNumberFont = "fonts/sf-intellivised.fnt";
constexpr eng::Color3B kGold(254, 215, 0);
// The coin icon's resting scale. The pulse must return to this same value, or the icon would
// change size after its first coin.
constexpr float kCoinIconScale = 0.75f;
// Both heights are measured up from the visible centre, which puts the seed panel 45 below the
// diamond panel.
constexpr float kDiamondPanelDy = 399;
constexpr float kSeedPanelDy = 354;
// The tutorial steps that wait for the hero tab and for the party tab.
constexpr int kTutorialHeroTab = 7;
constexpr int kTutorialPartyTab = 19;

// A null parent, an unused tag and a node of another type all give null, so callers need one
// check.
eng::Sprite* spriteAt(eng::Node* parent, int tag) {
    return parent ? dynamic_cast<eng::Sprite*>(parent->getChildByTag(tag)) : nullptr;
}

eng::Label* labelAt(eng::Node* parent, int tag) {
    return parent ? dynamic_cast<eng::Label*>(parent->getChildByTag(tag)) : nullptr;
}

// Grows to `peak` and jumps back to `rest`, then runs `then` (if any).
eng::RefPtr<eng::FiniteTimeAction> pulse(float peak, float rest, std::function<void()> then = nullptr) {
    eng::ActionList steps{eng::ScaleTo::create(0.1f, peak), eng::ScaleTo::create(0, rest)};
    // Added as the last step, so it runs once the node is back at rest, about 0.1 s after the
    // start.
    if (then) steps.push_back(eng::CallFunc::create(std::move(then)));
    return eng::Sequence::create(steps);
}

std::string framed(const char* pattern, int face) {
    char name[64];
    // A name longer than 63 characters would be cut, not written past the buffer. Face 1 turns
    // "footer_bg_%d.png" into "footer_bg_1.png".
    std::snprintf(name, sizeof name, pattern, face);
    return name;
}

}  // namespace

// ---- creation and the per-frame refresh

eng::RefPtr<UI> UI::create() {
    return eng::makeRef<UI>();
}

bool UI::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(255, 0, 0, 0))) return false;
    // Positions are computed from this copy of the frame, so init has to come before the show
    // calls.
    screen = ScreenFrame::current();
    return true;
}

// Crystal seeds are not read here. Their number changes on screen when showCrystalSeed runs,
// directly or through animationCrystalSeed.
void UI::update(float) {
    const bool boost = model->isCoin2xTime();
    refreshCoin(boost);
    showDiamond();
    refresh2xTime(boost);
}

// On a new display the animation calls find no icon yet, so they make it without a sound or a
// slide. Calling this again later would play the real pulses.
void UI::showHeader() {
    scheduleUpdate();
    animationCoin();
    showCoin();
    showDiamond();
    animationDiamond();
    showCrystalSeed();
    animationCrystalSeed();
}

float UI::tabLineHeight() const {
    // The line scales with the screen's height: 188 at a height of 1024, 235 at 1280.
    return screen.H / 1024 * 188;
}

Game* UI::game() const {
    return dynamic_cast<Game*>(getParent());
}

// ---- coin counter

void UI::showCoin() {
    refreshCoin(model->isCoin2xTime());
}

void UI::refreshCoin(bool boost) {
    eng::Label* amount = labelAt(this, tag::HudCoinAmount);
    if (!amount) {
        eng::RefPtr<eng::Label> made = eng::Label::createWithBMFont(kNumberFont, "");
        if (!made) return;
        made->setScale(0.65f);
        made->setAnchorPoint(eng::Vec2(0, 0));
        made->setPosition(screen.ox + 45, screen.top - 60);
        made->setColor(eng::Color3B::white());
        addChild(made, tag::HudCoinAmount, tag::HudCoinAmount);
        amount = made.get();
        // The new label is empty and white, so both remembered values are set back to match. A
        // leftover shownCoin equal to the current amount would leave the label blank.
        shownCoin.reset();
        shownGold = false;
    }
    const cpp_int coin = model->getCoin();
    if (!shownCoin || *shownCoin != coin) {
        amount->setString(model->getFormatCoin());
        shownCoin = coin;
    }
    // Checked apart from the amount, because a boost can begin or end while the number of coins
    // stays the same.
    if (boost != shownGold) {
        amount->setColor(boost ? kGold : eng::Color3B::white());
        shownGold = boost;
    }
}

void UI::animationCoin() {
    eng::Sprite* icon = spriteAt(this, tag::HudCoinIcon);
    if (!icon) {
        eng::RefPtr<eng::Sprite> made = eng::Sprite::createWithSpriteFrameName("main_coin.png");
        if (!made) return;
        made->setScale(kCoinIconScale);
        made->setPosition(screen.ox + 25, screen.top - 42);
        addChild(made, tag::HudCoinIcon, tag::HudCoinIcon);
        // The call that makes the icon ends here, with no pulse, sound or event.
        return;
    }
    // Coins that land during a pulse are counted but make no second sound or event.
    if (icon->getNumberOfRunningActions() > 0) return;
    // The level-up buttons are refreshed when the pulse ends, so a burst of coins within one pulse
    // costs one refresh. The model is fetched inside the callback instead of being captured, so
    // one replaced in the meantime is not touched.
    icon->runAction(pulse(1.0f, kCoinIconScale, [] {
        DataManager* data = DataManager::getInstance();
        data->reloadMercenaryLvupBtn();
        data->reloadPlayerLvupBtn();
    }));
    AudioManager::getInstance()->playSE("se/coin.mp3");
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
}

// ---- diamond and crystal-seed counters

eng::Node* UI::counterPanel(int panelTag, int amountTag, float y) {
    // An existing panel is returned as it is: y and amountTag matter just for the call that makes
    // it.
    if (eng::Node* panel = getChildByTag(panelTag)) return panel;
    eng::RefPtr<eng::Sprite> panel = eng::Sprite::createWithSpriteFrameName("main_get_bg.png");
    if (!panel) return nullptr;
    panel->setAnchorPoint(eng::Vec2(1, 0.5f));
    // The anchor is the right edge, so adding the panel's own width hides it completely. With a
    // right screen edge at 640 and a panel 200 wide, x is 840 and the panel covers 640 to 840.
    panel->setPosition(screen.W + screen.ox + panel->getContentSize().width, y);
    addChild(panel, panelTag, panelTag);
    if (eng::RefPtr<eng::Label> amount = eng::Label::createWithBMFont(kNumberFont, "")) {
        amount->setScale(0.5f);
        amount->setAnchorPoint(eng::Vec2(1, 0.5f));
        amount->setPosition(190, 22);
        panel->addChild(amount, amountTag, amountTag);
    }
    return panel.get();
}

void UI::setCounterText(int panelTag, int amountTag, float y, int value, std::optional<int>& shown) {
    // Asked before counterPanel runs, since that call makes the panel and would hide the fact that
    // it is new. A new label is blank and must be filled even if shown already equals the value.
    const bool fresh = getChildByTag(panelTag) == nullptr;
    eng::Label* amount = labelAt(counterPanel(panelTag, amountTag, y), amountTag);
    if (!amount) return;
    // An empty shown differs from every number, so the first value is written even when it is 0.
    if (fresh || shown != value) {
        amount->setString(Utils::formatNumberK(cpp_int(value)));
        shown = value;
    }
}

void UI::showDiamond() {
    setCounterText(tag::HudDiamondPanel, tag::HudDiamondAmount, screen.cy + kDiamondPanelDy,
                   model->getDiamond(), shownDiamond);
}

void UI::showCrystalSeed() {
    setCounterText(tag::HudSeedPanel, tag::HudSeedAmount, screen.cy + kSeedPanelDy, model->getCrystalSeed(),
                   shownSeed);
}

void UI::pulseCounter(int panelTag, int iconTag, const char* iconFrame, float y, const char* sound) {
    eng::Node* panel = getChildByTag(panelTag);
    // The icon lives on the panel, so the callers make the panel first; without one there is
    // nothing to animate.
    if (!panel) return;
    eng::Sprite* icon = spriteAt(panel, iconTag);
    if (!icon) {
        eng::RefPtr<eng::Sprite> made = eng::Sprite::createWithSpriteFrameName(iconFrame);
        if (!made) return;
        made->setPosition(26, 24);
        panel->addChild(made, iconTag, iconTag);
        return;
    }
    // The icon's pulse lasts about 0.1 s while the panel stays out for a second. An arrival half a
    // second later therefore passes this check and starts the slide again.
    if (icon->getNumberOfRunningActions() > 0) return;
    // A new arrival keeps the panel out for its own second: an earlier slide that would pull it
    // back in the middle of this one is dropped.
    const float shownX = screen.W + screen.ox;
    panel->stopAllActions();
    // The last move ends at the resting place that counterPanel chose. The two must agree, or the
    // panel would stop partly in view or too far out.
    panel->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.05f, eng::Vec2(shownX, y)), eng::DelayTime::create(1.0f),
        eng::MoveTo::create(0.05f, eng::Vec2(shownX + panel->getContentSize().width, y))));
    icon->runAction(pulse(1.2f, 1.0f));
    AudioManager::getInstance()->playSE(sound);
}

void UI::animationDiamond() {
    // The number itself is refreshed by update, so here the panel just has to exist before
    // pulseCounter looks for it.
    if (!getChildByTag(tag::HudDiamondPanel)) showDiamond();
    pulseCounter(tag::HudDiamondPanel, tag::HudDiamondIcon, "tab_main_button_d.png",
                 screen.cy + kDiamondPanelDy, "se/diamond.mp3");
}

void UI::animationCrystalSeed() {
    // Seeds are not refreshed per frame, so the number is brought up to date before the panel
    // slides out with it.
    showCrystalSeed();
    pulseCounter(tag::HudSeedPanel, tag::HudSeedIcon, "tab_main_button_s0.png", screen.cy + kSeedPanelDy,
                 "se/crystal.mp3");
}

// ---- coin-boost bar

void UI::show2xTime() {
    refresh2xTime(model->isCoin2xTime());
}

void UI::refresh2xTime(bool boost) {
    eng::Sprite* bar = spriteAt(this, tag::HudCoinBoostBar);
    if (!boost) {
        // The time label is a child of the bar and goes with it.
        if (bar) removeChild(bar);
        shownBoostSeconds.reset();
        return;
    }
    if (!bar) {
        eng::RefPtr<eng::Sprite> made = eng::Sprite::createWithSpriteFrameName("main_ad_2x_bar.png");
        if (!made) return;
        made->setAnchorPoint(eng::Vec2(0, 0));
        made->setPosition(screen.ox, screen.top - 80);
        addChild(made, tag::HudCoinBoostBar, tag::HudCoinBoostBar);
        const eng::Size size = made->getContentSize();
        if (eng::RefPtr<eng::Label> time =
                TranslateManager::getInstance()->getLabel("", 12, eng::Color3B::white())) {
            time->setPosition(size.width / 2 + 8, size.height / 2);
            made->addChild(time, tag::HudCoinBoostTime, tag::HudCoinBoostTime);
        }
        bar = made.get();
        // The new label is empty, so the remembered seconds are dropped. Otherwise a boost whose
        // count equals the old one would show no time until the count changes.
        shownBoostSeconds.reset();
    }
    const int seconds = model->getCoin2xTime();
    // The count is in whole seconds, so further frames within the same second end here without
    // formatting anything.
    if (shownBoostSeconds == seconds) return;
    if (eng::Label* time = labelAt(bar, tag::HudCoinBoostTime)) time->setString(Utils::intToHMS(seconds));
    shownBoostSeconds = seconds;
}

// ---- footer tabs

const UI::Tab& UI::tabOf(int kind) {
    // The rows must stay in the order of the kinds, because the lookup below goes by position and
    // does not read the kind field. The four tabs stand 140 apart, evenly around the centre.
    static const Tab tabs[] = {
        {kHero, tag::HudPlayerTab, -210, "footer_p_%d.png", &Game::isVisiblePlayerUpgrade,
         &Game::togglePlayerUpgrade},
        {kParty, tag::HudMercenaryTab, -70, "footer_h_%d.png", &Game::isVisibleMercenaryUpgrade,
         &Game::toggleMercenaryUpgrade},
        {kRelic, tag::HudRelicTab, 70, "footer_a_%d.png", &Game::isVisibleRelic, &Game::toggleRelic},
        {kShop, tag::HudShopTab, 210, "footer_c_%d.png", &Game::isVisibleShop, &Game::toggleShop},
    };
    // The kind must be 1 to 4: kHero gives index 0 and kShop gives 4 - 1 = 3, the last row.
    return tabs[kind - kHero];
}

bool UI::isPanelVisible(const Tab& tab) const {
    Game* g = game();
    // Without a battle scene a panel counts as hidden.
    return g && (g->*tab.isVisible)();
}

void UI::showFooter() {
    showPlayerUpgradeBtn(true);
    showMercenaryUpgradeBtn(true);
    showRelicBtn(true);
    showShopBtn(true);
}

void UI::showPlayerUpgradeBtn(bool normal) {
    showTab(kHero, normal);
}
void UI::showMercenaryUpgradeBtn(bool normal) {
    showTab(kParty, normal);
}
void UI::showRelicBtn(bool normal) {
    showTab(kRelic, normal);
}
void UI::showShopBtn(bool normal) {
    showTab(kShop, normal);
}

void UI::showTab(int kind, bool normal) {
    const Tab& tab = tabOf(kind);
    // The tab is rebuilt from nothing on each call, so the old one goes first. Two nodes with one
    // tag would leave later lookups finding just one of them.
    removeChildByTag(tab.tag);
    // The selected face while the panel is hidden, for it is about to open.
    const int face = !normal && !isPanelVisible(tab) ? 1 : 0;
    eng::RefPtr<eng::Sprite> bg = eng::Sprite::createWithSpriteFrameName(framed("footer_bg_%d.png", face));
    eng::RefPtr<eng::Sprite> icon = eng::Sprite::createWithSpriteFrameName(framed(tab.icon, face));
    if (!bg || !icon) return;
    // Anchored at the middle of its top edge, the tab hangs down from the tab line. With a centre
    // of 320, the hero tab stands at x = 320 - 210 = 110.
    bg->setAnchorPoint(eng::Vec2(0.5f, 1));
    bg->setPosition(screen.cx + tab.dx, tabLineHeight());
    addChild(bg, tab.tag, tab.tag);
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(icon, nullptr, [this, kind](eng::Ref*) { tapTab(kind); });
    const eng::Size size = bg->getContentSize();
    item->setPosition(size.width / 2, size.height / 2);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    // With the menu at the origin, the item's position counts from the background's lower left
    // corner, which centres the icon on it.
    menu->setPosition(0, 0);
    bg->addChild(menu);
}

bool UI::tabWorks(int kind) const {
    if (model->getTutorialEndFlg()) return true;
    // During the tutorial the hero and party tabs work only in the step that points at them.
    switch (kind) {
        case kHero:
            return model->getTutorialState() == kTutorialHeroTab;
        case kParty:
            return model->getTutorialState() == kTutorialPartyTab;
        default:
            return true;
    }
}

void UI::tapTab(int kind) {
    if (!tabWorks(kind)) return;
    AudioManager::getInstance()->playSE("se/maintab.mp3");
    closeOther(kind);
    // Must come before the toggle, because showTab picks the face from the panel's present state.
    // For a hidden panel it picks face 1 and the toggle then opens it; for an open one it picks
    // face 0 and the toggle closes it.
    showTab(kind, false);
    if (Game* g = game()) (g->*tabOf(kind).toggle)();
}

void UI::closeOther(int kind) {
    // During the tutorial this does nothing, so open panels stay open and the other tabs keep
    // their faces.
    if (!model->getTutorialEndFlg()) return;
    AudioManager::getInstance()->playSE("se/maintab.mp3");
    for (int other = kHero; other <= kShop; ++other) {
        if (other == kind) continue;
        const Tab& tab = tabOf(other);
        // The face is reset whether or not that panel is open.
        showTab(other, true);
        Game* g = game();
        // Toggling works both ways, so visibility is checked first: a panel that is already closed
        // would be opened.
        if (g && (g->*tab.isVisible)()) (g->*tab.toggle)();
    }
}
