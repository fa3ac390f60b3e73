// The heads-up display of the battle scene: the coin counter, the pop-out diamond and crystal-
// seed counters, the coin-boost bar and the four footer tabs that open the panels. A child of
// the battle scene named "ui" (drops find it by that name).
#pragma once

#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "model/BigNumber.h"
#include "screens/common/LiveModel.h"
#include "screens/common/ScreenFrame.h"

class Game;

class UI : public eng::LayerColor {
public:
    // Panel kinds of closeOther.
    enum { kHero = 1, kParty = 2, kRelic = 3, kShop = 4 };

    static eng::RefPtr<UI> create();
    bool init() override;
    void update(float dt) override;

    void showHeader();
    void showCoin();
    void showDiamond();
    void showCrystalSeed();
    void show2xTime();
    // Pulses: a coin landed, diamonds or crystal seeds arrived.
    void animationCoin();
    void animationDiamond();
    void animationCrystalSeed();

    void showFooter();
    // true: the normal face; false: the face that fits the panel's coming state.
    void showPlayerUpgradeBtn(bool normal);
    void showMercenaryUpgradeBtn(bool normal);
    void showRelicBtn(bool normal);
    void showShopBtn(bool normal);
    // Closes every open panel but the one of `kind` (a kind outside 1..4 closes all four).
    void closeOther(int kind);

private:
    // One footer tab: where it stands, its icon, its panel's visibility and toggle on the battle scene.
    struct Tab {
        int kind;
        int tag;
        float dx;  // from the visible centre
        const char* icon;
        bool (Game::*isVisible)();
        void (Game::*toggle)();
    };
    static const Tab& tabOf(int kind);

    float tabLineHeight() const;
    // The battle scene this display belongs to; null on any other parent.
    Game* game() const;
    bool isPanelVisible(const Tab& tab) const;

    // The per-frame refresh works on one reading of the boost, so the coin colour and the
    // boost bar change in the same frame.
    void refreshCoin(bool boost);
    void refresh2xTime(bool boost);
    // A counter panel (diamonds or seeds), made on first use and resting outside the right edge.
    eng::Node* counterPanel(int panelTag, int amountTag, float y);
    void setCounterText(int panelTag, int amountTag, float y, int value, std::optional<int>& shown);
    // Makes the icon on its first call; later slides the panel out and back, unless a pulse runs.
    void pulseCounter(int panelTag, int iconTag, const char* iconFrame, float y, const char* sound);

    void showTab(int kind, bool normal);
    bool tabWorks(int kind) const;
    void tapTab(int kind);

    LiveModel model;
    ScreenFrame screen;

    // What the labels show now, so that an unchanged value costs one comparison per frame
    // (formatting a big number is the expensive part).
    std::optional<cpp_int> shownCoin;
    bool shownGold = false;
    std::optional<int> shownDiamond;
    std::optional<int> shownSeed;
    std::optional<int> shownBoostSeconds;
};
