// The hero's equipment window in the battle scene's dialog slot: the profile, an endless preview
// of the hero attacking in the worn form, weapon and aura, and the catalogue of one kind at a
// time (0 form, 1 weapon, 2 aura) in which owned items are worn. Its draw button leads to the
// equipment draw (200 diamonds for one unowned item of any kind, no repeats), whose offer and
// result windows replace the contents of the same dialog; their "back" controls rebuild the
// equipment window there.
//
// - Opened by the hero panel through open(); what the window borrows from the panel is Owner.
// - Wearing an item dispatches event::PlayerReload, so the hero on the field changes with the
//   preview. Nothing is saved here: the model's regular saves carry ownership and diamonds.
// - The preview loops through its own sprite's actions, so replacing the contents or closing the
//   window ends it.
// - A draw is charged only when the model hands out an item; when nothing is left the offer
//   shows the draw as complete and nothing is charged.
//
// Implementation files: EquipmentWindow.cpp (opening, profile, preview, kind tabs, catalogue,
// wearing), EquipmentWindowGacha.cpp (the draw's offer and result, the purchase).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/sprite/SpriteFrame.h"
#include "screens/common/LiveModel.h"
#include "screens/common/Modal.h"
#include "screens/common/ScreenFrame.h"

namespace eng {
class Label;
class Node;
class ScrollView;
class Sprite;
}  // namespace eng
class Game;

class EquipmentWindow : public Modal {
public:
    // What the opening panel lends the window; any part may be left empty.
    struct Owner {
        // Called with false when the window opens and with true from its close callback.
        std::function<void(bool)> buttonScheduleUpdate;
        // The panel's portrait and bonus plate, redrawn after wearing and after a draw.
        std::function<void()> showMiniPlayer;
        // The selected kind tab and the preview's next attack pattern, kept by the panel between
        // openings (the panel outlives the window: both are children of the battle scene).
        // Without them the window keeps its own, starting at 0.
        int* equipTab = nullptr;
        int* attackPattern = nullptr;
    };

    // Nodes on the content layer found by tag (z-order = tag).
    enum Tag {
        kKindTabBase = 46,  // the menus of the kind tabs 46, 47, 48
        kDrawMenu = 57,
        kListBg = 58,
        kBonusBox = 59,  // holds the bonus description, named "label"
        kGrid = 60,
    };
    static constexpr int kindTab(int kind) { return kKindTabBase + kind; }
    static constexpr int kKinds = 3;
    static constexpr int kPrice = 200;  // diamonds per draw

    // Opens the window in `game`'s dialog slot, or rebuilds it in place when this window holds
    // the slot already. Null (logged) without a battle scene or when another dialog holds the slot.
    static EquipmentWindow* open(Game* game, Owner owner);
    // Items of a kind (12 forms, 21 weapons, 24 auras); 0 for any other kind.
    static int itemCount(int kind);
    // "タップダメージUP", "クリティカルダメージUP" or "コイン獲得量UP".
    static const char* bonusKindText(int kind);

    // ---- equipment window (EquipmentWindow.cpp)
    // Builds the window on the (empty) content layer and starts the preview.
    void showEquip();
    // One cycle of the preview; it schedules the next one itself.
    void showPlayer();
    // The four aura particles of one attack.
    void attackEffect(int pattern);
    // The body and weapon frames composed into one frame (kept for the window's lifetime);
    // null (logged) when a frame is missing.
    eng::SpriteFrame* getCombineSpriteFrame(const std::string& body, const std::string& weapon);
    // (Re)builds the kind tabs, the list background, the bonus box and the grid.
    void showEquipSc();
    void showSpSkill();
    // (Re)builds one cell of the grid.
    void showAvatar(eng::ScrollView* grid, int id, int kind);
    // A cell tapped: wears an owned item that is not worn yet; anything else does nothing.
    void tapAvatar(int id, int kind);
    // The draw button: the offer when 200 diamonds are there, else the error pulse.
    void tapGachaBtn();

    // ---- equipment draw (EquipmentWindowGacha.cpp)
    // The offer window.
    void gacha();
    // "はい" in the offer or the result: a draw when 200 diamonds are there, else the error pulse.
    void purchase();
    // One draw and its result window; charges the price only for an item handed out.
    void gachaResult();
    // "いいえ" and the top-right close button of the draw: back to the equipment window.
    void backToEquip();

    int getEquipTab() const { return owner.equipTab ? *owner.equipTab : ownTab; }
    int getAttackPattern() const { return owner.attackPattern ? *owner.attackPattern : ownPattern; }
    // The content layer's sprite named "sample": the preview.
    eng::Sprite* getPreview() const;

private:
    void setEquipTab(int kind);
    void setAttackPattern(int pattern);
    void pauseOwnerButtons();
    // ---- shared pieces
    eng::Label* addText(eng::Node* parent, const std::string& text, int size, const eng::Color3B& colour,
                        const eng::Vec2& anchor, const eng::Vec2& at, float lineWidth = 0);
    eng::Sprite* addSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& at);
    // "cost_bg.png" with the diamond icon and the price text "labelDiamond".
    void addPricePlate(const eng::Vec2& at);
    // "window_cost_bg.png" (anchor middle-right) with the diamond icon and the diamonds held.
    void addDiamondBalance(const eng::Vec2& at);
    // Not enough diamonds: the error sound and the red pulse of the price text.
    void refusePurchase();
    // Wait 3 s, then turn to 10°, -10° and 0° with a vertical stretch at each turn; forever.
    static void wiggle(eng::Node* node);
    // ---- equipment window pieces
    void showProfile();
    void showDrawOffer();
    eng::ScrollView* grid() const;
    // ---- draw pieces
    // The draw's 550 x 550 window on a fresh content layer: frame, own close button, "いいえ",
    // price plate, "はい" (or the complete mark when nothing is left) and the diamond balance.
    void showGachaWindow(const std::string& title, bool canDraw);
    void showPrize(int kind, int id);

    Owner owner;
    Game* game = nullptr;  // the battle scene holding the dialog slot; it owns the window
    LiveModel model;
    ScreenFrame screen;
    int ownTab = 0;
    int ownPattern = 0;
    std::map<std::string, eng::RefPtr<eng::SpriteFrame>> composed;
};
