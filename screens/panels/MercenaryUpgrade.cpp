// Sections: creation and the frame | rows: layout, labels, colours | purchases |
// totals and the "new" mark | header and unit drop-down | windows.
#include "screens/panels/MercenaryUpgrade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/battle/Mercenary.h"
#include "screens/battle/UI.h"
#include "screens/common/CButton.h"
#include "screens/common/PanelParts.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/MercenaryBook.h"
#include "screens/panels/MercenaryDetailWindow.h"
#include "screens/panels/MercenaryHelp.h"
#include "screens/story/Scenario.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

// Row colours: captions in grey, locked skill icons darkened, and one button tint for each kind of
// purchase that getRowState can answer.
const eng::Color3B kGrey(93, 93, 93);
const eng::Color3B kLockedIcon(51, 51, 51);
const eng::Color3B kHireColor(234, 92, 169);
const eng::Color3B kPassiveColor(97, 176, 250);
const eng::Color3B kEvolutionColor(255, 212, 61);
const eng::Color3B kLevelUpColor(101, 220, 231);

constexpr float kViewWidth = 580;
constexpr float kRowHeight = 100;
constexpr int kMaxUnit = 1000;        // the unit "Max": as many levels as the coins buy
constexpr int kEvolutionStep = 1000;  // every 1000 levels one separate evolution step
// Same level as MercenaryEquipWindow::kMaxArmorLv. The two must stay equal, or the portrait here
// and the card in the windows would switch to the "_m" art at different levels.
constexpr int kStrengthenedArmorLv = 6;
constexpr int kTutorialPartyStep = 21;

// Level-tier frame colours: up to 1000, then each further thousand up to 10000; white above.
constexpr std::array<eng::Color3B, 10> kTierColors = {{{95, 95, 95},
                                                       {255, 212, 156},
                                                       {161, 215, 209},
                                                       {233, 186, 219},
                                                       {186, 198, 233},
                                                       {225, 233, 186},
                                                       {206, 186, 233},
                                                       {190, 233, 186},
                                                       {233, 194, 186},
                                                       {186, 233, 229}}};

eng::Color3B tierColor(int level) {
    if (level <= kEvolutionStep) return kTierColors[0];
    // The tier changes one level after the round number: 1000 is still tier 0, 1001 to 2000 are
    // tier 1, 10000 is tier 9, and 10001 falls past the table and turns white. Level 0 takes tier
    // 0 through the line above.
    const int tier = (level - 1) / kEvolutionStep;
    return tier < static_cast<int>(kTierColors.size()) ? kTierColors[tier] : eng::Color3B::white();
}

void playSE(const char* name) {
    AudioManager::getInstance()->playSE(name);
}

eng::RefPtr<eng::Label> label(const std::string& text, int size, const eng::Color3B& colour) {
    return TranslateManager::getInstance()->getLabel(text, size, colour);
}

// "+<gain> DPS" under a purchase.
std::string gainText(const cpp_int& gain) {
    return "+" + Utils::formatNumberK(gain) + " DPS";
}

using HeaderText = panelparts::FaceText;

}  // namespace

// Icons and their "new" marks are separate children of the row background, found by name, so
// showPassiveSkillIcon can replace both for one skill without touching the rest of the row.
std::string MercenaryUpgrade::skillIconName(int k) {
    return "sp_" + std::to_string(k);
}

std::string MercenaryUpgrade::skillNewMarkName(int k) {
    return "new_" + std::to_string(k);
}

// ---- creation and the frame ----------------------------------------------------------------

bool MercenaryUpgrade::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(255, 0, 0, 0))) return false;
    screen = ScreenFrame::current();
    showScrollView();
    // Until the tutorial has ended the panel has no close, help, book or unit button.
    // showHeaderBtn can add the last three later; the close area has its own call, showCloseBtn.
    if (model->getTutorialEndFlg()) {
        showCloseBtn();
        showHelpBtn();
        showBookBtn();
        showUnitBtn();
    }
    scheduleUpdate();
    return true;
}

Game* MercenaryUpgrade::game() const {
    // Null while the panel has no parent or hangs in a node that is not a Game. Callers either
    // test the result or pass it to a window's open, which logs a missing scene.
    return dynamic_cast<Game*>(getParent());
}

void MercenaryUpgrade::setVisible(bool visible) {
    eng::LayerColor::setVisible(visible);
    // Without a list there are no row buttons to switch. Hiding the panel stops the updates of the
    // buttons alone; this function leaves the panel's own update as it is.
    if (!scrollView) return;
    for (int i = 0; i < DataManager::kMercenaryCount; ++i) {
        CButton* button = getRowButton(i);
        if (!button) continue;
        if (visible) {
            button->scheduleUpdate();
        } else {
            button->unscheduleUpdate();
        }
    }
}

void MercenaryUpgrade::update(float) {
    // The panel offers companions in order, so once the last one is hired nobody is left to
    // announce and the search can stop. tapLvUpBtn calls showNewMark itself after that last hire,
    // which takes the mark away.
    if (model->getMercenaryLv(DataManager::kMercenaryCount - 1) == 0) showNewMark();
    // Called each frame, so DPS changes made elsewhere appear without a message. The cost stays
    // low because showDps and showTotalDps compare with the values last shown and skip unchanged
    // labels.
    redrawAllDps();
}

// ---- rows: layout, labels, colours ---------------------------------------------------------

int MercenaryUpgrade::getRowCount() const {
    for (int i = 0; i < DataManager::kMercenaryCount; ++i) {
        // Hired companions plus the first one not hired: with levels 5, 3, 0, 0 there are three
        // rows, the third being the offer to hire. When all are hired there is no extra row.
        if (model->getMercenaryLv(i) == 0) return i + 1;
    }
    return DataManager::kMercenaryCount;
}

eng::Node* MercenaryUpgrade::rowBg(int i) const {
    return scrollView ? scrollView->getChildByTag(tag::partyRowBg(i)) : nullptr;
}

CButton* MercenaryUpgrade::getRowButton(int i) const {
    return scrollView ? dynamic_cast<CButton*>(scrollView->getChildByTag(tag::partyRowButton(i))) : nullptr;
}

void MercenaryUpgrade::setLabel(eng::Node* parent, int tag, const std::string& text, int size,
                                const eng::Vec2& at, const eng::Vec2& anchor, const eng::Color3B& colour) {
    // An existing label gets the new string and nothing else; size, position, anchor and colour
    // count at creation alone. To restyle a label it has to be removed first. A child of another
    // type under the tag is replaced.
    if (auto* existing = dynamic_cast<eng::Label*>(parent->getChildByTag(tag))) {
        existing->setString(text);
        return;
    }
    parent->removeChildByTag(tag);
    eng::RefPtr<eng::Label> made = label(text, size, colour);
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    parent->addChild(made, 0, tag);
}

void MercenaryUpgrade::showScrollView() {
    const float vh = viewHeight();
    panelparts::addBackground(this, screen);
    panelparts::addHeaderBg(this, screen, tag::PartyHeaderBg);
    eng::RefPtr<eng::ScrollView> view = panelparts::createListView(screen, kViewWidth, vh);
    if (!view) return;
    view->addEventListener(
        [this](eng::Ref* sender, eng::ScrollView::EventType type) { scrollEvent(sender, type); });
    addChild(view, 0, tag::PartyScrollView);
    // A plain pointer to the list, which the panel keeps alive as its child. It stays null if the
    // list could not be made, and the row lookups then answer null.
    scrollView = view.get();

    const int rows = getRowCount();
    // 100 per row plus 50 spare, but no less than the view: 13 rows need 1350. tapLvUpBtn and
    // addLvUpBtn compute the height for a list that grows by one and have to keep to the same
    // formula.
    const float ih = std::max(vh, static_cast<float>(rows) * kRowHeight + 50);
    scrollView->setInnerContainerSize(eng::Size(kViewWidth, ih));
    for (int i = 0; i < rows; ++i) {
        // The background comes first because the other builders find it by tag and take their
        // position or their parent from it. Without it, most of them return without drawing.
        showLvUpBg(i, ih);
        showLvUpBtn(i);
        showLv(i);
        showPassiveSkillIcon(i);
        showDps(i);
    }
}

void MercenaryUpgrade::showLvUpBg(int i, float ih) {
    eng::RefPtr<eng::Sprite> bg = eng::Sprite::createWithSpriteFrameName("tab_chara_bg.png");
    if (!bg) return;
    bg->setPosition(kViewWidth / 2, rowY(i, ih));
    scrollView->addChild(bg, tag::partyRowBg(i), tag::partyRowBg(i));

    eng::RefPtr<eng::Label> name = label(TranslateManager::getInstance()->getMercenaryName(i), 16, kGrey);
    name->setAnchorPoint(eng::Vec2(0, 0));
    name->setPosition(120, 75);
    bg->addChild(name);
    // The grey caption stands on the row's dark body beside the white value: a light chip under
    // it keeps it readable.
    if (eng::RefPtr<eng::Sprite> chip = eng::Sprite::createWithSpriteFrameName("tab_chara_caption.png")) {
        chip->setPosition(136, 58);
        bg->addChild(chip);
    }
    eng::RefPtr<eng::Label> caption = label("DPS:", 16, kGrey);
    caption->setAnchorPoint(eng::Vec2(0, 0));
    caption->setPosition(120, 50);
    bg->addChild(caption);
    if (eng::RefPtr<eng::Sprite> tier = eng::Sprite::createWithSpriteFrameName("tab_chara_rare.png")) {
        tier->setPosition(70, bg->getContentSize().height / 2);
        bg->addChild(tier, 0, tag::PartyTierFrame);
    }
    // The portrait is placed relative to the background, so this has to follow the addChild above.
    showChara(i);
}

void MercenaryUpgrade::showChara(int i) {
    eng::Node* bg = rowBg(i);
    if (!bg) return;
    scrollView->removeChildByTag(tag::partyPortrait(i));
    const int armor = model->getMercenaryEquipArmorNo(i);
    char frame[48];
    // Companion 3 with armour 2 gives "h_03_2_s_0.png", and "h_03_2_s_0_m.png" once that armour is
    // at level 6. The level asked is that of the worn armour, so this is called again after a
    // change of armour or its last strengthening.
    std::snprintf(frame, sizeof frame, "h_%02d_%d_s_0%s.png", i, armor,
                  model->getMercenaryArmorLv(i, armor) >= kStrengthenedArmorLv ? "_m" : "");
    eng::RefPtr<eng::Button> portrait = eng::Button::create(frame, "", "", eng::TextureType::Plist);
    if (!portrait) return;
    portrait->setPosition(bg->getPositionX() - 230, bg->getPositionY());
    portrait->addTouchEventListener([this, i](eng::Ref*, eng::Button::TouchEventType type) {
        if (type != eng::Button::TouchEventType::Ended) return;
        playSE("se/btn.mp3");
        showDetailWindow(i);
    });
    // The portrait is a child of the list and not of the row background, so it does not move with
    // the row. addLvUpBtn has to shift it separately.
    scrollView->addChild(portrait, tag::partyPortrait(i), tag::partyPortrait(i));
}

void MercenaryUpgrade::showLv(int i) {
    eng::Node* bg = rowBg(i);
    if (!bg) return;
    bg->removeChildByTag(tag::PartyRowLv);
    const int level = model->getMercenaryLv(i);
    eng::RefPtr<eng::Label> text = label("Lv." + std::to_string(level), 16, kGrey);
    text->setAnchorPoint(eng::Vec2(1, 0));
    text->setPosition(bg->getContentSize().width / 2 + 100, bg->getContentSize().height - 25);
    bg->addChild(text, 0, tag::PartyRowLv);
    // The frame colour is set here, so every level change must go through showLv to keep text and
    // tier in step.
    if (eng::Node* tier = bg->getChildByTag(tag::PartyTierFrame)) tier->setColor(tierColor(level));
}

void MercenaryUpgrade::showDps(int i) {
    eng::Node* bg = rowBg(i);
    if (!bg) return;
    const cpp_int dps = model->getMercenaryDps(i, model->getMercenaryLv(i));
    // Both tests are needed: the stored value may equal the DPS before anything was drawn, so a
    // missing label forces the first drawing. Afterwards an unchanged value returns before any
    // text is formatted.
    if (bg->getChildByTag(tag::PartyRowDps) && shownDps[i] == dps) return;
    setLabel(bg, tag::PartyRowDps, Utils::formatNumberK(dps), 16, eng::Vec2(160, 50), eng::Vec2(0, 0),
             eng::Color3B::white());
    shownDps[i] = dps;
}

void MercenaryUpgrade::showPassiveSkillIcon(int i) {
    eng::Node* bg = rowBg(i);
    const int level = model->getMercenaryLv(i);
    if (!bg || level == 0) return;
    const int shown = model->getShowMercenaryPassiveSkillNo(i);
    // Each skill ends in one of three looks: bought, in full colour; level not reached, dark with
    // the level needed; level reached but not bought, dark with a "new" mark. Removing the old
    // icon and mark first lets a row move from one to the next.
    for (int k = 0; k < shown; ++k) {
        bg->removeChildByName(skillIconName(k));
        bg->removeChildByName(skillNewMarkName(k));
        const int type = TranslateManager::getInstance()->getMercenaryPassiveSkillType(i, k);
        eng::RefPtr<eng::Sprite> icon =
            eng::Sprite::createWithSpriteFrameName("tab_member_skill_" + std::to_string(type) + ".png");
        if (!icon) continue;
        icon->setScale(0.6f);
        icon->setPosition(139 + 34 * static_cast<float>(k), 30);
        bg->addChild(icon, 0, skillIconName(k));
        // This question counts skills from 1, while names, types and unlock levels use k from 0.
        if (model->isOpenPassiveSkill(i, k + 1)) continue;
        icon->setColor(kLockedIcon);
        const int unlock = model->getPassiveSkillUnlockLv(k);
        if (level < unlock) {
            eng::RefPtr<eng::Label> lv = label("Lv\n" + std::to_string(unlock), 22, eng::Color3B::white());
            lv->setAlignment(eng::TextHAlign::Center);
            lv->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
            icon->addChild(lv);
        } else if (eng::RefPtr<eng::Sprite> mark =
                       eng::Sprite::createWithSpriteFrameName("tab_member_skill_new.png")) {
            // The mark belongs to the background, not to the icon, so the icon's 0.6 scale does
            // not shrink it. For k = 2 the icon stands at x 207 and the mark at 197.
            mark->setPosition(129 + 34 * static_cast<float>(k), 40);
            bg->addChild(mark, 0, skillNewMarkName(k));
        }
    }
}

// Reuses the row's button when there is one; plate and coin are taken off and made again. Expects
// the background to exist, and otherwise computes the height of the row from the list's present
// size.
void MercenaryUpgrade::showLvUpBtn(int i) {
    CButton* button = getRowButton(i);
    if (!button) {
        eng::RefPtr<CButton> made = CButton::create();
        if (!made) return;
        made->scheduleUpdate();
        scrollView->addChild(made, tag::partyRowButton(i), tag::partyRowButton(i));
        button = made.get();
    }
    // The button's callback asks for an unforced refresh, which ends at once unless the model has
    // flagged the row. This is how a change of coins or unit reaches the row without the panel
    // calling it.
    button->setCallback([this, i] { setLvUpBtnColor(i, false); });
    eng::Node* bg = rowBg(i);
    button->setPosition(485, bg ? bg->getPositionY() : rowY(i, scrollView->getInnerContainerSize().height));
    button->loadTextureNormal("tab_main_button.png", eng::TextureType::Plist);
    button->addTouchEventListener([this, i](eng::Ref*, eng::Button::TouchEventType type) {
        if (type == eng::Button::TouchEventType::Ended) tapRowButton(i);
    });
    const eng::Size size = button->getContentSize();
    button->removeChildByTag(tag::PartyNumberPlate);
    if (eng::RefPtr<eng::Sprite> plate =
            eng::Sprite::createWithSpriteFrameName("tab_main_button_number.png")) {
        plate->setPosition(size.width / 2, size.height / 2);
        button->addChild(plate, 0, tag::PartyNumberPlate);
    }
    // Texts are filled before the tint because setLvUpBtnColor returns early for a row outside the
    // view. Such a row would otherwise start without price and text.
    showLvUpLabel(i);
    button->removeChildByTag(tag::PartyCoinIcon);
    if (eng::RefPtr<eng::Sprite> coin = eng::Sprite::createWithSpriteFrameName("tab_main_button_c.png")) {
        coin->setPosition(size.width / 2 - 58, size.height / 2 + 22);
        button->addChild(coin, 0, tag::PartyCoinIcon);
    }
    setLvUpBtnColor(i, true);
}

void MercenaryUpgrade::showLvUpLabel(int i) {
    CButton* button = getRowButton(i);
    if (!button) return;
    const int level = model->getMercenaryLv(i);
    const int unit = model->getUnitNum(model->getUnitMercenary());
    auto dps = [this, i](int lv) { return model->getMercenaryDps(i, lv); };
    std::string upper, lower;
    switch (getRowState(i)) {
        case RowState::Hire:
            upper = "仲間にする";
            lower = gainText(dps(1));
            break;
        case RowState::Evolution:
            upper = "進化";
            break;
        case RowState::PassiveUnlock:
            upper = "スキルアンロック";
            // The number of passive skills already bought is, counted from 0, the index of the
            // next one, so it picks the name of the skill on offer.
            lower =
                TranslateManager::getInstance()->getPassiveSkillName(i, model->getMercenaryPassiveSkillLv(i));
            break;
        case RowState::LevelUp:
            upper = "レベルアップ";
            if (unit != kMaxUnit) {
                // The gain of a whole unit, also where the step stops short at the next evolution.
                lower = gainText(dps(level + unit) - dps(level));
            } else {
                const int m = model->getMercenaryMaxUpLv(i);
                // If the coins buy 37 levels from level 10, the text ends in "x37" and the gain is
                // DPS(47) minus DPS(10). If they buy none, there is no count, and gain and price
                // are those of one level, as in getCost.
                if (m >= 1 && m <= kMaxUnit) upper += "x" + std::to_string(m);
                lower = gainText(dps(level + std::max(m, 1)) - dps(level));
            }
            break;
    }
    const eng::Size size = button->getContentSize();
    setLabel(button, tag::PartyCost, Utils::formatNumberK(getCost(i)), 20, eng::Vec2(160, 64),
             eng::Vec2(1, 0), eng::Color3B::white());
    setLabel(button, tag::PartyUpperText, upper, 20, eng::Vec2(size.width / 2, 42), eng::Vec2(0.5f, 0.5f),
             eng::Color3B::white());
    setLabel(button, tag::PartyLowerText, lower, 16, eng::Vec2(size.width / 2, 22), eng::Vec2(0.5f, 0.5f),
             eng::Color3B::white());
}

void MercenaryUpgrade::setLvUpBtnColor(int i, bool force) {
    // The flag is read (and so cleared) first: an unchanged row costs one question per frame.
    if (!force && !model->getReloadMercenaryLvupBtn(i)) return;
    // A row outside the view gives up its flag without being redrawn. It catches up because
    // scrollEvent flags the rows again as soon as the list moves.
    if (!isVisibledBtn(i)) return;
    CButton* button = getRowButton(i);
    if (!button) return;
    const bool canBuy = hasLvUpCost(i);
    eng::Color3B colour = kLevelUpColor;
    if (canBuy) {
        switch (getRowState(i)) {
            case RowState::Hire:
                colour = kHireColor;
                break;
            case RowState::PassiveUnlock:
                colour = kPassiveColor;
                break;
            case RowState::Evolution:
                colour = kEvolutionColor;
                break;
            case RowState::LevelUp:
                break;
        }
    }
    // An unaffordable purchase passes the level-up colour along with canBuy false, whatever the
    // row's state. The texts are refreshed after it because price and gain can change while the
    // tint does not.
    panelparts::tintPurchase(button, canBuy, colour);
    showLvUpLabel(i);
}

bool MercenaryUpgrade::isVisibledBtn(int i) {
    eng::Node* bg = rowBg(i);
    if (!bg) return false;
    const float y = bg->getPositionY();
    // The inner container moves down by a negative y, so its absolute value is the lower edge of
    // the visible strip. With an offset of -300 and a view 400 high the strip is 300 to 700; a row
    // at 280 counts, since its upper edge at 330 lies inside.
    const float c = std::fabs(scrollView->getInnerContainerPosition().y);
    const float top = c + scrollView->getContentSize().height;
    auto inside = [c, top](float v) { return v > c && v < top; };
    return inside(y + 50) || inside(y - 50);
}

void MercenaryUpgrade::addLvUpBtn(int n) {
    const float vh = viewHeight();
    // Here `n` is the index of the new row and also the number of rows before it. The height must
    // equal the one tapLvUpBtn has just set: hiring companion 4 gives 4 * 100 + 250 there and 5 *
    // 100 + 150 here, both 650.
    const float ih = std::max(vh, kRowHeight * static_cast<float>(n) + 150);
    // The sides are equal only while the view height wins on both, so rows stay put as long as the
    // list fits. With a view of 600, n = 4 compares 600 with 600 and moves nothing; n = 5 compares
    // 650 with 600 and shifts rows 0 to 4.
    if (ih != std::max(vh, kRowHeight * static_cast<float>(n) - 50)) {
        for (int j = 0; j < n; ++j) {
            const float y = rowY(j, ih);
            // Background, button and portrait are siblings in the list, so all three get the new
            // height. Leaving one out would split the row.
            for (int t : {tag::partyRowBg(j), tag::partyRowButton(j), tag::partyPortrait(j)}) {
                if (eng::Node* node = scrollView->getChildByTag(t)) node->setPositionY(y);
            }
        }
    }
    showLvUpBtn(n);
}

void MercenaryUpgrade::scrollEvent(eng::Ref*, eng::ScrollView::EventType) {
    // Rows coming into view refresh on the next frame.
    model->reloadMercenaryLvupBtn();
}

// ---- purchases -----------------------------------------------------------------------------

MercenaryUpgrade::RowState MercenaryUpgrade::getRowState(int i) {
    const int level = model->getMercenaryLv(i);
    if (level == 0) return RowState::Hire;
    // Asked before the evolution, so a due passive skill has to be bought before any further
    // level. The test is >= because a step of several levels can jump over the unlock level: with
    // an unlock at 25, going from 20 to 30 still brings it up.
    if (level >= model->getNextFriendUpgradeLv(i)) return RowState::PassiveUnlock;
    if (level % kEvolutionStep == 0) return RowState::Evolution;
    return RowState::LevelUp;
}

cpp_int MercenaryUpgrade::getCost(int i) {
    switch (getRowState(i)) {
        case RowState::PassiveUnlock:
            return model->getMercenaryPassiveSkillCost(i);
        case RowState::Hire:
        case RowState::Evolution:
            return model->getMercenaryLvUpCost(i, 1);
        case RowState::LevelUp:
            break;
    }
    const int unit = model->getUnitNum(model->getUnitMercenary());
    // At least one level is priced, so the button shows what is missing when the coins buy
    // nothing.
    if (unit == kMaxUnit) return model->getMercenaryLvUpCost(i, std::max(model->getMercenaryMaxUpLv(i), 1));
    const int r = model->getMercenaryLv(i) % kEvolutionStep;
    // A step stops at the next multiple of 1000, where the evolution is a purchase of its own. At
    // level 995 with a unit of 10, 5 levels are charged. nextLevel makes the same cut; if the two
    // differed, the price would not match the levels given.
    return model->getMercenaryLvUpCost(i, unit + r < kEvolutionStep ? unit : kEvolutionStep - r);
}

bool MercenaryUpgrade::hasLvUpCost(int i) {
    return getCost(i) <= model->getCoin();
}

void MercenaryUpgrade::tapRowButton(int i) {
    // The same comparison as in getRowState, so the action taken is the one the button shows.
    if (model->getMercenaryLv(i) < model->getNextFriendUpgradeLv(i)) {
        tapLvUpBtn(i);
    } else {
        tapSkillUpBtn(i);
    }
    // Asks for a refresh of all rows, not just this one: the coins spent may put other rows out of
    // reach.
    model->reloadMercenaryLvupBtn();
}

int MercenaryUpgrade::nextLevel(int level, int maxCount) {
    if (level == 0) return 1;
    const int unit = model->getUnitNum(model->getUnitMercenary());
    if (unit == kMaxUnit) return level + std::max(maxCount, 1);
    const int r = level % kEvolutionStep;
    // Without this line a level of 1000 would have r = 0 and take a whole unit, passing the
    // evolution without its separate step.
    if (r == 0) return level + 1;  // the evolution
    return unit + r < kEvolutionStep ? level + unit : level + (kEvolutionStep - r);
}

void MercenaryUpgrade::tapLvUpBtn(int i) {
    if (!hasLvUpCost(i)) return;
    // Price, level and the affordable count further down are all read before the model changes.
    // Once the level is up, getCost would answer for the next purchase, and fewer coins would
    // lower the count.
    const cpp_int cost = getCost(i);
    const int level = model->getMercenaryLv(i);
    const bool hire = level == 0;
    const float cx = screen.cx, cy = screen.cy, vh = viewHeight();
    // Hiring adds the next companion's row unless this was the last. The order matters: the list
    // grows first, then the new background is made, then addLvUpBtn moves the older rows and
    // aligns the new button with that background.
    if (hire && i + 1 < DataManager::kMercenaryCount) {
        const float ih = std::max(vh, kRowHeight * static_cast<float>(i) + 250);
        scrollView->setInnerContainerSize(eng::Size(kViewWidth, ih));
        showLvUpBg(i + 1, ih);
        addLvUpBtn(i + 1);
        showLv(i + 1);
        showDps(i + 1);
    }
    Game* scene = game();
    if (hire) {
        eng::Node* layer = scene ? scene->getBattleLayer() : nullptr;
        // The newcomer on the field is optional: without a battle scene or layer, or if it cannot
        // be created, the hire still goes through and is paid.
        eng::RefPtr<Mercenary> newcomer = layer ? Mercenary::create(i) : nullptr;
        if (newcomer) {
            newcomer->showNewComer();
            newcomer->setPosition(cx - 100, cy + 100);
            layer->addChild(newcomer, 3044, tag::Mercenary);
            newcomer->startMove();
        }
    }
    // Taken off at once and decided anew by showNewMark below, after the coins are paid, so the
    // mark stays away unless another companion is still affordable.
    if (eng::Node* parent = getParent()) parent->removeChildByTag(tag::MercenaryNewMark);
    const int maxCount = model->getMercenaryMaxUpLv(i);
    model->setMercenaryLv(i, nextLevel(level, maxCount));
    playSE("se/lvup.mp3");
    model->subCoin(cost);
    showLv(i);
    showPassiveSkillIcon(i);
    showDps(i);
    // Called here rather than left to the next frame, so party DPS and total level change together
    // with the row.
    showTotalDps();
    if (!model->getTutorialEndFlg() && model->getTutorialState() == kTutorialPartyStep)
        model->incTutorialState();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
    showNewMark();
    if (scene) scene->refreshShopDetail();
}

void MercenaryUpgrade::tapSkillUpBtn(int i) {
    if (!hasLvUpCost(i)) return;
    constexpr int kPassiveHelp = 4;
    if (model->isShowHelp(kPassiveHelp)) {  // not shown yet
        // The help story plays over the battle scene; the purchase does not wait for it.
        const std::string file = "story/_help_04.plist";
        // Marked as shown before the story is built, so the next unlock does not start it again,
        // even if the story could not be added this time.
        model->setShowHelp(kPassiveHelp);
        model->setShowStoryFile(file);
        eng::RefPtr<Scenario> story = eng::makeRef<Scenario>();
        if (story && getParent()) {
            story->loadFile(file);
            getParent()->addChild(story, tag::StorySlot, tag::StorySlot);
            story->start();
        }
    }
    playSE("se/lvup.mp3");
    // Read before lvUpPassiveSkill, because that call moves the row to its next state, and getCost
    // would then price a different purchase.
    const cpp_int cost = getCost(i);
    model->lvUpPassiveSkill(i);
    model->subCoin(cost);
    showPassiveSkillIcon(i);
    showDps(i);
    showTotalDps();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
}

// ---- totals and the "new" mark -------------------------------------------------------------

void MercenaryUpgrade::redrawAllDps() {
    for (int i = 0; i < DataManager::kMercenaryCount; ++i) {
        // The row offering a hire is left out: its companion is at level 0, and its label was set
        // when the row was built.
        if (model->getMercenaryLv(i) > 0) showDps(i);
    }
    showTotalDps();
}

void MercenaryUpgrade::showTotalDps() {
    const cpp_int total = model->getTotalMercenaryDps();
    const int totalLevel = model->getTotalLevel();
    eng::Node* status = getParent() ? getParent()->getChildByTag(tag::MainStatus) : nullptr;
    // Unchanged numbers are skipped only when all labels that can exist do exist. A status panel
    // that appears later has none, so the function runs through once more even though the totals
    // are the same.
    const bool labelsMade =
        getChildByTag(tag::PartyDps) && (!status || (status->getChildByTag(tag::StatusPartyDps) &&
                                                     status->getChildByTag(tag::StatusPartyLevel)));
    if (labelsMade && shownTotalDps == total && shownTotalLevel == totalLevel) return;
    shownTotalDps = total;
    shownTotalLevel = totalLevel;

    const std::string dps = Utils::formatNumberK(total);
    const std::string level = std::to_string(totalLevel);
    const float cx = screen.cx, cy = screen.cy;
    if (auto* value = dynamic_cast<eng::Label*>(getChildByTag(tag::PartyDps))) {
        value->setString(dps);
    } else {
        eng::RefPtr<eng::Label> made = label(dps, 18, eng::Color3B::white());
        made->setAnchorPoint(eng::Vec2(0, 0.5f));
        made->setPosition(cx + 100, cy + 70);
        addChild(made, 0, tag::PartyDps);
        eng::RefPtr<eng::Label> caption = label("パーティーDPS:", 16, eng::Color3B::white());
        caption->setAnchorPoint(eng::Vec2(1, 0.5f));
        caption->setPosition(cx + 100, cy + 70);
        addChild(caption, 0, tag::PartyDps);
    }
    // Each status label is made when missing, so a status panel built after the first frame
    // still gets them.
    if (!status) return;
    setLabel(status, tag::StatusPartyDps, dps, 30, eng::Vec2(530, 35), eng::Vec2(1, 0.5f),
             eng::Color3B::white());
    setLabel(status, tag::StatusPartyLevel, level, 18, eng::Vec2(430, 160), eng::Vec2(0, 0.5f),
             eng::Color3B::white());
}

void MercenaryUpgrade::showNewMark() {
    eng::Node* scene = getParent();
    if (!scene) return;
    bool wanted = false;
    for (int i = 0; i < DataManager::kMercenaryCount && !wanted; ++i) {
        // For a companion at level 0, getCost gives the price of hiring, so this means "someone
        // can be hired now". The loop ends at the first match.
        wanted = model->getMercenaryLv(i) == 0 && hasLvUpCost(i);
    }
    eng::Node* mark = scene->getChildByTag(tag::MercenaryNewMark);
    // Acts on a change alone: the mark is made when wanted and missing, removed when present and
    // not wanted. Repeated calls therefore neither stack marks nor rebuild them.
    if (wanted && !mark) {
        if (eng::RefPtr<eng::Sprite> made = eng::Sprite::createWithSpriteFrameName("new.png")) {
            // The height scales with the screen: 170 of 1024, so 212.5 on a screen 1280 high.
            made->setPosition(screen.cx - 30, screen.H * 170 / 1024);
            scene->addChild(made, tag::MercenaryNewMark, tag::MercenaryNewMark);
        }
    } else if (!wanted && mark) {
        scene->removeChild(mark);
    }
}

// ---- header and unit drop-down -------------------------------------------------------------

void MercenaryUpgrade::showHeaderBtn() {
    showHelpBtn();
    showBookBtn();
    showUnitBtn();
}

void MercenaryUpgrade::showCloseBtn() {
    panelparts::addCloseArea(this, screen, tag::PartyCloseMenu, [this] {
        if (eng::Node* parent = getParent()) {
            // The HUD's party button is told before the scene toggles the panel. Both steps are
            // skipped quietly when their node is not there.
            if (auto* hud = dynamic_cast<UI*>(parent->getChildByTag(tag::Hud)))
                hud->showMercenaryUpgradeBtn(true);
        }
        if (Game* scene = game()) scene->toggleMercenaryUpgrade();
    });
}

void MercenaryUpgrade::showHelpBtn() {
    // Keeps a second call, such as showHeaderBtn after init has already made the button, from
    // adding another menu.
    if (getChildByTag(tag::PartyHelpMenu)) return;
    const float cx = screen.cx, cy = screen.cy;
    eng::RefPtr<eng::Sprite> normal = eng::Sprite::createWithSpriteFrameName("hero_help.png");
    eng::RefPtr<eng::Sprite> selected = eng::Sprite::createWithSpriteFrameName("hero_help.png");
    if (!normal || !selected) return;
    eng::RefPtr<eng::MenuItemSprite> item = eng::MenuItemSprite::create(normal, selected, [this](eng::Ref*) {
        playSE("se/btn.mp3");
        showHelp();
    });
    item->setPosition(cx - 190, cy + 20);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    addChild(menu, 0, tag::PartyHelpMenu);
}

void MercenaryUpgrade::showBookBtn() {
    panelparts::addHeaderButton(this, tag::PartyBookMenu, {{"仲間図鑑", 20, 32}},
                                eng::Vec2(screen.cx + 190, screen.cy + 20), [this] { showBook(); });
}

void MercenaryUpgrade::showUnitBtn() {
    const std::vector<HeaderText> texts = {{model->getUnitString(model->getUnitMercenary()), 20, 24},
                                           {"レベルアップ単位", 12, 42}};
    panelparts::addHeaderButton(this, tag::PartyUnitMenu, texts, eng::Vec2(screen.cx, screen.cy + 20),
                                [this] { toggleUnitBtn(); });
}

void MercenaryUpgrade::toggleUnitBtn() {
    // The callback stores the chosen unit before showUnitBtn, which reads it back for the caption.
    // The toggle after it runs while the list is open and so closes it.
    panelparts::toggleUnitDropDown(
        this, screen, tag::PartyUnitDropDown, model->getUnitMercenary(), 4, [this](int v) {
            model->setUnitMercenary(v);
            showUnitBtn();
            toggleUnitBtn();
            model->reloadMercenaryLvupBtn();  // the rows show the new unit on the next frame
        });
}

// ---- windows -------------------------------------------------------------------------------

void MercenaryUpgrade::showDetailWindow(int i) {
    MercenaryDetailWindow::open(game(), i);
}

void MercenaryUpgrade::showHelp() {
    MercenaryHelp::open(game());
}

void MercenaryUpgrade::showBook() {
    MercenaryBook::open(game());
}

// ---- developer aid -------------------------------------------------------------------------

void MercenaryUpgrade::debug(int i) {
    // Works for rows already built. For a companion further down the list there is no background
    // to carry the square, and the call just logs that.
    eng::Node* bg = rowBg(i);
    if (!bg) {
        eng::log("MercenaryUpgrade: no row %d for the debug switch", i);
        return;
    }
    panelparts::addDebugSquare(bg, kDebugName, [this, i] {
        panelparts::wearNextArmor(i);
        // The armour changes in the model alone, so the portrait has to be drawn again here; its
        // file name is chosen from the worn armour.
        showChara(i);
    });
}
