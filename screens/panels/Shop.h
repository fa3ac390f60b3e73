// The shop, the fourth footer-tab panel of the battle scene: four items sold for diamonds (two
// coin gifts sized by the current area, an auto-tap boost and a restructure that keeps the run)
// and two rewarded videos, one paying coins and one paying three diamonds, each followed by a
// 60-second wait shown as a countdown on its button. Created once and hidden by the battle scene
// (tag 7071); all its state lives in the model, so it keeps nothing between visits.
//
// Implementation files: Shop.cpp (layout, items, purchases), ShopMovie.cpp (the video buttons,
// offers, prizes and their windows).
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "model/BigNumber.h"
#include "screens/common/LiveModel.h"
#include "screens/common/ScreenFrame.h"

namespace eng {
class Node;
class ScrollView;
}  // namespace eng
class CButton;
class Game;
class Modal;

// One offer of the shop: its name, its detail (a format with at most one "%s" for an amount) and
// its price in diamonds.
struct shopItem {
    std::string name;
    std::string detail;
    int price = 0;
};

class Shop : public eng::LayerColor {
public:
    static constexpr int kItemCount = 4;
    // Names of the video buttons' labels, and of the buttons of the offer windows.
    static constexpr const char* kMovieLabel = "movieLabel";
    static constexpr const char* kCoinMovieLabel = "coinMovieLabel";
    static constexpr const char* kOfferLater = "offerLater";
    static constexpr const char* kOfferGet = "offerGet";
    // The native alert of a video that is not ready.
    static constexpr const char* kMovieNotReady =
        "動画が読み込めませんでした。\nしばらく時間をおいてからお試し下さい。";

    static eng::RefPtr<Shop> create() { return eng::makeRef<Shop>(); }
    bool init() override;
    // Every frame, shown or hidden: the two video buttons.
    void update(float dt) override;

    // Row i (0..3) of the item table, built afresh.
    static shopItem getShopItem(int i);
    // The detail texts of the items whose amount follows the area or the run.
    void refreshDetail();
    void showDiamondNum();

    // ---- items
    bool isEnabled(int i);
    void tapBuyBtn(int i);

    // ---- videos (ShopMovie.cpp)
    void showMovieBtn();
    void showMovieCoinBtn();
    // The coin offer, its prize window; the diamond offer, its prize window.
    void showSnsWindow();
    void snsCoinWindow(const cpp_int& amount);
    void showMovieWindow();
    void showMovieDiamondWindow();

    eng::ScrollView* getScrollView() const;
    CButton* getBuyBtn(int i) const;

private:
    void showScrollView();
    void showLine(int i, float ih);
    void showItemDetail(int i);
    void showLvUpBtn(int i);
    void refreshBuyBtn(int i);
    void showCloseBtn();
    void showTitle();
    // The battle scene (the panel's parent), null elsewhere.
    Game* game() const;

    // ---- videos (ShopMovie.cpp)
    // A video button of the header: "tab_header_button.png" with its label and icon.
    void showMovieButton(int menuTag, const char* labelName, const char* text, const char* icon,
                         const eng::Vec2& at, bool waiting, int secondsLeft, void (Shop::*onTap)());
    void tapMovieBtn();
    void tapMovieCoinBtn();
    // A video offer window; `playVideo` runs when the player chooses to watch.
    Modal* openOfferWindow(const eng::Size& size, float buttonsY, void (Shop::*playVideo)());
    void playCoinMovie();
    void playDiamondMovie();
    // A prize window with its title and message.
    void openPrizeWindow(const std::string& message);

    ScreenFrame screen;  // W, H, ox, oy and the terms built on them, read once in init
    LiveModel model;
    // Handed (weakly) to the video handlers: a video that finishes after the panel is gone
    // finds it empty instead of a freed panel.
    std::shared_ptr<Shop*> self;
};
