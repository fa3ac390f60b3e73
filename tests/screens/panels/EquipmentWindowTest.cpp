// The equipment window on the real battle scene: the three kinds of a new save, the preview's
// patterns, wearing an item (the preview and the hero on the field change together), the draw
// with its price check, the last item and the empty draw, the way back, the window opened and
// closed a hundred times, and review images.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "screens/battle/Player.h"
#include "screens/panels/EquipmentWindow.h"
#include "screens/panels/PlayerUpgrade.h"
#include "tests/screens/battle/GameTestSupport.h"

namespace {

// Plays through the equipment window on a running battle: looking at the tabs, wearing an item,
// buying a draw and going back. The fixture stands in for the hero panel: it hands the window two
// callbacks and pointers to the tab and attack pattern, so both values live outside the window and
// carry over to the next opening. The draw's offer and result replace the content of the same
// dialog, so nodes are looked up again after every step. Tests change diamonds and owned items in
// the model before opening the window, then tap, let app time pass, and compare the window, the
// hero and the model.
std::string format(const char* pattern, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Indexed by kind: 0 form, 1 weapon, 2 aura. The item number has two digits, so weapon 3 is
// avatar_weapon_03.png.
const char* const kPictures[3] = {"avatar_form_%02d.png", "avatar_weapon_%02d.png", "avatar_aura_%02d.png"};

}  // namespace

class EquipmentWindowTest : public BattleTest {
protected:
    EquipmentWindowTest() {
        // A fixed value in place of the device's source, so that whatever the model derives from
        // it repeats from run to run.
        ModelRandom::setDeviceSource([] { return 20240601u; });
    }

    // The battle scene with the hero standing (its walk-in over) and the window open and settled.
    EquipmentWindow* openWindow() {
        // The battle starts once. A test that must change the model on a running battle starts it
        // itself, and later calls then merely open the window again.
        if (!game) {
            start();
            app.advance(3.5);
        }
        EquipmentWindow::Owner owner;
        // Keeps each call in order: false when the window opens, true when it closes.
        owner.buttonScheduleUpdate = [this](bool b) { scheduled.push_back(b); };
        owner.showMiniPlayer = [this] { ++miniPlayer; };
        // The window writes through these two pointers, so the fields show its current tab and
        // pattern at any moment.
        owner.equipTab = &equipTab;
        owner.attackPattern = &attackPattern;
        window = EquipmentWindow::open(game, owner);
        EXPECT_NE(window, nullptr);
        app.advance(0.5);
        return window;
    }

    // Asks for the current layer on each call, because the draw's views swap the content. A part
    // of the equipment view gives null while the offer is up.
    eng::Node* content(int tag) const { return window->getChildLayer()->getChildByTag(tag); }
    eng::ScrollView* grid() const { return dynamic_cast<eng::ScrollView*>(content(EquipmentWindow::kGrid)); }
    // The name holds the number first and then the kind: weapon 4 is btn_4_1. A number past the
    // end of the kind gives null.
    eng::Node* cell(int id, int kind) const { return grid()->getChildByName(format("btn_%d_%d", id, kind)); }
    eng::Node* named(const std::string& name) const { return app.find(window->getChildLayer(), name); }
    // Searches the whole running scene, not just the window, so it finds nodes at any depth of the
    // draw's views.
    eng::Node* deep(const std::string& name) const { return app.findByName(name); }
    // The texts on the content layer and one level below it.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        // Text lying deeper than two levels is not collected.
        for (const eng::RefPtr<eng::Node>& child : window->getChildLayer()->getChildren()) {
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) out.push_back(label->getString());
            for (const eng::RefPtr<eng::Node>& inner : child->getChildren())
                if (auto* label = dynamic_cast<eng::Label*>(inner.get())) out.push_back(label->getString());
        }
        return out;
    }
    bool showsText(const std::string& text) const {
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
    eng::Color3B priceColour() const {
        eng::Node* price = deep("labelDiamond");
        return price ? price->getColor() : eng::Color3B(1, 2, 3);
    }

    // Taps the middle of the node's box on the screen.
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Rect box = node->getBoundingBox();
        // The bounding box is in the parent's coordinates, so the parent does the conversion.
        app.tap(node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY())));
    }
    // The grid scrolled so that the cell is in the middle of the view, then the cell tapped.
    void tapCell(int id, int kind) {
        eng::ScrollView* view = grid();
        const float innerHeight = view->getInnerContainerSize().height;
        const float viewHeight = view->getContentSize().height;
        // Centres the cell but stays within the scroll range. With a view 300 high and content 460
        // high the range is -160 to 0: a cell at 200 gives 150 - 200 = -50, and one at 400 would
        // give -250 and stops at -160. Content shorter than the view stays at 0.
        const float y = std::min(
            0.0f, std::max(viewHeight - innerHeight, viewHeight / 2 - cell(id, kind)->getPositionY()));
        view->setInnerContainerPosition(eng::Vec2(0, y));
        tapNode(cell(id, kind));
        app.frames(1);
    }
    void tapDrawButton() {
        auto* menu = content(EquipmentWindow::kDrawMenu);
        ASSERT_NE(menu, nullptr);
        tapNode(menu->getChildren().front());
        app.advance(0.5);
    }
    void tapYes() {
        tapNode(deep("yes"));
        app.advance(0.5);
    }

    // Draws with the model until an item of `kind` comes; returns its number.
    int drawUntil(int kind) {
        // 54 is everything a new save can draw: 11 forms, 20 weapons and 23 auras, since item 0 of
        // each kind is already owned. Items of other kinds that come first stay owned.
        for (int i = 0; i < 54; ++i) {
            const auto [k, id] = model->getAvatarGacha();
            if (k == kind) return id;
        }
        ADD_FAILURE() << "no item of kind " << kind;
        return 0;
    }
    // Does nothing if no more than that many are left already.
    void drawAllBut(int left) {
        while (model->getGachaRestNum() > left) model->getAvatarGacha();
    }

    Player* hero() const { return dynamic_cast<Player*>(onBattle(tag::Player)); }
    bool heroWears(int form, int weapon) const {
        Player* p = hero();
        // The field picture is made of form and weapon together, so both must match; the aura is
        // not checked here. Without a hero the answer is false.
        return p && p->isFrameDisplayed(p->composedFrame(format("p_form_%02d_s_0.png", form),
                                                         format("p_weapon_%02d_s_0.png", weapon)));
    }
    bool previewStands(int form, int weapon) const {
        eng::Sprite* sample = window->getPreview();
        // Compares with the standing frame, so this is true between attacks and not in the middle
        // of one.
        return sample && sample->isFrameDisplayed(
                             window->getCombineSpriteFrame(format("avatar_player_f_%02d_s_0.png", form),
                                                           format("avatar_player_w_%02d_s_0.png", weapon)));
    }
    size_t listeners() const { return app.director().getEventDispatcher()->getListenerCount(); }

    EquipmentWindow* window = nullptr;
    std::vector<bool> scheduled;
    int miniPlayer = 0;
    int equipTab = 0;
    int attackPattern = 0;
};

TEST_F(EquipmentWindowTest, ANewSaveShowsItemZeroOwnedAndWornOfEveryKind) {
    openWindow();
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), window);
    EXPECT_EQ(scheduled, std::vector<bool>{false}) << "the hero panel's buttons pause";
    eng::Sprite* preview = window->getPreview();
    ASSERT_NE(preview, nullptr);
    // Each profile value starts after its caption ends.
    for (const std::string caption : {"レベル:", "タップダメージ:"}) {
        // Relies on each value being added directly after its caption, so the next child is the
        // value. The two ASSERTs keep the search from running past the end of the list.
        const std::vector<eng::RefPtr<eng::Node>>& children = window->getChildLayer()->getChildren();
        auto at = std::find_if(children.begin(), children.end(), [&](const eng::RefPtr<eng::Node>& n) {
            auto* label = dynamic_cast<eng::Label*>(n.get());
            return label && label->getString() == caption;
        });
        ASSERT_NE(at, children.end()) << caption;
        ASSERT_NE(at + 1, children.end()) << caption;
        EXPECT_GT((at + 1)->get()->getBoundingBox().getMinX(), at->get()->getBoundingBox().getMaxX())
            << caption;
    }

    struct Case {
        int kind, count;
        const char* complete;
        const char* bonus;
    };
    // The share is cut off, not rounded: 1/12 is 8.3 and 1/21 is 4.76, which would round to 5 but
    // must show 4.
    const Case cases[] = {
        {0, 12, "コンプリート 1/12 (8％)", "装備品ボーナス:タップダメージUP"},
        {1, 21, "コンプリート 1/21 (4％)", "装備品ボーナス:クリティカルダメージUP"},
        {2, 24, "コンプリート 1/24 (4％)", "装備品ボーナス:コイン獲得量UP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Kind 0 is open from the start, so its tab is not tapped.
        if (c.kind > 0) tapNode(content(EquipmentWindow::kindTab(c.kind))->getChildren().front());
        app.frames(1);
        EXPECT_EQ(equipTab, c.kind);
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(content(EquipmentWindow::kindTab(t))->getChildren().front()->getColor(),
                      t == c.kind ? eng::Color3B(255, 168, 0) : eng::Color3B(146, 146, 146));
        // Three cells to a row, a started row counting in full: 12 items make 4 rows and 460, 21
        // make 7 and 805, 24 make 8 and 920.
        EXPECT_FLOAT_EQ(grid()->getInnerContainerSize().height, 115.0f * ((c.count + 2) / 3));
        EXPECT_NE(cell(c.count - 1, c.kind), nullptr);
        // Numbers run from 0 to count - 1, so this one must not exist.
        EXPECT_EQ(cell(c.count, c.kind), nullptr);
        std::vector<std::string> list;
        for (const eng::RefPtr<eng::Node>& n : content(EquipmentWindow::kListBg)->getChildren())
            list.push_back(n->describe());
        EXPECT_EQ(list, (std::vector<std::string>{c.bonus, c.complete}));
        ASSERT_NE(grid()->getChildByName("equip"), nullptr);
        // The marker of the worn item lies exactly over its cell.
        EXPECT_EQ(grid()->getChildByName("equip")->getPosition(), cell(0, c.kind)->getPosition());
        auto* owned = dynamic_cast<eng::Button*>(cell(0, c.kind));
        auto* missing = dynamic_cast<eng::Button*>(cell(1, c.kind));
        EXPECT_EQ(owned->getZoomScale(), 0.0f) << "the worn item does not zoom";
        // An item not yet owned is darkened and, like the worn one, does not react to a press.
        EXPECT_EQ(missing->getColor(), eng::Color3B(51, 51, 51));
        EXPECT_EQ(missing->getZoomScale(), 0.0f);
        EXPECT_EQ(content(EquipmentWindow::kBonusBox)->getChildByName("label")->describe(),
                  TranslateManager::getInstance()->getAvatarDetail(0, c.kind));
        EXPECT_EQ(window->getPreview(), preview) << "a tab change leaves the preview running";
    }

    window->close(true);
    app.advance(0.5);
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), nullptr);
    EXPECT_EQ(scheduled, (std::vector<bool>{false, true})) << "closing resumes them";
    // Tab and pattern are the panel's and survive the window.
    openWindow();
    // The loop ended on kind 2, and the new window reads that from the fixture's field.
    EXPECT_EQ(window->getEquipTab(), 2);
}

TEST_F(EquipmentWindowTest, ThePreviewCyclesThroughThePatternsAndDashesOnTheThird) {
    openWindow();
    const float homeX = screen.cx - 137;
    // One cycle lasts 0.22 + 1 + 0.05 s; the window opened with pattern 0 played.
    std::vector<int> played;
    std::vector<float> farthest;
    int last = attackPattern;
    // The field already names the next pattern while the current one plays, so the current one is
    // one step back: 1 means 0 is playing, and 0 means 2.
    played.push_back((last + 2) % 3);
    farthest.push_back(0);
    // The fifth pattern starts after four cycles, 4 x 1.27 = 5.08 s after opening. openWindow has
    // used 0.5 s of that, so the loop must cover about 4.6 s.
    for (int f = 0; f < 4 * 40; ++f) {
        app.frames(1);
        if (attackPattern != last) {
            last = attackPattern;
            played.push_back((last + 2) % 3);
            farthest.push_back(0);
        }
        // Keeps the largest distance from home for the pattern now playing; the entry has the same
        // index as in played.
        farthest.back() = std::max(farthest.back(), window->getPreview()->getPositionX() - homeX);
    }
    ASSERT_GE(played.size(), 5u);
    EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
    // Index 1 is pattern 1 and index 3 is pattern 0 again; both attack on the spot, so the
    // distance is exactly 0.
    EXPECT_EQ(farthest[1], 0.0f);
    EXPECT_GT(farthest[2], 50.0f) << "pattern 2 dashes 60 to the right";
    EXPECT_LE(farthest[2], 60.0f);
    EXPECT_EQ(farthest[3], 0.0f);
    EXPECT_TRUE(previewStands(0, 0));
}

TEST_F(EquipmentWindowTest, WearingAnOwnedItemChangesThePreviewAndTheHeroTogether) {
    start();
    app.advance(3.5);
    // Drawn before the window opens, so that the grid is built with the item already owned.
    const int form = drawUntil(0);
    equipTab = 0;
    openWindow();
    ASSERT_TRUE(heroWears(0, 0));
    // Read before the tap, because the tap rebuilds cells.
    const eng::Vec2 newPlace = cell(form, 0)->getPosition();

    tapCell(form, 0);
    EXPECT_EQ(model->getEquipAvatar(0), form);
    EXPECT_EQ(grid()->getChildByName("equip")->getPosition(), newPlace);
    // The cell is looked up again by name here rather than kept in a pointer from before the tap.
    EXPECT_FLOAT_EQ(dynamic_cast<eng::Button*>(cell(0, 0))->getZoomScale(), 0.1f)
        << "the old cell zooms again";
    EXPECT_FLOAT_EQ(dynamic_cast<eng::Button*>(cell(form, 0))->getZoomScale(), 0.0f);
    EXPECT_EQ(miniPlayer, 1);
    EXPECT_EQ(content(EquipmentWindow::kBonusBox)->getChildByName("label")->describe(),
              TranslateManager::getInstance()->getAvatarDetail(form, 0));
    EXPECT_TRUE(heroWears(form, 0)) << "the hero on the field changes at once";
    app.advance(0.5);
    EXPECT_TRUE(previewStands(form, 0)) << "the preview restarted with the new look";
    // A rebuilt cell replaces its picture, plate and stars instead of piling them up.
    EXPECT_EQ(grid()->getInnerContainer()->getChildrenCount(), 2u * 12 + 1);

    // The worn cell and an unowned cell do nothing.
    int unowned = 1;
    while (model->hasAvatar(unowned, 0)) ++unowned;
    // The first is worn by now and the second is the lowest number still missing. Neither tap may
    // change the equipment or redraw the panel's portrait.
    for (int id : {form, unowned}) {
        tapCell(id, 0);
        EXPECT_EQ(model->getEquipAvatar(0), form) << id;
        EXPECT_EQ(miniPlayer, 1) << id;
    }
}

TEST_F(EquipmentWindowTest, TheDrawButtonNeedsTwoHundredDiamonds) {
    struct Case {
        int diamonds;
        bool opens;
    };
    // The two sides of the limit: 199 is refused and exactly 200 is enough.
    for (const Case c : {Case{199, false}, Case{200, true}}) {
        SCOPED_TRACE(c.diamonds);
        model->setDiamond(c.diamonds);
        openWindow();
        tapNode(content(EquipmentWindow::kDrawMenu)->getChildren().front());
        app.frames(1);
        // Read one frame after the tap, while a pulse is still running; 0.5 s later the colour and
        // scale must be back to normal.
        EXPECT_EQ(priceColour() == eng::Color3B(255, 0, 0), !c.opens) << "a refusal pulses the price red";
        app.advance(0.5);
        EXPECT_EQ(model->getDiamond(), c.diamonds) << "opening the offer charges nothing";
        // The offer takes the place of the equipment view, so the draw menu is gone exactly when
        // the offer opened.
        EXPECT_EQ(content(EquipmentWindow::kDrawMenu) == nullptr, c.opens);
        EXPECT_EQ(showsText("装備取得"), c.opens);
        EXPECT_EQ(priceColour(), eng::Color3B::white());
        EXPECT_FLOAT_EQ(deep("labelDiamond")->getScaleY(), 1.0f);
        // Frees the slot, since the second round opens a new window.
        window->close(true);
        app.advance(0.5);
    }
}

TEST_F(EquipmentWindowTest, ADrawChargesOnceAndTheWonItemIsOwnedButNotWorn) {
    model->setDiamond(250);
    openWindow();
    tapDrawButton();
    ASSERT_NE(deep("yes"), nullptr);
    // Notes what is owned before the draw, so that the won item can be found as the one
    // difference.
    std::vector<std::pair<int, int>> before;
    for (int k = 0; k < 3; ++k)
        for (int id = 0; id < EquipmentWindow::itemCount(k); ++id)
            if (model->hasAvatar(id, k)) before.emplace_back(k, id);

    tapYes();
    // 250 - 200 = 50, which is too little for another draw and sets up the second half of the
    // test.
    EXPECT_EQ(model->getDiamond(), 50);
    EXPECT_EQ(model->getGachaRestNum(), 53);
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), window) << "the draw stays in the same dialog";
    EXPECT_TRUE(window->isOpen());
    EXPECT_TRUE(showsText("新装備をGET!!"));
    EXPECT_EQ(miniPlayer, 1);
    int wonKind = -1, wonId = -1;
    // Item 0 of each kind is owned from the start and cannot be the prize, so the search begins at
    // 1.
    for (int k = 0; k < 3; ++k)
        for (int id = 1; id < EquipmentWindow::itemCount(k); ++id)
            if (model->hasAvatar(id, k) &&
                std::find(before.begin(), before.end(), std::make_pair(k, id)) == before.end()) {
                wonKind = k;
                wonId = id;
            }
    ASSERT_GE(wonKind, 0);
    EXPECT_TRUE(shows(deep("prize"), format(kPictures[wonKind], wonId)));
    EXPECT_NE(model->getEquipAvatar(wonKind), wonId) << "won, not worn";
    EXPECT_TRUE(showsText(
        "+" + std::to_string(TranslateManager::getInstance()->getAvatarUpPercent(wonId, wonKind)) + "％"));
    EXPECT_NE(deep("particle"), nullptr);

    // "はい" again with 50 diamonds: the red pulse and nothing else.
    tapNode(deep("yes"));
    // One frame only: the price turns white again before long, so the red has to be checked right
    // after the tap.
    app.frames(1);
    EXPECT_EQ(priceColour(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(model->getDiamond(), 50);
    EXPECT_EQ(model->getGachaRestNum(), 53);
    EXPECT_NE(deep("prize"), nullptr) << "the result stays";
}

TEST_F(EquipmentWindowTest, TheLastItemDrawnLeavesTheDrawDisabled) {
    drawAllBut(1);
    model->setDiamond(1000);
    // A tab other than the first, so that the way back can show it was kept.
    equipTab = 2;
    openWindow();
    tapDrawButton();
    tapYes();
    EXPECT_EQ(model->getGachaRestNum(), 0);
    // The last item costs the same 200 as any other.
    EXPECT_EQ(model->getDiamond(), 800);
    EXPECT_NE(deep("prize"), nullptr) << "the last item is shown";
    EXPECT_NE(deep("complete"), nullptr);
    EXPECT_EQ(deep("yes"), nullptr) << "no working はい";

    // Back through the top-right close button: the equipment window with its tab and preview.
    ASSERT_NE(deep("close"), nullptr);
    EXPECT_EQ(deep("close")->getParent()->getLocalZOrder(), 10000);
    // In the draw's views this button leads back to the equipment view; it does not close the
    // dialog.
    tapNode(deep("close"));
    app.advance(0.5);
    EXPECT_NE(window->getPreview(), nullptr);
    EXPECT_EQ(content(EquipmentWindow::kindTab(2))->getChildren().front()->getColor(),
              eng::Color3B(255, 168, 0));
    EXPECT_TRUE(showsText("装備情報"));
    // The offer now says the draw is complete.
    tapDrawButton();
    EXPECT_NE(deep("complete"), nullptr);
    EXPECT_EQ(deep("yes"), nullptr);
    // "いいえ" goes back as well, and the window closes by a tap outside it again.
    tapNode(deep("no"));
    app.advance(0.5);
    EXPECT_TRUE(showsText("装備情報"));
    // Below the window. The draw views have been left, so a tap outside closes the dialog again.
    app.tap(screen.cx, screen.cy - 450);
    app.advance(0.5);
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), nullptr);
    EXPECT_EQ(scheduled.back(), true);
}

TEST_F(EquipmentWindowTest, WithNothingLeftADrawChargesNothing) {
    drawAllBut(0);
    model->setDiamond(1000);
    openWindow();
    // Calls the window's own steps directly, because with nothing left there is no はい to tap.
    window->gacha();
    app.advance(0.5);
    EXPECT_NE(deep("complete"), nullptr);
    window->purchase();
    app.advance(0.5);
    // The purchase has to notice the empty draw before it takes the 200 diamonds.
    EXPECT_EQ(model->getDiamond(), 1000);
    EXPECT_TRUE(app.logged("nothing left to draw"));
    EXPECT_NE(deep("complete"), nullptr) << "the offer says the draw is complete";
    EXPECT_EQ(deep("prize"), nullptr);
}

TEST_F(EquipmentWindowTest, TheBackKeyClosesTheDrawAndResumesThePanel) {
    model->setDiamond(200);
    openWindow();
    tapDrawButton();
    app.backKey();
    app.advance(0.5);
    // The back key closes the whole dialog, unlike the close button, which would go back one view.
    // Opening the offer cost nothing, so all 200 diamonds remain.
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), nullptr);
    EXPECT_EQ(scheduled.back(), true);
    EXPECT_EQ(model->getDiamond(), 200);
}

TEST_F(EquipmentWindowTest, AnotherDialogInTheSlotIsLeftAlone) {
    start();
    eng::RefPtr<Modal> other = Modal::create();
    other->createWindow(eng::Size(300, 300), true);
    game->addChild(other, tag::DialogSlot, tag::DialogSlot);
    // A taken slot is refused with null before any window is shown, so a caller has to check the
    // result.
    EXPECT_EQ(EquipmentWindow::open(game, {}), nullptr);
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), other.get());
    EXPECT_TRUE(app.logged("the dialog slot is taken"));
}

TEST_F(EquipmentWindowTest, AHundredOpeningsWithADrawLeaveNoListenerBehind) {
    // Enough to pay for a draw in every round, so the price never stops one.
    model->setDiamond(100 * 200);
    start();
    app.advance(3.5);
    app.frames(2);
    // Counted after the battle has settled, so that its own listeners are part of the starting
    // number.
    const size_t before = listeners();
    for (int i = 0; i < 100; ++i) {
        openWindow();
        tapDrawButton();
        // There are 54 items to draw, so the first 54 rounds buy one and the other 46 find the
        // offer without はい.
        if (deep("yes")) tapYes();
        // Both the result and the completed offer have this button. It leads back to the equipment
        // view, which is then closed.
        tapNode(deep("no"));
        app.advance(0.2);
        window->close(true);
        app.advance(0.4);
        // Stops at once, because a dialog left in the slot would make the next opening return
        // null.
        ASSERT_EQ(game->getChildByTag(tag::DialogSlot), nullptr) << i;
    }
    EXPECT_EQ(model->getGachaRestNum(), 0);
    // A single listener left per round would show here as 100 too many.
    EXPECT_EQ(listeners(), before);
}

TEST_F(EquipmentWindowTest, ReviewImages) {
    model->setDiamond(1234);
    model->setPlayerLv(120);
    start();
    app.advance(3.5);
    const int weapon = drawUntil(1);
    // Weapon and aura are worn before the window opens, so the preview starts with them; the form
    // drawn afterwards is owned but not worn.
    model->setEquipAvatar(weapon, 1);
    model->setEquipAvatar(drawUntil(2), 2);
    drawUntil(0);
    openWindow();
    // Early in the second attack: the aura flash and its particles are in the air.
    app.advance(0.87);
    // 0.5 s in openWindow and 0.87 s here make 1.37 s. With a cycle of 1.27 s, that is 0.1 s into
    // the second attack.
    shoot("equipment_window.png");

    tapDrawButton();
    shoot("equipment_draw_offer.png");
    tapYes();
    app.advance(0.3);
    shoot("equipment_draw_result.png");
}

TEST_F(EquipmentWindowTest, TheHeroPanelOpensItAndPausesItsButtonsMeanwhile) {
    model->setShowHelp(5);
    start();
    app.advance(3.5);
    const int form = drawUntil(0);
    auto* panel = dynamic_cast<PlayerUpgrade*>(at(tag::PlayerUpgrade));
    ASSERT_NE(panel, nullptr);
    panel->setVisible(true);
    app.frames(1);
    auto* view = dynamic_cast<eng::ScrollView*>(panel->getChildByTag(PlayerUpgrade::kScrollView));
    eng::Node* lvUp = view->getChildByTag(PlayerUpgrade::kLvUpBtn);
    ASSERT_TRUE(lvUp->isUpdateScheduled());

    tapNode(panel->getChildByTag(PlayerUpgrade::kEquipMenu)->getChildren().front());
    app.advance(0.5);
    // The panel opened this window itself, so the field is filled by hand to make the helpers
    // work. The panel's own callbacks and fields are in use here, not the fixture's.
    window = dynamic_cast<EquipmentWindow*>(at(tag::DialogSlot));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(lvUp->isUpdateScheduled());
    // Kept to compare addresses: the panel must put a new portrait in place of this one.
    eng::Node* portrait = view->getChildByName("miniPlayer");
    tapCell(form, 0);
    EXPECT_NE(view->getChildByName("miniPlayer"), portrait) << "the panel's portrait follows";
    // Changes to the weapon tab, so that the check after closing can tell a kept tab from the
    // starting one.
    tapNode(content(EquipmentWindow::kindTab(1))->getChildren().front());
    app.frames(1);

    window->close(true);
    app.advance(0.5);
    EXPECT_TRUE(lvUp->isUpdateScheduled());
    EXPECT_EQ(panel->getEquipTab(), 1) << "the panel keeps the tab";
    // The preview moved the pattern on in the panel's own field, so it outlives the window.
    EXPECT_NE(panel->getAttackPattern(), 0);
}
