// The hero panel's seven skill rows: the six active skills (learned, then levelled to 30) and
// the restructure row, their texts and tints, the on-screen test, and the tap rule.
#include <cmath>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/common/CButton.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/PlayerUpgrade.h"
#include "screens/panels/PlayerUpgradeParts.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

using namespace heropanel;

namespace {

// Row pitch. isVisibledSkillBtn repeats this layout with its own offset of 128: in an inner
// container 870 high, row 0 has its top at 742, which is kFirstRowY plus half a row. A change to
// either constant has to keep the two in step.
constexpr float kRowHeight = 100;
constexpr float kFirstRowY = 692;        // centre of row 0 in the inner container
constexpr float kButtonTextMargin = 16;  // kept clear of the button's rounded edges, both sides together

float rowY(int i) {
    return kFirstRowY - kRowHeight * i;
}

std::string skillIconName(int i) {
    return "skill_" + std::to_string(i);
}

// `format` goes to snprintf as it is, so it must be a literal with one int conversion. Text past
// 63 bytes is cut off.
std::string formatted(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace

// Builds the fixed parts of row i and wires its button. Level text, price and tint are left to
// refreshSkillRow, which the button's per-frame callback runs. On a repeated call the background
// is replaced together with its labels, while the button is reused.
void PlayerUpgrade::showSkillBtn(int i) {
    if (!scrollView) return;
    replaceSprite(scrollView, skillRowBg(i), "tab_chara_bg.png", eng::Vec2(kViewWidth / 2, rowY(i)));
    if (eng::Node* bg = scrollView->getChildByTag(skillRowBg(i))) {
        if (eng::RefPtr<eng::Sprite> icon = frameSprite("tab_player_skill_" + std::to_string(i) + ".png")) {
            icon->setPosition(60, 50);
            // showSkillLv finds the icon again by this name, to tint it along with the row.
            icon->setName(skillIconName(i));
            bg->addChild(icon);
        }
        if (auto name = label(TranslateManager::getInstance()->getActiveSkillName(i), 16, kGreyText,
                              kMiddleLeft, eng::Vec2(110, 82)))
            bg->addChild(name);
    }
    showActiveSkillDetail(i);

    CButton* button = makeRowButton(
        scrollView, skillRowBtn(i), [this, i](CButton* self) { refreshSkillRow(i, self); },
        [this, i] { tapSkillBtn(i); });
    if (!button) return;
    button->setPosition(485, rowY(i));
    const eng::Size size = button->getContentSize();
    replaceSprite(button, kRowPlate, "tab_main_button_number.png",
                  eng::Vec2(size.width / 2, size.height / 2));
    replaceSprite(button, kRowCoin, "tab_main_button_c.png",
                  eng::Vec2(size.width / 2 - 58, size.height / 2 + 22));
}

void PlayerUpgrade::showActiveSkillDetail(int i) {
    eng::Node* bg = scrollView ? scrollView->getChildByTag(skillRowBg(i)) : nullptr;
    if (!bg) return;
    setText(bg, kRowDetail, TranslateManager::getInstance()->getActiveSkillDatail(i, model->getSkillLv(i)),
            16, eng::Color3B::white(), kMiddleLeft, eng::Vec2(110, 42));
}

// Fills in the texts that depend on skill level b, hero level lv and unlock level u. With u = 50,
// a hero at 30 and b = 0, the button reads "レベル50で" over "アンロック" and the row turns grey; at hero
// level 50 the button offers to learn the skill instead.
void PlayerUpgrade::showSkillLv(int i) {
    eng::Node* bg = scrollView ? scrollView->getChildByTag(skillRowBg(i)) : nullptr;
    eng::Node* button = scrollView ? scrollView->getChildByTag(skillRowBtn(i)) : nullptr;
    if (!bg || !button) return;
    const int b = model->getSkillLv(i);
    const int u = model->getSkillUnlockLv(i);
    const int lv = model->getPlayerLv();

    std::string lvText = formatted("Lv.%d", b);
    std::string upper = "レベルアップ";
    std::string lower = TranslateManager::getInstance()->getActiveSkillUnit(i);
    eng::Color3B tint = eng::Color3B::white();
    if (b < kMaxSkillLv) {
        // The unlock test comes before the learned test, so a learned skill whose unlock level is
        // above the hero's also shows the unlock text, yet keeps its white tint.
        if (lv < u) {
            upper = formatted("レベル%dで", u);
            lower = "アンロック";
        } else if (b == 0) {
            upper = i == kPrestigeRow ? "リストラする" : "アクティブスキルを";
            lower = i == kPrestigeRow ? "" : "習得する";
        }
        if (b == 0) {
            // Only the unlocked restructure row stays white among the rows not learned.
            if (!(i == kPrestigeRow && lv >= u)) tint = kPressedGrey;
            lvText.clear();
        }
    } else {
        lvText = "Lv.Max";
        upper.clear();
        lower.clear();
    }
    bg->setColor(tint);
    if (eng::Node* icon = bg->getChildByName(skillIconName(i))) icon->setColor(tint);
    const std::string cost = b >= kMaxSkillLv ? "---" : Utils::formatNumberK(model->getSkillLvUpCost(i));

    const eng::Size bgSize = bg->getContentSize();
    const eng::Size size = button->getContentSize();
    const eng::Color3B white = eng::Color3B::white();
    setText(bg, kRowLv, lvText, 16, kGreyText, kBottomRight,
            eng::Vec2(bgSize.width / 2 + 100, bgSize.height - 25));
    setText(button, kRowCost, cost, 20, white, kBottomRight, eng::Vec2(160, 64));
    setText(button, kRowUpper, upper, 20, white, kCentre, eng::Vec2(size.width / 2, 42));
    setText(button, kRowLower, lower, 16, white, kCentre, eng::Vec2(size.width / 2, 22));
    fitWidth(button, kRowUpper, size.width - kButtonTextMargin);
}

// Compares the row's edges with the visible band of the inner container, y to y + h. With ih =
// 870, h = 400 and y = 470 the band is 470 to 870: row 2 (442 to 542) counts by its top edge, row
// 3 (342 to 442) is out. One edge inside is enough, which holds while the view is taller than a
// row.
bool PlayerUpgrade::isVisibledSkillBtn(int i) {
    if (!scrollView) return false;
    const float ih = scrollView->getInnerContainerSize().height;
    const float y = std::fabs(scrollView->getInnerContainerPosition().y);
    const float h = scrollView->getContentSize().height;
    const float top = ih - 128 - kRowHeight * i;
    const float bottom = top - kRowHeight;
    return (y < top && top < y + h) || (y < bottom && bottom < y + h);
}

// Leaves out the unlock level; refreshSkillRow and tapSkillBtn test that themselves.
bool PlayerUpgrade::hasSkillUpCost(int i) {
    return model->getSkillLv(i) < kMaxSkillLv && model->getSkillLvUpCost(i) <= model->getCoin();
}

void PlayerUpgrade::refreshSkillRow(int i, CButton* button) {
    if (!isVisibledSkillBtn(i)) {
        rowRefreshSeen[i] = -1;  // redraw when it comes back into view
        return;
    }
    // Every row keeps the refreshCount it was last drawn for, so one step of the counter reaches
    // all visible rows. A shared flag would be used up by the first row to read it.
    if (rowRefreshSeen[i] == refreshCount) return;
    rowRefreshSeen[i] = refreshCount;
    showSkillLv(i);
    const bool unlocked = model->getPlayerLv() >= model->getSkillUnlockLv(i);
    // The same condition as the guard in tapSkillBtn, so the tint tells whether a tap will be
    // accepted.
    tintPurchase(button, hasSkillUpCost(i) && unlocked,
                 model->getSkillLv(i) == 0 ? kLearnColour : kLevelUpColour);
}

void PlayerUpgrade::tapSkillBtn(int i) {
    if (!hasSkillUpCost(i) || model->getPlayerLv() < model->getSkillUnlockLv(i)) return;
    // This branch does not return: the tap goes on to buy the level below.
    if (i == 0 && model->isShowHelp(3)) {
        // The first skill explains itself over the battle, then points at its button.
        hidePanel();
        model->setShowHelp(3);
        const std::string path = helpStoryPath(3);
        model->setShowStoryFile(path);
        playStory(path, [this] { showSkillHint(); });
    }
    AudioManager::getInstance()->playSE("se/lvup.mp3");
    // The restructure row has to pass the same guard, but spends no coins and gains no level here.
    if (i == kPrestigeRow) {
        helpThen(6, [this] { prestige(); });
        return;
    }
    // Read before the level goes up: getSkillLvUpCost takes no level, so afterwards it would give
    // the price of the following one.
    const cpp_int cost = model->getSkillLvUpCost(i);
    model->setSkillLv(i, model->getSkillLv(i) + 1);
    model->subCoin(cost);
    showSkillLv(i);
    showActiveSkillDetail(i);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
}

// The hint goes on the battle scene because tapSkillBtn has hidden the panel. It starts
// transparent, fades in and out five times at one second a round, then removes itself.
void PlayerUpgrade::showSkillHint() {
    eng::Node* scene = battleScene();
    if (!scene) return;
    eng::RefPtr<eng::Sprite> hint = eng::Sprite::create("op/tutorial_img_01.png");
    if (!hint) return;
    hint->setPosition(screen.cx - 238, screen.cy - 165);
    hint->setOpacity(0);
    eng::RefPtr<eng::FiniteTimeAction> blink =
        eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f));
    hint->runAction(eng::Sequence::create(eng::Repeat::create(blink, 5), eng::RemoveSelf::create()));
    scene->addChild(hint, tag::SkillHint, tag::SkillHint);
}
