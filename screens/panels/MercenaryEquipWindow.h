// The armour card of a companion, shared by the party panel's catalogue and its status window:
// the five armour buttons with their art, worn and level marks and type icons, the detail panel
// that one tap opens (effect text, equip and strengthen buttons), and the diamond plate at the
// top right of the window.
//
// - Cards are found again by name within the node that holds them (the catalogue's scroll view or
//   the status window's content layer); the card builders take that node as `parent`.
// - Owned armour can be worn (the companion on the field and its row portrait change at once,
//   through event::reloadMercenary) and strengthened with 10 diamonds per level up to level 6,
//   where the art takes its stronger "_m" form. Nothing is saved here: the model's regular saves
//   carry levels and diamonds.
// - The party panel, when the battle scene has one, lends its portraits, its DPS texts and the
//   last armour index tapped (shared by every card of both windows); without it the window keeps
//   its own index and changes only itself and the model.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "screens/common/LiveModel.h"
#include "screens/common/Modal.h"
#include "screens/common/ScreenFrame.h"

namespace eng {
class Node;
}
class Game;
class MercenaryUpgrade;

class MercenaryEquipWindow : public Modal {
public:
    static constexpr int kArmors = 5;
    static constexpr int kMaxArmorLv = 6;         // strengthening stops here; the art changes at it
    static constexpr int kDiamondsPerLevel = 10;  // a step from level L costs 10 L diamonds

    // Names of the card's nodes within the node that holds the cards.
    static std::string buttonName(int m, int a);  // armour button a of companion m
    static std::string nameLabelName(int m);      // the card's name label
    static std::string detailName(int m);         // the card's detail panel
    static std::string artName(int m, int a);     // the clipped art inside an armour button
    // On an armour button.
    static constexpr const char* kWornMark = "emark";
    static constexpr const char* kLevelMark = "lv";
    // On the detail panel.
    static constexpr const char* kTypeMark = "mark";
    static constexpr const char* kEquipButton = "ebtn";
    static constexpr const char* kStrengthenButton = "kbtn";
    static constexpr const char* kEffectLabel = "armorLabel";
    // On the strengthen button.
    static constexpr const char* kCostLabel = "cost";
    static constexpr const char* kGainLabel = "up";

    // ---- the card
    // Builds companion m's card centred at `pos` in `parent`.
    void showSelectEquip(eng::Node* parent, int m, const eng::Vec2& pos);
    // (Re)builds the art of armour a: worn or not, strengthened or not, black while not owned.
    void showSelectBtnCharactor(eng::Node* parent, int m, int a);
    // The "+n" level mark from level 2 on.
    void showArmorLv(eng::Node* parent, int m, int a);
    // An armour button tapped: opens the detail panel, or toggles it when the same armour index
    // was tapped last (in any card).
    void showDetail(eng::Node* parent, int m, int a);
    // The strengthen button's tint, price and gain, and the panel's effect text.
    void setArmorLvupBtnColor(eng::Node* parent, int m, int a);
    // Wears armour a (the caller checks that it is owned).
    void equip(eng::Node* parent, int m, int a);
    // The strengthen button tapped: one level for 10 L diamonds when owned, below level 6 and paid.
    void strengthen(eng::Node* parent, int m, int a);
    // (Re)builds the diamond plate on the content layer.
    void showDiamond();

    int getLastArmor() const;

protected:
    // Where a window opens: the battle scene's dialog slot, when it is free. Logs and answers
    // false otherwise.
    static bool canOpenOn(Game* game, const char* window);
    // Reads the frame and the model and finds the party panel; called before building.
    void attach(Game* game);

    Game* game = nullptr;               // the battle scene holding the dialog slot; it owns the window
    MercenaryUpgrade* panel = nullptr;  // the party panel, a sibling that lives as long as the scene
    LiveModel model;
    ScreenFrame screen;

private:
    void setLastArmor(int a);
    // Replaces the worn mark: removed from every armour button of m, put on button `worn`.
    void markWorn(eng::Node* parent, int m, int worn);
    void buildDetailParts(eng::Node* panelNode, eng::Node* parent, int m, int a);
    // The panel's portrait and DPS texts after a change of armour.
    void refreshPanel(int m, bool portrait);

    int ownLastArmor = -1;
};
