// The relic panel, the third footer-tab panel of the battle scene: a row per owned relic with its
// level, effect and a level-up button priced in crystals, the crystal and crystal-seed counts, the
// level-up unit drop-down, the treasure chest that grants one relic not yet owned per opening, and
// the help window. Created once and hidden by the battle scene (tag 7070); its rows are rebuilt
// whenever something changes, so it has no per-frame update.
//
// Implementation files: Relic.cpp (rows, level-ups, counters, header), RelicChest.cpp (the
// treasure chest window and the help window).
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "screens/common/LiveModel.h"
#include "screens/common/ScreenFrame.h"

namespace eng {
class Label;
class Node;
class ScrollView;
}  // namespace eng
class CButton;
class Modal;

class Relic : public eng::LayerColor {
public:
    // Names of the chest window's buttons and price label (on the dialog's content layer).
    static constexpr const char* kChestNo = "chestNo";
    static constexpr const char* kChestYes = "chestYes";
    static constexpr const char* kPriceLabel = "labelCrystal";

    static eng::RefPtr<Relic> create() { return eng::makeRef<Relic>(); }
    bool init() override;

    // The crystal and seed counts; with true also every owned relic's level-up button.
    void showCrystalNum(bool rebuildButtons);
    // Rebuilds the scroll view with a row per owned relic, scrolled to the top.
    void redrawScrollView();

    // ---- level-ups of relic r (the row-th owned relic)
    // Levels one tap buys: as many steps of the unit as the crystals pay for, at least 1.
    int getMaxUpLv(int r);
    // Crystals one tap costs.
    int getCost(int r);
    void tapLvUpBtn(int row, int r);

    // ---- windows in the battle scene's dialog slot
    void gacha();
    // Draws a relic not yet owned into the open chest window (nothing when all are owned).
    void gachaResult();
    void showHelp();

    // ---- developer aid (no screen adds it): a red square on the row-th row background whose
    // taps put the next armour on the companion of that index.
    static constexpr const char* kDebugName = "debug";
    void debug(int row);

    eng::ScrollView* getScrollView() const;
    // The level-up button of the row-th owned relic; null when there is no such row.
    CButton* getLvUpBtn(int row) const;

private:
    void showScrollView();
    void showLine(int row, int r, float ih);
    void showLvUpBtn(int row, int r);
    void showCloseBtn();
    void showHelpBtn();
    void showUnitBtn();
    void toggleUnitBtn();
    void showBuyRelicBtn();

    // The chest window's parts (RelicChest.cpp).
    eng::Node* dialogParent() const;
    void addCrystalPlate(eng::Node* content);
    void addChestButtons(Modal* dialog, bool again);
    void tapChestYes(Modal* dialog, bool again);
    // The red pulse of a price the crystals do not cover.
    static void pulsePrice(eng::Node* price);

    // Sets the text of the label `tag` on `parent`, or makes it there.
    static eng::Label* setLabel(eng::Node* parent, int tag, const std::string& text, int size,
                                const eng::Color3B& colour, const eng::Vec2& anchor, const eng::Vec2& at);

    ScreenFrame screen;  // W, H, ox, oy and the terms built on them, read once in init
    LiveModel model;
};
