// The restructure window of the hero panel: what a restructure gives and what carries over,
// and, on "はい", the iris wipe that ends in the restructure transition scene.
#include <string>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Prestige.h"
#include "screens/common/Modal.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/PlayerUpgrade.h"
#include "screens/panels/PlayerUpgradeParts.h"
#include "services/AudioManager.h"

using namespace heropanel;

namespace {

// Shows what a restructure yields, asks for an answer, and on "はい" plays the closing animation
// before the scene changes. The two halves share no member: prestige puts the window on the battle
// scene under the dialog tag, and execPrestige finds it there again. It then reaches the answer
// buttons and the seed picture by their child names, so tag and names must match on both sides.
// The scene change hangs on the iris animation alone; the seed and blossom effects only accompany
// it.
const eng::Size kWindowSize(550, 750);
const eng::Color3B kRewardPink(255, 49, 124);

// An answer button: the picture with its word, pressed as the same picture scaled 1.05.
eng::RefPtr<eng::Menu> answerButton(const std::string& frame, const std::string& text, const eng::Vec2& at,
                                    std::function<void()> tapped) {
    // Called twice, because each state of the menu item needs a sprite of its own, with its own
    // word on it.
    auto face = [&](bool pressed) {
        eng::RefPtr<eng::Sprite> image = frameSprite(frame);
        if (!image) return image;
        const eng::Size size = image->getContentSize();
        if (auto word =
                label(text, 36, eng::Color3B::white(), kCentre, eng::Vec2(size.width / 2, size.height / 2)))
            image->addChild(word);
        if (pressed) image->setScale(1.05f);
        return image;
    };
    eng::RefPtr<eng::Sprite> normal = face(false), pressed = face(true);
    // Without its picture the button is dropped altogether, and the caller then skips naming and
    // adding it.
    if (!normal || !pressed) return nullptr;
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(normal, pressed, [tapped = std::move(tapped)](eng::Ref*) { tapped(); });
    item->setPosition(at);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    return menu;
}

// One reward box: its title, and either the seed icon with a number or a picture of the armour.
void addRewardBox(eng::Node* layer, const eng::Vec2& at, const std::string& title, const std::string* value,
                  const std::string* armorFrame) {
    // A given value wins over armorFrame. With neither, or with an empty frame name, the box says
    // "なし"; a frame name whose picture is missing leaves just the title.
    eng::RefPtr<eng::Sprite> box = frameSprite("risutora_bg.png");
    if (!box) return;
    box->setPosition(at);
    layer->addChild(box);
    const float mid = box->getContentSize().width / 2;
    auto centred = [&](const std::string& text, int size, const eng::Color3B& colour, float y) {
        if (auto made = label(text, size, colour, kCentre, eng::Vec2(mid, y))) {
            // Some titles have several lines. The anchor centres the label as a block, while this
            // centres each line within it.
            made->setAlignment(eng::TextHAlign::Center);
            box->addChild(made);
        }
    };
    centred(title, 16, kDarkText, 130);
    if (value) {
        if (eng::RefPtr<eng::Sprite> seed = frameSprite("main_seed_1.png")) {
            seed->setPosition(mid, 70);
            box->addChild(seed);
        }
        centred(*value, 16, eng::Color3B::white(), 30);
        return;
    }
    // An empty string counts as no armour and falls through to "なし".
    if (armorFrame && !armorFrame->empty()) {
        if (eng::RefPtr<eng::Sprite> armor = frameSprite(*armorFrame)) {
            armor->setPosition(mid - 10, 60);
            armor->setScale(0.48f);
            armor->setFlippedX(true);
            box->addChild(armor);
        }
        return;
    }
    centred("なし", 16, eng::Color3B::white(), 60);
}

void addPicture(eng::Node* layer, const std::string& frame, const eng::Vec2& at,
                const std::string& name = "") {
    if (eng::RefPtr<eng::Sprite> picture = frameSprite(frame)) {
        picture->setPosition(at);
        // A name is set only where later code has to find the picture again.
        if (!name.empty()) picture->setName(name);
        layer->addChild(picture);
    }
}

}  // namespace

void PlayerUpgrade::prestige() {
    eng::Node* scene = battleScene();
    eng::RefPtr<Modal> window = Modal::create();
    // Checked before anything is added, so a failed call leaves the battle scene as it was.
    if (!scene || !window) return;
    window->createWindow(kWindowSize, true);
    scene->addChild(window, tag::DialogSlot, tag::DialogSlot);

    eng::Layer* layer = window->getChildLayer();
    const float cx = screen.cx, cy = screen.cy;
    auto text = [layer](const std::string& s, int size, const eng::Color3B& colour, const eng::Vec2& anchor,
                        const eng::Vec2& at) {
        if (auto made = label(s, size, colour, anchor, at)) layer->addChild(made);
    };
    text("リストラ", 30, eng::Color3B::white(), kMiddleLeft, eng::Vec2(cx - 248, cy + 325));
    text("リストラとは?", 26, kDarkText, kTopLeft, eng::Vec2(cx - 240, cy + 280));
    text("今までの冒険を再構築して\n冒険をはじめからSTART!\n", 20, kDarkText, kTopLeft,
         eng::Vec2(cx - 240, cy + 250));
    text("引き継がれるデータ\n・所持ダイヤ\n・所持クリスタル\n・おじさん勇者装備\n・仲間装備", 16, kGreyText,
         kTopRight, eng::Vec2(cx + 230, cy + 275));
    text("リストラによる報酬一覧", 26, kRewardPink, kTopLeft, eng::Vec2(cx - 230, cy + 10));

    // The texts are fixed when the window is built and do not follow the model while it is open.
    const std::string levelBonus = Utils::formatNumberK(model->getPrestigeLevelBonus());
    const std::string areaBonus = Utils::formatNumberK(model->getPrestigeAreaBonus(model->getArea()));
    const std::string seeds = Utils::formatNumberK(model->getCrystalSeed());
    const std::string armor = model->getNextOpenMercenaryArmorName();
    // Four boxes 120 apart, centred on the window: -180, -60, 60 and 180. The strings are passed
    // by pointer and read only during the call.
    addRewardBox(layer, eng::Vec2(cx - 180, cy - 100), "レベル\nボーナス", &levelBonus, nullptr);
    addRewardBox(layer, eng::Vec2(cx - 60, cy - 100), "エリア\nボーナス", &areaBonus, nullptr);
    addRewardBox(layer, eng::Vec2(cx + 60, cy - 100), "クリスタルシード\nの\n開花分", &seeds, nullptr);
    addRewardBox(layer, eng::Vec2(cx + 180, cy - 100), "仲間の\n新装備", nullptr, &armor);

    addPicture(layer, "risutora_img_0.png", eng::Vec2(cx, cy + 120));
    // Lies on the picture before it at the same spot. execPrestige looks up the name "seed" to
    // fade this one out while the picture below stays.
    addPicture(layer, "risutora_img_1.png", eng::Vec2(cx, cy + 120), "seed");
    addPicture(layer, "risutora_txt.png", eng::Vec2(cx, cy - 225));

    // A plain pointer, because the button sits on the window's own layer; a counted reference in
    // its callback would let the window keep itself alive.
    Modal* self = window.get();
    if (auto no = answerButton("window_button_01.png", "いいえ", eng::Vec2(cx - 130, cy - 335),
                               [self] { self->close(true); })) {
        // The name goes on the menu, not on the item inside it: execPrestige casts the named child
        // to Menu to switch it off.
        no->setName("nobtn");
        layer->addChild(no);
    }
    if (auto yes = answerButton("window_button_00.png", "はい", eng::Vec2(cx + 130, cy - 335), [this] {
            AudioManager::getInstance()->playSE("se/btn.mp3");
            execPrestige();
        })) {
        yes->setName("yesbtn");
        layer->addChild(yes);
    }
}

// A missing window is no obstacle: the wipe and the scene change still run, and just the effects
// on the window's layer are left out.
void PlayerUpgrade::execPrestige() {
    eng::Node* scene = battleScene();
    if (!scene) return;
    const float cx = screen.cx, cy = screen.cy;
    auto* window = dynamic_cast<Modal*>(scene->getChildByTag(tag::DialogSlot));
    eng::Layer* layer = window ? window->getChildLayer() : nullptr;
    // No second "はい" (nor a late "いいえ") while the wipe runs.
    if (layer) {
        for (const char* name : {"yesbtn", "nobtn"})
            if (auto* menu = dynamic_cast<eng::Menu*>(layer->getChildByName(name))) menu->setEnabled(false);
    }

    // Black everywhere but a disc that shrinks away; the wipe must end even without its picture.
    eng::RefPtr<eng::Node> stencil = eng::Sprite::create("window/maru.png");
    // An empty node stands in for the disc, so there is still something to run the sequence whose
    // last step changes the scene.
    if (!stencil) stencil = eng::Node::create();
    // The same centre as the window's pictures, so the disc closes around the seed and the
    // blossom.
    stencil->setPosition(cx, cy + 120);
    stencil->setScale(5);
    eng::RefPtr<eng::ClippingNode> iris = eng::ClippingNode::create(stencil);
    if (!iris) return;
    // Inverted, the clip draws the black outside the stencil's shape rather than inside it; as the
    // stencil shrinks, the black closes in.
    iris->setInverted(true);
    iris->setAlphaThreshold(0);
    eng::RefPtr<eng::Sprite> black = eng::Sprite::create();
    // Anchored at the bottom left and enlarged by the screen's offsets, so the black starts at the
    // origin and reaches W + ox by H + oy.
    black->setTextureRect(eng::Rect(0, 0, screen.W + screen.ox, screen.H + screen.oy));
    black->setColor(eng::Color3B(0, 0, 0));
    black->setAnchorPoint(kBottomLeft);
    black->setPosition(0, 0);
    iris->addChild(black);
    scene->addChild(iris, tag::PrestigeIris, tag::PrestigeIris);
    // The disc shrinks from 5 to 0.8, springs back to 1, holds, then vanishes: 0.3 + 0.1 + 1.5 +
    // 0.3 = 2.2 seconds until the scene is replaced. The effects below have to fit into that time.
    stencil->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, 0.8f), eng::ScaleTo::create(0.1f, 1.0f), eng::DelayTime::create(1.5f),
        eng::ScaleTo::create(0.3f, 0.0f),
        eng::CallFunc::create([] { eng::Director::getInstance()->replaceScene(Prestige::scene()); })));

    if (!layer) return;
    if (eng::Node* seed = layer->getChildByName("seed"))
        seed->runAction(eng::Sequence::create(eng::FadeOut::create(1.2f), eng::RemoveSelf::create()));
    // Waits 1 second, then fades in over another with the sound at its start. It is complete at
    // 2.0 seconds, 0.2 before the scene changes, and overlaps the end of the seed's 1.2 second
    // fade.
    if (eng::RefPtr<eng::Sprite> blossom = frameSprite("risutora_img_2.png")) {
        blossom->setPosition(cx, cy + 120);
        blossom->setOpacity(0);
        blossom->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([] {
                                                     AudioManager::getInstance()->playSE("se/win.mp3");
                                                 }),
                                                 eng::FadeIn::create(1.0f)));
        layer->addChild(blossom);
    }
}
