// Sections: names and helpers | opening | the card | the detail panel | equip and strengthen |
// the diamond plate.
#include "screens/panels/MercenaryEquipWindow.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

// Tint of the equip and strengthen buttons while their action is refused. It goes together with a
// zoom scale of 0, so a refused button is grey and also gives no press movement.
const eng::Color3B kCannotUse(139, 178, 177);
const eng::Color3B kEquipColour(255, 212, 61);
const eng::Color3B kStrengthenColour(101, 220, 231);
constexpr float kPressZoom = 0.05f;

const char* const kWornButton = "heroes_list_bg_1.png";
// Face of an armour button that is not worn. It also serves as the stencil that cuts the armour
// art, so a change of its outline changes the crop on the worn button too.
const char* const kOtherButton = "heroes_list_bg_0.png";

TranslateManager* texts() {
    return TranslateManager::getInstance();
}

void playSE(const char* name) {
    AudioManager::getInstance()->playSE(name);
}

eng::RefPtr<eng::Label> label(const std::string& text, int size, const eng::Color3B& colour) {
    return texts()->getLabel(text, size, colour);
}

// `format` with its one "%d" replaced by `value` (the table texts are never used as a printf format).
std::string formatOne(const std::string& format, int value) {
    // Replaces the first "%d" and nothing else: "+%d%" with 12 becomes "+12%", and a text without
    // "%d" comes back unchanged. Any other percent sign stays as it stands.
    std::string out = format;
    const size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(value));
    return out;
}

// Replaces the child named `name` of `parent` by `node`.
void replaceNamed(eng::Node* parent, eng::Node* node, const std::string& name, int z = 0) {
    // The old child goes even when `node` is null, so a part whose sprite could not be made leaves
    // a gap and not a stale picture or a button bound to the previous armour.
    parent->removeChildByName(name);
    if (node) parent->addChild(node, z, name);
}

// Null when `parent` holds no such button. Callers lean on this: a card may lack a button whose
// frame failed to load, and showDetail takes a missing button 0 to mean that companion has no card
// here.
eng::Button* buttonOf(eng::Node* parent, int m, int a) {
    return dynamic_cast<eng::Button*>(parent->getChildByName(MercenaryEquipWindow::buttonName(m, a)));
}

}  // namespace

// ---- names and helpers ---------------------------------------------------------------------

std::string MercenaryEquipWindow::buttonName(int m, int a) {
    // Companion and armour are both in the name because one parent can hold many cards: armour 2
    // of companion 3 is "btn_3_2". Listeners and redraws find the button again by this name and
    // keep no pointer to it.
    return "btn_" + std::to_string(m) + "_" + std::to_string(a);
}

std::string MercenaryEquipWindow::nameLabelName(int m) {
    return "nameLabel_" + std::to_string(m);
}

std::string MercenaryEquipWindow::detailName(int m) {
    return "detail_" + std::to_string(m);
}

std::string MercenaryEquipWindow::artName(int m, int a) {
    return "hero_" + std::to_string(m) + "_" + std::to_string(a);
}

// With a party panel the index lives there, so it outlasts this window and is shared with the next
// one. setLastArmor has to choose the same place, or the toggle in showDetail would compare
// against an old value.
int MercenaryEquipWindow::getLastArmor() const {
    return panel ? panel->getLastArmor() : ownLastArmor;
}

void MercenaryEquipWindow::setLastArmor(int a) {
    if (panel) {
        panel->setLastArmor(a);
    } else {
        ownLastArmor = a;
    }
}

// ---- opening -------------------------------------------------------------------------------

bool MercenaryEquipWindow::canOpenOn(Game* game, const char* window) {
    if (!game) {
        eng::log("%s: no battle scene to open on", window);
        return false;
    }
    // One child under this tag means one dialog at a time; a second window would share the tag,
    // and lookups by it could no longer tell the two apart.
    if (game->getChildByTag(tag::DialogSlot)) {
        eng::log("%s: the dialog slot is taken", window);
        return false;
    }
    return true;
}

void MercenaryEquipWindow::attach(Game* scene) {
    game = scene;
    // Stays null when the scene has no party panel, which is why each use of `panel` below is
    // guarded. The screen frame read next places the diamond plate, so attach has to run before
    // showDiamond.
    panel = dynamic_cast<MercenaryUpgrade*>(scene->getChildByTag(tag::MercenaryUpgrade));
    screen = ScreenFrame::current();
}

// ---- the card ------------------------------------------------------------------------------

void MercenaryEquipWindow::showSelectEquip(eng::Node* parent, int m, const eng::Vec2& pos) {
    // Builds the card from back to front: background, name, five buttons with their marks, then
    // the empty detail panel. All are children of `parent` and not of the background, because the
    // later lookups search `parent` by name.
    const int worn = model->getMercenaryEquipArmorNo(m);
    if (eng::RefPtr<eng::Scale9Sprite> card =
            eng::Scale9Sprite::createWithSpriteFrameName("heroes_bg_0.png", eng::Rect(30, 30, 30, 30))) {
        card->setContentSize(eng::Size(491, 186));
        card->setPosition(pos);
        parent->addChild(card);
    }
    eng::RefPtr<eng::Label> name = label(texts()->getMercenaryName(m), 18, eng::Color3B::white());
    name->setAnchorPoint(eng::Vec2(0, 0));
    name->setPosition(pos.x - 230, pos.y - 80);
    parent->addChild(name, 0, nameLabelName(m));

    for (int a = 0; a < kArmors; ++a) {
        eng::RefPtr<eng::Button> button =
            eng::Button::create(a == worn ? kWornButton : kOtherButton, "", "", eng::TextureType::Plist);
        if (!button) continue;
        // Five columns 93 apart, starting 185 left of the centre: the offsets are -185, -92, 1, 94
        // and 187.
        button->setPosition(pos.x - 185 + 93 * static_cast<float>(a), pos.y + 10);
        // The listener holds raw pointers to this window and to `parent`. The button hangs in
        // `parent`, so that node has to go no later than the window does.
        button->addTouchEventListener([this, parent, m, a](eng::Ref*, eng::Button::TouchEventType type) {
            if (type == eng::Button::TouchEventType::Ended) showDetail(parent, m, a);
        });
        parent->addChild(button, 0, buttonName(m, a));
        showSelectBtnCharactor(parent, m, a);
        showArmorLv(parent, m, a);
        const int type = texts()->getMercenaryArmorType(m, a);
        if (eng::RefPtr<eng::Sprite> icon =
                eng::Sprite::createWithSpriteFrameName(texts()->getMercenaryArmorTypeFileName(type))) {
            icon->setScale(0.5f);
            icon->setPosition(23, 130);
            button->addChild(icon, tag::ArmorTypeIcon, tag::ArmorTypeIcon);
        }
    }
    // Runs after the loop because it looks up all the buttons by name and adds the check mark to
    // the worn one.
    markWorn(parent, m, worn);

    if (eng::RefPtr<eng::Scale9Sprite> detail =
            eng::Scale9Sprite::createWithSpriteFrameName("heroes_bg_1.png", eng::Rect(30, 15, 30, 15))) {
        detail->setContentSize(eng::Size(491, 176));
        detail->setAnchorPoint(eng::Vec2(0.5f, 1));
        // Anchored at its top edge, the panel hangs down from 81 below the centre. The card is 186
        // high and ends 93 below it, so the two overlap by 12. It stays hidden and empty until
        // showDetail fills it.
        detail->setPosition(pos.x, pos.y - 81);
        detail->setVisible(false);
        parent->addChild(detail, 0, detailName(m));
    }
}

void MercenaryEquipWindow::showSelectBtnCharactor(eng::Node* parent, int m, int a) {
    eng::Button* button = buttonOf(parent, m, a);
    if (!button) return;
    button->removeChildByName(artName(m, a));
    const bool worn = a == model->getMercenaryEquipArmorNo(m);
    const bool strong = model->getMercenaryArmorLv(m, a) >= kMaxArmorLv;
    char frame[40];
    // Worn armour 1 of companion 3 at level 6 gives "heroes_03_1_m.png"; at level 2 and not worn
    // it gives "heroes_03_1_s.png". The name depends on the model's worn index and level, so the
    // model must be updated before this is called.
    std::snprintf(frame, sizeof frame, "heroes_%02d_%d%s%s.png", m, a, worn ? "" : "_s", strong ? "_m" : "");
    const eng::Size size = button->getContentSize();
    const eng::Vec2 centre(size.width / 2, size.height / 2);

    eng::RefPtr<eng::Sprite> stencil = eng::Sprite::createWithSpriteFrameName(kOtherButton);
    eng::RefPtr<eng::Sprite> art = eng::Sprite::createWithSpriteFrameName(frame);
    if (!stencil || !art) return;
    stencil->setScale(0.97f);
    stencil->setPosition(centre);
    // The art is wider than the button's window, so it is clipped to a stencil slightly smaller
    // than the face (0.97), which leaves the button's rim uncovered.
    eng::RefPtr<eng::ClippingNode> clip = eng::ClippingNode::create(stencil);
    if (!clip) return;
    art->setScale(0.55f);
    art->setPosition(size.width / 2 + 15, size.height / 2);
    if (!model->hasMercenaryArmor(m, a)) art->setColor(eng::Color3B::black());
    clip->addChild(art);
    clip->setName(artName(m, a));
    button->addChild(clip, tag::ArmorArt, tag::ArmorArt);
}

void MercenaryEquipWindow::showArmorLv(eng::Node* parent, int m, int a) {
    eng::Button* button = buttonOf(parent, m, a);
    const int level = model->getMercenaryArmorLv(m, a);
    // Level 1 is the plain armour and level 0 means there is none, so neither gets a mark. The
    // number shown is the count of strengthenings: "+1" at level 2, "+5" at level 6.
    if (!button || level < 2) return;
    button->removeChildByName(kLevelMark);
    eng::RefPtr<eng::Sprite> mark = eng::Sprite::createWithSpriteFrameName("heroes_list_plus.png");
    if (!mark) return;
    mark->setPosition(52, 80);
    eng::RefPtr<eng::Label> text = label("+" + std::to_string(level - 1), 18, eng::Color3B::white());
    text->setPosition(28, 28);
    mark->addChild(text);
    mark->setName(kLevelMark);
    button->addChild(mark, tag::ArmorLvMark, tag::ArmorLvMark);
}

// Visits all five buttons since the previously worn one is not passed in. Each loses its mark and
// gets its face set again, so the result is right whatever was worn before.
void MercenaryEquipWindow::markWorn(eng::Node* parent, int m, int worn) {
    for (int a = 0; a < kArmors; ++a) {
        eng::Button* button = buttonOf(parent, m, a);
        if (!button) continue;
        button->removeChildByName(kWornMark);
        button->loadTextureNormal(a == worn ? kWornButton : kOtherButton, eng::TextureType::Plist);
        if (a != worn) continue;
        if (eng::RefPtr<eng::Sprite> check =
                eng::Sprite::createWithSpriteFrameName("heroes_list_check.png")) {
            check->setPosition(55, 70);
            check->setName(kWornMark);
            button->addChild(check, tag::ArmorWornMark, tag::ArmorWornMark);
        }
    }
}

// ---- the detail panel ----------------------------------------------------------------------

void MercenaryEquipWindow::showDetail(eng::Node* parent, int m, int a) {
    // First brings every card in `parent` back to rest: buttons opaque, the other companions'
    // panels hidden. Cards not built here are skipped, as in a parent that holds a single card.
    for (int j = 0; j < DataManager::kMercenaryCount; ++j) {
        if (!buttonOf(parent, j, 0)) continue;
        for (int k = 0; k < kArmors; ++k) {
            if (eng::Button* b = buttonOf(parent, j, k)) b->setOpacity(255);
        }
        if (j == m) continue;
        if (eng::Node* other = parent->getChildByName(detailName(j))) other->setVisible(false);
    }
    if (eng::Button* tapped = buttonOf(parent, m, a)) tapped->setOpacity(0);

    eng::Node* detail = parent->getChildByName(detailName(m));
    auto* name = dynamic_cast<eng::Label*>(parent->getChildByName(nameLabelName(m)));
    if (!detail || !name) return;
    const std::string plain = texts()->getMercenaryName(m);
    const std::string withArmor = plain + texts()->getMercenaryArmorName(m, a);
    // Compared before setLastArmor overwrites the index. Tapping 2, 2, 3 on one card opens, closes
    // and opens. Tapping 2 on another card also counts as a repeat, but that card's panel was
    // hidden, so the toggle opens it.
    if (a == getLastArmor()) {
        detail->setVisible(!detail->isVisible());
        name->setString(detail->isVisible() ? withArmor : plain);
    } else {
        playSE("voice/se_v_tap.mp3");
        detail->setVisible(true);
        name->setString(withArmor);
    }
    setLastArmor(a);
    // The buttons capture `a`, so they are rebuilt for each tapped armour. setArmorLvupBtnColor
    // comes second because it looks up the new strengthen button and gives it its price and gain
    // labels.
    buildDetailParts(detail, parent, m, a);
    setArmorLvupBtnColor(parent, m, a);
}

void MercenaryEquipWindow::buildDetailParts(eng::Node* detail, eng::Node* parent, int m, int a) {
    const float pw = detail->getContentSize().width;
    const bool owned = model->hasMercenaryArmor(m, a);

    eng::RefPtr<eng::Sprite> mark = eng::Sprite::createWithSpriteFrameName(
        texts()->getMercenaryArmorTypeFileName(texts()->getMercenaryArmorType(m, a)));
    if (mark) mark->setPosition(pw / 2 - 190, 130);
    replaceNamed(detail, mark, kTypeMark);

    eng::RefPtr<eng::Button> equipButton =
        eng::Button::create("main_button_long.png", "", "", eng::TextureType::Plist);
    if (equipButton) {
        const eng::Size size = equipButton->getContentSize();
        eng::RefPtr<eng::Label> text = label("装備する", 20, eng::Color3B::white());
        text->setPosition(size.width / 2, size.height / 2);
        equipButton->addChild(text);
        equipButton->setPosition(pw / 2, 70);
        equipButton->setColor(owned ? kEquipColour : kCannotUse);
        equipButton->setZoomScale(owned ? kPressZoom : 0);
        // Ownership is asked again at the tap, since equip itself does not check it. The grey tint
        // set above changes the look but does not disable the button.
        equipButton->addTouchEventListener([this, parent, m, a](eng::Ref*, eng::Button::TouchEventType type) {
            if (type == eng::Button::TouchEventType::Ended && model->hasMercenaryArmor(m, a))
                equip(parent, m, a);
        });
    }
    replaceNamed(detail, equipButton, kEquipButton);

    eng::RefPtr<eng::Button> strengthenButton =
        eng::Button::create("main_button_mini.png", "", "", eng::TextureType::Plist);
    if (strengthenButton) {
        const eng::Size size = strengthenButton->getContentSize();
        // The plate goes under the word, which sits on it.
        if (eng::RefPtr<eng::Sprite> plate =
                eng::Sprite::createWithSpriteFrameName("main_button_mini_number.png")) {
            plate->setPosition(size.width / 2, size.height / 2 - 2);
            strengthenButton->addChild(plate);
        }
        eng::RefPtr<eng::Label> text = label("強化", 20, eng::Color3B::white());
        text->setPosition(size.width / 2, size.height / 2 - 10);
        strengthenButton->addChild(text);
        if (eng::RefPtr<eng::Sprite> diamond =
                eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png")) {
            diamond->setPosition(size.width / 2 - 35, size.height / 2 + 20);
            strengthenButton->addChild(diamond);
        }
        strengthenButton->setPosition(pw / 2 + 160, 140);
        // No condition here: strengthen tests ownership, level and diamonds itself. It refreshes
        // this button in place and does not rebuild the panel, so the button is not replaced
        // during its own touch callback.
        strengthenButton->addTouchEventListener(
            [this, parent, m, a](eng::Ref*, eng::Button::TouchEventType type) {
                if (type == eng::Button::TouchEventType::Ended) strengthen(parent, m, a);
            });
    }
    replaceNamed(detail, strengthenButton, kStrengthenButton);
}

void MercenaryEquipWindow::setArmorLvupBtnColor(eng::Node* parent, int m, int a) {
    eng::Node* detail = parent->getChildByName(detailName(m));
    auto* button = detail ? dynamic_cast<eng::Button*>(detail->getChildByName(kStrengthenButton)) : nullptr;
    if (!button) return;
    const int level = model->getMercenaryArmorLv(m, a);
    const auto [format, step] = texts()->getMercenaryArmorTypeDetail(texts()->getMercenaryArmorType(m, a));
    const bool owned = model->hasMercenaryArmor(m, a);
    // Must match the test in strengthen, or a bright button would do nothing. At level 3 the price
    // is 30 diamonds, and exactly 30 is enough.
    const bool possible = owned && level < kMaxArmorLv && model->getDiamond() >= kDiamondsPerLevel * level;
    button->setColor(possible ? kStrengthenColour : kCannotUse);
    button->setZoomScale(possible ? kPressZoom : 0);

    // Level 0 (nothing to strengthen) and level 6 (nothing left to gain) both show "---" and an
    // empty gain line.
    const bool atEnd = level >= kMaxArmorLv || level == 0;
    const std::string price = atEnd ? "---" : std::to_string(kDiamondsPerLevel * level);
    const std::string gain = atEnd ? "" : "+" + std::to_string(step) + "％UP";
    auto* cost = dynamic_cast<eng::Label*>(button->getChildByName(kCostLabel));
    auto* up = dynamic_cast<eng::Label*>(button->getChildByName(kGainLabel));
    // After a strengthening both labels exist and get new strings. On a freshly built button
    // neither does, and both are made.
    if (cost && up) {
        cost->setString(price);
        up->setString(gain);
    } else {
        const eng::Size size = button->getContentSize();
        eng::RefPtr<eng::Label> made = label(price, 20, eng::Color3B::white());
        made->setPosition(size.width / 2 + 30, size.height / 2 + 20);
        replaceNamed(button, made, kCostLabel);
        made = label(gain, 16, eng::Color3B::white());
        made->setPosition(size.width / 2, size.height / 2 - 30);
        replaceNamed(button, made, kGainLabel);
    }

    // Armour 0 starts at level 1 with no effect; the others start at their own level plus 3.
    const int steps = a == 0 ? level - 1 : level;
    // With a step of 5, armour 0 gives 0 at level 1 and 10 at level 3, while another armour gives
    // 8 at level 1 (5 + 3). At level 0 the 3 is left out, so the text shows 0.
    const int value = step * steps + (a != 0 && steps > 0 ? 3 : 0);
    eng::RefPtr<eng::Label> effect = label(formatOne(format, value), 20, eng::Color3B::white());
    effect->setDimensions(250, 0);
    effect->setAnchorPoint(eng::Vec2(0, 0.5f));
    effect->setPosition(detail->getContentSize().width / 2 - 160, 135);
    replaceNamed(detail, effect, kEffectLabel);
}

// ---- equip and strengthen ------------------------------------------------------------------

void MercenaryEquipWindow::equip(eng::Node* parent, int m, int a) {
    playSE("voice/se_v_ok.mp3");
    // The old index is read before the model changes, because the old button's art must be redrawn
    // in its "_s" form. Everything after the model write (field companion, portrait, art, DPS)
    // reads the new state.
    const int old = model->getMercenaryEquipArmorNo(m);
    model->setMercenaryEquipArmorNo(m, a);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::reloadMercenary(m));
    if (panel) panel->showChara(m);
    showSelectBtnCharactor(parent, m, old);
    showSelectBtnCharactor(parent, m, a);
    markWorn(parent, m, a);
    if (panel) panel->redrawAllDps();
}

void MercenaryEquipWindow::strengthen(eng::Node* parent, int m, int a) {
    const int level = model->getMercenaryArmorLv(m, a);
    const int price = kDiamondsPerLevel * level;
    // Checked before anything changes, so a refused tap has no effect and no sound. The price
    // comes from the level before the step: 2 to 3 costs 20, and all the way from 1 to 6 costs
    // 150.
    if (!model->hasMercenaryArmor(m, a) || level >= kMaxArmorLv || model->getDiamond() < price) return;
    playSE("se/btn.mp3");
    model->setMercenaryArmorLv(m, a, level + 1);
    showArmorLv(parent, m, a);
    model->setDiamond(model->getDiamond() - price);
    showDiamond();
    if (game) game->animationDiamond();
    // Needs both the new level and the reduced diamonds in the model, since the next price and the
    // button's tint depend on them.
    setArmorLvupBtnColor(parent, m, a);
    // Art and portrait switch to "_m" at level 6 and at no earlier step, so the redraw and the
    // reload event are limited to that step.
    if (level + 1 == kMaxArmorLv) {
        showSelectBtnCharactor(parent, m, a);
        if (panel) panel->showChara(m);
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::reloadMercenary(m));
    }
    if (panel) panel->redrawAllDps();
}

// ---- the diamond plate ---------------------------------------------------------------------

void MercenaryEquipWindow::showDiamond() {
    eng::Node* content = getChildLayer();
    // The old plate is removed first, so repeated calls after each payment do not stack plates. If
    // the sprite cannot be made, the window goes on without one.
    content->removeChildByTag(tag::DiamondPlate);
    eng::RefPtr<eng::Sprite> plate = eng::Sprite::createWithSpriteFrameName("window_cost_bg.png");
    if (!plate) return;
    plate->setAnchorPoint(eng::Vec2(1, 0.5f));
    plate->setPosition(screen.cx + 230, screen.cy + 425);
    const eng::Size size = plate->getContentSize();
    if (eng::RefPtr<eng::Sprite> icon = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png")) {
        icon->setPosition(27, size.height / 2);
        plate->addChild(icon);
    }
    if (eng::RefPtr<eng::Label> amount = eng::Label::createWithBMFont(
            "fonts/sf-intellivised.fnt", Utils::formatNumberK(cpp_int(model->getDiamond())))) {
        amount->setScale(0.5f);
        amount->setAnchorPoint(eng::Vec2(1, 0.5f));
        amount->setPosition(size.width - 40, size.height / 2);
        plate->addChild(amount);
    }
    content->addChild(plate, tag::DiamondPlate, tag::DiamondPlate);
}
