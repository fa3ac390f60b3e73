// Sections: construction and closing | header (completion, diamonds) | rows | claiming.
#include "screens/windows/Achievement.h"

#include <array>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenEvents.h"
#include "services/TranslateManager.h"

namespace {

// The position in this list is the achievement index that the model's getters take, so titles and
// model must keep the same order: entry 0 is drawn beside getAchievementLv(0). The array size
// comes from the model; with fewer strings than that, the rest would be null pointers handed to
// getLabel().
constexpr std::array<const char*, DataManager::kAchievementCount> kTitles = {"モンスター撃破数",
                                                                             "ボス撃破数",
                                                                             "コイン獲得数",
                                                                             "エリアクリア数",
                                                                             "仲間のトータルDPS",
                                                                             "仲間のスキル解放数",
                                                                             "仲間の最高トータルレベル",
                                                                             "おじさん勇者の最高レベル",
                                                                             "アクティブスキルLv.UP数",
                                                                             "パーティーLv.UP数",
                                                                             "クリティカル発生数",
                                                                             "アクティブスキル発動数",
                                                                             "タップ回数",
                                                                             "女神の加護タップ数",
                                                                             "クリスタル獲得数",
                                                                             "リストラ回数"};

// Indexed by the achievement's level, from 0 (nothing claimed) to kAchievementLevels (complete),
// hence the extra entry. Levels 1 and 2 share one image, so that step shows only in the pips.
constexpr std::array<const char*, DataManager::kAchievementLevels + 1> kMedals = {
    "trophy_medal_0.png", "trophy_medal_1.png", "trophy_medal_1.png",
    "trophy_medal_2.png", "trophy_medal_3.png", "trophy_medal_4.png"};

constexpr eng::Color3B kGrey(93, 93, 93);
constexpr float kListWidth = 500;
constexpr float kListHeight = 500;
// Must hold all rows at kRowStep apart. Row 0 is centred at 1800 - 50 = 1750 and row 15 at 1750 -
// 15 * 110 = 100; one more row would land at -10, below the container's bottom edge.
constexpr float kInnerHeight = 1800;
constexpr float kRowStep = 110;

TranslateManager* labels() {
    return TranslateManager::getInstance();
}

// Used both to name a row and to find it again, so a redraw reuses the existing row.
std::string rowName(int i) {
    return "bg_" + std::to_string(i);
}

// Gives null when the frame cannot be made. Callers check for it, so a lacking image leaves out
// that piece and the rest of the window is still built.
eng::RefPtr<eng::Sprite> frameSprite(const char* name, const eng::Vec2& at) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(name);
    if (sprite) sprite->setPosition(at);
    return sprite;
}

// Replaces nothing by itself: a caller that redraws must first remove the old child with this tag,
// or two labels would overlap.
void addLabel(eng::Node* parent, const std::string& text, int size, const eng::Vec2& at, int tag) {
    if (eng::RefPtr<eng::Label> label = labels()->getLabel(text, size, eng::Color3B::white())) {
        label->setPosition(at);
        parent->addChild(label, 0, tag);
    }
}

}  // namespace

// ---- construction and closing

Achievement::~Achievement() {
    removeReloadListener();
}

// The list has to exist before showContents(), which finds it by tag and returns at once without
// it. The close button sits 240 right of and 315 above the centre, 35 inside the frame's top right
// corner (275, 350).
bool Achievement::init() {
    const ScreenFrame s = ScreenFrame::current();
    if (!initOverlay("achievement", eng::Size(550, 700), eng::Vec2(s.cx + 240, s.cy + 315))) return false;
    buildHeader();
    buildList();
    showContents();
    showCompleteLabel();
    showDiamond();
    // The event redraws the rows only; the completion text and the diamond box are refreshed by
    // claim(). The lambda holds a bare this, so the listener must be gone before the window is
    // destroyed.
    reloadListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        event::ReloadAchievement, [this](eng::EventCustom*) { showContents(); });
    return true;
}

// Runs before the content squashes away, so an event that arrives during the closing animation no
// longer rebuilds rows.
void Achievement::onClose() {
    removeReloadListener();
}

// A window taken away without closing (its scene replaced) must not hear the event either.
void Achievement::onExit() {
    removeReloadListener();
    Overlay::onExit();
}

// Reached from onClose(), onExit() and the destructor. The first call does the work and clears the
// pointer, and later ones return early.
void Achievement::removeReloadListener() {
    if (!reloadListener) return;
    // The destructor may run when there is no director any more, so this peeks for one and skips
    // the removal if it gets null.
    if (eng::Director* director = eng::Director::peekInstance())
        director->getEventDispatcher()->removeEventListener(reloadListener);
    reloadListener = nullptr;
}

// ---- header

void Achievement::buildHeader() {
    eng::Layer* layer = getContentLayer();
    if (eng::RefPtr<eng::Label> heading = labels()->getLabel("TROPHIES", 30, eng::Color3B::white())) {
        heading->setAnchorPoint(eng::Vec2(0, 0.5f));
        heading->setPosition(screen.cx - 248, screen.cy + 300);
        layer->addChild(heading, 0, kHeading);
    }
    if (!layer->getChildByName("h2")) {
        if (eng::RefPtr<eng::Label> sub = labels()->getLabel("目標達成でダイヤをGET!!", 20, kGrey)) {
            sub->setPosition(screen.cx - 140, screen.cy + 250);
            sub->setName("h2");
            layer->addChild(sub);
        }
    }
}

// 80 is 16 achievements times 5 levels and has to change with either. The cast drops the fraction:
// 41 gives 51.25 and shows 51, 79 gives 98.75 and shows 98, so 100 appears only when every level
// is claimed.
int Achievement::completePercent(int levelSum) {
    return static_cast<int>(static_cast<float>(levelSum) / 80.0f * 100.0f);
}

void Achievement::showCompleteLabel() {
    int sum = 0;
    for (int i = 0; i < DataManager::kAchievementCount; ++i) sum += model->getAchievementLv(i);
    const std::string text = "コンプリート:" + std::to_string(completePercent(sum)) + "%";
    eng::Layer* layer = getContentLayer();
    // The first call creates the label and later calls only change its text.
    if (auto* label = dynamic_cast<eng::Label*>(layer->getChildByTag(kComplete))) {
        label->setString(text);
        return;
    }
    if (eng::RefPtr<eng::Label> label = labels()->getLabel(text, 20, kGrey)) {
        label->setPosition(screen.cx + 180, screen.cy + 250);
        layer->addChild(label, 0, kComplete);
    }
}

void Achievement::showDiamond() {
    eng::Layer* layer = getContentLayer();
    // The box is rebuilt whole, icon and amount included, so the old one goes first.
    layer->removeChildByTag(kDiamondBox);
    eng::RefPtr<eng::Sprite> box = eng::Sprite::createWithSpriteFrameName("window_cost_bg.png");
    if (!box) return;
    box->setAnchorPoint(eng::Vec2(1, 0.5f));
    box->setPosition(screen.cx + 230, screen.cy + 300);
    const eng::Size size = box->getContentSize();
    if (eng::RefPtr<eng::Sprite> icon = frameSprite("tab_main_button_d.png", {27, size.height / 2}))
        box->addChild(icon);
    const std::string balance = Utils::formatNumberK(model->getDiamond());
    if (eng::RefPtr<eng::Label> amount = eng::Label::createWithBMFont("fonts/sf-intellivised.fnt", balance)) {
        amount->setScale(0.5f);
        // Anchored on its right edge, so a longer balance grows to the left, towards the icon, and
        // stays inside the box.
        amount->setAnchorPoint(eng::Vec2(1, 0.5f));
        amount->setPosition(size.width - 40, size.height / 2);
        box->addChild(amount);
    }
    layer->addChild(box, 0, kDiamondBox);
}

// ---- rows

void Achievement::buildList() {
    eng::RefPtr<eng::ScrollView> list = eng::ScrollView::create();
    if (!list) return;
    list->setContentSize(eng::Size(kListWidth, kListHeight));
    list->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    list->setPosition(screen.cx, screen.cy - 40);
    list->setInnerContainerSize(eng::Size(kListWidth, kInnerHeight));
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(true);
    list->setScrollBarWidth(10);
    list->setScrollBarPositionFromCorner(eng::Vec2(10, 10));
    list->setScrollBarColor(eng::Color3B::white());
    list->setScrollBarOpacity(200);
    // Comes after the inner size is set, because the top position depends on how far the 1800 high
    // content exceeds the 500 high view.
    list->jumpToTop();
    getContentLayer()->addChild(list, 0, kList);
}

// Safe to repeat: the background and title of a row are made once, while showBtnOrBar() redraws
// the parts that depend on the model. A row whose background cannot be made is skipped and tried
// again on the next call.
void Achievement::showContents() {
    eng::Node* list = getContentLayer()->getChildByTag(kList);
    if (!list) return;
    for (int i = 0; i < DataManager::kAchievementCount; ++i) {
        eng::Node* row = list->getChildByName(rowName(i));
        if (!row) {
            eng::RefPtr<eng::Sprite> made =
                frameSprite("trophy_bg.png", {kListWidth / 2, kInnerHeight - 50 - kRowStep * i});
            if (!made) continue;
            const eng::Size size = made->getContentSize();
            if (eng::RefPtr<eng::Label> title = labels()->getLabel(kTitles[i], 18, eng::Color3B::white())) {
                title->setAnchorPoint(eng::Vec2(0, 0.5f));
                title->setPosition(size.width / 2 - 130, size.height / 2 + 20);
                made->addChild(title);
            }
            made->setName(rowName(i));
            list->addChild(made);
            row = made.get();
        }
        showBtnOrBar(row, i);
    }
}

void Achievement::showMedal(eng::Node* row, int i) {
    row->removeChildByTag(kMedal);
    const eng::Size size = row->getContentSize();
    const int lv = model->getAchievementLv(i);
    if (eng::RefPtr<eng::Sprite> medal = frameSprite(kMedals[lv], {size.width / 2 - 180, size.height / 2}))
        row->addChild(medal, 0, kMedal);
}

// Clears the changing parts and adds them again in drawing order, since children of equal z-order
// draw in the order they were added: plate before reward text, bar before progress text. The claim
// button is left out of the clearing and handled by the three cases at the end.
void Achievement::showBtnOrBar(eng::Node* row, int i) {
    for (int tag : {kRewardPlate, kRewardText, kBarBack, kBar, kProgressText}) row->removeChildByTag(tag);
    for (int k = 0; k < DataManager::kAchievementLevels; ++k) row->removeChildByTag(kPipBase + k);
    showMedal(row, i);

    const eng::Size size = row->getContentSize();
    const float w2 = size.width / 2, h2 = size.height / 2;
    const int lv = model->getAchievementLv(i);
    for (int k = 0; k < DataManager::kAchievementLevels; ++k) {
        // Pips below the level use the first image: at level 2, pips 0 and 1 do and pips 2 to 4
        // use the other.
        const char* pip = k < lv ? "trophy_point_0.png" : "trophy_point_1.png";
        if (eng::RefPtr<eng::Sprite> made = frameSprite(pip, {w2 - 120 + 32.0f * k, h2 - 25}))
            row->addChild(made, 0, kPipBase + k);
    }
    if (eng::RefPtr<eng::Sprite> plate = frameSprite("trophy_reward.png", {w2 + 147, h2 + 25}))
        row->addChild(plate, 0, kRewardPlate);
    const bool complete = lv >= DataManager::kAchievementLevels;
    // A complete achievement has no next reward, so the model is not asked for one.
    addLabel(row, complete ? "---" : Utils::formatNumberK(model->getAchievementReward(i)), 14,
             {w2 + 147, h2 + 25}, kRewardText);

    if (complete) {
        row->removeChildByTag(kClaim);
        addLabel(row, "達 成", 20, {w2 + 147, h2 - 22}, kProgressText);
        return;
    }
    // Goal not reached yet. This also covers the redraw after a claim, when the raised level
    // brings a higher goal and the old button must give way to the bar.
    if (model->getAchivementPercent(i) < 100) {
        row->removeChildByTag(kClaim);
        showProgress(row, i);
        return;
    }
    // The button is kept while the level stays claimable, so a redraw between press and release
    // does not take it from under the finger.
    if (row->getChildByTag(kClaim)) return;
    eng::RefPtr<eng::Button> button =
        eng::Button::create("trophy_button.png", "", "", eng::TextureType::Plist);
    if (!button) return;
    button->setPosition(w2 + 147, h2 - 25);
    // The captured row is the button's parent, so it is there as long as the button is. Only a
    // finished touch claims; the other touch phases are ignored.
    button->addTouchEventListener([this, row, i](eng::Ref*, eng::Button::TouchEventType type) {
        if (type == eng::Button::TouchEventType::Ended) claim(row, i);
    });
    row->addChild(button, 0, kClaim);
}

void Achievement::showProgress(eng::Node* row, int i) {
    const eng::Size size = row->getContentSize();
    const eng::Vec2 at(size.width / 2 + 147, size.height / 2 - 25);
    if (eng::RefPtr<eng::Sprite> back = frameSprite("trophy_bar_0.png", at)) row->addChild(back, 0, kBarBack);
    eng::RefPtr<eng::Sprite> fill = eng::Sprite::createWithSpriteFrameName("trophy_bar_1.png");
    // The timer is created only from an existing sprite; without one the bar is left out and the
    // text still appears.
    if (eng::RefPtr<eng::ProgressTimer> bar = fill ? eng::ProgressTimer::create(fill) : nullptr) {
        bar->setType(eng::ProgressTimer::Type::Bar);
        // A midpoint at the left with change along x only makes the bar fill from left to right at
        // full height.
        bar->setMidpoint(eng::Vec2(0, 0));
        bar->setBarChangeRate(eng::Vec2(1, 0));
        bar->setPercentage(static_cast<float>(model->getAchivementPercent(i)));
        bar->setPosition(at);
        row->addChild(bar, 0, kBar);
    }
    const std::string progress = Utils::formatNumberK(model->getAchievementValue(i)) + "/" +
                                 Utils::formatNumberK(model->getAchievementGoal(i));
    addLabel(row, progress, 14, at, kProgressText);
}

// ---- claiming

// One level per claim, and only a level whose goal is reached: the button may still be on
// screen for a moment after the counter's level moved on (a second touch in the same frame).
void Achievement::claim(eng::Node* row, int i) {
    const int lv = model->getAchievementLv(i);
    if (!isOpen() || lv >= DataManager::kAchievementLevels || model->getAchivementPercent(i) < 100) {
        eng::log("Achievement: nothing to claim for achievement %d at level %d", i, lv);
        return;
    }
    // The reward is read before the level is raised, because the model gives the reward of the
    // current level; swapping these two lines would pay out the next level's.
    model->setDiamond(model->getDiamond() + model->getAchievementReward(i));
    model->setAchievementLv(i, lv + 1);
    // The redraws follow both model changes. From level 4, for example, the row now shows five
    // filled pips, "---" and "達 成", and its button is removed.
    showCompleteLabel();
    showBtnOrBar(row, i);
    showDiamond();
    // The parent need not be the battle scene; under any other parent the animation is skipped.
    if (Game* game = dynamic_cast<Game*>(getParent())) game->animationDiamond();
    // This window listens too, so all its rows are redrawn once more. showContents() sends no
    // event itself, so this does not loop.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
}
