// The heads-up display of the battle scene: the coin counter, the pop-out diamond and crystal-
// seed counters, the coin-boost bar and the four footer tabs that open the panels. A child of
// the battle scene named "ui" (drops find it by that name).
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

class DataManager;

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
    float tabLineHeight() const;

    DataManager* model = nullptr;
};
