// The relic panel's windows: the treasure chest (offer, draw result, draw again) and the help
// window, both in the battle scene's dialog slot.
//
// Sections: chest window | draw result | shared parts | help window.
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/common/Modal.h"
#include "screens/common/PanelParts.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/Relic.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

// Sells relics through a dialog and explains them in a second one. gacha() opens the offer; its
// yes button leads to tapChestYes(), which checks the price, takes the crystals and calls
// gachaResult(), and that lays the same dialog out again with the drawn relic and a fresh pair of
// buttons, so the player can loop until no relic is left. Crystals, price and remaining relics are
// read from the model each time they are needed, so payment must come before the redraw. The
// dialog is found again by its slot tag, and the price label by its name.
const eng::Color3B kDark(51, 51, 51);
const eng::Color3B kGrey(93, 93, 93);
// Shared by the offer and the result, so the window keeps its size when a draw lays it out again.
const eng::Size kChestWindow(550, 550);

void playSE(const char* name) {
    AudioManager::getInstance()->playSE(name);
}

// Returns a borrowed pointer: the parent's child list keeps the label alive once the local
// reference goes. It is null when no label could be made, so callers that adjust the label test
// the result first.
eng::Label* addLabel(eng::Node* parent, const std::string& text, int size, const eng::Color3B& colour,
                     const eng::Vec2& at, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f)) {
    eng::RefPtr<eng::Label> made = TranslateManager::getInstance()->getLabel(text, size, colour);
    if (!made) return nullptr;
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    parent->addChild(made);
    return made.get();
}

using panelparts::addFrameSprite;

// A dialog button face: the frame with a centred white text of size 36.
eng::RefPtr<eng::Sprite> buttonFace(const std::string& frame, const std::string& text, float scale) {
    // The text is a child of the face, placed at the middle of its content size, so the scale set
    // on the face enlarges both together. Null when the frame cannot be loaded.
    eng::RefPtr<eng::Sprite> face = eng::Sprite::createWithSpriteFrameName(frame);
    if (!face) return nullptr;
    face->setScale(scale);
    const eng::Size size = face->getContentSize();
    addLabel(face, text, 36, eng::Color3B::white(), eng::Vec2(size.width / 2, size.height / 2));
    return face;
}

// A menu item of its own menu at the origin of `parent`; pressed it shows the same face at 1.05.
void addDialogButton(eng::Node* parent, const std::string& frame, const std::string& text,
                     const eng::Vec2& at, const char* name, std::function<void()> onTap) {
    // Two separate sprites are needed because normal and pressed are two nodes of one item. If
    // either is missing, no button is added at all.
    eng::RefPtr<eng::Sprite> normal = buttonFace(frame, text, 1.0f);
    eng::RefPtr<eng::Sprite> pressed = buttonFace(frame, text, 1.05f);
    if (!normal || !pressed) return;
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(normal, pressed, [onTap = std::move(onTap)](eng::Ref*) { onTap(); });
    if (!item) return;
    item->setPosition(at);
    item->setName(name);
    // With the menu at (0, 0), the item's position can be given in the parent's own coordinates.
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    parent->addChild(menu);
}

// The chest's wiggle to `degrees`: a turn in 0.3 s while it stretches up and back.
eng::RefPtr<eng::FiniteTimeAction> wiggle(float degrees) {
    // Spawn runs both parts side by side; the two 0.15 s stretches fill the 0.3 s turn exactly.
    // RotateTo takes an absolute angle, so wiggle(0) brings the chest upright wherever it was.
    return eng::Spawn::create(eng::RotateTo::create(0.3f, degrees),
                              eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.0f, 1.2f),
                                                    eng::ScaleTo::create(0.15f, 1.0f, 1.0f)));
}

}  // namespace

// ---- chest window --------------------------------------------------------------------------

void Relic::gacha() {
    // Without a parent no Modal is created, so one test of dialog covers both failures.
    eng::Node* parent = dialogParent();
    eng::RefPtr<Modal> dialog = parent ? Modal::create() : nullptr;
    if (!dialog) return;
    dialog->createWindow(kChestWindow, true);
    // The slot tag is what lets gachaResult() find this window later; the same number also serves
    // as its z-order.
    parent->addChild(dialog, tag::DialogSlot, tag::DialogSlot);
    eng::Layer* content = dialog->getChildLayer();
    const float cx = screen.cx, cy = screen.cy;

    addLabel(content, "新レリック取得", 36, eng::Color3B::white(), eng::Vec2(cx - 235, cy + 210),
             eng::Vec2(0, 0));
    addCrystalPlate(content);
    if (eng::Label* notice = addLabel(content, "新しいレリックが必ず1つ手に入ります。\n※重複なし※", 20, kDark,
                                      eng::Vec2(cx, cy + 140)))
        notice->setAlignment(eng::TextHAlign::Center);
    if (eng::Sprite* chest = addFrameSprite(content, "gacha_icon_1.png", eng::Vec2(cx, cy - 80))) {
        // Anchoring at the bottom centre makes the chest rock and stretch on its base, which stays
        // at cy - 80, rather than around its middle.
        chest->setAnchorPoint(eng::Vec2(0.5f, 0));
        // One round lasts 3.9 s: a 3 s rest, then three turns of 0.3 s to 10, -10 and 0 degrees.
        // Ending on 0 lets the chest rest upright.
        chest->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(3.0f), wiggle(10), wiggle(-10), wiggle(0))));
    }
    addLabel(content, "宝箱を開けますか?", 30, kDark, eng::Vec2(cx, cy - 100));
    addChestButtons(dialog, false);
}

// ---- draw result ---------------------------------------------------------------------------

void Relic::gachaResult() {
    // Tested before the sound and the draw, so a call with no relic left changes nothing and stays
    // silent.
    if (model->getRelicGachaRestNum() < 1) return;
    playSE("se/gacha.mp3");
    const int r = model->getRelicGacha();
    if (r < 0) return;

    eng::Node* parent = dialogParent();
    auto* dialog = parent ? dynamic_cast<Modal*>(parent->getChildByTag(tag::DialogSlot)) : nullptr;
    // The draw has already happened in the model. With no open dialog in the slot only the window
    // is skipped; the panel behind is still refreshed below.
    if (dialog && dialog->isOpen()) {
        // The same Modal is laid out again instead of opening another, so the slot keeps one
        // dialog. The content layer is fetched only after both calls.
        dialog->initLayer();
        dialog->createWindow(kChestWindow, true);
        eng::Layer* content = dialog->getChildLayer();
        const float cx = screen.cx, cy = screen.cy;
        addLabel(content, "新レリックGET!!", 36, eng::Color3B::white(), eng::Vec2(cx - 235, cy + 210),
                 eng::Vec2(0, 0));
        // Built after the draw, so the remaining count it reads takes the draw into account; true
        // marks its yes button as a repeat.
        addChestButtons(dialog, true);
        char icon[32];
        // The index is padded to two digits: relic 3 gives "relic_icon_03.png".
        std::snprintf(icon, sizeof icon, "relic_icon_%02d.png", r);
        addFrameSprite(content, icon, eng::Vec2(cx, cy + 70));
        if (eng::RefPtr<eng::ParticleSystem> sparkle =
                eng::ParticleSystem::create("plist/particle_texture.plist")) {
            sparkle->setName("particle");
            sparkle->setPosition(cx, cy + 100);
            sparkle->setScale(0.8f);
            // The effect removes itself from the content when it ends, so nobody has to keep a
            // pointer to it.
            sparkle->setAutoRemoveOnFinish(true);
            content->addChild(sparkle);
        }
        addCrystalPlate(content);
        addLabel(content, "もう一度宝箱を開けますか?", 30, kDark, eng::Vec2(cx, cy - 100));
        // Only the 30 by 30 middle of the frame stretches, so the borders keep their thickness
        // when the box grows to 486 by 90. The effect text sits at (243, 45), the centre of that
        // size.
        if (eng::RefPtr<eng::Scale9Sprite> box = eng::Scale9Sprite::createWithSpriteFrameName(
                "avatar_bonus_bg.png", eng::Rect(30, 30, 30, 30))) {
            box->setContentSize(eng::Size(486, 90));
            box->setColor(kDark);
            box->setPosition(cx, cy - 30);
            content->addChild(box);
            if (eng::Label* effect = addLabel(box, TranslateManager::getInstance()->getRelicDetail(r, 1), 20,
                                              eng::Color3B::white(), eng::Vec2(243, 45)))
                effect->setAlignment(eng::TextHAlign::Center);
        }
        addLabel(content, TranslateManager::getInstance()->getRelicName(r), 20, kGrey,
                 eng::Vec2(cx, cy + 150));
    }
    // The new relic needs a row of its own, and the payment changes which level-ups can be
    // afforded. The rows are rebuilt first, then the counts and the level-up buttons.
    redrawScrollView();
    showCrystalNum(true);
}

// ---- shared parts --------------------------------------------------------------------------

eng::Node* Relic::dialogParent() const {
    // Windows are added beside the panel, not inside it. A panel that has not been added to a
    // scene gives null, and the callers then open nothing.
    eng::Node* parent = getParent();
    if (!parent) eng::log("Relic: no battle scene to open a window on");
    return parent;
}

// The count is a snapshot with neither name nor tag, so it changes only when the window is laid
// out again. That is why tapChestYes() pays before it calls gachaResult().
void Relic::addCrystalPlate(eng::Node* content) {
    eng::Sprite* plate =
        addFrameSprite(content, "window_cost_bg.png", eng::Vec2(screen.cx + 225, screen.cy + 225));
    if (!plate) return;
    plate->setAnchorPoint(eng::Vec2(1, 0.5f));
    const eng::Size size = plate->getContentSize();
    addFrameSprite(plate, "tab_main_button_s.png", eng::Vec2(27, size.height / 2));
    eng::RefPtr<eng::Label> count =
        eng::Label::createWithBMFont("fonts/sf-intellivised.fnt", Utils::formatNumberK(model->getCrystal()));
    if (!count) return;
    count->setScale(0.5f);
    // Anchored on its right edge, the count grows to the left as it gets longer and its end stays
    // 40 from the plate's right side.
    count->setAnchorPoint(eng::Vec2(1, 0.5f));
    count->setPosition(size.width - 40, size.height / 2);
    plate->addChild(count);
}

void Relic::addChestButtons(Modal* dialog, bool again) {
    eng::Layer* content = dialog->getChildLayer();
    const float cx = screen.cx, cy = screen.cy;
    if (eng::Sprite* plate = addFrameSprite(content, "cost_bg.png", eng::Vec2(cx, cy - 140))) {
        addFrameSprite(plate, "tab_main_button_s.png", eng::Vec2(20, 18));
        if (eng::Label* price = addLabel(plate, Utils::formatNumberK(model->getRelicPrice()), 20,
                                         eng::Color3B::white(), eng::Vec2(105, 18), eng::Vec2(1, 0.5f)))
            price->setName(kPriceLabel);
    }
    // The callbacks hold the dialog as a plain pointer. The buttons live inside that dialog, so an
    // owning reference here would form a cycle that keeps it alive for good.
    addDialogButton(content, "window_button_01.png", "いいえ", eng::Vec2(cx - 130, cy - 235), kChestNo,
                    [dialog] { dialog->close(true); });
    const eng::Vec2 yesAt(cx + 130, cy - 235);
    // Decided when the window is built, so the draw that takes the last relic already shows the
    // stamp instead of a working button.
    if (model->getRelicGachaRestNum() < 1) {
        // Every relic is owned: the yes face is only a picture under the "complete" stamp.
        if (eng::RefPtr<eng::Sprite> inert = buttonFace("window_button_00.png", "はい", 1.0f)) {
            inert->setPosition(yesAt);
            inert->setName(kChestYes);
            content->addChild(inert);
        }
        addFrameSprite(content, "gacha_complete.png", eng::Vec2(cx, cy - 235));
        return;
    }
    addDialogButton(content, "window_button_00.png", "はい", yesAt, kChestYes,
                    [this, dialog, again] { tapChestYes(dialog, again); });
}

void Relic::tapChestYes(Modal* dialog, bool again) {
    const int price = model->getRelicPrice();
    // Having exactly the price is enough: at a price of 100, 99 crystals are refused and 100 leave
    // 0. The balance therefore cannot drop below zero here.
    if (model->getCrystal() < price) {
        playSE("se/error.mp3");
        // The label hangs on the cost plate, not directly on the content, hence the search through
        // all descendants. A missing label is accepted by pulsePrice().
        pulsePrice(dialog->getChildLayer()->findDescendantByName(kPriceLabel));
        return;
    }
    // Paid only when a relic can still be drawn, so the crystals never go for nothing.
    if (model->getRelicGachaRestNum() < 1) return;
    // A repeat draw skips the button sound; gachaResult() plays the draw sound in both cases.
    if (!again) playSE("se/btn.mp3");
    model->setCrystal(model->getCrystal() - price);
    gachaResult();
}

void Relic::pulsePrice(eng::Node* price) {
    if (!price) return;
    // Two stretches of 0.2 s keep the price red for 0.4 s. The tints take no time, and the last
    // steps restore scale 1 and white, the colour the label was made with.
    eng::RefPtr<eng::FiniteTimeAction> stretch =
        eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.0f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f, 1.0f));
    price->runAction(eng::Sequence::create(eng::TintTo::create(0, eng::Color3B(255, 0, 0)),
                                           eng::Repeat::create(stretch, 2),
                                           eng::TintTo::create(0, eng::Color3B::white())));
}

// ---- help window ---------------------------------------------------------------------------

void Relic::showHelp() {
    eng::Node* parent = dialogParent();
    eng::RefPtr<Modal> dialog = parent ? Modal::create() : nullptr;
    if (!dialog) return;
    dialog->createWindow(eng::Size(500, 630), true);
    parent->addChild(dialog, tag::DialogSlot, tag::DialogSlot);
    eng::Layer* content = dialog->getChildLayer();
    const float cx = screen.cx, cy = screen.cy;
    // Titles are anchored at their bottom left and bodies at their top left, so a title stands on
    // its y while a body hangs down from its own.
    const eng::Vec2 heading(0, 0), text(0, 1);

    addLabel(content, "レリックに関して", 36, eng::Color3B::white(), eng::Vec2(cx - 220, cy + 245), heading);
    // Both y values are offsets from screen.cy. Each body starts 15 below its title, and a longer
    // text grows towards the next title: the first has from 155 down to 40, so lengthening it may
    // mean moving the sections after it.
    struct Section {
        const char* title;
        float titleY;
        const char* body;
        float bodyY;
    };
    const Section sections[] = {
        {"レリックとは？", 170,
         "クリスタルで取得できる不思議なお助けアイテムで、冒険をより楽に進めることができる様々なボーナスを秘"
         "めてい"
         "ます。\nレリックの内容はレリック毎に異なり、成長に必要なクリスタルの数も異なります",
         155},
        {"クリスタルとは？", 40,
         "リストラすることで手に入る、レリックを取得するためのアイテムです。\n先のエリアに行けば行くほど、手"
         "に入る"
         "数が増えていきます。\n途中で出現する闇堕ち女神が落とすのは、封印されたクリスタルシードなので、リス"
         "トラし"
         "てクリスタルにしましょう。",
         25},
        {"リストラとは？", -100,
         "おじさん勇者を含め、全てのメンバーをリストラ（再構築）することで、クリスタルシードをクリスタルに開"
         "花させ"
         "ることができる作業です。\n再構築のため、一部のデータを除いて全ての成長がやり直しとなるので注意して"
         "くださ"
         "い。\nただし、リストラ後、レリックを取得できるようになっていれば、最初の時よりもずっと強い勇者にな"
         "れ、も"
         "っと先のエリアに行けるようになります。",
         -115},
    };
    for (const Section& s : sections) {
        addLabel(content, s.title, 26, kGrey, eng::Vec2(cx - 220, cy + s.titleY), heading);
        if (eng::Label* body = addLabel(content, s.body, 16, kGrey, eng::Vec2(cx - 200, cy + s.bodyY), text))
            body->setDimensions(400, 0);
    }
}
