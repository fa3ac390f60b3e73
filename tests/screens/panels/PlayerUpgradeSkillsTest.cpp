// The hero panel's skill rows and the restructure window: row texts and tints, learning and
// levelling through taps at the cost edges, the first use of skill 0, the on-screen band and
// the flag that the rows wait for, and the restructure from the window to a fresh battle scene.
#include <algorithm>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/ui/Menu.h"
#include "model/Utils.h"
#include "screens/common/Modal.h"
#include "screens/story/Scenario.h"
#include "services/TranslateManager.h"
#include "tests/screens/panels/PlayerUpgradeTestSupport.h"

// Each test sets hero level, skill levels and coins in the model, scrolls the wanted row into
// view, lets a frame pass and then reads the row's texts and colours back from the node tree. That
// order matters, because a row off the screen is not redrawn and a button takes its colour in a
// later frame. Purchases go through real taps, so their results are checked in both the model and
// the row. The helpers turn a row index into a scroll offset, and read the story and dialog slots
// afresh at each call, since stories and windows come and go during a test.
class PlayerUpgradeSkillsTest : public HeroPanelTest {
protected:
    // Scrolls so that row i lies wholly in the view.
    void showRow(int i) {
        // The top edge of row i in the 870 high content, 742 for row 0 and 142 for row 6. The
        // view's bottom goes 200 below it, clamped to the scroll range: with a 312 high view, row
        // 3 gives 442 - 200 = 242 and shows 242 to 554, while row 6 gives -58, which becomes 0.
        const float top = 870 - 128 - 100.0f * i;
        scrollTo(-std::clamp(top - 200, 0.0f, 870 - view()->getContentSize().height));
    }
    std::string upper(int i) const { return text(skillButton(i), PlayerUpgrade::kRowUpper); }
    std::string lower(int i) const { return text(skillButton(i), PlayerUpgrade::kRowLower); }
    std::string cost(int i) const { return text(skillButton(i), PlayerUpgrade::kRowCost); }
    // Level and detail hang on the row itself, while the price and the two action texts hang on
    // its button.
    std::string level(int i) const { return text(skillRow(i), PlayerUpgrade::kRowLv); }
    std::string detail(int i) const { return text(skillRow(i), PlayerUpgrade::kRowDetail); }
    // Null when the slot is empty or holds something other than a story.
    Scenario* story() const { return dynamic_cast<Scenario*>(game->getChildByTag(tag::StorySlot)); }
    // The last frame lets whatever follows the story appear, so callers can look for the hint or
    // the window right away.
    void skipStory() {
        app.advance(0.3);
        const eng::Size size = app.director().getVisibleSize();
        app.tap(size.width - 60, size.height - 90);
        app.frames(1);
    }
    Modal* window() const { return dynamic_cast<Modal*>(game->getChildByTag(tag::DialogSlot)); }
    // The name belongs to a menu, whose first child takes the tap. A window must be in the slot
    // already, as it is used here without a check.
    void tapAnswer(const char* name) {
        eng::Node* menu = window()->getChildLayer()->getChildByName(name);
        ASSERT_NE(menu, nullptr) << name;
        tapNode(menu->getChildren().front());
    }
    // Counts from this call on, so calling it after start() leaves out events sent while the scene
    // is built.
    void countAchievementEvents() {
        app.director().getEventDispatcher()->addCustomEventListener(event::ReloadAchievement,
                                                                    [this](eng::EventCustom*) { ++events; });
    }

    int events = 0;
};

TEST_F(PlayerUpgradeSkillsTest, RowTextsAndTintsByState) {
    start();
    const eng::Color3B white = eng::Color3B::white(), locked(166, 166, 166);
    struct Case {
        const char* what;
        int row, heroLv, skillLv;
        std::string lv, upper, lower, cost;
        eng::Color3B rowTint, button;
    };
    // Row 6 differs from the skill rows: at level 450 it is white with skill level 0, whereas an
    // unlocked but unlearned skill row stays dark.
    const std::vector<Case> cases = {
        {"locked at 24", 0, 24, 0, "", "レベル25で", "アンロック", "150", locked, kGrey},
        {"unlocked, not learned", 0, 25, 0, "", "アクティブスキルを", "習得する", "150", locked, kPink},
        {"learned", 1, 60, 3, "Lv.3", "レベルアップ", "分身強化",
         Utils::formatNumberK(cpp_int(350) * 1000000000), white, kBlue},
        {"finished", 2, 120, 30, "Lv.Max", "", "", "---", white, kGrey},
        {"restructure below 450", 6, 449, 0, "", "レベル450で", "アンロック", "0", locked, kGrey},
        {"restructure at 450", 6, 450, 0, "", "リストラする", "", "0", white, kPink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->setPlayerLv(c.heroLv);
        model->setSkillLv(c.row, c.skillLv);
        showRow(c.row);
        // Ten trillion coins cover even the 350 billion of the learned case, so a grey button here
        // comes from the lock or the maximum and not from the price.
        setCoins(cpp_int(10) * 1000 * 1000 * 1000 * 1000);
        app.frames(1);
        EXPECT_EQ(level(c.row), c.lv);
        EXPECT_EQ(upper(c.row), c.upper);
        EXPECT_EQ(lower(c.row), c.lower);
        EXPECT_EQ(cost(c.row), c.cost);
        EXPECT_EQ(skillRow(c.row)->getColor(), c.rowTint);
        EXPECT_EQ(skillRow(c.row)->getChildByName("skill_" + std::to_string(c.row))->getColor(), c.rowTint);
        EXPECT_EQ(skillButton(c.row)->getColor(), c.button);
        if (c.button == kGrey) {
            const cpp_int before = model->getCoin();
            tapNode(skillButton(c.row));
            EXPECT_EQ(model->getSkillLv(c.row), c.skillLv) << "a grey row does nothing";
            EXPECT_EQ(model->getCoin(), before);
        }
    }
}

TEST_F(PlayerUpgradeSkillsTest, ARowLearnsAndLevelsItsSkillAtTheCostEdges) {
    model = DataManager::getInstance();
    // Without this the first purchase of skill 0 would start help 3, as the next test shows.
    model->setShowHelp(3);
    start();
    countAchievementEvents();
    model->setPlayerLv(25);
    setCoins(149);
    app.frames(1);
    tapNode(skillButton(0));
    EXPECT_EQ(model->getSkillLv(0), 0) << "one coin short";

    // The 150th coin meets the price exactly, so the purchase leaves zero.
    model->addCoin(1);
    tapNode(skillButton(0));
    EXPECT_EQ(model->getSkillLv(0), 1);
    EXPECT_EQ(model->getCoin(), 0);
    // One event for two taps: the refused tap sent none.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(level(0), "Lv.1") << "the row shows its new level at once";
    EXPECT_EQ(upper(0), "レベルアップ");
    EXPECT_EQ(cost(0), "150.00K");
    EXPECT_EQ(detail(0), TranslateManager::getInstance()->getActiveSkillDatail(0, 1));
    // The texts change with the tap, but the colour is read a frame later. With no coins left
    // against a price of 150,000 the button is grey.
    app.frames(1);
    EXPECT_EQ(skillButton(0)->getColor(), kGrey);

    setCoins(150000);
    app.frames(1);
    EXPECT_EQ(skillButton(0)->getColor(), kBlue);
    tapNode(skillButton(0));
    EXPECT_EQ(model->getSkillLv(0), 2);

    model->setSkillLv(0, 29);
    // The price depends on the current level, so it is read after the level is set to 29.
    setCoins(model->getSkillLvUpCost(0));
    app.frames(1);
    tapNode(skillButton(0));
    EXPECT_EQ(model->getSkillLv(0), 30);
    EXPECT_EQ(level(0), "Lv.Max");
    EXPECT_EQ(cost(0), "---");
    // A sum far beyond built-in integers rules out price as the reason for grey. The shift must be
    // done on a cpp_int, since an int cannot be shifted by 200.
    setCoins(cpp_int(1) << 200);
    app.frames(1);
    EXPECT_EQ(skillButton(0)->getColor(), kGrey);
    tapNode(skillButton(0));
    EXPECT_EQ(model->getSkillLv(0), 30) << "no level beyond 30";
}

TEST_F(PlayerUpgradeSkillsTest, FirstUseOfSkillZeroPlaysItsHelpThenBlinksTheHint) {
    start();
    model->setPlayerLv(25);
    setCoins(150);
    app.frames(1);
    tapNode(skillButton(0));
    EXPECT_EQ(model->getSkillLv(0), 1) << "the purchase happens at once";
    ASSERT_NE(story(), nullptr);
    EXPECT_FALSE(model->isShowHelp(3));
    EXPECT_TRUE(model->isShowStoryFile("story/_help_03.plist"));
    EXPECT_EQ(game->getChildByTag(tag::SkillHint), nullptr);

    // The hint waits for the story to end, hence its absence just above.
    skipStory();
    eng::Node* hint = game->getChildByTag(tag::SkillHint);
    ASSERT_NE(hint, nullptr);
    const ScreenFrame s = ScreenFrame::current();
    EXPECT_EQ(hint->getPosition(), eng::Vec2(s.cx - 238, s.cy - 165));
    // 4.9 s and then 0.2 s more bracket the end of the blinking at 5 s.
    app.advance(4.9);
    EXPECT_NE(game->getChildByTag(tag::SkillHint), nullptr) << "five blinks of a second";
    app.advance(0.2);
    EXPECT_EQ(game->getChildByTag(tag::SkillHint), nullptr);

    // 150,000 is the price of level 2, so this tap is a second purchase and not a refused one.
    setCoins(150000);
    app.frames(1);
    tapNode(skillButton(0));
    EXPECT_EQ(story(), nullptr) << "help 3 plays once";
}

TEST_F(PlayerUpgradeSkillsTest, RowsRedrawOnlyOnScreenAndOnlyAfterTheFlag) {
    start();
    struct Band {
        float scroll;  // how far the content is scrolled down from its top
        int row;
        bool onScreen;
    };
    // The view is 312 high; row i spans 642 - 100 i .. 742 - 100 i in the inner container.
    for (const Band& b : std::vector<Band>{{558, 0, true},
                                           {558, 1, true},  // half out at the bottom
                                           {558, 2, false},
                                           {400, 3, true},   // only its top edge inside
                                           {442, 3, false},  // the edges themselves do not count
                                           {0, 6, true},
                                           {0, 3, false}}) {
        scrollTo(-b.scroll);
        EXPECT_EQ(panel->isVisibledSkillBtn(b.row), b.onScreen) << b.scroll << " row " << b.row;
    }

    scrollTo(-558);
    model->setPlayerLv(200);
    setCoins(cpp_int(10000) * 1000);
    app.frames(2);
    EXPECT_EQ(skillButton(3)->getColor(), eng::Color3B::white()) << "an off-screen row is not redrawn";
    EXPECT_EQ(upper(3), "レベル200で") << "built texts, not yet redrawn";
    // Only the scroll position changes here, so the redraw skipped while the row was off the
    // screen must still be pending for it.
    showRow(3);
    app.frames(1);
    EXPECT_EQ(skillButton(3)->getColor(), kPink) << "redrawn as it comes into view";
    EXPECT_EQ(upper(3), "アクティブスキルを");
    // The longest text shrinks into its button; a short one later is full size again.
    eng::Node* upperText = skillButton(3)->getChildByTag(PlayerUpgrade::kRowUpper);
    ASSERT_NE(upperText, nullptr);
    EXPECT_LT(upperText->getContentSize().width * upperText->getScaleX(),
              skillButton(3)->getContentSize().width - 10);
    EXPECT_LT(upperText->getScaleX(), 1.0f);

    model->setSkillLv(3, 4);  // changed behind the panel's back, no flag raised
    // Row 3 is in view now, so only the missing flag keeps its old text through these frames.
    app.frames(3);
    EXPECT_EQ(level(3), "");
    model->reloadPlayerLvupBtn();
    app.frames(1);
    EXPECT_EQ(level(3), "Lv.4");
    EXPECT_EQ(upper(3), "レベルアップ");
    // The pointer was taken before the redraw, so this relies on the row changing its label in
    // place and not replacing it.
    EXPECT_FLOAT_EQ(upperText->getScaleX(), 1.0f);
}

TEST_F(PlayerUpgradeSkillsTest, RestructureFromTheWindowToAFreshBattleScene) {
    model = DataManager::getInstance();
    model->setArea(70);
    model->setCrystalSeed(5);
    model->setMercenaryLv(0, 1050);
    start();
    model->setPlayerLv(450);  // total level 1500
    setCoins(0);
    showRow(6);
    app.frames(1);
    const int crystals = model->getCrystal();
    ASSERT_FALSE(model->hasMercenaryArmor(0, 1));

    // The first time, help 6 comes before the window.
    tapNode(skillButton(6));
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(window(), nullptr);
    skipStory();
    ASSERT_NE(window(), nullptr);
    app.advance(0.5);
    const std::string shown = app.dump(window());
    // The quotes are part of the search, so "5" cannot match inside a longer number such as 1500.
    for (const char* part : {"リストラとは?", "リストラによる報酬一覧", "レベル\nボーナス", "text=\"1\"",
                             "text=\"30\"", "text=\"5\""})
        EXPECT_NE(shown.find(part), std::string::npos) << part;
    EXPECT_EQ(shown.find("なし"), std::string::npos) << "an armour is still to be granted";

    tapAnswer("nobtn");
    app.advance(0.4);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(model->getCrystal(), crystals);

    app.clearLog();
    tapNode(skillButton(6));
    EXPECT_EQ(story(), nullptr) << "help 6 plays once";
    app.advance(0.5);
    // Holding a reference keeps the old battle scene's node alive after the switch, so it can
    // still be compared and asked whether it runs.
    eng::RefPtr<Game> oldGame = game;
    tapAnswer("yesbtn");
    auto* yes = dynamic_cast<eng::Menu*>(window()->getChildLayer()->getChildByName("yesbtn"));
    auto* no = dynamic_cast<eng::Menu*>(window()->getChildLayer()->getChildByName("nobtn"));
    // Both answers go dead at the first tap, which is why the second tap on yes below adds no
    // second restructure.
    EXPECT_FALSE(yes->isEnabled());
    EXPECT_FALSE(no->isEnabled());
    auto* iris = dynamic_cast<eng::ClippingNode*>(game->getChildByTag(tag::PrestigeIris));
    ASSERT_NE(iris, nullptr);
    EXPECT_TRUE(iris->isInverted());
    EXPECT_FLOAT_EQ(iris->getStencil()->getScale(), 5);
    tapAnswer("yesbtn");
    // The waits add up to 1.3, 2.1 and 2.3 s, which places the reset and the scene change between
    // the last two.
    app.advance(1.3);
    EXPECT_EQ(window()->getChildLayer()->getChildByName("seed"), nullptr) << "the seed has faded away";
    EXPECT_EQ(model->getCrystal(), crystals) << "nothing happens before the iris closes";
    app.advance(0.8);
    EXPECT_EQ(app.scene(), oldGame->getScene()) << "still the old battle scene at 2.1 s";

    app.advance(0.2);
    auto* fresh = dynamic_cast<Game*>(app.scene()->getChildren().front().get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, oldGame.get());
    EXPECT_FALSE(oldGame->isRunning());
    // The seed of 5 set above plus the 1 and 30 listed in the window, 36 in all.
    EXPECT_EQ(model->getCrystal(), crystals + 5 + 1 + 30);
    EXPECT_TRUE(model->hasMercenaryArmor(0, 1));
    // The granted armour is kept as one number, companion times 5 plus armour, so armour 1 of
    // companion 0 gives 1.
    EXPECT_EQ(model->getPrestigeArmor(), 0 * 5 + 1);
    EXPECT_EQ(model->getPlayerLv(), 1);
    EXPECT_EQ(model->getArea(), 0);
    EXPECT_EQ(model->getTotalPrestigeNum(), 1) << "restructured once, for two taps on はい";
    EXPECT_NE(fresh->getChildByTag(tag::StorySlot), nullptr) << "the fresh scene plays the restructure story";
    EXPECT_NE(fresh->getChildByTag(tag::PlayerUpgrade), nullptr) << "with a fresh hero panel";
    // A further second in the fresh scene must not pay the reward or count the restructure again.
    app.advance(1.0);
    EXPECT_EQ(model->getCrystal(), crystals + 36);
    EXPECT_EQ(model->getTotalPrestigeNum(), 1);
}
