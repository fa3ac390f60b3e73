// Sections: creation and the frame | item table and details | rows and buy buttons | purchases |
// diamond balance, title and close area.
#include "screens/panels/Shop.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/battle/UI.h"
#include "screens/common/CButton.h"
#include "screens/common/PanelParts.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/Relic.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"

namespace {

// Lists the items, shows which ones can be bought and carries out the purchases. init() builds the
// panel, with one row per item made by showLine(), which adds the background, the detail text and
// the buy button; later code finds these parts again by tags computed from the item index.
// isEnabled() decides both the colour of a button and whether a tap counts. tapBuyBtn() applies
// the item's effect to the model, then takes the price and redraws the balance. Only the video
// buttons are refreshed every frame; the other parts change when a callback or a caller asks.
const eng::Color3B kGrey(93, 93, 93);
const eng::Color3B kCanBuy(234, 92, 169);
constexpr float kViewWidth = 580;
constexpr float kRowHeight = 100;
constexpr int kSkillSlots = DataManager::kSkillRows;
// The duration is also written out as 120 in the item's detail text in getShopItem(), so the two
// have to be changed together.
constexpr float kAutoTapSeconds = 120.0f;
constexpr int kAutoTapNotice = 20;

// The values are positions in the getShopItem() table, and they also form the row tags, the icon
// file names and the reported view names. Reordering the items means changing all of these
// together.
enum Item { kCoinGift = 0, kRefreshGift = 1, kAutoTap = 2, kPseudoPrestige = 3 };

eng::RefPtr<eng::Label> label(const std::string& text, int size, const eng::Color3B& colour) {
    return TranslateManager::getInstance()->getLabel(text, size, colour);
}

// One slot with time left is enough. isEnabled() uses this to hold back the refresh gift when
// there is no cooldown to reset.
bool anySkillCooling(DataManager* model) {
    for (int s = 0; s < kSkillSlots; ++s)
        if (model->getSkillHealTime(s) > 0) return true;
    return false;
}

}  // namespace

// ---- creation and the frame ----------------------------------------------------------------

bool Shop::init() {
    // The alpha is 0, so the red fill is not seen; the visible background is added in
    // showScrollView().
    if (!eng::LayerColor::initWithColor(eng::Color4B(255, 0, 0, 0))) return false;
    screen = ScreenFrame::current();
    self = std::make_shared<Shop*>(this);
    showScrollView();
    showCloseBtn();
    showTitle();
    showMovieCoinBtn();
    showMovieBtn();
    showDiamondNum();
    scheduleUpdate();
    return true;
}

// Runs each frame because init() calls scheduleUpdate(). Buy buttons are recoloured through their
// own callback instead, and detail texts through refreshDetail().
void Shop::update(float) {
    showMovieBtn();
    showMovieCoinBtn();
}

Game* Shop::game() const {
    return dynamic_cast<Game*>(getParent());
}

// ---- item table and details ----------------------------------------------------------------

shopItem Shop::getShopItem(int i) {
    // The table is built on every call and the item returned by value, so callers may edit their
    // copy, as showItemDetail() does with the text.
    const shopItem items[kItemCount] = {
        {"コインギフト", "%sのコインを獲得", 100},
        {"リフレッシュギフト", "全てのスキルのクールタイムをリセットし、%sのコインを獲得", 100},
        {"自動タップ", "120秒間、攻撃速度が上がった自動タップを発動する", 200},
        {"擬似リストラ", "ゲームの進行状況は維持しつつ、\n%sのクリスタルと入手可能な仲間の装備品を獲得", 300},
    };
    // An index outside the table yields an empty item with price 0. It still cannot be bought,
    // since isEnabled() returns false for an unknown index.
    if (i < 0 || i >= kItemCount) {
        eng::log("Shop: no item %d", i);
        return {};
    }
    return items[i];
}

void Shop::refreshDetail() {
    // The auto-tap item is left out because its text contains no amount.
    for (int i : {kCoinGift, kRefreshGift, kPseudoPrestige}) showItemDetail(i);
}

// The first call for a row creates the label; later calls find it by tag and only replace its
// text. A row that does not exist is skipped.
void Shop::showItemDetail(int i) {
    eng::ScrollView* view = getScrollView();
    eng::Node* row = view ? view->getChildByTag(tag::shopRowBg(i)) : nullptr;
    if (!row) return;
    std::string text = getShopItem(i).detail;
    std::string amount;
    switch (i) {
        case kCoinGift:
            // The factors 4 here and 2 below are repeated in tapBuyBtn(). They must match, or the
            // text promises another amount than the purchase pays: a total of 1000 reads and pays
            // 4000 or 2000.
            amount = Utils::formatNumberK(model->getTotalEnemyCoin() * 4);
            break;
        case kRefreshGift:
            amount = Utils::formatNumberK(model->getTotalEnemyCoin() * 2);
            break;
        case kPseudoPrestige:
            amount = Utils::formatNumberK(model->getCrystalSeed() + model->getPrestigeLevelBonus() +
                                          model->getPrestigeAreaBonus(model->getArea()));
            break;
        default:
            break;
    }
    // An empty amount means the text has no placeholder, so it is shown as it stands.
    if (!amount.empty()) Utils::strReplace(text, "%s", amount);
    if (auto* existing = dynamic_cast<eng::Label*>(row->getChildByTag(tag::ShopRowDetail))) {
        existing->setString(text);
        return;
    }
    eng::RefPtr<eng::Label> detail = label(text, 16, eng::Color3B::white());
    if (!detail) return;
    // The text wraps at 260 and its height follows the lines. With the anchor at mid-height it
    // spreads evenly above and below y = 45.
    detail->setDimensions(260, 0);
    detail->setAnchorPoint(eng::Vec2(0, 0.5f));
    detail->setPosition(120, 45);
    row->addChild(detail, 0, tag::ShopRowDetail);
}

// ---- rows and buy buttons ------------------------------------------------------------------

eng::ScrollView* Shop::getScrollView() const {
    return dynamic_cast<eng::ScrollView*>(getChildByTag(tag::ShopScrollView));
}

CButton* Shop::getBuyBtn(int i) const {
    eng::ScrollView* view = getScrollView();
    return view ? dynamic_cast<CButton*>(view->getChildByTag(tag::shopRowButton(i))) : nullptr;
}

void Shop::showScrollView() {
    panelparts::addBackground(this, screen);
    panelparts::addHeaderBg(this, screen, tag::ShopHeaderBg);
    const float vh = screen.cy - 200;
    eng::RefPtr<eng::ScrollView> view = panelparts::createListView(screen, kViewWidth, vh);
    if (!view) return;
    // Must come before the rows are built, because showLine() reaches the view through its tag.
    addChild(view, 0, tag::ShopScrollView);
    // The inner container holds the four rows from its top and at least fills the view.
    const float ih = std::max(vh, kRowHeight * kItemCount + 50);
    // The rows need 100 * 4 + 50 = 450. With screen.cy at 480 the view is 280 high, so the
    // container is 450 and scrolls; with 700 the view is 500 and the container takes that height.
    view->setInnerContainerSize(eng::Size(kViewWidth, ih));
    for (int i = 0; i < kItemCount; ++i) showLine(i, ih);
}

void Shop::showLine(int i, float ih) {
    eng::RefPtr<eng::Sprite> row = eng::Sprite::createWithSpriteFrameName("tab_chara_bg.png");
    if (!row) return;
    // Rows are placed downwards from the container's top: at a height of 450 their positions are
    // 400, 300, 200 and 100.
    row->setPosition(290, ih - 50 - kRowHeight * static_cast<float>(i));
    getScrollView()->addChild(row, tag::shopRowBg(i), tag::shopRowBg(i));
    const float h = row->getContentSize().height;
    char icon[32];
    std::snprintf(icon, sizeof icon, "item_icon_%d.png", i);
    if (eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(icon)) {
        picture->setPosition(77, h / 2 - 3);
        row->addChild(picture);
    }
    if (eng::RefPtr<eng::Label> name = label(getShopItem(i).name, 16, kGrey)) {
        name->setAnchorPoint(eng::Vec2(0, 0.5f));
        name->setPosition(120, h / 2 + 32);
        row->addChild(name);
    }
    // Both calls look the row up by its tag, so they can only follow the addChild() above.
    showItemDetail(i);
    showLvUpBtn(i);
}

void Shop::showLvUpBtn(int i) {
    eng::ScrollView* view = getScrollView();
    eng::Node* row = view->getChildByTag(tag::shopRowBg(i));
    // Dropping any earlier button first means a repeated call replaces it rather than stacking a
    // second one under the same tag.
    view->removeChildByTag(tag::shopRowButton(i));
    eng::RefPtr<CButton> button = CButton::create();
    if (!button || !row) return;
    button->scheduleUpdate();
    view->addChild(button, tag::shopRowButton(i), tag::shopRowButton(i));
    button->setCallback([this, i] { refreshBuyBtn(i); });
    // The button is a child of the scroll view, not of the row, so it has to copy the row's height
    // to line up with it.
    button->setPosition(485, row->getPositionY());
    button->loadTextureNormal("tab_main_button.png", eng::TextureType::Plist);
    // Only a touch that ends on the button buys; pressing, moving and cancelling do nothing.
    button->addTouchEventListener([this, i](eng::Ref*, eng::Button::TouchEventType type) {
        if (type == eng::Button::TouchEventType::Ended) tapBuyBtn(i);
    });
    // Read after the texture is loaded, since the plate, the mark and the labels are all placed
    // relative to this size.
    const eng::Size size = button->getContentSize();
    if (eng::RefPtr<eng::Sprite> plate =
            eng::Sprite::createWithSpriteFrameName("tab_main_button_number.png")) {
        plate->setPosition(size.width / 2, size.height / 2);
        button->addChild(plate, 0, tag::ShopNumberPlate);
    }
    if (eng::RefPtr<eng::Sprite> diamond = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png")) {
        diamond->setPosition(size.width / 2 - 58, size.height / 2 + 22);
        button->addChild(diamond, 0, tag::ShopDiamondMark);
    }
    if (eng::RefPtr<eng::Label> use = label("使用する", 20, eng::Color3B::white())) {
        use->setPosition(size.width / 2, 42);
        button->addChild(use, 0, tag::ShopUseText);
    }
    if (eng::RefPtr<eng::Label> price =
            label(Utils::formatNumberK(getShopItem(i).price), 20, eng::Color3B::white())) {
        price->setPosition(size.width / 2, 72);
        button->addChild(price, 0, tag::ShopPrice);
    }
    // The button must already be in the view, where getBuyBtn() looks for it. This gives it the
    // right colour from the start, without waiting for the callback.
    refreshBuyBtn(i);
}

void Shop::refreshBuyBtn(int i) {
    CButton* button = getBuyBtn(i);
    // Only the look changes here. A button shown as not affordable still receives taps, and
    // tapBuyBtn() turns them away.
    if (!button) return;
    panelparts::tintPurchase(button, isEnabled(i), kCanBuy);
}

// ---- purchases -----------------------------------------------------------------------------

bool Shop::isEnabled(int i) {
    const int diamonds = model->getDiamond();
    const int price = getShopItem(i).price;
    switch (i) {
        case kAutoTap:
            // A running auto-tap blocks another purchase, so its time cannot be stacked or
            // restarted. With 250 diamonds and none running this item is sold, while the 300
            // diamond one is not.
            return diamonds >= price && !(model->getAutoTapTime() > 0);
        case kRefreshGift:
            return anySkillCooling(model) && diamonds >= price;
        case kCoinGift:
        case kPseudoPrestige:
            return diamonds >= price;
        default:
            return false;
    }
}

void Shop::tapBuyBtn(int i) {
    const int price = getShopItem(i).price;
    // Asked again at the moment of the tap, because the colour on screen may date from before the
    // last change of the balance or the cooldowns.
    if (!isEnabled(i)) return;
    char view[32];
    std::snprintf(view, sizeof view, "shopitem_%d", i);
    NativeCodeLauncher::sendView(view);
    AudioManager::getInstance()->playSE("se/btn.mp3");
    // May be null. The purchase then still goes through, and only the scene's notice or armour
    // window is left out.
    Game* scene = game();
    switch (i) {
        case kCoinGift:
            model->addCoin(model->getTotalEnemyCoin() * 4);
            // Follows addCoin() so that the level-up buttons are reloaded against the new coin
            // total.
            model->reloadLvUpBtn();
            break;
        case kRefreshGift:
            model->addCoin(model->getTotalEnemyCoin() * 2);
            model->resetSkillTime();
            model->reloadLvUpBtn();
            break;
        case kAutoTap:
            model->setAutoTapTime(kAutoTapSeconds);
            if (scene) scene->showNotice(kAutoTapNotice, "");
            break;
        case kPseudoPrestige: {
            // The model is changed before anything is shown: the relic panel then draws the new
            // crystal count and level-up buttons, and getPrestigeArmor() is read after
            // newMercenaryArmor() has run.
            model->seedToCrystal();
            model->newMercenaryArmor();
            eng::Node* parent = getParent();
            if (auto* relic = parent ? dynamic_cast<Relic*>(parent->getChildByTag(tag::Relic)) : nullptr)
                relic->showCrystalNum(true);
            if (model->getPrestigeArmor() >= 1 && scene) scene->showPrestigeArmor();
            break;
        }
        default:
            break;
    }
    // isEnabled() has made sure the balance covers the price, so 250 diamonds become 150 after a
    // coin gift and exactly 100 become 0. The balance label is redrawn only after this, or it
    // would show the old number.
    model->setDiamond(model->getDiamond() - price);
    showDiamondNum();
}

// ---- diamond balance, title and close area -------------------------------------------------

void Shop::showDiamondNum() {
    const std::string text = Utils::formatNumberK(model->getDiamond());
    const float y = screen.cy + 70;
    auto* balance = dynamic_cast<eng::Label*>(getChildByTag(tag::ShopDiamondCount));
    // Later calls only swap the text. The label is anchored on its right edge at cx + 240, so a
    // longer number extends to the left.
    if (balance) {
        balance->setString(text);
    } else {
        eng::RefPtr<eng::Label> made = label(text, 18, eng::Color3B::white());
        if (!made) return;
        made->setAnchorPoint(eng::Vec2(1, 0.5f));
        made->setPosition(screen.cx + 240, y);
        addChild(made, 0, tag::ShopDiamondCount);
        balance = made.get();
    }
    // The icon is created once but moved on every call, as the width of the number varies: a
    // balance 40 wide has its left edge at cx + 200 and puts the icon at cx + 188.
    eng::Node* icon = getChildByTag(tag::ShopDiamondIcon);
    if (!icon) {
        eng::RefPtr<eng::Sprite> made = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
        if (!made) return;
        addChild(made, 0, tag::ShopDiamondIcon);
        icon = made.get();
    }
    // Its centre stays 12 pixels left of the balance's left edge.
    icon->setPosition(screen.cx + 228 - balance->getContentSize().width, y);
}

void Shop::showTitle() {
    if (eng::RefPtr<eng::Sprite> title = eng::Sprite::createWithSpriteFrameName("item_help.png")) {
        title->setPosition(screen.cx - 190, screen.cy + 20);
        addChild(title, 0, tag::ShopTitle);
    }
}

void Shop::showCloseBtn() {
    panelparts::addCloseArea(this, screen, tag::ShopCloseMenu, [this] {
        // The HUD and the scene are looked up when the area is tapped, not when it is built, and
        // whichever is absent is skipped.
        eng::Node* parent = getParent();
        if (auto* hud = parent ? dynamic_cast<UI*>(parent->getChildByTag(tag::Hud)) : nullptr)
            hud->showShopBtn(true);
        if (Game* scene = game()) scene->toggleShop();
    });
}
