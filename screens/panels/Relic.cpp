// Sections: creation | rows and level-up buttons | level-up rules | counters |
// header and unit drop-down.
#include "screens/panels/Relic.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/battle/UI.h"
#include "screens/common/CButton.h"
#include "screens/common/PanelParts.h"
#include "screens/common/ScreenTags.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

const eng::Color3B kGrey(93, 93, 93);
const eng::Color3B kCanLevelUp(101, 220, 231);
const eng::Color3B kCannotBuy(139, 178, 177);
constexpr float kViewWidth = 580;
constexpr float kRowHeight = 100;
constexpr int kUnitMax = 3;             // the unit index of "Max"
constexpr int kFreeMaxCrystals = 1000;  // "Max" on a relic whose steps cost nothing
constexpr int kUnitChoices = 4;

void playSE(const char* name) {
    AudioManager::getInstance()->playSE(name);
}

eng::RefPtr<eng::Label> label(const std::string& text, int size, const eng::Color3B& colour) {
    return TranslateManager::getInstance()->getLabel(text, size, colour);
}

// A table format with one integer conversion ("+%d％"): the first "%d" takes the value and "%%"
// gives "%". The format is data, so it never reaches printf.
std::string formatUnit(const std::string& format, int value) {
    // With "+%d％" and 15 this gives "+15％": the full-width sign is not an ASCII '%' and is copied
    // byte by byte. A second "%d" and a '%' at the very end are copied unchanged too.
    std::string out;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 'd' && !used) {
                out += std::to_string(value);
                used = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

using panelparts::FaceText;

// A one-item menu at the origin of `parent`.
void addMenu(eng::Node* parent, eng::MenuItem* item, int tag) {
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    parent->addChild(menu, 0, tag);
}

}  // namespace

// ---- creation ------------------------------------------------------------------------------

bool Relic::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(255, 0, 0, 0))) return false;
    // Read before the builders below, which place their nodes by it.
    screen = ScreenFrame::current();
    showScrollView();
    showCloseBtn();
    showHelpBtn();
    showUnitBtn();
    showBuyRelicBtn();
    showCrystalNum(true);
    return true;
}

// Gets or makes the label at `tag`. An existing label takes the new text alone; size, colour,
// anchor and position apply at creation, so a caller whose label has to move must place it itself,
// as showCrystalNum does with the seed count. Null when no label can be made.
eng::Label* Relic::setLabel(eng::Node* parent, int tag, const std::string& text, int size,
                            const eng::Color3B& colour, const eng::Vec2& anchor, const eng::Vec2& at) {
    if (auto* existing = dynamic_cast<eng::Label*>(parent->getChildByTag(tag))) {
        existing->setString(text);
        return existing;
    }
    eng::RefPtr<eng::Label> made = label(text, size, colour);
    if (!made) return nullptr;
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    parent->addChild(made, 0, tag);
    return made.get();
}

// ---- rows and level-up buttons -------------------------------------------------------------

eng::ScrollView* Relic::getScrollView() const {
    // Looked up by tag on every use, since redrawScrollView replaces the view and a stored pointer
    // would dangle.
    return dynamic_cast<eng::ScrollView*>(getChildByTag(tag::RelicScrollView));
}

CButton* Relic::getLvUpBtn(int row) const {
    eng::ScrollView* view = getScrollView();
    return view ? dynamic_cast<CButton*>(view->getChildByTag(tag::relicRowButton(row))) : nullptr;
}

void Relic::showScrollView() {
    panelparts::addBackground(this, screen);
    panelparts::addHeaderBg(this, screen, tag::RelicHeaderBg);
    redrawScrollView();
}

// Rebuilds the whole list, at creation and after a change of unit, when prices and button texts
// are out of date. The scroll position of the old view is not carried over.
void Relic::redrawScrollView() {
    removeChildByTag(tag::RelicScrollView);
    const float vh = screen.cy - 200;
    eng::RefPtr<eng::ScrollView> view = panelparts::createListView(screen, kViewWidth, vh);
    if (!view) return;
    // The view has to be in place before the rows are built, because showLine finds it through
    // getScrollView.
    addChild(view, 0, tag::RelicScrollView);

    const std::vector<int> owned = model->getOpenRelic();
    // Eight relics need 100 * 8 + 50 = 850; the last row's centre is then at 850 - 50 - 700 = 100,
    // which leaves 50 free below the row. A short list gets the view's own height, so its rows
    // still hang from the top edge.
    const float ih = std::max(vh, kRowHeight * static_cast<float>(owned.size()) + 50);
    view->setInnerContainerSize(eng::Size(kViewWidth, ih));
    for (size_t row = 0; row < owned.size(); ++row) showLine(static_cast<int>(row), owned[row], ih);
}

// `row` is the place in the list and picks tags and height; `r` is the relic's index and picks
// texts, icon and model values. They are not interchangeable: a list holding relics 2 and 5 has
// rows 0 and 1.
void Relic::showLine(int row, int r, float ih) {
    eng::ScrollView* view = getScrollView();
    eng::RefPtr<eng::Sprite> bg = eng::Sprite::createWithSpriteFrameName("tab_chara_bg.png");
    if (!view || !bg) return;
    bg->setPosition(290, ih - 50 - kRowHeight * static_cast<float>(row));
    view->addChild(bg, tag::relicRowBg(row), tag::relicRowBg(row));
    const float h = bg->getContentSize().height;
    char icon[32];
    std::snprintf(icon, sizeof icon, "relic_icon_%02d.png", r);
    if (eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(icon)) {
        picture->setScale(0.8f);
        picture->setPosition(77, h / 2 - 3);
        bg->addChild(picture);
    }
    if (eng::RefPtr<eng::Label> name = label(TranslateManager::getInstance()->getRelicName(r), 16, kGrey)) {
        name->setAnchorPoint(eng::Vec2(0, 0.5f));
        name->setPosition(120, h / 2 + 32);
        bg->addChild(name);
    }
    showLvUpBtn(row, r);
}

// Replaces the row's button and updates the level and detail labels on its background. Runs when
// the row is built, after a purchase and from showCrystalNum; a row without a background is
// skipped.
void Relic::showLvUpBtn(int row, int r) {
    eng::ScrollView* view = getScrollView();
    eng::Node* bg = view ? view->getChildByTag(tag::relicRowBg(row)) : nullptr;
    if (!bg) return;
    const TranslateManager* texts = TranslateManager::getInstance();
    const int level = model->getRelicLv(r);
    const int maxLv = texts->getRelicMaxLv(r);
    const int cost = getCost(r);
    const bool atMax = level >= maxLv;

    // A plain button, rebuilt whenever something changes: no callback, never scheduled.
    view->removeChildByTag(tag::relicRowButton(row));
    eng::RefPtr<CButton> button = CButton::create();
    if (!button) return;
    view->addChild(button, tag::relicRowButton(row), tag::relicRowButton(row));
    button->setColor(!atMax && model->getCrystal() >= cost ? kCanLevelUp : kCannotBuy);
    button->setPosition(485, bg->getPositionY());
    button->loadTextureNormal("tab_main_button.png", eng::TextureType::Plist);
    button->addTouchEventListener([this, row, r](eng::Ref*, eng::Button::TouchEventType type) {
        if (type == eng::Button::TouchEventType::Ended) tapLvUpBtn(row, r);
    });
    const eng::Size size = button->getContentSize();
    if (eng::RefPtr<eng::Sprite> plate =
            eng::Sprite::createWithSpriteFrameName("tab_main_button_number.png")) {
        plate->setPosition(size.width / 2, size.height / 2);
        button->addChild(plate, 0, tag::RelicNumberPlate);
    }
    if (eng::RefPtr<eng::Sprite> crystal = eng::Sprite::createWithSpriteFrameName("tab_main_button_s.png")) {
        crystal->setPosition(size.width / 2 - 58, size.height / 2 + 22);
        button->addChild(crystal, 0, tag::RelicCrystalMark);
    }

    const eng::Size bgSize = bg->getContentSize();
    setLabel(bg, tag::RelicRowLv, atMax ? "Lv.Max" : "Lv." + std::to_string(level), 16, kGrey,
             eng::Vec2(1, 0.5f), eng::Vec2(bgSize.width / 2 + 100, bgSize.height / 2 + 32));
    // At the top level a press no longer zooms the button; the tap itself ends at the guard in
    // tapLvUpBtn.
    if (atMax) button->setZoomScale(0);
    setLabel(bg, tag::RelicRowDetail, texts->getRelicDetail(r, level), 16, eng::Color3B::white(),
             eng::Vec2(0, 0.5f), eng::Vec2(120, 50));

    std::string upper, lower;
    if (!atMax) {
        const int step = texts->getRelicUpnum(r);
        const std::string unit = texts->getRelicUnit(r);
        const int unitNum = model->getUnitNum(model->getUnitRelic());
        upper = "レベルアップ";
        if (model->getUnitRelic() == kUnitMax) {
            // "Max" shows the number of levels the crystals buy: a step of 5 and 7 levels give
            // "x7" and, with the format "+%d％", "+35％".
            const int levels = getMaxUpLv(r);
            upper += "x" + std::to_string(levels);
            lower = formatUnit(unit, step * levels);
        } else {
            lower = formatUnit(unit, step * unitNum);
        }
    }
    const eng::Vec2 centre(0.5f, 0.5f);
    setLabel(button, tag::RelicUpperText, upper, 20, eng::Color3B::white(), centre,
             eng::Vec2(size.width / 2, 42));
    setLabel(button, tag::RelicLowerText, lower, 16, eng::Color3B::white(), centre,
             eng::Vec2(size.width / 2, 23));
    setLabel(button, tag::RelicCost, atMax ? "---" : Utils::formatNumberK(cost), 20, eng::Color3B::white(),
             centre, eng::Vec2(size.width / 2, 72));
}

// ---- level-up rules ------------------------------------------------------------------------

int Relic::getMaxUpLv(int r) {
    // Counts the affordable levels one by one, since going up from level L costs c * L crystals.
    // With c = 2, level 3, 20 crystals and a unit of 10 it adds 6 and 8, then stops because
    // another 10 would make 24: two levels. A table cost of 0 counts as one crystal per level.
    const TranslateManager* texts = TranslateManager::getInstance();
    const int c = texts->getRelicCost(r);
    const int level = model->getRelicLv(r);
    const int crystals = model->getCrystal();
    const int steps = std::min(model->getUnitNum(model->getUnitRelic()), texts->getRelicMaxLv(r) - level);
    int count = 0;
    int sum = 0;
    while (count < steps) {
        const int step = c == 0 ? 1 : c * (level + count);
        if (sum + step > crystals) break;
        sum += step;
        ++count;
    }
    // At least one, so that a relic out of reach still has a price to show. The result is also 1
    // at the top level, which is why callers test the level themselves.
    return count == 0 ? 1 : count;
}

// For a table cost above 0 this is the closed form of the sum that getMaxUpLv walks through, c *
// level up to c * (level + d - 1). With c = 2, level 3 and d = 2 it gives 2 * (6 + 1) = 14, the
// same as 6 + 8 there. The two methods must change together.
int Relic::getCost(int r) {
    const int c = TranslateManager::getInstance()->getRelicCost(r);
    const int level = model->getRelicLv(r);
    const int unitNum = model->getUnitNum(model->getUnitRelic());
    const int d = getMaxUpLv(r);
    if (model->getUnitRelic() == kUnitMax) {
        // The price is what is in hand, up to kFreeMaxCrystals. With no crystals it is 1 rather
        // than 0, so that the purchase is refused.
        if (c == 0) return model->getCrystal() > 0 ? std::min(model->getCrystal(), kFreeMaxCrystals) : 1;
        return c * (d * level + d * (d - 1) / 2);
    }
    if (c == 0) return unitNum;
    // The unit is an upper limit: a unit of 10 with crystals for two levels prices those two.
    const int steps = std::min(d, unitNum);
    return c * (steps * level + steps * (steps - 1) / 2);
}

void Relic::tapLvUpBtn(int row, int r) {
    const int level = model->getRelicLv(r);
    const int maxLv = TranslateManager::getInstance()->getRelicMaxLv(r);
    if (level >= maxLv || model->getCrystal() < getCost(r)) return;
    // Cost and levels both depend on the crystals and the relic's level, so they are read before
    // either changes. At level 3 with c = 2 and 20 crystals, paying the 14 first would leave 6,
    // and getMaxUpLv would then report one level instead of two.
    const int cost = getCost(r);
    const int levels = getMaxUpLv(r);
    playSE("se/lvup.mp3");
    model->setCrystal(model->getCrystal() - cost);
    model->setRelicLv(r, std::min(level + levels, maxLv));
    showLvUpBtn(row, r);
    // The spend changes what the other rows can afford, so their buttons are rebuilt as well.
    showCrystalNum(true);
}

// ---- counters ------------------------------------------------------------------------------

void Relic::showCrystalNum(bool rebuildButtons) {
    // Lays the counters out from right to left, with each text's width pushing what follows. For a
    // crystal text 40 wide and a seed text 30 wide, the crystal icon sits at cx + 190, the seed
    // text ends at cx + 170 and the seed icon sits at cx + 125.
    const std::string crystals = Utils::formatNumberK(model->getCrystal());
    const std::string seeds = Utils::formatNumberK(model->getCrystalSeed());
    const float y = screen.cy + 70;
    const eng::Vec2 right(1, 0.5f);
    eng::Label* crystalCount = setLabel(this, tag::RelicCrystalCount, crystals, 18, eng::Color3B::white(),
                                        right, eng::Vec2(screen.cx + 240, y));
    const float crystalWidth = crystalCount ? crystalCount->getContentSize().width : 0;
    eng::Label* seedCount = setLabel(this, tag::RelicSeedCount, seeds, 18, eng::Color3B::white(), right,
                                     eng::Vec2(screen.cx + 210 - crystalWidth, y));
    // setLabel leaves an existing label where it was, and the crystal number may have changed
    // width since.
    if (seedCount) seedCount->setPosition(screen.cx + 210 - crystalWidth, y);
    const float seedWidth = seedCount ? seedCount->getContentSize().width : 0;

    auto placeIcon = [this](int iconTag, const char* frame, const eng::Vec2& at) {
        eng::Node* icon = getChildByTag(iconTag);
        if (!icon) {
            eng::RefPtr<eng::Sprite> made = eng::Sprite::createWithSpriteFrameName(frame);
            if (!made) return;
            // Once added, the sprite is held by the panel, so the plain pointer in `icon` outlives
            // `made`.
            addChild(made, 0, iconTag);
            icon = made.get();
        }
        icon->setPosition(at);
    };
    placeIcon(tag::RelicCrystalIcon, "tab_main_button_s.png", eng::Vec2(screen.cx + 230 - crystalWidth, y));
    placeIcon(tag::RelicSeedIcon, "tab_main_button_s0.png",
              eng::Vec2(screen.cx + 195 - crystalWidth - seedWidth, y));

    if (!rebuildButtons) return;
    // Buttons are matched to backgrounds by place in this list, so its order must be the one
    // redrawScrollView built the rows in. Entries past the last built row are skipped by
    // showLvUpBtn.
    const std::vector<int> owned = model->getOpenRelic();
    for (size_t row = 0; row < owned.size(); ++row) showLvUpBtn(static_cast<int>(row), owned[row]);
}

// ---- header and unit drop-down -------------------------------------------------------------

void Relic::showCloseBtn() {
    panelparts::addCloseArea(this, screen, tag::RelicCloseMenu, [this] {
        // The parent is looked up at the tap, because the panel has none yet while init runs.
        // Without a HUD or a Game parent the matching step is left out.
        eng::Node* parent = getParent();
        if (auto* hud = parent ? dynamic_cast<UI*>(parent->getChildByTag(tag::Hud)) : nullptr)
            hud->showRelicBtn(true);
        if (auto* game = dynamic_cast<Game*>(parent)) game->toggleRelic();
    });
}

void Relic::showHelpBtn() {
    if (getChildByTag(tag::RelicHelpMenu)) return;
    eng::RefPtr<eng::Sprite> normal = eng::Sprite::createWithSpriteFrameName("relic_help.png");
    if (!normal) return;
    eng::RefPtr<eng::MenuItemSprite> item = eng::MenuItemSprite::create(normal, normal, [this](eng::Ref*) {
        playSE("se/btn.mp3");
        showHelp();
    });
    if (!item) return;
    item->setPosition(screen.cx - 190, screen.cy + 20);
    addMenu(this, item, tag::RelicHelpMenu);
}

void Relic::showUnitBtn() {
    const std::vector<FaceText> texts = {{model->getUnitString(model->getUnitRelic()), 20, 24},
                                         {"レベルアップ単位", 12, 42}};
    panelparts::addHeaderButton(this, tag::RelicUnitMenu, texts, eng::Vec2(screen.cx, screen.cy + 20),
                                [this] { toggleUnitBtn(); });
}

void Relic::toggleUnitBtn() {
    panelparts::toggleUnitDropDown(this, screen, tag::RelicUnitDropDown, model->getUnitRelic(), kUnitChoices,
                                   [this](int v) {
                                       // The unit is stored first because the three calls after it
                                       // read it. toggleUnitBtn, which opened the drop-down, is
                                       // called again to close it, and the list is rebuilt since
                                       // prices and texts depend on the unit.
                                       model->setUnitRelic(v);
                                       showUnitBtn();
                                       toggleUnitBtn();
                                       redrawScrollView();
                                   });
}

void Relic::showBuyRelicBtn() {
    panelparts::addHeaderButton(this, tag::RelicChestMenu, {{"レリックを取得", 20, 32}},
                                eng::Vec2(screen.cx + 190, screen.cy + 20), [this] { gacha(); });
}

// ---- developer aid -------------------------------------------------------------------------

void Relic::debug(int row) {
    eng::ScrollView* view = getScrollView();
    eng::Node* bg = view ? view->getChildByTag(tag::relicRowBg(row)) : nullptr;
    // Rows run past the last companion; only a row with a companion of its index has one to dress.
    if (!bg || row >= DataManager::kMercenaryCount) {
        eng::log("Relic: no row %d with a companion for the debug switch", row);
        return;
    }
    // `row` serves as the companion's index here, not as a relic's.
    panelparts::addDebugSquare(bg, kDebugName, [row] { panelparts::wearNextArmor(row); });
}
