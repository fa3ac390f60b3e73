// The equipment draw inside the equipment window's dialog: the offer, the purchase and the
// result, and the way back to the equipment window.
//
// Sections: shared window | offer | purchase and result.
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "screens/battle/Game.h"
#include "screens/panels/EquipmentWindow.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kBottomLeft(0, 0);
const eng::Vec2 kTopLeft(0, 1);
const eng::Vec2 kMiddleBottom(0.5f, 0);

const eng::Color3B kGreyText(93, 93, 93);
const eng::Color3B kDarkText(51, 51, 51);

const eng::Size kDrawWindow(550, 550);

// Indexed by kind, so the order must stay form, weapon, aura. The id is padded to two digits: kind
// 1 with id 7 gives "avatar_weapon_07.png".
const char* const kPictureFormats[EquipmentWindow::kKinds] = {
    "avatar_form_%02d.png", "avatar_weapon_%02d.png", "avatar_aura_%02d.png"};

// A button picture with its text at the centre; the pressed picture is the same, scaled 1.05.
eng::RefPtr<eng::Sprite> buttonImage(const std::string& frame, const std::string& text, bool pressed) {
    // Returns null when the picture frame is missing, so callers test the result before building a
    // menu item. A missing label is tolerated and leaves a picture without text.
    eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName(frame);
    if (!image) return nullptr;
    if (eng::RefPtr<eng::Label> label =
            TranslateManager::getInstance()->getLabel(text, 36, eng::Color3B::white())) {
        label->setAnchorPoint(kCentre);
        label->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
        image->addChild(label);
    }
    // The text is a child of the picture, so this one scale enlarges both together.
    if (pressed) image->setScale(1.05f);
    return image;
}

}  // namespace

// ---- shared window

void EquipmentWindow::showGachaWindow(const std::string& title, bool canDraw) {
    const float cx = screen.cx, cy = screen.cy;
    // The layer is renewed before anything is built, because the offer, the result and the
    // equipment window take turns in the same dialog. The content pointer is fetched after that,
    // so it refers to the layer now in use.
    initLayer();
    createWindow(kDrawWindow, false);
    eng::Layer* content = getChildLayer();
    addText(content, title, 36, eng::Color3B::white(), kBottomLeft, eng::Vec2(cx - 235, cy + 210));

    // Its own close button: the dialog's would close the dialog instead of going back.
    if (eng::RefPtr<eng::Sprite> x = eng::Sprite::createWithSpriteFrameName("window_x.png")) {
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(x, x, [this](eng::Ref*) { backToEquip(); });
        item->setName("close");
        item->setPosition(cx + 240, cy + 240);
        // Starts at a tenth of its size, waits 0.2 s, overshoots to 1.1 and settles at 1.0, so the
        // button reaches its final size 0.4 s after the window is built.
        item->setScale(0.1f);
        item->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.1f, 1.1f),
                                              eng::ScaleTo::create(0.1f, 1.0f)));
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
        // With the menu at the origin, the item's position reads directly in content layer
        // coordinates. The other two menus here do the same.
        menu->setPosition(0, 0);
        // The high z-order keeps the close button above whatever the callers add to the layer
        // after this method returns.
        content->addChild(menu, 10000);
    }

    eng::RefPtr<eng::Sprite> no = buttonImage("window_button_01.png", "いいえ", false);
    eng::RefPtr<eng::Sprite> noPressed = buttonImage("window_button_01.png", "いいえ", true);
    if (no && noPressed) {
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(no, noPressed, [this](eng::Ref*) { backToEquip(); });
        item->setName("no");
        item->setPosition(cx - 130, cy - 235);
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
        menu->setPosition(0, 0);
        content->addChild(menu);
    }

    addPricePlate(eng::Vec2(cx, cy - 140));

    const eng::Vec2 yesAt(cx + 130, cy - 235);
    eng::RefPtr<eng::Sprite> yes = buttonImage("window_button_00.png", "はい", false);
    // canDraw speaks of items left, not of diamonds. A player who is short of diamonds still gets
    // a live button, and purchase() answers the tap with the error pulse.
    if (canDraw) {
        eng::RefPtr<eng::Sprite> yesPressed = buttonImage("window_button_00.png", "はい", true);
        if (yes && yesPressed) {
            eng::RefPtr<eng::MenuItemSprite> item =
                eng::MenuItemSprite::create(yes, yesPressed, [this](eng::Ref*) { purchase(); });
            item->setPosition(yesAt);
            item->setName("yes");
            eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
            menu->setPosition(0, 0);
            content->addChild(menu);
        }
    } else {
        // Nothing left to win: the button is only a picture under the complete mark.
        if (yes) {
            yes->setPosition(yesAt);
            content->addChild(yes);
        }
        if (eng::Sprite* complete = addSprite(content, "gacha_complete.png", eng::Vec2(cx, cy - 235)))
            complete->setName("complete");
    }

    // Reads the diamonds held at this moment, so a charge has to be booked before the window is
    // built.
    addDiamondBalance(eng::Vec2(cx + 225, cy + 225));
}

void EquipmentWindow::backToEquip() {
    if (!isOpen()) return;  // a tap while the dialog shrinks away
    AudioManager::getInstance()->playSE("se/btn.mp3");
    // showEquip() expects an empty content layer, so the draw's nodes have to go first.
    initLayer();
    showEquip();
}

// ---- offer

void EquipmentWindow::gacha() {
    const float cx = screen.cx, cy = screen.cy;
    // Also the fallback of gachaResult() when nothing can be handed out. The rest count is read
    // anew here, so with 0 items left the window comes up with the complete mark instead of a
    // working "はい".
    showGachaWindow("装備取得", model->getGachaRestNum() >= 1);
    eng::Layer* content = getChildLayer();
    if (eng::Label* offer = addText(content, "おじさん勇者の装備が必ず1つ手に入ります。\n※重複なし※", 20,
                                    kDarkText, kCentre, eng::Vec2(cx, cy + 140)))
        offer->setAlignment(eng::TextHAlign::Center);
    addText(content, "宝箱を開けますか?", 30, kDarkText, kCentre, eng::Vec2(cx, cy - 100));
    if (eng::Sprite* chest = addSprite(content, "gacha_icon.png", eng::Vec2(cx, cy - 80))) {
        // Anchored at the middle of its base, the chest turns and stretches from the ground it
        // stands on rather than around its centre.
        chest->setAnchorPoint(kMiddleBottom);
        wiggle(chest);
    }
}

// ---- purchase and result

void EquipmentWindow::purchase() {
    if (!isOpen()) return;  // a tap while the dialog shrinks away
    // Exactly 200 diamonds are enough; 199 lead to the refusal.
    if (model->getDiamond() < kPrice) {
        refusePurchase();
        return;
    }
    gachaResult();
}

// Order matters: test the diamonds, test that items are left, draw, charge, then build the result
// window. Each early return comes before the charge, so a failed draw costs nothing. The diamond
// test repeats the one in purchase() because this method is public and can be called without it.
void EquipmentWindow::gachaResult() {
    if (!isOpen()) return;
    if (model->getDiamond() < kPrice) {
        eng::log("EquipmentWindow: a draw without %d diamonds refused", kPrice);
        return;
    }
    if (model->getGachaRestNum() < 1) {
        eng::log("EquipmentWindow: nothing left to draw; nothing charged");
        gacha();
        return;
    }
    AudioManager::getInstance()->playSE("se/gacha.mp3");
    // The model picks the item and reports it as kind and id. The range test that follows also
    // protects showPrize(), which uses kind as an index into the three picture formats.
    const auto [kind, id] = model->getAvatarGacha();
    if (kind < 0 || kind >= kKinds || id < 0) {
        // The offer says the draw is complete; the diamonds stay where they are.
        eng::log("EquipmentWindow: the draw handed out nothing; nothing charged");
        gacha();
        return;
    }
    // Charged before showGachaWindow(), so the new balance plate already shows the reduced amount:
    // 450 diamonds held become 250.
    model->setDiamond(model->getDiamond() - kPrice);
    // Counted after the draw, so the item just won is no longer included. Winning the last item
    // gives 0, and the result window then shows the complete mark instead of offering another
    // draw.
    const int rest = model->getGachaRestNum();
    AudioManager::getInstance()->playSE("se/btn.mp3");

    showGachaWindow("新装備をGET!!", rest >= 1);
    if (game) game->animationDiamond();
    showPrize(kind, id);
    if (owner.showMiniPlayer) owner.showMiniPlayer();
}

// Adds the prize to the window showGachaWindow() has just built, so it must run after it. kind has
// to be 0..2 and is not tested again here.
void EquipmentWindow::showPrize(int kind, int id) {
    const float cx = screen.cx, cy = screen.cy;
    eng::Layer* content = getChildLayer();
    TranslateManager* texts = TranslateManager::getInstance();
    char picture[64];
    // The format is chosen by kind and filled with id. The text lookups below take the same pair
    // the other way round, id first, and since both are ints the compiler would not notice a swap.
    std::snprintf(picture, sizeof picture, kPictureFormats[kind], id);
    if (eng::Sprite* prize = addSprite(content, picture, eng::Vec2(cx, cy + 70))) prize->setName("prize");

    if (eng::RefPtr<eng::ParticleSystem> particle =
            eng::ParticleSystem::create("plist/particle_texture.plist")) {
        particle->setPosition(cx, cy + 100);
        particle->resetSystem();
        particle->setName("particle");
        particle->setScale(0.8f);
        // The burst removes itself from the layer when it ends, so nothing here has to keep track
        // of it.
        particle->setAutoRemoveOnFinish(true);
        content->addChild(particle);
    }

    addText(content, "もう一度宝箱を開けますか?", 30, kDarkText, kCentre, eng::Vec2(cx, cy - 100));
    if (eng::Sprite* plate = addSprite(content, "gacha_item_bg_0.png", eng::Vec2(cx - 173, cy + 140))) {
        const eng::Size size = plate->getContentSize();
        // Positioned in the plate's own coordinates, as a child of the plate, and wrapped at a
        // width of 150.
        addText(plate, texts->getAvatarName(id, kind), 20, eng::Color3B::white(), kCentre,
                eng::Vec2(size.width / 2 - 5, size.height / 2), 150);
    }
    addText(content, "装備効果:", 20, kGreyText, kTopLeft, eng::Vec2(cx + 110, cy + 175));
    addText(content, texts->getAvatarDetail(id, kind), 20, kGreyText, kTopLeft, eng::Vec2(cx + 110, cy + 150),
            150);
    const int stars = texts->getAvatarRarity(id, kind);
    // Stars run to the right in steps of 12: a rarity of 3 puts them at cx - 240, cx - 228 and cx
    // - 216. A rarity of 0 draws none.
    for (int j = 0; j < stars; ++j)
        addSprite(content, "avatar_star.png", eng::Vec2(cx - 240 + 12 * j, cy + 93));
    addText(content, bonusKindText(kind), 20, kGreyText, kTopLeft, eng::Vec2(cx - 250, cy + 80));
    char percent[32];
    // The percent sign is the full-width character, which printf does not treat as a conversion,
    // so it needs no doubling. A value of 15 gives "+15％".
    std::snprintf(percent, sizeof percent, "+%d％", texts->getAvatarUpPercent(id, kind));
    addText(content, percent, 36, kGreyText, kTopLeft, eng::Vec2(cx - 250, cy + 60));
}
