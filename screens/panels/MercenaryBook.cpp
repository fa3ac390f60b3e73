/*
 * Builds a scrolling list of companion cards in the battle scene's dialog slot and silences the
 * party panel's row buttons while it is shown. Opening checks the slot, attaches the scene, panel
 * and model, and only then builds the nodes, which rely on all three. The cards and their actions
 * come from the base class, which finds their parts by name inside the scroll view.
 */
#include "screens/panels/MercenaryBook.h"

#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "screens/battle/Game.h"
#include "screens/common/CButton.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "services/TranslateManager.h"

MercenaryBook* MercenaryBook::open(Game* game) {
    if (!canOpenOn(game, "MercenaryBook")) return nullptr;
    eng::RefPtr<MercenaryBook> book = eng::makeRef<MercenaryBook>();
    if (!book) return nullptr;
    book->attach(game);
    book->showBook();
    // The local reference ends here; being a child of the scene since showBook() is what keeps the
    // window alive for the caller.
    return book.get();
}

void MercenaryBook::showBook() {
    const float cx = screen.cx, cy = screen.cy;
    createWindow(eng::Size(550, 850), eng::Vec2(cx, cy + 50), true, true, true);
    scheduleRowButtons(false);
    setCloseCallback([this] { scheduleRowButtons(true); });
    game->addChild(this, tag::DialogSlot, tag::DialogSlot);
    eng::Layer* content = getChildLayer();

    eng::RefPtr<eng::Label> title =
        TranslateManager::getInstance()->getLabel("仲間図鑑", 30, eng::Color3B::white());
    title->setAnchorPoint(eng::Vec2(0, 0));
    title->setPosition(cx - 240, cy + 410);
    content->addChild(title);

    eng::RefPtr<eng::ScrollView> view = eng::ScrollView::create();
    view->setContentSize(eng::Size(490, 660));
    view->setBounceEnabled(true);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner(eng::Vec2(5, 5));
    view->setScrollBarColor(eng::Color3B::white());
    view->setScrollBarOpacity(200);
    view->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    view->setPosition(cx, cy + 20);
    content->addChild(view, 0, kBookName);
    const float iw = view->getContentSize().width;
    // Companion 0 is centred at 2450, so its 186 high card ends at 2543, just below the top of the
    // inner area. Cards follow every 185, overlapping by one unit: companion 1 sits at 2265.
    view->setInnerContainerSize(eng::Size(iw, kInnerHeight));
    // The lower cards first, so that each card's detail panel, hanging over the card below,
    // is drawn above it.
    for (int m = DataManager::kMercenaryCount - 1; m >= 0; --m)
        showSelectEquip(view, m, eng::Vec2(iw / 2, 2450 - 185 * static_cast<float>(m)));
    showDiamond();
}

void MercenaryBook::scheduleRowButtons(bool on) {
    // Without a party panel there is nothing to pause or resume, and the book still opens.
    if (!panel) return;
    for (int i = 0; i < DataManager::kMercenaryCount; ++i) {
        CButton* button = panel->getRowButton(i);
        if (!button) continue;
        if (on) {
            button->scheduleUpdate();
        } else {
            button->unscheduleUpdate();
        }
    }
}

eng::ScrollView* MercenaryBook::getBook() const {
    return dynamic_cast<eng::ScrollView*>(getChildLayer()->getChildByName(kBookName));
}
