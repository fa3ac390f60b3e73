// The relic panel on the battle scene: the treasure chest through its real buttons (every opening
// a new relic until all twenty are owned, refused without crystals), the level-up rules at their
// edges (unit steps cut at the maximum, the cost edge, "Max", a relic at its maximum), and review
// images of the panel and the open chest.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "model/ModelClock.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/CButton.h"
#include "screens/common/Modal.h"
#include "screens/panels/Relic.h"
#include "services/TranslateManager.h"
#include "tests/screens/panels/PanelTestSupport.h"

namespace {

constexpr int kUnitX1 = 0, kUnitX10 = 1, kUnitMax = 3;
const eng::Color3B kCanLevelUp(101, 220, 231);
const eng::Color3B kCannotBuy(139, 178, 177);

std::string labelText(eng::Node* parent, int tag) {
    auto* label = parent ? dynamic_cast<eng::Label*>(parent->getChildByTag(tag)) : nullptr;
    return label ? label->getString() : "<none>";
}

}  // namespace

class RelicTest : public PanelTest {
protected:
    RelicTest() {
        endTutorial();
        ModelRandom::setDeviceSource([] { return 20240601u; });
    }

    // The battle scene with its relic panel shown.
    void openPanel() {
        start();
        panel = dynamic_cast<Relic*>(at(tag::Relic));
        ASSERT_NE(panel, nullptr);
        panel->setVisible(true);
        app.frames(1);
    }

    eng::Node* inDialog(const char* name) const {
        Modal* modal = dialog();
        return modal ? modal->getChildLayer()->findDescendantByName(name) : nullptr;
    }

    // Taps "レリックを取得" and lets the chest window pop in.
    void openChest() {
        eng::Node* menu = panel->getChildByTag(tag::RelicChestMenu);
        ASSERT_NE(menu, nullptr);
        tapNode(menu->getChildren().front().get());
        app.advance(0.5);
        ASSERT_NE(dialog(), nullptr);
    }

    int rows() const {
        int n = 0;
        while (panel->getScrollView()->getChildByTag(tag::relicRowBg(n))) ++n;
        return n;
    }

    Relic* panel = nullptr;
};

// All twenty openings through the real "はい" button: each charges the price it shows, grants a
// relic not owned before and lists it; then the chest is complete and its yes face is inert.
TEST_F(RelicTest, EveryChestOpeningGrantsANewRelicUntilAllAreOwned) {
    int total = 0;
    for (int owned = 0; owned < DataManager::kRelicCount; ++owned) {
        total += model->getRelicPrice();
        model->setRelicLv(owned, 1);  // walk the price sequence
    }
    for (int r = 0; r < DataManager::kRelicCount; ++r) model->setRelicLv(r, 0);
    model->setCrystal(total);
    openPanel();
    EXPECT_EQ(rows(), 0);
    openChest();

    std::set<int> drawn;
    for (int n = 0; n < DataManager::kRelicCount; ++n) {
        SCOPED_TRACE(n);
        const int price = model->getRelicPrice();
        const int crystals = model->getCrystal();
        auto* shown = dynamic_cast<eng::Label*>(inDialog(Relic::kPriceLabel));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getString(), Utils::formatNumberK(price));
        const std::vector<int> before = model->getOpenRelic();
        tapNode(inDialog(Relic::kChestYes));
        const std::vector<int> after = model->getOpenRelic();
        ASSERT_EQ(after.size(), before.size() + 1);
        int fresh = -1;
        for (int r : after)
            if (!drawn.count(r)) fresh = r;
        ASSERT_NE(fresh, -1) << "a relic already owned was drawn again";
        drawn.insert(fresh);
        EXPECT_EQ(model->getRelicLv(fresh), 1);
        EXPECT_EQ(model->getCrystal(), crystals - price);
        EXPECT_EQ(rows(), n + 1) << "the new relic is listed";
        EXPECT_EQ(labelText(panel, tag::RelicCrystalCount), Utils::formatNumberK(model->getCrystal()));
        app.advance(0.5);
    }
    EXPECT_EQ(model->getCrystal(), 0);
    EXPECT_EQ(model->getRelicGachaRestNum(), 0);
    EXPECT_NE(dynamic_cast<eng::Sprite*>(inDialog(Relic::kChestYes)), nullptr) << "a plain picture";
    EXPECT_EQ(dynamic_cast<eng::MenuItem*>(inDialog(Relic::kChestYes)), nullptr);

    // A complete chest offers nothing even with crystals in hand.
    model->setCrystal(1'000'000);
    tapNode(inDialog(Relic::kChestNo));
    app.advance(0.5);
    EXPECT_EQ(dialog(), nullptr);
    openChest();
    tapNode(inDialog(Relic::kChestYes));
    EXPECT_EQ(model->getCrystal(), 1'000'000);
    EXPECT_EQ(rows(), DataManager::kRelicCount);
}

// One crystal short of the chest: the price pulses red and nothing is charged or drawn; the
// exact price then draws.
TEST_F(RelicTest, ChestRefusesWithoutEnoughCrystals) {
    model->setRelicLv(0, 1);
    model->setRelicLv(19, 1);
    const int price = model->getRelicPrice();
    ASSERT_EQ(price, 5);
    model->setCrystal(price - 1);
    openPanel();
    openChest();
    sounds.take();
    tapNode(inDialog(Relic::kChestYes));
    EXPECT_EQ(sounds.take(), std::vector<std::string>{"se/error.mp3"}) << "the refusal's sound alone";
    EXPECT_EQ(model->getCrystal(), price - 1);
    EXPECT_EQ(model->getOpenRelic(), (std::vector<int>{0, 19}));
    EXPECT_EQ(inDialog(Relic::kPriceLabel)->getColor(), eng::Color3B(255, 0, 0)) << "the pulse runs";
    app.advance(0.5);
    EXPECT_EQ(inDialog(Relic::kPriceLabel)->getColor(), eng::Color3B::white()) << "and ends white";

    model->setCrystal(price);
    sounds.take();
    tapNode(inDialog(Relic::kChestYes));
    EXPECT_EQ(sounds.take().front(), "se/btn.mp3");
    EXPECT_EQ(model->getCrystal(), 0);
    EXPECT_EQ(model->getOpenRelic().size(), 3u);
}

// Level-up taps at the edges of the rules, each on the real row button.
TEST_F(RelicTest, LevelUpTapsFollowTheUnitTheCostAndTheMaximum) {
    struct Case {
        const char* what;
        int relic, level, unit, crystals;
        std::string upper, lower, cost;
        eng::Color3B colour;
        int levelAfter, crystalsAfter;
    };
    const std::vector<Case> cases = {
        // Relic 17: cost 40 a level, maximum 5, "+%dステージ" by 1.
        {"x10 with 3 levels left buys those 3", 17, 2, kUnitX10, 1000, "レベルアップ", "+10ステージ", "360",
         kCanLevelUp, 5, 640},
        {"at the maximum nothing is sold", 17, 5, kUnitX10, 1000, "", "", "---", kCannotBuy, 5, 1000},
        // Relic 0: cost 1 a level, maximum 500, "+%d％" by 10.
        {"x1 with exactly the cost", 0, 5, kUnitX1, 5, "レベルアップ", "+10％", "5", kCanLevelUp, 6, 0},
        {"x1 one crystal short", 0, 5, kUnitX1, 4, "レベルアップ", "+10％", "5", kCannotBuy, 5, 4},
        {"Max buys what the crystals pay", 0, 5, kUnitMax, 5 + 6 + 7, "レベルアップx3", "+30％", "18",
         kCanLevelUp, 8, 0},
        {"Max with crystals for no step", 0, 5, kUnitMax, 4, "レベルアップx1", "+10％", "5", kCannotBuy, 5,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager::destroyInstance();
        std::remove(DataManager::getDbPath().c_str());  // a fresh save for every case
        model = DataManager::getInstance();
        endTutorial();
        model->setRelicLv(c.relic, c.level);
        model->setUnitRelic(c.unit);
        model->setCrystal(c.crystals);
        openPanel();
        ASSERT_EQ(rows(), 1);
        CButton* button = panel->getLvUpBtn(0);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(labelText(button, tag::RelicUpperText), c.upper);
        EXPECT_EQ(labelText(button, tag::RelicLowerText), c.lower);
        EXPECT_EQ(labelText(button, tag::RelicCost), c.cost);
        EXPECT_EQ(button->getColor(), c.colour);
        sounds.take();
        tapNode(button);
        EXPECT_EQ(model->getRelicLv(c.relic), c.levelAfter);
        EXPECT_EQ(sounds.take(), c.levelAfter == c.level ? std::vector<std::string>{}
                                                         : std::vector<std::string>{"se/lvup.mp3"});
        EXPECT_EQ(model->getCrystal(), c.crystalsAfter);
        const bool max = c.levelAfter >= TranslateManager::getInstance()->getRelicMaxLv(c.relic);
        eng::Node* row = panel->getScrollView()->getChildByTag(tag::relicRowBg(0));
        EXPECT_EQ(labelText(row, tag::RelicRowLv), max ? "Lv.Max" : "Lv." + std::to_string(c.levelAfter));
        EXPECT_EQ(labelText(row, tag::RelicRowDetail),
                  TranslateManager::getInstance()->getRelicDetail(c.relic, c.levelAfter));
        if (max) {
            EXPECT_EQ(panel->getLvUpBtn(0)->getZoomScale(), 0.0f);
        }
        leaveScene();
    }
}

TEST_F(RelicTest, ReviewImagesOfThePanelAndTheOpenChest) {
    for (int r : {0, 1, 7, 12, 16, 19}) model->setRelicLv(r, 3);
    model->setRelicLv(17, 5);
    model->setCrystal(1234);
    model->setCrystalSeed(56);
    openPanel();
    shoot("relic_panel.png");
    openChest();
    shoot("relic_chest.png");
    tapNode(inDialog(Relic::kChestYes));
    app.advance(0.4);
    shoot("relic_chest_result.png");
}

// The relic tab opens the panel (its first opening plays the relic help story over it); the
// panel's close control shuts it again.
TEST_F(RelicTest, TheTabOpensThePanelAndTheCloseControlShutsIt) {
    start();
    panel = dynamic_cast<Relic*>(at(tag::Relic));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    eng::Node* tab = game->getHud()->getChildByTag(tag::HudRelicTab);
    ASSERT_NE(tab, nullptr);
    tapNode(tab->getChildren().front()->getChildren().front().get());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(model->isShowStoryFile("story/_help_08.plist"));
    finishStory();
    eng::Node* close = panel->getChildByTag(tag::RelicCloseMenu);
    ASSERT_NE(close, nullptr);
    tapNode(close->getChildren().front().get());
    EXPECT_FALSE(panel->isVisible());
}

// A hundred chest windows opened and closed (the first eighteen with a draw) leave no listener
// behind but those of the new relics' rows.
TEST_F(RelicTest, OpeningAndClosingTheChestAHundredTimesLeavesNoListener) {
    model->setCrystal(1000000);
    openPanel();
    const size_t before = app.director().getEventDispatcher()->getListenerCount();
    const int rowsBefore = rows();
    for (int i = 0; i < 100; ++i) {
        openChest();
        if (i < 18) tapNode(inDialog(Relic::kChestYes));  // draws while relics are left
        tapNode(inDialog(Relic::kChestNo));
        app.advance(0.5);
        ASSERT_EQ(dialog(), nullptr) << "round " << i;
    }
    // Each relic drawn adds its row to the panel, and each row's button listens for touches.
    EXPECT_EQ(rows() - rowsBefore, 18);
    EXPECT_EQ(app.director().getEventDispatcher()->getListenerCount(), before + 18);
}

// The developer aid no screen adds: each tap of its red square on a row puts the next armour on
// the companion of that index; a row without such a companion gets no square.
TEST_F(RelicTest, TheDebugSquareWalksTheArmourOfTheCompanionOfItsRow) {
    model->setRelicLv(0, 1);
    model->setRelicLv(7, 1);
    openPanel();
    ASSERT_EQ(rows(), 2);
    int reloads = 0;
    eng::EventDispatcher* events = app.director().getEventDispatcher();
    eng::EventListenerCustom* listener =
        events->addCustomEventListener(event::reloadMercenary(1), [&](eng::EventCustom*) { ++reloads; });
    panel->debug(1);
    eng::Node* row = panel->getScrollView()->getChildByTag(tag::relicRowBg(1));
    eng::Node* menu = row->getChildByName(Relic::kDebugName);
    ASSERT_NE(menu, nullptr);
    eng::Node* square = menu->getChildren().front().get();
    EXPECT_EQ(square->getPosition(), eng::Vec2(300, 50));
    EXPECT_EQ(square->getContentSize(), eng::Size(60, 60));
    for (int tap = 1; tap <= 5; ++tap) {
        tapNode(square);
        EXPECT_EQ(model->getMercenaryEquipArmorNo(1), tap % 5) << tap;
        EXPECT_EQ(reloads, tap);
    }
    EXPECT_EQ(model->getMercenaryEquipArmorNo(0), 0) << "only the row's companion";
    events->removeEventListener(listener);

    panel->debug(2);
    EXPECT_TRUE(app.logged("no row 2")) << "no such row";
}

// A unit chosen in the drop-down rebuilds the list at once: the rows show and charge the new step.
TEST_F(RelicTest, TheUnitDropDownRebuildsTheList) {
    model->setRelicLv(0, 5);
    model->setCrystal(1000);
    openPanel();
    ASSERT_EQ(labelText(panel->getLvUpBtn(0), tag::RelicLowerText), "+10％");
    ASSERT_EQ(labelText(panel->getLvUpBtn(0), tag::RelicCost), "5");
    eng::Node* unitMenu = panel->getChildByTag(tag::RelicUnitMenu);
    ASSERT_NE(unitMenu, nullptr);
    tapNode(unitMenu->getChildren().front().get());
    eng::Node* dropDown = panel->getChildByTag(tag::RelicUnitDropDown);
    ASSERT_NE(dropDown, nullptr);
    app.advance(0.3);
    tapNode(dropDown->getChildren().front()->getChildren().at(kUnitX10).get());
    EXPECT_EQ(model->getUnitRelic(), kUnitX10);
    EXPECT_EQ(panel->getChildByTag(tag::RelicUnitDropDown), nullptr) << "the choice closes it";
    EXPECT_EQ(labelText(panel->getLvUpBtn(0), tag::RelicLowerText), "+100％");
    EXPECT_EQ(labelText(panel->getLvUpBtn(0), tag::RelicCost), "95") << "levels 5 to 14";
}
