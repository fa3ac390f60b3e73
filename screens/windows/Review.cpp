/*
 * Builds the rating dialog in show() and then runs it on one number, `rating`. A star tap stores 1
 * to 5, repaints the row and reveals the rate button; the rate tap branches on that number, sets
 * the review flag and locks the dialog with -1. The handlers keep no node pointers: they look
 * nodes up again by the names given in show(), so the names must match on both sides.
 */
#include "screens/windows/Review.h"

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "screens/common/ScreenFrame.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"

#ifndef ZQ_PACKAGE_ID
#define ZQ_PACKAGE_ID "zq4.app"
#endif

namespace {

constexpr eng::Color3B kDark(51, 51, 51);
// Frame 0 is the chosen star and frame 1 the empty one.
constexpr const char* kStarOn = "review_star_0.png";
constexpr const char* kStarOff = "review_star_1.png";

// Used both to name the stars and to find them again, so the two cannot drift apart.
std::string starName(int i) {
    return "star_" + std::to_string(i);
}

eng::RefPtr<eng::Label> label(const std::string& text, int size, const eng::Color3B& colour) {
    return TranslateManager::getInstance()->getLabel(text, size, colour);
}

}  // namespace

Review::~Review() = default;

std::string Review::storePackageId() {
    return ZQ_PACKAGE_ID;
}

void Review::show() {
    createWindow(eng::Size(550, 500), true);
    eng::Layer* layer = getChildLayer();
    const ScreenFrame s = ScreenFrame::current();

    if (eng::RefPtr<eng::Label> title = label("遊んでくれてありがとう!", 36, eng::Color3B::white())) {
        title->setPosition(s.cx, s.cy + 195);
        layer->addChild(title);
    }
    for (int i = 0; i < kStars; ++i) {
        // Five columns 100 apart around the centre: i = 0 gives cx - 200, i = 2 gives cx and i = 4
        // gives cx + 200.
        const float x = s.cx - 200 + 100.0f * i;
        if (eng::RefPtr<eng::Sprite> star = eng::Sprite::createWithSpriteFrameName(kStarOff)) {
            star->setPosition(x, s.cy - 30);
            star->setName(starName(i));
            layer->addChild(star);
        }
        if (eng::RefPtr<eng::Label> number = label(std::to_string(i + 1), 20, kDark)) {
            number->setPosition(x, s.cy - 80);
            layer->addChild(number);
        }
        // The tap area: an invisible box a little larger than the star.
        eng::RefPtr<eng::Sprite> area = eng::Sprite::create();
        // The rectangle gives a sprite without an image its size. At 70 wide on a spacing of 100,
        // neighbouring areas keep a gap of 30 and never overlap.
        area->setTextureRect(eng::Rect(0, 0, 70, 100));
        area->setOpacity(0);
        // The index is captured by value, so each area keeps its own star number after the loop
        // has moved on.
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(area, area, [this, i](eng::Ref*) { starTapped(i); });
        item->setPosition(x, s.cy - 30);
        item->setName("star_area_" + std::to_string(i));
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
        menu->setPosition(eng::Vec2(0, 0));
        layer->addChild(menu);
    }
    if (eng::RefPtr<eng::Label> message =
            label("楽しくプレイしていただけていますか?\nあなたのご意見を聞かせてくれると\nとても嬉しいです！",
                  20, kDark)) {
        message->setAlignment(eng::TextHAlign::Center);
        message->setPosition(s.cx, s.cy + 90);
        message->setName("label");
        layer->addChild(message);
    }

    eng::RefPtr<eng::Sprite> normal = eng::Sprite::createWithSpriteFrameName("window_button_00.png");
    // A second sprite of the same frame, because the pressed one is scaled; a shared sprite would
    // enlarge the normal state too.
    eng::RefPtr<eng::Sprite> pressed = eng::Sprite::createWithSpriteFrameName("window_button_00.png");
    // Without the button images the dialog has no "menu" node, which is why both handlers test
    // that lookup for null.
    if (!normal || !pressed) return;
    pressed->setScale(1.05f);
    for (eng::Sprite* image : {normal.get(), pressed.get()}) {
        // Each picture gets a label of its own as a child, so the text grows with the pressed
        // picture.
        if (eng::RefPtr<eng::Label> text = label("評価", 36, eng::Color3B::white())) {
            text->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
            image->addChild(text);
        }
    }
    eng::RefPtr<eng::MenuItemSprite> rate =
        eng::MenuItemSprite::create(normal, pressed, [this](eng::Ref*) { rateTapped(); });
    rate->setPosition(s.cx, s.cy - 205);
    rate->setName("rate");
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(rate);
    menu->setPosition(eng::Vec2(0, 0));
    menu->setName("menu");
    // Revealed by a star tap, by which time the rating is at least 1.
    menu->setVisible(false);
    layer->addChild(menu);
}

void Review::starTapped(int i) {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    // After rating, a tap still clicks but no longer changes the stars or brings the rate button
    // back.
    if (rating < 0) return;
    rating = i + 1;
    eng::Layer* layer = getChildLayer();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The whole row is repainted, so a lower choice also clears stars. Tapping i = 2 stores 3,
    // lights stars 0 to 2 and empties 3 and 4.
    for (int k = 0; k < kStars; ++k) {
        if (auto* star = dynamic_cast<eng::Sprite*>(layer->getChildByName(starName(k))))
            star->setSpriteFrame(frames->getSpriteFrameByName(k <= i ? kStarOn : kStarOff));
    }
    if (eng::Node* menu = layer->getChildByName("menu")) menu->setVisible(true);
}

void Review::rateTapped() {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    if (rating < 0) return;
    eng::Layer* layer = getChildLayer();
    // Ratings 1 to 3 only replace the message, and the dialog stays open; 4 and 5 go to the store
    // and close it.
    if (rating < 4) {
        if (auto* message = dynamic_cast<eng::Label*>(layer->getChildByName("label")))
            message->setString("フィードバックありがとうございます!\n楽しいゲームを作れるように頑張ります!");
    } else {
        NativeCodeLauncher::showReview(storePackageId(), true);
        close(true);
    }
    DataManager::getInstance()->setReviewFlg(1);
    // Locks both handlers, so the flag is set and the store opened at most once per dialog.
    rating = -1;
    if (eng::Node* menu = layer->getChildByName("menu")) menu->setVisible(false);
}
