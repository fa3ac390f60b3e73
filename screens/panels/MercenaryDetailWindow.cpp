/*
 * Shows one companion's level, DPS, armour card and passive skills in the battle scene's dialog
 * slot. Opening validates the index and the slot, stores the index, attaches the scene and model,
 * and then builds everything in one pass. The skills and the growth text live in a scroll view,
 * while the armour card, drawn by the base class, sits directly on the content layer. Level and
 * DPS are read once during that pass.
 */
#include "screens/panels/MercenaryDetailWindow.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenTags.h"
#include "services/TranslateManager.h"

namespace {

const eng::Color3B kGrey(93, 93, 93);
const eng::Color3B kLocked(51, 51, 51);

eng::RefPtr<eng::Label> label(const std::string& text, int size, const eng::Color3B& colour,
                              const eng::Vec2& anchor, const eng::Vec2& at) {
    eng::RefPtr<eng::Label> made = TranslateManager::getInstance()->getLabel(text, size, colour);
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    return made;
}

}  // namespace

std::string MercenaryDetailWindow::skillIconName(int k) {
    return "skill_" + std::to_string(k);
}

MercenaryDetailWindow* MercenaryDetailWindow::open(Game* game, int i) {
    if (i < 0 || i >= DataManager::kMercenaryCount) {
        eng::log("MercenaryDetailWindow: no companion %d", i);
        return nullptr;
    }
    if (!canOpenOn(game, "MercenaryDetailWindow")) return nullptr;
    eng::RefPtr<MercenaryDetailWindow> window = eng::makeRef<MercenaryDetailWindow>();
    if (!window) return nullptr;
    // Must be set before showDetailWindow(), which reads the level, card and skills through it;
    // otherwise companion 0 would be shown.
    window->index = i;
    window->attach(game);
    window->showDetailWindow();
    return window.get();
}

void MercenaryDetailWindow::showDetailWindow() {
    const float cx = screen.cx, cy = screen.cy;
    const int level = model->getMercenaryLv(index);
    createWindow(eng::Size(550, 850), eng::Vec2(cx, cy + 50), true, true, true);
    game->addChild(this, tag::DialogSlot, tag::DialogSlot);
    eng::Layer* content = getChildLayer();

    content->addChild(
        label("仲間のステータス", 30, eng::Color3B::white(), eng::Vec2(0, 0), eng::Vec2(cx - 240, cy + 410)));
    showDiamond();

    eng::RefPtr<eng::ScrollView> view = eng::ScrollView::create();
    view->setContentSize(eng::Size(490, 500));
    view->setBounceEnabled(true);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner(eng::Vec2(5, 5));
    view->setScrollBarColor(eng::Color3B::white());
    view->setScrollBarOpacity(200);
    view->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    view->setPosition(cx, cy - 70);
    content->addChild(view, 0, kSkillView);
    const float iw = view->getContentSize().width;
    view->setInnerContainerSize(eng::Size(iw, kInnerHeight));

    eng::RefPtr<eng::Label> growth =
        label(kGrowthText, 18, kGrey, eng::Vec2(0.5f, 0.5f), eng::Vec2(iw / 2, 90));
    growth->setAlignment(eng::TextHAlign::Center);
    view->addChild(growth);
    if (eng::RefPtr<eng::Sprite> heading = eng::Sprite::createWithSpriteFrameName("heroes_skill.png")) {
        heading->setPosition(50, 700);
        view->addChild(heading);
    }
    // Rows run downwards from 650 in steps of 80. The last one, k = 6, lies at 170 with its line
    // at 130, which leaves room for the growth text at 90.
    for (int k = 0; k < kPassiveSkills; ++k) showPassiveRow(view, k);

    // The parent is the content layer, not the scroll view, so the card stays put while the skills
    // scroll. It is added after the view, so its detail panel, which hangs down over the top of
    // the list when opened, is drawn above the skills.
    showSelectEquip(content, index, eng::Vec2(cx, cy + 270));

    const std::string status = "レベル:" + std::to_string(level) +
                               "  DPS:" + Utils::formatNumberK(model->getMercenaryDps(index, level));
    content->addChild(label(status, 18, kGrey, eng::Vec2(0, 0.5f), eng::Vec2(cx - 230, cy + 375)), 0,
                      kStatusLine);
}

void MercenaryDetailWindow::showPassiveRow(eng::ScrollView* view, int k) {
    TranslateManager* texts = TranslateManager::getInstance();
    const float iw = view->getContentSize().width;
    const float y = 650 - 80 * static_cast<float>(k);
    if (eng::RefPtr<eng::Sprite> line = eng::Sprite::createWithSpriteFrameName("heroes_line.png")) {
        line->setPosition(iw / 2, y - 40);
        view->addChild(line);
    }
    const eng::Vec2 middleLeft(0, 0.5f);
    view->addChild(label(texts->getPassiveSkillName(index, k), 18, kGrey, middleLeft, eng::Vec2(90, y + 12)));
    view->addChild(
        label(texts->getPassiveSkillDetail(index, k), 18, kGrey, middleLeft, eng::Vec2(90, y - 12)));

    // The type selects the icon picture, so skills of the same type share one. Without a picture
    // the row keeps its texts and line but shows no lock state, since the tint and the level label
    // belong to the icon.
    const int type = texts->getMercenaryPassiveSkillType(index, k);
    eng::RefPtr<eng::Sprite> icon =
        eng::Sprite::createWithSpriteFrameName("tab_member_skill_" + std::to_string(type) + ".png");
    if (!icon) return;
    icon->setPosition(50, y);
    view->addChild(icon, 0, skillIconName(k));
    // The model counts skills from 1 in this call but from 0 in getPassiveSkillUnlockLv() below
    // and in the text lookups. Row 0 therefore asks for skill 1 here.
    if (model->isOpenPassiveSkill(index, k + 1)) return;
    icon->setColor(kLocked);
    // A skill whose level is reached but that is not bought yet is only darkened.
    const int unlock = model->getPassiveSkillUnlockLv(k);
    // Three states result: an open skill keeps its colours, a reachable one is darkened, and one
    // whose level is not reached is darkened and labelled. With an unlock level of 50, level 49
    // shows "Lv 50" on two lines and level 50 shows no label.
    if (model->getMercenaryLv(index) >= unlock) return;
    // The label is the icon's child, so it is centred in the icon's own coordinates.
    const eng::Size size = icon->getContentSize();
    eng::RefPtr<eng::Label> lv = label("Lv\n" + std::to_string(unlock), 22, eng::Color3B::white(),
                                       eng::Vec2(0.5f, 0.5f), eng::Vec2(size.width / 2, size.height / 2));
    lv->setAlignment(eng::TextHAlign::Center);
    icon->addChild(lv);
}

// Null when the content layer holds no scroll view of that name.
eng::ScrollView* MercenaryDetailWindow::getSkillView() const {
    return dynamic_cast<eng::ScrollView*>(getChildLayer()->getChildByName(kSkillView));
}
