// The hero panel's hero row and header: level-up by each unit at the cost edges through the
// real buttons, the refresh that waits for the model's flag, the tap-damage figures, the
// new-skill mark, the tutorial's level-up step and the equipment button's help story.
#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "model/Utils.h"
#include "screens/battle/UI.h"
#include "screens/panels/EquipmentWindow.h"
#include "screens/story/Scenario.h"
#include "tests/screens/panels/PlayerUpgradeTestSupport.h"

namespace {

// The values serve as child indexes in the drop-down's menu (chooseUnit) and as the model's unit
// setting (setUnitPlayer, getUnitNum), so their order must match both.
enum Unit { kX1 = 0, kX10 = 1, kX100 = 2, kMax = 3 };

}  // namespace

class PlayerUpgradeTest : public HeroPanelTest {
protected:
    // Opens the unit drop-down and taps choice `v`, as a player does.
    void chooseUnit(int v) {
        tapNode(panel->getChildByTag(PlayerUpgrade::kUnitMenu)->getChildren().front());
        app.advance(0.3);  // the drop-down opens
        eng::Node* dropDown = panel->getChildByTag(PlayerUpgrade::kUnitDropDown);
        // A fatal assertion in a helper leaves only the helper: the calling test goes on with the
        // unit unchanged, so look at this failure first.
        ASSERT_NE(dropDown, nullptr);
        eng::Node* menu = dropDown->getChildren().front();
        tapNode(menu->getChildren().at(v));
    }
    std::string upper() const { return text(lvUpButton(), PlayerUpgrade::kLvUpUpper); }
    std::string lower() const { return text(lvUpButton(), PlayerUpgrade::kLvUpLower); }
    std::string cost() const { return text(view(), PlayerUpgrade::kLvUpCost); }
};

TEST_F(PlayerUpgradeTest, LevelUpByEachUnitAtTheCostEdges) {
    start();
    struct Case {
        const char* what;
        int unit;
        int level;
        cpp_int coins;
        int bought;  // 0: grey, the tap does nothing
        const char* upper;
    };
    // Built after start(), because some rows ask the model for prices. Ten levels from level 1
    // cost 107, so 106 coins buy nothing at x10 but 9 levels at Max. The last row holds twice the
    // price of 1000 levels and still buys just 1000.
    const std::vector<Case> cases = {
        {"x1, one coin short", kX1, 1, 4, 0, "レベルアップ"},
        {"x1, exactly enough", kX1, 1, 5, 1, "レベルアップ"},
        {"x10, one coin short", kX10, 1, 106, 0, "レベルアップ"},
        {"x10, exactly enough", kX10, 1, 107, 10, "レベルアップ"},
        {"x100, coins for 99", kX100, 50, model->getPlayerLvUpCost(100, 50) - 1, 0, "レベルアップ"},
        {"x100, exactly enough", kX100, 50, model->getPlayerLvUpCost(100, 50), 100, "レベルアップ"},
        {"Max, coins for none", kMax, 1, 4, 0, "レベルアップ"},
        {"Max, coins for 9 and a bit", kMax, 1, 106, 9, "レベルアップx9"},
        {"Max, exactly ten", kMax, 1, 107, 10, "レベルアップx10"},
        {"Max, more than 1000", kMax, 1, model->getPlayerLvUpCost(1000, 1) * 2, 1000, "レベルアップx1000"},
    };
    // The cases share one scene, so each sets level, coins and unit afresh and nothing carries
    // over from the purchase before. The frame after chooseUnit is needed because the button
    // redraws on the next frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->setPlayerLv(c.level);
        setCoins(c.coins);
        chooseUnit(c.unit);
        app.frames(1);
        EXPECT_EQ(upper(), c.upper);
        EXPECT_EQ(lvUpButton()->getColor(), c.bought ? kBlue : kGrey);
        // A grey button also loses its press zoom, so it does not seem to react to a tap.
        EXPECT_FLOAT_EQ(lvUpButton()->getZoomScale(), c.bought ? 0.05f : 0.0f);

        // Coins and price are read before the tap, since a purchase changes both the coins and the
        // level.
        const cpp_int before = model->getCoin();
        // Max with coins for no level still shows the price of one: bought 0 gives count 1. With
        // 106 coins, bought 9 gives count 9.
        const int count = c.unit == kMax ? std::max(c.bought, 1) : model->getUnitNum(c.unit);
        const cpp_int price = model->getPlayerLvUpCost(count, 0);
        EXPECT_EQ(cost(), Utils::formatNumberK(price));
        // Drops the sounds made while choosing the unit, so the check below sees those of the
        // level-up tap alone.
        sounds.take();
        tapNode(lvUpButton());
        EXPECT_EQ(model->getPlayerLv(), c.level + c.bought);
        // The whole list is compared: a purchase plays the level-up sound and no button click
        // besides, and a refused tap is silent.
        EXPECT_EQ(sounds.take(),
                  c.bought ? std::vector<std::string>{"se/lvup.mp3"} : std::vector<std::string>{});
        EXPECT_EQ(model->getCoin(), c.bought ? before - price : before);
        if (c.bought) {
            EXPECT_EQ(text(view(), PlayerUpgrade::kLvLabel), "Lv." + std::to_string(c.level + c.bought))
                << "the level shows at once";
        }
    }
}

TEST_F(PlayerUpgradeTest, MaxWithoutCoinsShowsOneLevelAndTheGainOfOne) {
    model = DataManager::getInstance();
    // Set before start(), so the panel is built with Max already chosen instead of being switched
    // to it.
    model->setUnitPlayer(kMax);
    start();
    setCoins(4);
    app.frames(1);
    EXPECT_EQ(upper(), "レベルアップ");
    EXPECT_EQ(lower(), "+3 DMG");
    EXPECT_EQ(cost(), "5");
    chooseUnit(kX10);
    app.frames(1);
    EXPECT_EQ(upper(), "レベルアップ") << "the count shows for Max only";
    // Four coins do not pay for ten levels either, yet a fixed unit shows its full gain, 10 times
    // 3. Max alone shrinks its step to what the coins pay.
    EXPECT_EQ(lower(), "+30 DMG");
}

TEST_F(PlayerUpgradeTest, TheButtonRedrawsOnlyWhenTheModelsFlagIsRaised) {
    start();
    setCoins(0);
    app.frames(1);
    ASSERT_EQ(lvUpButton()->getColor(), kGrey);

    // The 100 coins would pay the price of 5. addCoin leaves the button's flag down, unlike the
    // spend inside setCoins, so only reloadPlayerLvupBtn turns the button blue.
    model->addCoin(100);  // coins in hand, but nobody raised the flag
    app.frames(3);
    EXPECT_EQ(lvUpButton()->getColor(), kGrey);
    model->reloadPlayerLvupBtn();
    app.frames(1);
    EXPECT_EQ(lvUpButton()->getColor(), kBlue);

    chooseUnit(kX10);
    EXPECT_EQ(cost(), "5") << "a unit change shows on the next frame, not at once";
    app.frames(1);
    EXPECT_EQ(cost(), "107");
    // The 100 coins in hand are 7 short of the new price; coinsArrive(7) below makes up exactly
    // that, with the flag raised.
    EXPECT_EQ(lvUpButton()->getColor(), kGrey);

    // A hidden panel's buttons do not run; shown again, they catch up at once.
    coinsArrive(7);
    panel->setVisible(false);
    app.frames(3);
    EXPECT_EQ(lvUpButton()->getColor(), kGrey);
    EXPECT_FALSE(lvUpButton()->isUpdateScheduled());
    panel->setVisible(true);
    app.frames(1);
    EXPECT_EQ(lvUpButton()->getColor(), kBlue);
}

TEST_F(PlayerUpgradeTest, HeroRowAndTapDamageFigures) {
    start();
    eng::ScrollView* v = view();
    EXPECT_FLOAT_EQ(v->getContentSize().width, 580);
    EXPECT_FLOAT_EQ(v->getInnerContainerSize().height, 870);
    // The height is subtracted because the view's position marks its top edge.
    EXPECT_FLOAT_EQ(onScreen(v).y - v->getContentSize().height, 185) << "the view ends 185 above the bottom";
    for (int tag : {PlayerUpgrade::kHeroRowBg, PlayerUpgrade::kLvUpPlate, PlayerUpgrade::kLvUpCoin,
                    PlayerUpgrade::kBonusPlate, PlayerUpgrade::kSkillTitle}) {
        ASSERT_NE(v->getChildByTag(tag), nullptr) << tag;
        // Each of these parts uses its tag as its z-order too, so renumbering a tag also moves the
        // part in the drawing order.
        EXPECT_EQ(v->getChildByTag(tag)->getLocalZOrder(), tag);
    }
    EXPECT_NE(v->getChildByName("miniPlayer"), nullptr);
    EXPECT_EQ(text(v, PlayerUpgrade::kLvLabel), "Lv.1");
    EXPECT_EQ(v->getChildByName("title")->describe(), model->getLvTitle());
    EXPECT_NE(app.dump(v->getChildByTag(PlayerUpgrade::kBonusPlate)).find("+0%"), std::string::npos);

    eng::Node* status = game->getChildByTag(tag::MainStatus);
    EXPECT_EQ(text(panel, PlayerUpgrade::kTdmgLabel), "2");
    EXPECT_EQ(text(status, tag::StatusTapDamage), "2");
    EXPECT_EQ(text(status, tag::StatusCritChance), "2％");
    EXPECT_EQ(text(status, tag::StatusCritDamage), "100％");
    // The caption ends where the value begins.
    std::vector<eng::Node*> figures;
    // Value and caption carry the same tag, so both are collected by walking the children. The
    // value must come first: text() looks up by tag and is expected to find the number, not the
    // caption.
    for (auto& child : panel->getChildren())
        if (child->getTag() == PlayerUpgrade::kTdmgLabel) figures.push_back(child.get());
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[1]->describe(), "タップダメージ:");
    // Both sit at one point, the value anchored at its left edge and the caption at its right, so
    // they meet there however long the number grows.
    EXPECT_EQ(figures[0]->getPosition(), figures[1]->getPosition());
    EXPECT_EQ(figures[0]->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(figures[1]->getAnchorPoint(), eng::Vec2(1, 0.5f));

    setCoins(5);
    app.frames(1);
    tapNode(lvUpButton());
    app.frames(1);
    // One level adds 3 to the starting 2, and the panel and the battle status must show the same
    // figure.
    EXPECT_EQ(text(panel, PlayerUpgrade::kTdmgLabel), "5");
    EXPECT_EQ(text(status, tag::StatusTapDamage), "5");
}

TEST_F(PlayerUpgradeTest, NewSkillMarkFollowsTheCoinsWhileThePanelIsHidden) {
    start();
    panel->setVisible(false);
    // Skill 0 needs level 25 and 150 coins. Here the coins suffice and only the level is short;
    // the next step turns that round with level 25 and 149 coins.
    model->setPlayerLv(24);
    setCoins(150);
    app.frames(1);
    EXPECT_EQ(game->getChildByTag(tag::PlayerNewMark), nullptr) << "skill 0 is still locked";

    model->setPlayerLv(25);
    setCoins(149);
    app.frames(1);
    EXPECT_EQ(game->getChildByTag(tag::PlayerNewMark), nullptr) << "one coin short";
    // addCoin without the button's flag is enough here: the mark does not wait for that flag, nor
    // for the panel to be shown.
    model->addCoin(1);
    app.frames(1);
    eng::Node* mark = game->getChildByTag(tag::PlayerNewMark);
    ASSERT_NE(mark, nullptr);
    const ScreenFrame s = ScreenFrame::current();
    EXPECT_EQ(mark->getPosition(), eng::Vec2(s.cx - 170, s.H * 170 / 1024));

    setCoins(0);
    app.frames(1);
    EXPECT_EQ(game->getChildByTag(tag::PlayerNewMark), nullptr);
}

TEST_F(PlayerUpgradeTest, TutorialStepNineAdvancesOnlyWithTheFirstLevelUp) {
    // Alone: the battle scene would run its own tutorial steps meanwhile.
    model = DataManager::getInstance();
    while (model->getTutorialState() < 9) model->incTutorialState();
    // The step is set to 9 beforehand, as the panel decides on its header when it is built. `game`
    // stays null in this set-up, so nothing here may use it.
    startAlone();
    EXPECT_EQ(panel->getChildByTag(PlayerUpgrade::kUnitMenu), nullptr) << "no header during the tutorial";
    EXPECT_EQ(panel->getChildByTag(PlayerUpgrade::kCloseMenu), nullptr);

    setCoins(4);
    app.frames(1);
    tapNode(lvUpButton());
    EXPECT_EQ(model->getTutorialState(), 9) << "a tap without the coins does nothing";
    // Enough for two level-ups, so the second tap below really buys. Level 3 at the end proves it,
    // and shows that step 10 held despite a purchase, not because the tap was refused.
    setCoins(20);
    app.frames(1);
    tapNode(lvUpButton());
    EXPECT_EQ(model->getTutorialState(), 10);
    app.frames(1);
    tapNode(lvUpButton());
    EXPECT_EQ(model->getTutorialState(), 10);
    EXPECT_EQ(model->getPlayerLv(), 3);
}

TEST_F(PlayerUpgradeTest, ANewGamesPanelGetsItsHeaderWhenTheTutorialEnds) {
    model = DataManager::getInstance();
    while (model->getTutorialState() < DataManager::kTutorialLastStep) model->incTutorialState();
    start(false);  // its first frame runs the tutorial's last step
    ASSERT_TRUE(model->getTutorialEndFlg());
    for (int tag : {PlayerUpgrade::kUnitMenu, PlayerUpgrade::kEquipMenu, PlayerUpgrade::kStoryMenu,
                    PlayerUpgrade::kCloseMenu}) {
        int count = 0;
        // Counts the children instead of looking one up by tag, so a header built twice fails as
        // well as one never built.
        for (auto& child : panel->getChildren()) count += child->getTag() == tag;
        EXPECT_EQ(count, 1) << tag;
    }
}

TEST_F(PlayerUpgradeTest, TheHeroTabOpensThePanelAndTheCloseControlShutsIt) {
    start(true, false);
    eng::Node* tab = game->getHud()->getChildByTag(tag::HudPlayerTab);
    ASSERT_NE(tab, nullptr);
    tapNode(tab->getChildren().front()->getChildren().front());
    EXPECT_TRUE(panel->isVisible());
    // No frame runs between the tap and these checks: showing the panel must schedule its buttons
    // at once, and hiding it must stop them at once.
    EXPECT_TRUE(lvUpButton()->isUpdateScheduled());
    EXPECT_TRUE(skillButton(6)->isUpdateScheduled());

    const ScreenFrame s = ScreenFrame::current();
    // This taps a fixed point relative to the screen's centre, not a node, so moving the close
    // control means changing these offsets.
    app.tap(s.cx + 260, s.cy + 75);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(lvUpButton()->isUpdateScheduled());
    EXPECT_FALSE(skillButton(0)->isUpdateScheduled());
    auto* face = dynamic_cast<eng::Sprite*>(game->getHud()->getChildByTag(tag::HudPlayerTab));
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(
        face->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->findSpriteFrame("footer_bg_0.png")))
        << "the tab shows its normal face again";
}

TEST_F(PlayerUpgradeTest, ReturningToTheForegroundRebuildsThePortrait) {
    start();
    // The counted reference keeps the old portrait alive after the panel drops it. Without it the
    // parent check at the end would read a freed node, and a new portrait could reuse the same
    // address and pass for the old one.
    eng::RefPtr<eng::Node> before = view()->getChildByName("miniPlayer");
    // Ordinary frames must keep the same portrait, which shows that the flag below is what causes
    // the rebuild.
    app.frames(2);
    EXPECT_EQ(view()->getChildByName("miniPlayer"), before.get());
    model->setForgroundFlg(true);
    app.frames(1);
    EXPECT_NE(view()->getChildByName("miniPlayer"), before.get());
    EXPECT_EQ(before->getParent(), nullptr);
}

TEST_F(PlayerUpgradeTest, EquipmentButtonPlaysItsHelpStoryOnce) {
    start();
    ASSERT_TRUE(model->isShowHelp(5));
    tapNode(panel->getChildByTag(PlayerUpgrade::kEquipMenu)->getChildren().front());
    auto* story = dynamic_cast<Scenario*>(game->getChildByTag(tag::StorySlot));
    ASSERT_NE(story, nullptr);
    // The help counts as shown once its story starts, not when it ends.
    EXPECT_FALSE(model->isShowHelp(5));
    EXPECT_TRUE(model->isShowStoryFile("story/_help_05.plist"));
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), nullptr) << "the window waits for the story";
    app.advance(0.3);
    const eng::Size size = app.director().getVisibleSize();
    app.tap(size.width - 60, size.height - 90);  // skip
    app.frames(1);
    auto* window = dynamic_cast<EquipmentWindow*>(game->getChildByTag(tag::DialogSlot));
    ASSERT_NE(window, nullptr) << "the window opens when the story ends";
    app.advance(1.0);
    window->close(true);
    // Gives the closing window time to leave its slot, so the last check finds the window opened
    // by the second tap and not this one.
    app.advance(0.5);

    tapNode(panel->getChildByTag(PlayerUpgrade::kEquipMenu)->getChildren().front());
    EXPECT_EQ(game->getChildByTag(tag::StorySlot), nullptr);
    // With the help already shown, the same tap opens the window directly, without a story or a
    // frame in between.
    EXPECT_NE(dynamic_cast<EquipmentWindow*>(game->getChildByTag(tag::DialogSlot)), nullptr);
}
