// The heads-up display: the header and its first pulses, the coin pulse that coins landing
// together share, the coin-boost colour and bar, the footer tabs' faces and the tutorial gates.
#include <string>
#include <vector>

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/ModelClock.h"
#include "model/Utils.h"
#include "screens/battle/Coin.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/battle/HudTestSupport.h"

namespace {

// Drives the heads-up display on the scene that the shared fixture builds and compares what it
// shows, plays and reports with the model. A test first sets up the model, then calls buildScene,
// then lets app time pass, because the display changes its nodes while frames run. The small
// helpers find a node by tag and tell which picture it shows; the fixture adds tapping a tab and
// launching a coin. Sound and achievement counts run on through a test, so a test clears or reads
// them before the stretch it wants to measure.
bool shows(eng::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    return sprite && sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->findSpriteFrame(frame));
}

// Null for a missing parent, a missing tag or a child of another type, so one ASSERT_NE on the
// result covers all three.
eng::Label* label(eng::Node* parent, int tag) {
    return parent ? dynamic_cast<eng::Label*>(parent->getChildByTag(tag)) : nullptr;
}

// dx is the distance from the screen's centre line to the tab's middle; the tabs stand 140 apart.
struct TabCase {
    int kind;
    int tag;
    float dx;
    const char* icon;  // the icon frame without its face number
};
// Tests pick entries by index (0 hero, 1 party, 2 relic), so the order must stay.
const TabCase kTabs[] = {
    {UI::kHero, tag::HudPlayerTab, -210, "footer_p_"},
    {UI::kParty, tag::HudMercenaryTab, -70, "footer_h_"},
    {UI::kRelic, tag::HudRelicTab, 70, "footer_a_"},
    {UI::kShop, tag::HudShopTab, 210, "footer_c_"},
};

}  // namespace

class UITest : public HudTest {
protected:
    UITest() {
        // Every draw gives 0, so chance changes nothing between runs. The source outlives the
        // fixture, which is why the destructor resets it.
        ModelRandom::setNextSource([] { return 0u; });
    }
    ~UITest() override { ModelRandom::reset(); }

    // The face (0 or 1) both the tab's background and its icon show; -1 when they disagree.
    int faceOf(const TabCase& tab) const {
        eng::Node* bg = hud->getChildByTag(tab.tag);
        // front() on an empty child list is undefined, so an empty tab leaves here with -1.
        if (!bg || bg->getChildren().empty()) return -1;
        auto* menu = dynamic_cast<eng::Menu*>(bg->getChildren().front().get());
        auto* item = menu ? dynamic_cast<eng::MenuItemSprite*>(menu->getChildren().front().get()) : nullptr;
        if (!item) return -1;
        // Background and icon must match the same number: for the hero tab, footer_bg_1.png with
        // footer_p_1.png gives 1, while footer_bg_1.png with footer_p_0.png matches neither round
        // and gives -1.
        for (int face : {0, 1}) {
            const std::string n = std::to_string(face) + ".png";
            if (shows(bg, "footer_bg_" + n) && shows(item->getNormalImage(), tab.icon + n)) return face;
        }
        return -1;
    }
    void tapTab(const TabCase& tab) {
        eng::Node* bg = hud->getChildByTag(tab.tag);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(bg, nullptr);
        const eng::Size size = bg->getContentSize();
        // The middle is taken in the tab's own space and then converted, so the tab's top-centre
        // anchor does not shift the tap.
        app.tap(bg->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        app.frames(1);
    }
    // A coin that starts its flight now and lands 1 s later.
    void flyCoin(const cpp_int& amount) {
        eng::RefPtr<Coin> coin = Coin::create(amount);
        ASSERT_NE(coin, nullptr);
        coin->setPosition(200, 300);
        battleLayer->addChild(coin, tag::Drop, tag::Drop);
        // remove() starts the flight to the counter; the coin needs its place and parent before
        // that.
        coin->remove();
    }
};

TEST_F(UITest, TheHeaderShowsTheCountersAndItsFirstPulsesOnlyMakeTheIcons) {
    DataManager* model = DataManager::getInstance();
    // Set before the scene is built, so the texts below come from the header's first drawing.
    // 1234567 is shortened to two decimals, 1.23M.
    model->addCoin(1234567);
    model->setDiamond(42);
    model->setCrystalSeed(7);
    // Clears the count here, so the check for silence further down covers the building of the
    // scene.
    soundsSinceLastCount();
    buildScene();
    const ScreenFrame screen = ScreenFrame::current();

    auto* icon = hud->getChildByTag(tag::HudCoinIcon);
    ASSERT_TRUE(shows(icon, "main_coin.png"));
    EXPECT_FLOAT_EQ(icon->getScale(), 0.75f);
    eng::Label* coins = label(hud, tag::HudCoinAmount);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "1.23M");
    EXPECT_EQ(coins->getColor(), eng::Color3B::white());

    struct Panel {
        int panel, amount, icon;
        float y;
        const char* text;
    };
    for (const Panel& p : {Panel{tag::HudDiamondPanel, tag::HudDiamondAmount, tag::HudDiamondIcon, 399, "42"},
                           Panel{tag::HudSeedPanel, tag::HudSeedAmount, tag::HudSeedIcon, 354, "7"}}) {
        eng::Node* panel = hud->getChildByTag(p.panel);
        ASSERT_TRUE(shows(panel, "main_get_bg.png")) << p.panel;
        // The resting place is one panel width beyond the edge position checked during the pulse,
        // so the slide covers exactly the panel's width.
        EXPECT_EQ(panel->getPosition(),
                  eng::Vec2(screen.W + screen.ox + panel->getContentSize().width, screen.cy + p.y))
            << "resting outside the right edge";
        ASSERT_NE(label(panel, p.amount), nullptr);
        EXPECT_EQ(label(panel, p.amount)->getString(), p.text);
        ASSERT_NE(panel->getChildByTag(p.icon), nullptr);
        // The two counts are added, so a single 0 proves that neither the panel nor its icon is
        // moving.
        EXPECT_EQ(
            panel->getNumberOfRunningActions() + panel->getChildByTag(p.icon)->getNumberOfRunningActions(),
            0u);
    }
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    expectSounds(0);  // making the icons is silent
    EXPECT_EQ(achievementEvents, 0);

    // The next diamond pulse slides the panel in, holds it 1 s and slides it out again.
    eng::Node* panel = hud->getChildByTag(tag::HudDiamondPanel);
    // Read before the pulse, since the panel must come back to exactly this x.
    const float rest = panel->getPositionX();
    model->setDiamond(50);
    hud->animationDiamond();
    app.advance(0.1);
    EXPECT_EQ(panel->getPositionX(), screen.W + screen.ox);
    EXPECT_EQ(label(panel, tag::HudDiamondAmount)->getString(), "50");
    // 0.1 + 0.9 puts this check 1.0 s after the pulse began, still within the hold; the next one,
    // at 1.2 s, must find the panel back at rest.
    app.advance(0.9);
    EXPECT_EQ(panel->getPositionX(), screen.W + screen.ox) << "still out";
    app.advance(0.2);
    EXPECT_EQ(panel->getPositionX(), rest);
    EXPECT_EQ(sounds.take(), std::vector<std::string>{"se/diamond.mp3"});
}

TEST_F(UITest, TenCoinsLandingWithinOnePulseCountAllButSoundAndNotifyOnce) {
    DataManager* model = DataManager::getInstance();
    buildScene();
    // Reading the flag also uses it up, so the loop drains what building the scene left. Without
    // it the check after the pulse could pass on an old request.
    while (model->getReloadPlayerLvupBtn()) {
    }
    soundsSinceLastCount();

    // Ten coins start their flights over three frames, so they land within 0.1 s.
    for (int k = 1; k <= 10; ++k) {
        flyCoin(k);
        // Frames pass after coins 4 and 8, which gives groups of four, four and two.
        if (k % 4 == 0) app.frames(1);
    }
    // The first coins are still short of their 1 s flight here; 0.2 s later even the last group
    // has landed.
    app.advance(0.9);
    EXPECT_EQ(model->getCoin(), 0) << "nothing counts in flight";
    app.advance(0.2);
    // 1 + 2 + ... + 10 = 55, so no coin is lost although ten landings share one sound and one
    // event.
    EXPECT_EQ(model->getCoin(), 55);
    EXPECT_EQ(label(hud, tag::HudCoinAmount)->getString(), "55");
    EXPECT_EQ(achievementEvents, 1);
    expectSounds(1);
    app.advance(0.2);
    EXPECT_TRUE(model->getReloadPlayerLvupBtn()) << "the level-up buttons re-check after the pulse";

    // The next coin after the pulse pulses again.
    flyCoin(100);
    app.advance(1.1);
    EXPECT_EQ(model->getCoin(), 155);
    EXPECT_EQ(achievementEvents, 2);
    expectSounds(1);
}

TEST_F(UITest, TheCoinAmountIsGoldWhileTheBoostRunsAndTurnsWhiteInTheFrameTheBarGoes) {
    DataManager* model = DataManager::getInstance();
    buildScene();
    EXPECT_EQ(hud->getChildByTag(tag::HudCoinBoostBar), nullptr);
    model->startCoin2xTime();
    const int boost = model->getCoin2xTime();
    // The clock is moved by boost - 1 below, which must be a real step that still leaves one
    // second.
    ASSERT_GT(boost, 1);
    app.frames(1);
    eng::Node* bar = hud->getChildByTag(tag::HudCoinBoostBar);
    ASSERT_TRUE(shows(bar, "main_ad_2x_bar.png"));
    ASSERT_NE(label(bar, tag::HudCoinBoostTime), nullptr);
    EXPECT_EQ(label(bar, tag::HudCoinBoostTime)->getString(), Utils::intToHMS(boost));
    eng::Label* coins = label(hud, tag::HudCoinAmount);
    EXPECT_EQ(coins->getColor(), eng::Color3B(254, 215, 0));

    // Moves the model's clock without running app time; the one frame after it is enough for the
    // display to catch up.
    now += boost - 1;
    app.frames(1);
    EXPECT_EQ(label(bar, tag::HudCoinBoostTime)->getString(), "0:00:01");
    EXPECT_EQ(coins->getColor(), eng::Color3B(254, 215, 0));
    now += 1;
    app.frames(1);
    // The bar has left the display, so the pointer held in bar must not be used from here on.
    EXPECT_EQ(hud->getChildByTag(tag::HudCoinBoostBar), nullptr);
    EXPECT_EQ(coins->getColor(), eng::Color3B::white()) << "in the same frame";
}

TEST_F(UITest, TabsShowTheNormalFaceOrTheFaceOfTheComingStateAndATapSelectsIt) {
    endTutorial();
    buildScene(true);
    const ScreenFrame screen = ScreenFrame::current();
    for (const TabCase& tab : kTabs) {
        eng::Node* bg = hud->getChildByTag(tab.tag);
        ASSERT_NE(bg, nullptr) << tab.icon;
        // The anchor is the top edge, so 188 is the height of the tab's top on a 1024-high screen,
        // scaled with the real height.
        EXPECT_EQ(bg->getPosition(), eng::Vec2(screen.cx + tab.dx, screen.H / 1024 * 188)) << tab.icon;
        EXPECT_EQ(bg->getAnchorPoint(), eng::Vec2(0.5f, 1));
        EXPECT_EQ(faceOf(tab), 0) << tab.icon;
    }
    // No panel is open on this scene, so every tab's coming state is "open".
    hud->showRelicBtn(false);
    // The argument is true for the normal face 0 and false for the face of the coming state, 1.
    EXPECT_EQ(faceOf(kTabs[2]), 1);
    hud->showRelicBtn(true);
    EXPECT_EQ(faceOf(kTabs[2]), 0);

    // After the tutorial a tap plays the tab sound twice (its own and closeOther's), selects
    // that tab and redraws the others normal.
    soundsSinceLastCount();
    for (const TabCase& tab : kTabs) {
        SCOPED_TRACE(tab.icon);
        tapTab(tab);
        // Exactly one tab may show face 1. From the second round on this also proves that the tab
        // tapped before went back to 0.
        for (const TabCase& other : kTabs) EXPECT_EQ(faceOf(other), other.kind == tab.kind ? 1 : 0);
        expectSounds(2);
    }
}

TEST_F(UITest, DuringTheTutorialTheHeroAndPartyTabsWorkOnlyInTheirOwnStep) {
    struct Case {
        int state;
        int tab;  // index into kTabs
        bool works;
    };
    // The states must not decrease down the list, because the tutorial state is only ever counted
    // up to reach them.
    const Case cases[] = {{6, 0, false}, {7, 0, true},  {7, 1, false},
                          {8, 0, false}, {19, 1, true}, {19, 0, false}};
    DataManager* model = DataManager::getInstance();
    buildScene();
    soundsSinceLastCount();
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " tab " + kTabs[c.tab].icon);
        while (model->getTutorialState() < c.state) model->incTutorialState();
        // Both tabs go back to face 0 before each tap. Otherwise the hero tab chosen in state 7
        // would still show 1 in state 8, where the tap must do nothing.
        hud->showPlayerUpgradeBtn(true);
        hud->showMercenaryUpgradeBtn(true);
        tapTab(kTabs[c.tab]);
        EXPECT_EQ(faceOf(kTabs[c.tab]), c.works ? 1 : 0);
        // Before the end closeOther does nothing, so a working tab plays its sound once.
        expectSounds(c.works ? 1 : 0);
    }
}
