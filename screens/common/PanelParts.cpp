/*
 * Free functions build child nodes from the ScreenFrame's centre and hang them on the caller's
 * panel; nothing is remembered here between calls. The tag a child is added under is the only
 * record of it, so rebuilding a button or closing the drop-down starts with a lookup by tag on the
 * same panel. Taps run through menu item lambdas that own a copy of the caller's callback. The
 * last functions serve purchase buttons and developer aids, and wearNextArmor is the one that
 * changes the model.
 */
#include "screens/common/PanelParts.h"

#include "engine/action/Actions.h"
#include "engine/base/Color.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenFrame.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace panelparts {

namespace {

const eng::Color3B kCannotBuy(139, 178, 177);
constexpr float kBuyZoom = 0.05f;

}  // namespace

void addBackground(eng::Node* panel, const ScreenFrame& s) {
    if (eng::RefPtr<eng::Sprite> bg = eng::Sprite::create("upgrade/tab_bg.png")) {
        bg->setPosition(s.cx, s.cy - 200);
        panel->addChild(bg, 0);
    }
}

void addHeaderBg(eng::Node* panel, const ScreenFrame& s, int headerTag) {
    if (eng::RefPtr<eng::Sprite> header = eng::Sprite::createWithSpriteFrameName("tab_header_bg.png")) {
        header->setPosition(s.cx, s.cy + 15);
        panel->addChild(header, 0, headerTag);
    }
}

// Returns the view without a parent, so the caller's reference keeps it alive until it is added.
// Null when creation fails.
eng::RefPtr<eng::ScrollView> createListView(const ScreenFrame& s, float width, float height) {
    eng::RefPtr<eng::ScrollView> view = eng::ScrollView::create();
    if (!view) return nullptr;
    view->setContentSize(eng::Size(width, height));
    view->setBounceEnabled(true);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner(eng::Vec2(5, 5));
    view->setScrollBarColor(eng::Color3B::white());
    view->setScrollBarOpacity(200);
    // Anchored at the middle of the top edge, so the top stays at s.cy - 15 whatever the height
    // and a taller list grows downward only.
    view->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    view->setPosition(s.cx, s.cy - 15);
    return view;
}

// Builds a new sprite on each call, because a node can have only one parent and the normal and
// pressed faces each need their own labels. A label that cannot be made is skipped; a missing
// plate gives null.
eng::RefPtr<eng::Sprite> headerFace(bool pressed, const std::vector<FaceText>& texts) {
    eng::RefPtr<eng::Sprite> face = eng::Sprite::createWithSpriteFrameName("tab_header_button.png");
    if (!face) return nullptr;
    if (pressed) face->setColor(eng::Color3B::gray());
    for (const FaceText& t : texts) {
        if (eng::RefPtr<eng::Label> text =
                TranslateManager::getInstance()->getLabel(t.text, t.size, eng::Color3B::white())) {
            text->setPosition(face->getContentSize().width / 2, t.y);
            face->addChild(text);
        }
    }
    return face;
}

// The old area goes first, so a tag never holds two. If a later step fails, the panel is left with
// no close area.
void addCloseArea(eng::Node* panel, const ScreenFrame& s, int menuTag, std::function<void()> onClose, int z) {
    panel->removeChildByTag(menuTag);
    eng::RefPtr<eng::Sprite> area = eng::Sprite::create();
    if (!area) return;
    // The sprite has no image, so this rectangle alone gives the item its touch size. Opacity 0
    // hides the red.
    area->setTextureRect(eng::Rect(0, 0, 60, 50));
    area->setColor(eng::Color3B::red());
    area->setOpacity(0);
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(area, area, [onClose = std::move(onClose)](eng::Ref*) {
            AudioManager::getInstance()->playSE("se/maintab.mp3");
            // Removing the area can destroy the item and, with it, this lambda and its captured
            // onClose while still running. The local copy keeps the callback alive until it
            // returns.
            const std::function<void()> close = onClose;  // closing may rebuild this area
            close();
        });
    if (!item) return;
    // With the left edge as anchor, the area spans s.cx + 230 to s.cx + 290 and s.cy + 50 to s.cy
    // + 100.
    item->setAnchorPoint(eng::Vec2(0, 0.5f));
    item->setPosition(s.cx + 230, s.cy + 75);
    // The menu sits at the panel's origin, so item positions read as panel coordinates.
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    panel->addChild(menu, z, menuTag);
}

void addHeaderButton(eng::Node* panel, int menuTag, const std::vector<FaceText>& texts, const eng::Vec2& at,
                     std::function<void()> onTap) {
    panel->removeChildByTag(menuTag);
    eng::RefPtr<eng::Sprite> normal = headerFace(false, texts);
    eng::RefPtr<eng::Sprite> selected = headerFace(true, texts);
    if (!normal || !selected) return;
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(normal, selected, [onTap = std::move(onTap)](eng::Ref*) {
            AudioManager::getInstance()->playSE("se/btn.mp3");
            const std::function<void()> tap = onTap;  // a tap may replace this button
            tap();
        });
    if (!item) return;
    item->setPosition(at);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    panel->addChild(menu, 0, menuTag);
}

// The child at dropTag is the open or closed state: found, it is removed at once without
// animation; otherwise a new one is built. A choice does not remove it here, so onChoose has to,
// for instance by calling this again.
void toggleUnitDropDown(eng::Node* panel, const ScreenFrame& s, int dropTag, int current, int choices,
                        std::function<void(int)> onChoose) {
    if (eng::Node* open = panel->getChildByTag(dropTag)) {
        panel->removeChild(open);
        return;
    }
    eng::RefPtr<eng::Sprite> dropDown = eng::Sprite::createWithSpriteFrameName("tab_unit_bg.png");
    if (!dropDown) return;
    dropDown->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    dropDown->setPosition(s.cx, s.cy - 10);
    // Starts at zero height and grows to full in 0.2 s; the top-edge anchor makes it unroll
    // downward from the header.
    dropDown->setScale(1, 0);
    dropDown->runAction(eng::ScaleTo::create(0.2f, 1, 1));
    const eng::Size size = dropDown->getContentSize();
    const DataManager* model = DataManager::getInstance();
    eng::RefPtr<eng::Menu> menu = eng::Menu::create();
    menu->setPosition(0, 0);
    for (int v = 0; v < choices; ++v) {
        eng::RefPtr<eng::Sprite> face =
            eng::Sprite::createWithSpriteFrameName(v == current ? "tab_unit_1.png" : "tab_unit_0.png");
        // A skipped choice leaves a gap, since positions come from v and not from the number of
        // items added.
        if (!face) continue;
        if (eng::RefPtr<eng::Label> text = TranslateManager::getInstance()->getLabel(
                model->getUnitString(v), 20, eng::Color3B::white())) {
            text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
            face->addChild(text);
        }
        // Each item takes its own copy of onChoose, so it cannot be moved into the lambda as in
        // the single-button functions.
        eng::RefPtr<eng::MenuItemSprite> choice =
            eng::MenuItemSprite::create(face, nullptr, [onChoose, v](eng::Ref*) {
                AudioManager::getInstance()->playSE("se/btn.mp3");
                const std::function<void(int)> choose = onChoose;  // a choice closes the drop-down
                choose(v);
            });
        if (!choice) continue;
        // Offsets from the middle are -195, -65, 65 and 195 for v = 0 to 3, so the row is centred
        // for exactly four choices; fewer leave space on the right.
        choice->setPosition(size.width / 2 - 195 + 130 * static_cast<float>(v), size.height / 2 - 8);
        menu->addChild(choice);
    }
    dropDown->addChild(menu);
    panel->addChild(dropDown, dropTag, dropTag);
}

// Changes looks only: the button is neither enabled nor disabled, so its handler still decides
// whether a tap buys anything.
void tintPurchase(eng::Button* button, bool possible, const eng::Color3B& possibleColour) {
    button->setColor(possible ? possibleColour : kCannotBuy);
    button->setZoomScale(possible ? kBuyZoom : 0.0f);
}

// The parent holds the sprite, so the returned pointer is valid only while something keeps it
// there.
eng::Sprite* addFrameSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& at) {
    eng::RefPtr<eng::Sprite> made = eng::Sprite::createWithSpriteFrameName(frame);
    if (!made || !parent) return nullptr;
    made->setPosition(at);
    parent->addChild(made);
    return made.get();
}

// Adds without removing an earlier one, so a second call on the same row gives two squares.
void addDebugSquare(eng::Node* row, const char* name, std::function<void()> onTap) {
    eng::RefPtr<eng::Sprite> square = eng::Sprite::create();
    if (!square) return;
    square->setTextureRect(eng::Rect(0, 0, 60, 60));
    square->setColor(eng::Color3B::red());
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(square, square, [onTap = std::move(onTap)](eng::Ref*) { onTap(); });
    if (!item) return;
    item->setPosition(300, 50);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    menu->setName(name);
    row->addChild(menu);
}

void wearNextArmor(int companion) {
    // Armour numbers count from 0 within one companion. With 5 per companion, for example, 4 would
    // be followed by (4 + 1) % 5 = 0.
    constexpr int kArmorsPerCompanion = DataManager::kArmorCount / DataManager::kMercenaryCount;
    DataManager* model = DataManager::getInstance();
    model->setMercenaryEquipArmorNo(companion,
                                    (model->getMercenaryEquipArmorNo(companion) + 1) % kArmorsPerCompanion);
    // Sent after the model is updated, because listeners run inside this call and would otherwise
    // still read the old armour.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        event::reloadMercenary(companion));
}

}  // namespace panelparts
