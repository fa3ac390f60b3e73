// The tutorial of a new game, played as a player plays it: each story read to its end with its
// next button, taps on the monster, the tabs and the panels' buttons pressed where they stand,
// from state 0 to the full screen; with the hints, the ignored taps of the states that wait for
// a panel, the coins each wait needs, the gift of the third story, the end's actions in one
// frame and the first save. Review images of tutorial steps with their hints.
#include <algorithm>
#include <string>

#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "screens/battle/Player.h"
#include "screens/common/CButton.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "screens/panels/PlayerUpgrade.h"
#include "tests/screens/battle/GameTestSupport.h"

class TutorialTest : public BattleTest {
protected:
    TutorialTest() {
        ModelRandom::setNextSource([] { return 99u; });  // no critical hits, no sideways hops
    }

    int state() const { return model->getTutorialState(); }

    // Where a node's middle lies on the screen.
    static eng::Vec2 middleOf(eng::Node* node) {
        const eng::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    }
    void press(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        app.tap(middleOf(node));
    }

    // A footer tab's button: the item of the menu on the tab's background.
    eng::Node* tabButton(int tabTag) const {
        eng::Node* tab = game->getHud()->getChildByTag(tabTag);
        if (!tab || tab->getChildren().empty()) return nullptr;
        eng::Node* menu = tab->getChildren().front().get();
        return menu->getChildren().empty() ? nullptr : menu->getChildren().front().get();
    }
    PlayerUpgrade* heroPanel() const { return dynamic_cast<PlayerUpgrade*>(at(tag::PlayerUpgrade)); }
    MercenaryUpgrade* partyPanel() const {
        return dynamic_cast<MercenaryUpgrade*>(at(tag::MercenaryUpgrade));
    }
    eng::Node* heroLvUpButton() const {
        eng::Node* view = heroPanel()->getChildByTag(PlayerUpgrade::kScrollView);
        return view ? view->getChildByTag(PlayerUpgrade::kLvUpBtn) : nullptr;
    }
    eng::Node* storyNextButton() const {
        eng::Node* menu = story() ? story()->getContentLayer()->getChildByTag(Scenario::kNext) : nullptr;
        return menu && !menu->getChildren().empty() ? menu->getChildren().front().get() : nullptr;
    }
    eng::Sprite* hint() const { return dynamic_cast<eng::Sprite*>(at(tag::Hint)); }

    static size_t pagesOf(const std::string& path) {
        eng::ValueMap root =
            eng::PropertyList::readMapFromFile(eng::FileUtils::getInstance()->fullPathForFilename(path));
        return root["scenario"].asValueVector().size();
    }

    // Reads the running story page by page with its next button until its end moves the
    // tutorial on; returns the presses it took. The step the end leads to has not run yet.
    size_t readStory() {
        const int waiting = state();
        size_t presses = 0;
        app.advance(0.3);  // the story pops in
        while (state() == waiting && presses < 40 && storyNextButton()) {
            press(storyNextButton());
            ++presses;
            for (int f = 0; f < 9 && state() == waiting; ++f) app.frames(1);
        }
        EXPECT_EQ(state(), waiting + 1);
        return presses;
    }
    // The ended story slides away, swallowing taps until it is gone.
    void waitForStoryToLeave() {
        app.advance(1.0);
        EXPECT_EQ(story(), nullptr);
    }
    // A tutorial story: recorded as shown, playing, and ended only by its last page.
    void expectStoryRead(int n) {
        const std::string path = "story/_tutorial_0" + std::to_string(n) + ".plist";
        EXPECT_TRUE(model->isShowStoryFile(path)) << path;
        ASSERT_NE(story(), nullptr) << path;
        EXPECT_EQ(readStory(), pagesOf(path)) << path;
    }

    // Taps the front monster every other frame until the tutorial leaves `waiting`; while it
    // waits, fewer than `coins` coins have landed.
    void tapMonstersUntilCoins(int waiting, int coins) {
        cpp_int landed = 0;  // no step has looked yet
        for (int i = 0; i < 6000 && state() == waiting; ++i) {
            // A frame's step sees the coins that had landed before it began.
            ASSERT_LT(landed, coins) << "the tutorial should have gone on";
            if (front() && i % 2 == 0) app.tap(middleOf(front()));
            landed = model->getCoin();
            app.frames(1);
        }
        EXPECT_GE(model->getCoin(), coins);
    }

    // A tap on the battle field that the tutorial ignores: no strike, no count, no step.
    void expectTapIgnored() {
        const cpp_int taps = model->getTapNum();
        const int before = state();
        app.tap(field);
        EXPECT_EQ(model->getTapNum(), taps) << "state " << before;
        EXPECT_EQ(at(tag::TapSpark), nullptr) << "state " << before;
        EXPECT_EQ(state(), before);
    }

    void expectArrowHintAt(const eng::Vec2& where) {
        eng::Sprite* arrow = hint();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getPosition(), where);
        EXPECT_EQ(arrow->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        EXPECT_GT(arrow->getNumberOfRunningActions(), 0u) << "it blinks";
    }
    void expectTapHintPlaced() {
        eng::Sprite* hand = hint();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getAnchorPoint(), eng::Vec2(1, 0));
        EXPECT_EQ(hand->getPosition(), eng::Vec2(screen.cx + 127, screen.cy - 22));
    }

    // What the end of the tutorial adds, present or absent as a whole.
    void expectFullScreen(bool present) {
        const auto has = [](eng::Node* parent, int tag) { return parent && parent->getChildByTag(tag); };
        for (int tag : {PlayerUpgrade::kUnitMenu, PlayerUpgrade::kEquipMenu, PlayerUpgrade::kStoryMenu,
                        PlayerUpgrade::kCloseMenu})
            EXPECT_EQ(has(heroPanel(), tag), present) << "hero panel " << tag;
        for (int tag : {tag::PartyHelpMenu, tag::PartyBookMenu, tag::PartyUnitMenu, tag::PartyCloseMenu})
            EXPECT_EQ(has(partyPanel(), tag), present) << "party panel " << tag;
        for (int tag : {tag::SettingButton, tag::TrophyButton}) EXPECT_EQ(has(game, tag), present) << tag;
        for (int tag : {tag::HudRelicTab, tag::HudShopTab})
            EXPECT_EQ(has(game->getHud(), tag), present) << tag;
    }

    const eng::Vec2 field{288, 600};
};

TEST_F(TutorialTest, ANewPlayerIsLedFromTheFirstStoryToTheFullScreen) {
    ScriptedHost host;
    start(false);
    ASSERT_EQ(state(), 0);
    expectFullScreen(false);

    // 0, 1: the opening story over an empty field; nothing under it can be tapped.
    app.frames(1);
    EXPECT_EQ(state(), 1);
    app.advance(0.3);
    app.tap(field);
    EXPECT_EQ(model->getTapNum(), 0);
    EXPECT_EQ(onBattle(tag::Player), nullptr);
    expectStoryRead(0);

    // 2, 3: the hero walks in; the hand fades in once he stands before the monster.
    app.frames(1);
    EXPECT_EQ(state(), 3);
    EXPECT_NE(onBattle(tag::Player), nullptr);
    expectTapHintPlaced();
    EXPECT_EQ(hint()->getOpacity(), 0);
    app.advance(2.9);
    EXPECT_EQ(hint()->getOpacity(), 0) << "it waits 3 s";
    app.advance(0.3);
    EXPECT_EQ(hint()->getOpacity(), 255);
    float least = 0, most = 0;  // it rocks between -10 and 10 degrees
    for (int f = 0; f < 18; ++f) {
        app.frames(1);
        least = std::min(least, hint()->getRotation());
        most = std::max(most, hint()->getRotation());
    }
    EXPECT_NEAR(least, -10, 1);
    EXPECT_NEAR(most, 10, 1);
    // Coins count only when they land: the second monster's coins are in the air at first.
    tapMonstersUntilCoins(3, 5);
    EXPECT_EQ(hint(), nullptr);

    // 4, 5: the second story.
    app.frames(1);
    EXPECT_EQ(state(), 5);
    expectStoryRead(1);

    // 6, 7: the hero tab, pointed at; taps on the field do nothing while it waits.
    EXPECT_EQ(tabButton(tag::HudPlayerTab), nullptr);
    app.frames(1);
    EXPECT_EQ(state(), 7);
    expectArrowHintAt(eng::Vec2(screen.cx - 211, screen.oy + 250));
    ASSERT_NE(tabButton(tag::HudPlayerTab), nullptr);
    EXPECT_EQ(tabButton(tag::HudMercenaryTab), nullptr);
    waitForStoryToLeave();
    expectTapIgnored();
    press(tabButton(tag::HudPlayerTab));
    EXPECT_TRUE(game->isVisiblePlayerUpgrade());

    // 8, 9: the level-up button, pointed at; the first level-up moves on.
    EXPECT_EQ(state(), 8);
    expectTapIgnored();
    app.frames(1);
    EXPECT_EQ(state(), 9);
    expectArrowHintAt(eng::Vec2(screen.cx + 194, screen.cy + 50));
    expectTapIgnored();
    press(heroLvUpButton());
    EXPECT_EQ(model->getPlayerLv(), 2);
    EXPECT_EQ(state(), 10);

    // 10, 11: the third story, the arrow gone.
    app.frames(1);
    EXPECT_EQ(state(), 11);
    EXPECT_EQ(hint(), nullptr);
    expectStoryRead(2);

    // 12, 13: the panel closes, the hand shows at once; the next tap strikes and moves on.
    app.frames(1);
    EXPECT_EQ(state(), 13);
    EXPECT_FALSE(game->isVisiblePlayerUpgrade());
    EXPECT_TRUE(shows(game->getHud()->getChildByTag(tag::HudPlayerTab), "footer_bg_0.png"));
    expectTapHintPlaced();
    app.advance(0.2);
    EXPECT_EQ(hint()->getOpacity(), 255);
    waitForStoryToLeave();
    const cpp_int taps = model->getTapNum();
    app.tap(field);
    EXPECT_EQ(model->getTapNum(), taps + 1);
    EXPECT_NE(at(tag::TapSpark), nullptr);
    EXPECT_EQ(state(), 14);
    app.frames(1);
    EXPECT_EQ(state(), 15);
    EXPECT_EQ(hint(), nullptr);

    // 15, 16, 17: seven coins, then the fourth story, which ends with a gift of 50 coins.
    tapMonstersUntilCoins(15, 7);
    app.frames(1);
    EXPECT_EQ(state(), 17);
    app.advance(3.0);  // every coin still in the air lands under the story
    const cpp_int before = model->getCoin();
    expectStoryRead(3);
    EXPECT_EQ(model->getCoin(), before + 50);
    EXPECT_EQ(tabButton(tag::HudMercenaryTab), nullptr) << "the gift comes first";

    // 18, 19: the party tab, pointed at.
    app.frames(1);
    EXPECT_EQ(state(), 19);
    expectArrowHintAt(eng::Vec2(screen.cx - 70, screen.oy + 250));
    waitForStoryToLeave();
    expectTapIgnored();
    press(tabButton(tag::HudMercenaryTab));
    EXPECT_TRUE(game->isVisibleMercenaryUpgrade());

    // 20, 21: the first companion's hire button, pointed at; hiring moves on.
    EXPECT_EQ(state(), 20);
    expectTapIgnored();
    app.frames(1);
    EXPECT_EQ(state(), 21);
    expectArrowHintAt(eng::Vec2(screen.cx + 194, screen.cy + 50));
    expectTapIgnored();
    press(partyPanel()->getRowButton(0));
    EXPECT_EQ(model->getMercenaryLv(0), 1);
    EXPECT_NE(onBattle(tag::Mercenary), nullptr);
    EXPECT_EQ(state(), 22);

    // 22, 23: the last story, the arrow gone.
    app.frames(1);
    EXPECT_EQ(state(), 23);
    EXPECT_EQ(hint(), nullptr);
    expectStoryRead(4);

    // 24: everything the full screen has comes in one frame, and the tutorial is over.
    EXPECT_EQ(state(), 24);
    expectFullScreen(false);
    app.frames(1);
    EXPECT_EQ(state(), 25);
    EXPECT_TRUE(model->getTutorialEndFlg());
    expectFullScreen(true);
    EXPECT_EQ(at(tag::VaruButton), nullptr) << "the cross-promotion button waits for the next scene";
    app.frames(3);
    EXPECT_EQ(state(), 25);

    // The back key now works: once the story is gone it saves and quits, and the next start is
    // a returning player's, with the full screen at once.
    waitForStoryToLeave();
    app.backKey();
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 1);
    app.director().reset();
    DataManager::destroyInstance();
    model = DataManager::getInstance();
    EXPECT_TRUE(model->getTutorialEndFlg());
    EXPECT_EQ(model->getMercenaryLv(0), 1);
    start(false);
    app.frames(1);
    EXPECT_EQ(story(), nullptr);
    EXPECT_NE(onBattle(tag::Player), nullptr);
    EXPECT_NE(tabButton(tag::HudShopTab), nullptr);
    EXPECT_NE(at(tag::SettingButton), nullptr);
}

TEST_F(TutorialTest, TheCoinWaitsGoOnAtFiveAndSevenCoinsExactly) {
    struct Case {
        int state;
        int coins;
        int after;
    };
    for (const Case& c : {Case{3, 4, 3}, Case{3, 5, 4}, Case{15, 6, 15}, Case{15, 7, 16}}) {
        freshGame();
        while (state() < c.state) model->incTutorialState();
        model->addCoin(c.coins);
        start(false);
        app.frames(1);
        EXPECT_EQ(state(), c.after) << "state " << c.state << " with " << c.coins << " coins";
    }
}

class TutorialReviewTest : public TutorialTest {
protected:
    void shoot(const std::string& name) {
        const std::string path = reviewPath(name);
        ASSERT_TRUE(kit::screenshot(path)) << path;
        EXPECT_FALSE(app.logged("no frame")) << name << " asked for a frame the sheets lack";
    }
    // The battle scene of a new game at `state`, with the hero and the tabs of the steps before.
    void startAt(int at) {
        while (state() < at) model->incTutorialState();
        start(false);
        if (at > 2) game->initCharactor();
        if (at > 6) game->getHud()->showPlayerUpgradeBtn(true);
    }
};

TEST_F(TutorialReviewTest, TheHandOverTheFirstMonster) {
    startAt(2);
    app.advance(3.4);
    ASSERT_EQ(state(), 3);
    shoot("tutorial_tap_hint.png");
}

TEST_F(TutorialReviewTest, TheArrowOverTheHeroLevelUp) {
    startAt(6);
    model->addCoin(5);
    app.frames(1);
    press(tabButton(tag::HudPlayerTab));
    app.advance(0.6);
    ASSERT_EQ(state(), 9);
    shoot("tutorial_levelup_hint.png");
}

TEST_F(TutorialReviewTest, TheArrowOverTheFirstHire) {
    startAt(18);
    model->addCoin(57);
    app.frames(1);
    press(tabButton(tag::HudMercenaryTab));
    app.advance(0.6);
    ASSERT_EQ(state(), 21);
    shoot("tutorial_hire_hint.png");
}
