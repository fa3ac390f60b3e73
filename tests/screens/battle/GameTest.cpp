// The battle scene's construction: what stands before and after the tutorial, the background
// builder, the plates, the hidden panels and their toggles, the trophy rule, the new-armour
// window and the story of a return from a restructure.
#include <string>

#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Menu.h"
#include "screens/battle/BgObj.h"
#include "screens/common/Modal.h"
#include "tests/screens/battle/GameTestSupport.h"

using GameTest = BattleTest;

TEST_F(GameTest, AfterTheTutorialTheWholeScreenIsBuilt) {
    start();
    // at() searches the battle scene's direct children, so these parts hang on the scene itself.
    // Pieces inside the battle layer need onBattle(), and the footer tabs are looked up on the
    // display.
    for (int t : {tag::Hud, tag::HeaderBg, tag::FooterBg, tag::BattleLayer, tag::StagePlate, tag::AreaPlate,
                  tag::MainStatus, tag::SettingButton, tag::TrophyButton})
        EXPECT_NE(at(t), nullptr) << "tag " << t;
    EXPECT_EQ(at(tag::Hud)->getName(), "ui");
    EXPECT_EQ(game->getHud(), at(tag::Hud));
    // The panels are built together with the scene and merely hidden, so a toggle has a node to
    // show. The ASSERT stops the test before a missing panel is dereferenced.
    for (int panel : {tag::PlayerUpgrade, tag::MercenaryUpgrade, tag::Relic, tag::Shop}) {
        ASSERT_NE(at(panel), nullptr) << panel;
        EXPECT_FALSE(at(panel)->isVisible()) << panel;
    }
    ASSERT_NE(onBattle(tag::Player), nullptr);
    // The hero's tag value doubles as its z-order, so changing the tag also changes what it is
    // drawn in front of.
    EXPECT_EQ(onBattle(tag::Player)->getLocalZOrder(), tag::Player);
    EXPECT_EQ(onBattle(tag::Player)->getPositionY(), screen.top - 470);
    EXPECT_NE(game->getHud()->getChildByTag(tag::HudPlayerTab), nullptr) << "footer tabs";

    // The battle layer in its order: sky, strips, ground; the opaque ones are copied unblended.
    for (int t : {tag::Sky, tag::StripB, tag::StripC, tag::StripD, tag::StripE, tag::Ground})
        ASSERT_NE(onBattle(t), nullptr) << t;
    auto* ground = dynamic_cast<eng::Sprite*>(onBattle(tag::Ground));
    EXPECT_EQ(ground->getColor(), eng::Color3B(64, 40, 48));
    EXPECT_EQ(ground->getBlendMode(), eng::BlendMode::None);
    EXPECT_EQ(ground->getPositionY(), onBattle(tag::StripE)->getPositionY() - 136);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(onBattle(tag::Sky))->getBlendMode(), eng::BlendMode::None);
    EXPECT_EQ(dynamic_cast<BgObj*>(onBattle(tag::StripB))->getSpeed(), -800);
    EXPECT_EQ(dynamic_cast<BgObj*>(onBattle(tag::StripC))->getSpeed(), -1000);
    EXPECT_EQ(dynamic_cast<BgObj*>(onBattle(tag::StripE))->getSpeed(), -1200);

    // Stage 0 of area 0: the whole line-up waits in a row; no previous area on the plate.
    EXPECT_EQ(game->getMobs().size(), 10u);
    // Each monster is tagged with its stage number, so stage 0 leaves slots 0 to 9 filled, ten in
    // all.
    for (int s = 0; s <= 9; ++s) EXPECT_NE(onBattle(tag::mob(s)), nullptr) << s;
    EXPECT_EQ(at(tag::AreaIconPrev), nullptr);
    // Area and stage are stored from 0 and shown from 1: area 0 reads "1" with "2" next, and stage
    // 0 reads "1".
    EXPECT_EQ(text(tag::AreaNumber), "1");
    EXPECT_EQ(text(tag::AreaNumberNext), "2");
    EXPECT_EQ(dynamic_cast<eng::Label*>(at(tag::StageCounter))->getString(), "1");
}

TEST_F(GameTest, DuringTheTutorialThereIsNoHeroNoSideButtonsAndNoFooter) {
    // Passing false skips endTutorial(), so the fresh model is still in the tutorial when the
    // scene is built.
    start(false);
    for (int t : {tag::StagePlate, tag::AreaPlate, tag::MainStatus, tag::Shop})
        EXPECT_NE(at(t), nullptr) << t;
    EXPECT_FALSE(game->getMobs().empty());
    EXPECT_EQ(onBattle(tag::Player), nullptr);
    EXPECT_EQ(at(tag::SettingButton), nullptr);
    EXPECT_EQ(at(tag::TrophyButton), nullptr);
    // The display itself exists during the tutorial; what is absent is its footer, seen by the
    // missing hero tab.
    EXPECT_EQ(game->getHud()->getChildByTag(tag::HudPlayerTab), nullptr);
    // A tap before the hero exists does nothing.
    game->tap(screen.centre());
    EXPECT_EQ(model->getTapNum(), 0);
    EXPECT_EQ(at(tag::TapSpark), nullptr);
}

TEST_F(GameTest, AStartedLineUpSkipsTheStagesAlreadyDoneAndThePlateShowsTheArea) {
    // Area and stage go into the model before start(), because the line-up and the plate are built
    // from them as the scene is entered.
    model->setArea(5);
    model->setStage(3);
    start();
    // Stages 0 to 2 are done, so slots 3 to 9 remain: 10 - 3 = 7 monsters.
    EXPECT_EQ(game->getMobs().size(), 7u);
    EXPECT_EQ(onBattle(tag::mob(2)), nullptr);
    EXPECT_EQ(front()->getStage(), 3);
    // The first monster in the list is the node tagged for stage 3: tags follow the stage number,
    // not the position in the list.
    EXPECT_EQ(front(), onBattle(tag::mob(3)));
    // Previous, current and next area as shown: 5, 6, 7.
    EXPECT_NE(at(tag::AreaIconPrev), nullptr);
    EXPECT_EQ(text(tag::AreaNumberPrev), "5");
    EXPECT_EQ(text(tag::AreaNumber), "6");
    EXPECT_EQ(text(tag::AreaNumberNext), "7");
    EXPECT_EQ(dynamic_cast<eng::Label*>(at(tag::StageCounter))->getString(), "4");
    // The sky of background 1 (areas 5..9).
    EXPECT_NE(eng::SpriteFrameCache::getInstance()->findSpriteFrame("main_bg_b_01.png"), nullptr);
}

TEST_F(GameTest, PanelsToggleAndOpeningThemAdvancesTheTutorialOnlyInItsStates) {
    start();
    game->togglePlayerUpgrade();
    EXPECT_TRUE(game->isVisiblePlayerUpgrade());
    game->togglePlayerUpgrade();
    EXPECT_FALSE(game->isVisiblePlayerUpgrade());
    game->toggleShop();
    EXPECT_TRUE(game->isVisibleShop());
    // The logged number matches the visibility before the switch: 0 when the shop opens, 1 when it
    // closes.
    EXPECT_TRUE(app.logged("toggle 0"));
    game->toggleShop();
    EXPECT_TRUE(app.logged("toggle 1"));
    EXPECT_FALSE(game->isVisibleShop());

    // The tutorial states that wait for the hero and the party panels.
    struct Case {
        int state;
        bool party;  // the party panel, else the hero panel
        int after;
    };
    // The hero panel moves state 7 to 8 and the party panel moves 19 to 20. State 6 is too early
    // for the hero panel, and in state 7 the party panel is the wrong one, so both stay put.
    const Case cases[] = {{7, false, 8}, {6, false, 6}, {19, true, 20}, {7, true, 7}};
    for (const Case& c : cases) {
        // The loop below can only raise the state. Without a new save the last case would start
        // from the 20 left by the third and never get back to 7.
        freshGame();
        while (model->getTutorialState() < c.state) model->incTutorialState();
        // The tutorial must not be ended here, or the state just reached would be lost before the
        // toggle.
        start(false);
        const auto toggle = [&] { c.party ? game->toggleMercenaryUpgrade() : game->togglePlayerUpgrade(); };
        toggle();
        EXPECT_EQ(model->getTutorialState(), c.after) << "state " << c.state;
        toggle();  // closing changes nothing
        EXPECT_EQ(model->getTutorialState(), c.after) << "state " << c.state;
    }
}

TEST_F(GameTest, TheRelicPanelOpensUnderItsHelpStoryTheFirstTimeOnly) {
    start();
    game->toggleRelic();
    EXPECT_TRUE(game->isVisibleRelic()) << "shown at once, under the story";
    ASSERT_NE(story(), nullptr);
    EXPECT_FALSE(model->isShowHelp(8));
    // This is read while the story is still on screen: the file is recorded when the story starts,
    // not when it ends.
    EXPECT_TRUE(model->isShowStoryFile("story/_help_08.plist"));
    finishStory();
    eng::Node* hint = at(tag::Hint);
    ASSERT_NE(hint, nullptr) << "the pointing hint after the story";
    EXPECT_EQ(hint->getPosition(), eng::Vec2(screen.cx + 180, screen.cy - 60));
    EXPECT_TRUE(dynamic_cast<eng::Sprite*>(hint)->isFlippedY());
    app.advance(10.5);
    // The hint is looked up again by tag, since the earlier pointer refers to a node that has been
    // removed by now.
    EXPECT_EQ(at(tag::Hint), nullptr) << "five blinks, then gone";

    // The first toggle closes the panel and the second reopens it, which is the second opening the
    // help must stay away from.
    game->toggleRelic();
    game->toggleRelic();
    EXPECT_TRUE(game->isVisibleRelic());
    EXPECT_EQ(story(), nullptr) << "no help the second time";
}

TEST_F(GameTest, TheTrophyButtonIsRebuiltOnlyWhenItsStateChanges) {
    start();
    EXPECT_EQ(game->getTrophyState(), 0);
    eng::Node* plain = at(tag::TrophyButton);
    ASSERT_NE(plain, nullptr);
    auto dispatch = [&] {
        app.director().getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
    };
    dispatch();
    dispatch();
    // Comparing node pointers shows whether the button was replaced; an equal-looking new button
    // would fail here.
    EXPECT_EQ(at(tag::TrophyButton), plain) << "no change, no rebuild";

    // 2 to the power of 80 does not fit in 64 bits, so the shift has to be done on a cpp_int.
    model->setTotalTapNum(cpp_int(1) << 80);  // the tap achievement is reached
    dispatch();
    EXPECT_EQ(game->getTrophyState(), 1);
    eng::Node* waiting = at(tag::TrophyButton);
    ASSERT_NE(waiting, plain);
    // The tag belongs to a container whose first child is the menu item, so the image and the
    // position are read from that child.
    auto* item = dynamic_cast<eng::MenuItemSprite*>(waiting->getChildren().front().get());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(shows(item->getNormalImage(), "main_trophy_1.png"));
    EXPECT_EQ(item->getPosition(), eng::Vec2(screen.ox + 10, screen.top - 210));
    dispatch();
    EXPECT_EQ(at(tag::TrophyButton), waiting);
}

TEST_F(GameTest, TheTrophyPlaysItsHelpFirstAndOpensTheWindowWhenItEnds) {
    start();
    // This point lies 30 to the right of the item position checked in the previous test.
    const eng::Vec2 trophy(screen.ox + 40, screen.top - 210);
    app.tap(trophy);
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(at(tag::DialogSlot), nullptr);
    finishStory();
    ASSERT_NE(at(tag::DialogSlot), nullptr) << "the window opens when the help ends";
    // The first window is taken away by hand; left in place, it would satisfy the last check even
    // if the second tap did nothing.
    at(tag::DialogSlot)->removeFromParent();
    app.frames(1);
    app.tap(trophy);
    EXPECT_EQ(story(), nullptr);
    EXPECT_NE(at(tag::DialogSlot), nullptr) << "later taps open it at once";
}

TEST_F(GameTest, TheNewArmourWindowShowsTheCompanionsArmourAndClearsTheCode) {
    start();
    model->setPrestigeArmor(7);  // companion 1, armour 2
    game->showPrestigeArmor();
    // Showing the window uses up the code. Zero stands for no new armour, so the same one is not
    // announced again.
    EXPECT_EQ(model->getPrestigeArmor(), 0);
    auto* dialog = dynamic_cast<Modal*>(at(tag::DialogSlot));
    ASSERT_NE(dialog, nullptr);
    const std::string tree = kit::TestApp::dump(dialog->getChildLayer());
    TranslateManager* texts = TranslateManager::getInstance();
    EXPECT_NE(tree.find("仲間の新装備GET!!"), std::string::npos) << tree;
    // The companion's name and the armour's name are expected as one run of text with nothing
    // between them.
    EXPECT_NE(tree.find(texts->getMercenaryName(1) + texts->getMercenaryArmorName(1, 2)), std::string::npos);
    const auto [pattern, value] = texts->getMercenaryArmorTypeDetail(texts->getMercenaryArmorType(1, 2));
    std::string effect = pattern;
    // The text shows the effect at armour level 1, which is value + 3: a value of 2 reads 5. The
    // pattern must contain "%d", because replace() throws when find() returns npos.
    effect.replace(effect.find("%d"), 2, std::to_string(value + 3));
    EXPECT_NE(tree.find(effect), std::string::npos) << tree;
    EXPECT_NE(dialog->getChildLayer()->getChildByName("particle"), nullptr);
}

TEST_F(GameTest, AReturnFromARestructurePlaysItsStoryAndThenTheNewArmour) {
    struct Case {
        bool helpShown;
        int armor;
        const char* file;
    };
    for (const Case& c : {Case{false, 7, "story/_help_07.plist"}, Case{true, 0, "story/_risutora.plist"}}) {
        // The first case records help story 7 in the save, so the second needs a new one for its
        // check of that record to mean anything.
        freshGame();
        if (c.helpShown) model->setShowHelp(7);
        // The flag and the armour code are set before start(), since the return is handled while
        // the scene is being entered; the flag is already back at 0 right afterwards.
        model->setPrestigeMovie(1);
        model->setPrestigeArmor(c.armor);
        start();
        EXPECT_EQ(model->getPrestigeMovie(), 0);
        ASSERT_NE(story(), nullptr) << c.file;
        // The record tells which of the two stories ran. In the second case setShowHelp(7) marks
        // the help as seen but leaves its file unrecorded, so a true value would mean the wrong
        // story was played.
        EXPECT_EQ(model->isShowStoryFile("story/_help_07.plist"), !c.helpShown) << c.file;
        finishStory();
        // The armour window follows the story when a code was waiting; with code 0 the story ends
        // and nothing opens.
        EXPECT_EQ(at(tag::DialogSlot) != nullptr, c.armor > 0) << c.file;
        EXPECT_EQ(model->getPrestigeArmor(), 0);
    }
}

// A footer tab tapped while another tab's panel is open closes that panel and turns its tab back
// to the normal face; only the tapped tab shows the selected one.
TEST_F(GameTest, ATabTappedOverAnOpenPanelClosesItAndResetsItsTab) {
    start();
    UI* hud = game->getHud();
    ASSERT_NE(hud, nullptr);
    // The tap goes through the app's input at the centre of the tab, not through a direct toggle
    // call, so the tab's own handling is tested. A failed ASSERT in here leaves just the lambda,
    // not the whole test.
    const auto tapTab = [&](int tabTag) {
        eng::Node* bg = hud->getChildByTag(tabTag);
        ASSERT_NE(bg, nullptr);
        app.tap(bg->convertToWorldSpace(
            eng::Vec2(bg->getContentSize().width / 2, bg->getContentSize().height / 2)));
        app.frames(1);
    };
    // Gives 1 for the selected frame and 0 for anything else, including a missing tab, because
    // shows() is false for a null node.
    const auto face = [&](int tabTag) {
        return shows(hud->getChildByTag(tabTag), "footer_bg_1.png") ? 1 : 0;
    };
    tapTab(tag::HudPlayerTab);
    // The later steps build on this one: each tap needs the panel opened by the tap before it to
    // be still open.
    ASSERT_TRUE(game->isVisiblePlayerUpgrade());
    EXPECT_EQ(face(tag::HudPlayerTab), 1);

    tapTab(tag::HudShopTab);
    EXPECT_TRUE(game->isVisibleShop());
    EXPECT_FALSE(game->isVisiblePlayerUpgrade()) << "the hero panel closed";
    EXPECT_EQ(face(tag::HudPlayerTab), 0) << "and its tab turned back";
    EXPECT_EQ(face(tag::HudShopTab), 1);

    // A third tab shows that the rule is not tied to the hero panel: here it is the shop that
    // closes and gets its normal face back.
    tapTab(tag::HudMercenaryTab);
    EXPECT_TRUE(game->isVisibleMercenaryUpgrade());
    EXPECT_FALSE(game->isVisibleShop());
    EXPECT_EQ(face(tag::HudShopTab), 0);
    EXPECT_EQ(face(tag::HudMercenaryTab), 1);
}
