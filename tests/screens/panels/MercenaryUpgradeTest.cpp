// The party panel on the battle scene: rows and hiring, level-ups through taps on the row
// buttons at the cost edges of every unit, evolution, passive unlocks, and the per-frame
// refresh that waits for the model's flags.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "screens/battle/Mercenary.h"
#include "screens/common/CButton.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "tests/screens/battle/GameTestSupport.h"

namespace {

constexpr int kUnitX1 = 0, kUnitX10 = 1, kUnitX100 = 2, kUnitMax = 3;

std::string labelText(eng::Node* parent, int tag) {
    auto* label = parent ? dynamic_cast<eng::Label*>(parent->getChildByTag(tag)) : nullptr;
    return label ? label->getString() : "<none>";
}

}  // namespace

class MercenaryUpgradeTest : public BattleTest {
protected:
    MercenaryUpgradeTest() { endTutorial(); }

    // The battle scene with its party panel opened from the tab.
    void openPanel() {
        start();
        panel = dynamic_cast<MercenaryUpgrade*>(at(tag::MercenaryUpgrade));
        ASSERT_NE(panel, nullptr);
        game->toggleMercenaryUpgrade();
        ASSERT_TRUE(panel->isVisible());
        app.frames(1);
    }

    void setCoins(const cpp_int& coins) {
        model->subCoin(model->getCoin());
        model->addCoin(coins);
    }

    eng::Node* row(int i) const { return panel->getScrollView()->getChildByTag(tag::partyRowBg(i)); }
    CButton* button(int i) const { return panel->getRowButton(i); }
    void tapButton(int i) {
        CButton* b = button(i);
        ASSERT_NE(b, nullptr);
        const eng::Size size = b->getContentSize();
        app.tap(b->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        app.frames(1);
    }
    std::string upper(int i) const { return labelText(button(i), tag::PartyUpperText); }
    std::string lower(int i) const { return labelText(button(i), tag::PartyLowerText); }
    std::string gain(int i, int from, int to) const {
        return "+" + Utils::formatNumberK(model->getMercenaryDps(i, to) - model->getMercenaryDps(i, from)) +
               " DPS";
    }
    std::vector<Mercenary*> companionsOnField() const {
        std::vector<Mercenary*> found;
        for (auto& child : battle()->getChildren())
            if (auto* m = dynamic_cast<Mercenary*>(child.get())) found.push_back(m);
        return found;
    }

    MercenaryUpgrade* panel = nullptr;
};

TEST_F(MercenaryUpgradeTest, FreshGameShowsOneHireRow) {
    openPanel();
    EXPECT_EQ(panel->getRowCount(), 1);
    EXPECT_NE(row(0), nullptr);
    EXPECT_EQ(row(1), nullptr);
    EXPECT_EQ(upper(0), "仲間にする");
    EXPECT_EQ(lower(0), gain(0, 0, 1));
    EXPECT_EQ(labelText(button(0), tag::PartyCost), "50");
    EXPECT_EQ(labelText(row(0), tag::PartyRowLv), "Lv.0");
    EXPECT_EQ(row(0)->getChildByTag(tag::PartyTierFrame)->getColor(), eng::Color3B(95, 95, 95));
    EXPECT_EQ(button(0)->getColor(), eng::Color3B(139, 178, 177)) << "no coins: grey";
    EXPECT_EQ(labelText(panel, tag::PartyDps), "0");
    EXPECT_EQ(labelText(at(tag::MainStatus), tag::StatusPartyLevel), "1") << "the hero's level 1";
}

// The hire at its cost edge: one coin short does nothing; exactly enough hires, adds the next
// row and puts the companion walking onto the field.
TEST_F(MercenaryUpgradeTest, HireAtTheCostEdgeAddsTheNextRowAndTheCompanion) {
    setCoins(49);
    openPanel();
    EXPECT_EQ(at(tag::MercenaryNewMark), nullptr);
    tapButton(0);
    EXPECT_EQ(model->getMercenaryLv(0), 0);
    EXPECT_EQ(model->getCoin(), 49);
    EXPECT_EQ(row(1), nullptr);

    model->addCoin(1);
    app.frames(1);
    EXPECT_NE(at(tag::MercenaryNewMark), nullptr) << "the hire is affordable";
    tapButton(0);
    EXPECT_EQ(model->getMercenaryLv(0), 1);
    EXPECT_EQ(model->getCoin(), 0);
    EXPECT_EQ(at(tag::MercenaryNewMark), nullptr);
    ASSERT_NE(row(1), nullptr);
    EXPECT_EQ(panel->getRowCount(), 2);
    EXPECT_EQ(upper(1), "仲間にする");
    EXPECT_EQ(upper(0), "レベルアップ");
    EXPECT_EQ(labelText(row(0), tag::PartyRowLv), "Lv.1");
    EXPECT_GT(row(0)->getPositionY(), row(1)->getPositionY());

    ASSERT_EQ(companionsOnField().size(), 1u);
    Mercenary* newcomer = companionsOnField().front();
    EXPECT_EQ(newcomer->getIndex(), 0);
    EXPECT_NE(newcomer->getActionByTag(Mercenary::kWalkInAction), nullptr) << "it walks in";

    app.frames(1);
    EXPECT_EQ(labelText(panel, tag::PartyDps), Utils::formatNumberK(model->getMercenaryDps(0, 1)));
    EXPECT_EQ(labelText(at(tag::MainStatus), tag::StatusPartyLevel), "2");
}

// Each unit at its cost edge, through taps on the row button: one coin short buys nothing (with
// Max: one coin short of the chosen count buys one level fewer); exactly enough buys the step.
TEST_F(MercenaryUpgradeTest, LevelUpAtTheCostEdgesOfEachUnit) {
    struct Case {
        int unit;
        int count;  // levels whose cost the coins are measured against
        bool short1;
        int expectedGain;
    };
    const Case cases[] = {
        {kUnitX1, 1, true, 0},     {kUnitX1, 1, false, 1},    {kUnitX10, 10, true, 0},
        {kUnitX10, 10, false, 10}, {kUnitX100, 100, true, 0}, {kUnitX100, 100, false, 100},
        {kUnitMax, 1, true, 0},    {kUnitMax, 7, true, 6},    {kUnitMax, 7, false, 7},
    };
    constexpr int kStart = 101;  // four passives bought: the next unlock is at 200
    model->setMercenaryLv(0, kStart);
    for (int k = 0; k < 4; ++k) model->lvUpPassiveSkill(0);
    openPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.unit) + " count " + std::to_string(c.count) +
                     (c.short1 ? " short" : " exact"));
        model->setMercenaryLv(0, kStart);
        model->setUnitMercenary(c.unit);
        const cpp_int cost = model->getMercenaryLvUpCost(0, c.count);
        setCoins(c.short1 ? cost - 1 : cost);
        app.frames(1);

        if (c.unit == kUnitMax && c.expectedGain > 0) {
            EXPECT_EQ(upper(0), "レベルアップx" + std::to_string(c.expectedGain));
        }
        sounds.take();
        tapButton(0);
        EXPECT_EQ(model->getMercenaryLv(0), kStart + c.expectedGain);
        EXPECT_EQ(sounds.take(),
                  c.expectedGain == 0 ? std::vector<std::string>{} : std::vector<std::string>{"se/lvup.mp3"})
            << "a refused tap is silent";
        if (c.expectedGain == 0) {
            EXPECT_EQ(model->getCoin(), cost - 1) << "nothing spent";
        } else {
            if (!c.short1) {
                EXPECT_EQ(model->getCoin(), 0);
            }
            EXPECT_EQ(labelText(row(0), tag::PartyRowLv), "Lv." + std::to_string(kStart + c.expectedGain));
        }
    }
}

// x100 at level 950 stops at 1000; the next tap, whatever the unit, is the evolution of one
// level at the cost of one level; beyond it the tier frame takes its next colour.
TEST_F(MercenaryUpgradeTest, EvolutionAtLevelOneThousand) {
    model->setMercenaryLv(0, 950);
    for (int k = 0; k < 7; ++k) model->lvUpPassiveSkill(0);
    model->setUnitMercenary(kUnitX100);
    setCoins(model->getMercenaryLvUpCost(0, 50));
    openPanel();
    EXPECT_EQ(lower(0), gain(0, 950, 1050)) << "the gain of the whole unit";
    tapButton(0);
    ASSERT_EQ(model->getMercenaryLv(0), 1000);

    const cpp_int evolution = model->getMercenaryLvUpCost(0, 1);
    setCoins(evolution);
    app.frames(1);
    EXPECT_EQ(upper(0), "進化");
    EXPECT_EQ(lower(0), "");
    EXPECT_EQ(labelText(button(0), tag::PartyCost), Utils::formatNumberK(evolution));
    EXPECT_EQ(button(0)->getColor(), eng::Color3B(255, 212, 61));
    EXPECT_EQ(row(0)->getChildByTag(tag::PartyTierFrame)->getColor(), eng::Color3B(95, 95, 95));

    tapButton(0);
    EXPECT_EQ(model->getMercenaryLv(0), 1001);
    EXPECT_EQ(model->getCoin(), 0);
    EXPECT_EQ(row(0)->getChildByTag(tag::PartyTierFrame)->getColor(), eng::Color3B(255, 212, 156));
    EXPECT_EQ(upper(0), "レベルアップ");
}

// Level 10 with no passive bought: the row offers the first passive, levelling waits for it;
// the first purchase plays help story 04 once and completes at once.
TEST_F(MercenaryUpgradeTest, PassiveUnlockBlocksLevellingUntilBought) {
    model->setMercenaryLv(0, 10);
    setCoins(515);
    openPanel();
    EXPECT_EQ(upper(0), "スキルアンロック");
    EXPECT_EQ(lower(0), TranslateManager::getInstance()->getPassiveSkillName(0, 0));
    EXPECT_EQ(labelText(button(0), tag::PartyCost), "515");
    EXPECT_EQ(button(0)->getColor(), eng::Color3B(97, 176, 250));
    EXPECT_NE(row(0)->getChildByName(MercenaryUpgrade::skillNewMarkName(0)), nullptr);
    EXPECT_EQ(row(0)->getChildByName(MercenaryUpgrade::skillIconName(0))->getColor(),
              eng::Color3B(51, 51, 51));
    eng::Node* next = row(0)->getChildByName(MercenaryUpgrade::skillIconName(1));
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getChildrenCount(), 1u);
    EXPECT_EQ(next->getChildren().front()->describe(), "Lv\n25") << "the unlock level of a skill not reached";

    tapButton(0);
    EXPECT_EQ(model->getMercenaryPassiveSkillLv(0), 1);
    EXPECT_EQ(model->getMercenaryLv(0), 10) << "a passive purchase buys no level";
    EXPECT_EQ(model->getCoin(), 0);
    EXPECT_NE(dynamic_cast<Scenario*>(at(tag::StorySlot)), nullptr);
    EXPECT_FALSE(model->isShowHelp(4)) << "marked shown";
    EXPECT_EQ(row(0)->getChildByName(MercenaryUpgrade::skillNewMarkName(0)), nullptr);
    EXPECT_EQ(row(0)->getChildByName(MercenaryUpgrade::skillIconName(0))->getColor(), eng::Color3B::white());
    EXPECT_EQ(upper(0), "レベルアップ");

    game->removeChildByTag(tag::StorySlot);
    model->setMercenaryLv(0, 25);
    setCoins(model->getMercenaryPassiveSkillCost(0));
    panel->setLvUpBtnColor(0, true);
    tapButton(0);
    EXPECT_EQ(model->getMercenaryPassiveSkillLv(0), 2);
    EXPECT_EQ(at(tag::StorySlot), nullptr) << "the help plays once";
}

// The row button repaints only after the model raised its flag, only while the panel shows,
// and a unit change reaches the rows on the next frame.
TEST_F(MercenaryUpgradeTest, RowButtonsRepaintOnlyAfterTheirFlagWhileShown) {
    openPanel();
    const eng::Color3B grey(139, 178, 177), hire(234, 92, 169);
    model->addCoin(50);  // coins arriving raise no flag by themselves
    app.frames(2);
    EXPECT_EQ(button(0)->getColor(), grey);
    model->reloadMercenaryLvupBtn();
    app.frames(1);
    EXPECT_EQ(button(0)->getColor(), hire);

    panel->setVisible(false);
    model->subCoin(50);
    app.frames(2);
    EXPECT_EQ(button(0)->getColor(), hire) << "hidden rows do no work";
    panel->setVisible(true);
    app.frames(1);
    EXPECT_EQ(button(0)->getColor(), grey);

    model->setMercenaryLv(0, 5);
    model->reloadMercenaryLvupBtn();
    app.frames(1);
    EXPECT_EQ(lower(0), gain(0, 5, 6));
    panel->toggleUnitBtn();
    auto* dropDown = panel->getChildByTag(tag::PartyUnitDropDown);
    ASSERT_NE(dropDown, nullptr);
    app.advance(0.3);
    auto* x10 = dropDown->getChildren().front()->getChildren().at(kUnitX10).get();
    app.tap(x10->convertToWorldSpace(
        eng::Vec2(x10->getContentSize().width / 2, x10->getContentSize().height / 2)));
    EXPECT_EQ(model->getUnitMercenary(), kUnitX10);
    EXPECT_EQ(panel->getChildByTag(tag::PartyUnitDropDown), nullptr);
    EXPECT_EQ(lower(0), gain(0, 5, 6)) << "not at once";
    app.frames(1);
    EXPECT_EQ(lower(0), gain(0, 5, 15));
    EXPECT_EQ(labelText(button(0), tag::PartyCost), Utils::formatNumberK(model->getMercenaryLvUpCost(0, 10)));
}

// The panel's own frame formats a DPS text only when its value changed: with nothing changed a
// frame leaves every DPS text as it is (the test marks them), and a change shows on the next
// frame. A companion at the top level makes the number whose formatting would cost the frame.
TEST_F(MercenaryUpgradeTest, AFrameFormatsOnlyTheDpsTextsThatChanged) {
    model->setMercenaryLv(0, DataManager::kMaxLevel);
    model->setMercenaryLv(1, 5);
    openPanel();
    app.frames(1);
    eng::Node* status = at(tag::MainStatus);
    ASSERT_NE(status, nullptr);
    const std::vector<std::pair<eng::Node*, int>> texts = {
        {row(0), tag::PartyRowDps},    {row(1), tag::PartyRowDps},      {panel, tag::PartyDps},
        {status, tag::StatusPartyDps}, {status, tag::StatusPartyLevel},
    };
    for (const auto& [parent, t] : texts) {
        auto* label = dynamic_cast<eng::Label*>(parent->getChildByTag(t));
        ASSERT_NE(label, nullptr) << t;
        label->setString("-");
    }
    app.frames(3);
    for (const auto& [parent, t] : texts) EXPECT_EQ(labelText(parent, t), "-") << t << ": formatted again";

    model->setMercenaryLv(1, 6);
    app.frames(1);
    EXPECT_EQ(labelText(row(1), tag::PartyRowDps), Utils::formatNumberK(model->getMercenaryDps(1, 6)));
    EXPECT_EQ(labelText(panel, tag::PartyDps), Utils::formatNumberK(model->getTotalMercenaryDps()));
    EXPECT_EQ(labelText(status, tag::StatusPartyLevel), std::to_string(model->getTotalLevel()));
    EXPECT_EQ(labelText(row(0), tag::PartyRowDps), "-") << "an unchanged row is left alone";
}

// A hire below a list taller than the view: the rows move to their places in the taller list
// (buttons and portraits with them), so the rows seen stay where they were.
TEST_F(MercenaryUpgradeTest, HireBelowAFullViewMovesTheRowsForTheTallerList) {
    for (int m = 0; m < 4; ++m) model->setMercenaryLv(m, 1);
    openPanel();
    eng::ScrollView* view = panel->getScrollView();
    ASSERT_EQ(panel->getRowCount(), 5);
    const float topGap = view->getInnerContainerSize().height + view->getInnerContainerPosition().y;
    const eng::Vec2 firstRowOnScreen = row(0)->convertToWorldSpace(eng::Vec2());
    setCoins(model->getMercenaryLvUpCost(4, 1));
    panel->tapLvUpBtn(4);
    EXPECT_EQ(model->getMercenaryLv(4), 1);
    ASSERT_EQ(panel->getRowCount(), 6);
    const float ih = view->getInnerContainerSize().height;
    EXPECT_EQ(ih, 650);
    for (int m = 0; m < 6; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(row(m)->getPositionY(), ih - 50 - 100 * m);
        EXPECT_EQ(button(m)->getPositionY(), row(m)->getPositionY());
        EXPECT_EQ(view->getChildByTag(tag::partyPortrait(m))->getPositionY(), row(m)->getPositionY());
    }
    EXPECT_EQ(view->getInnerContainerSize().height + view->getInnerContainerPosition().y, topGap);
    EXPECT_EQ(row(0)->convertToWorldSpace(eng::Vec2()), firstRowOnScreen) << "the rows seen stay put";
}

// The developer aid no screen adds: each tap of its red square puts the next armour on the
// companion, owned or not, tells the companion and redraws the row's portrait.
TEST_F(MercenaryUpgradeTest, TheDebugSquareWalksTheCompanionsArmourRound) {
    model->setMercenaryLv(0, 1);
    openPanel();
    int reloads = 0;
    eng::EventDispatcher* events = app.director().getEventDispatcher();
    eng::EventListenerCustom* listener =
        events->addCustomEventListener(event::reloadMercenary(0), [&](eng::EventCustom*) { ++reloads; });
    panel->debug(0);
    eng::Node* menu = row(0)->getChildByName(MercenaryUpgrade::kDebugName);
    ASSERT_NE(menu, nullptr);
    eng::Node* square = menu->getChildren().front().get();
    EXPECT_EQ(square->getPosition(), eng::Vec2(300, 50));
    EXPECT_EQ(square->getContentSize(), eng::Size(60, 60));
    EXPECT_EQ(square->getChildren().front()->getColor(), eng::Color3B::red());
    for (int tap = 1; tap <= 5; ++tap) {
        SCOPED_TRACE(tap);
        const eng::Size size = square->getContentSize();
        app.tap(square->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        app.frames(1);
        const int armour = tap % 5;
        EXPECT_EQ(model->getMercenaryEquipArmorNo(0), armour);
        EXPECT_EQ(reloads, tap);
        char frame[32];
        std::snprintf(frame, sizeof frame, "h_00_%d_s_0.png", armour);
        eng::Node* portrait = panel->getScrollView()->getChildByTag(tag::partyPortrait(0));
        ASSERT_NE(portrait, nullptr);
        bool drawn = false;
        for (const auto& child : portrait->getChildren()) drawn = drawn || shows(child.get(), frame);
        EXPECT_TRUE(drawn) << frame;
    }
    EXPECT_FALSE(model->hasMercenaryArmor(0, 3)) << "worn without being owned";
    events->removeEventListener(listener);
}

// A row below the view does no work when the flags rise; dragging the list brings it into view,
// and the scroll itself raises the flags, so it repaints.
TEST_F(MercenaryUpgradeTest, ARowOffScreenWaitsAndRepaintsWhenScrolledIntoView) {
    for (int m = 0; m < 8; ++m) model->setMercenaryLv(m, 1);
    openPanel();
    ASSERT_EQ(panel->getRowCount(), 9);
    const eng::Color3B hire(234, 92, 169);
    ASSERT_TRUE(panel->isVisibledBtn(0));
    ASSERT_FALSE(panel->isVisibledBtn(8)) << "the hire row lies below the view";
    const eng::Color3B unpainted = button(8)->getColor();
    ASSERT_NE(unpainted, hire);
    setCoins(model->getMercenaryLvUpCost(8, 1));
    model->reloadMercenaryLvupBtn();
    app.frames(1);
    EXPECT_EQ(button(8)->getColor(), unpainted) << "off screen: no work";

    eng::ScrollView* view = panel->getScrollView();
    const eng::Vec2 middle = view->convertToWorldSpace(
        eng::Vec2(view->getContentSize().width / 2, view->getContentSize().height / 2));
    app.drag(middle, middle + eng::Vec2(0, 600), 10);
    app.advance(1.0);  // the list settles at its bottom
    ASSERT_TRUE(panel->isVisibledBtn(8));
    EXPECT_EQ(button(8)->getColor(), hire) << "in view after the scroll";
}

// The "new" mark over the party tab follows the coins every frame, also while the panel is hidden.
TEST_F(MercenaryUpgradeTest, TheNewMarkFollowsTheCoinsWhileThePanelIsHidden) {
    start();
    panel = dynamic_cast<MercenaryUpgrade*>(at(tag::MercenaryUpgrade));
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isVisible());
    app.frames(1);
    EXPECT_EQ(at(tag::MercenaryNewMark), nullptr);
    setCoins(model->getMercenaryLvUpCost(0, 1));
    app.frames(1);
    EXPECT_NE(at(tag::MercenaryNewMark), nullptr) << "the hire became affordable";
    setCoins(0);
    app.frames(1);
    EXPECT_EQ(at(tag::MercenaryNewMark), nullptr);
}

// The tier frame's colour by level, at the edges of the tiers past the first evolutions.
TEST_F(MercenaryUpgradeTest, TheTierFrameColourFollowsTheLevel) {
    struct Case {
        int level;
        eng::Color3B colour;
    };
    const Case cases[] = {
        {1000, {95, 95, 95}},     {1001, {255, 212, 156}},  {2000, {255, 212, 156}},  {2001, {161, 215, 209}},
        {3001, {233, 186, 219}},  {5500, {225, 233, 186}},  {8001, {233, 194, 186}},  {9001, {186, 233, 229}},
        {10000, {186, 233, 229}}, {10001, {255, 255, 255}}, {25000, {255, 255, 255}},
    };
    model->setMercenaryLv(0, 1);
    openPanel();
    for (const Case& c : cases) {
        model->setMercenaryLv(0, c.level);
        panel->showLv(0);
        EXPECT_EQ(row(0)->getChildByTag(tag::PartyTierFrame)->getColor(), c.colour) << c.level;
    }
}
