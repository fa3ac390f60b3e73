// The windows opened from the battle scene's side buttons: the trophy window pays a reached
// goal once and the trophy button turns back, the settings overlay and the trophy window close
// themselves on the back key (the scene does not quit), and the data transfer leaves for the
// cloud scene and comes back to a new battle scene.
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "screens/battle/Game.h"
#include "screens/windows/Achievement.h"
#include "screens/windows/CloudSave.h"
#include "screens/windows/Setting.h"
#include "tests/screens/windows/WindowsTestSupport.h"

// Adds the battle scene to the window fixture: the scripted host, the model and the tap positions
// are shared by the tests. `game` and `screen` are filled by start(), so the helpers below must
// not be used before it.
class WindowsInBattleTest : public WindowsTest {
protected:
    WindowsInBattleTest() {
        auto* frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet :
             {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0"}) {
            const std::string base = sheet;
            frames->addSpriteFramesWithFile(base + ".plist", base + ".png");
        }
        host.answer(hostmethod::isNetworkConnected, true);
    }

    // Ends the tutorial and marks the help story as seen before the scene is made, so neither
    // covers the buttons. Model values that the scene should show from its first frame, such as a
    // kill count, have to be set before this call. The result is null if the scene's first child
    // is not a Game.
    Game* start() {
        endTutorial();
        model->setShowHelp(2);  // the trophy's help story was seen
        app.run(Game::scene());
        game = dynamic_cast<Game*>(app.scene()->getChildren().front().get());
        screen = ScreenFrame::current();
        return game;
    }
    eng::Node* slot() const { return game->getChildByTag(tag::DialogSlot); }
    // Taps are measured from the left edge and the top, with y growing upwards: the trophy button
    // is tapped 80 units below the settings button (210 against 130).
    void tapTrophy() { app.tap(screen.ox + 40, screen.top - 210); }
    void tapSettings() { app.tap(screen.ox + 40, screen.top - 130); }
    bool trophyWaiting() const {
        return shows(game->getChildByTag(tag::TrophyButton)->getChildren().front().get(),
                     "main_trophy_1.png");
    }

    ScriptedHost host;
    DataManager* model = DataManager::getInstance();
    Game* game = nullptr;
    ScreenFrame screen;
};

TEST_F(WindowsInBattleTest, AClaimedTrophyPaysOnceAndTheButtonTurnsBack) {
    model->setZakoKillNum(100);
    start();
    ASSERT_TRUE(trophyWaiting());
    tapTrophy();
    auto* window = dynamic_cast<Achievement*>(slot());
    ASSERT_NE(window, nullptr);
    app.advance(0.5);
    const int before = model->getDiamond();
    eng::Node* row = window->getContentLayer()->getChildByTag(Achievement::kList)->getChildByName("bg_0");
    const eng::Vec2 claim = worldCentre(row->getChildByTag(Achievement::kClaim));
    sounds.take();
    app.tap(claim);
    app.tap(claim);
    EXPECT_EQ(model->getDiamond(), before + 15);
    EXPECT_EQ(model->getAchievementLv(0), 1);
    EXPECT_FALSE(trophyWaiting()) << "nothing else to claim";
    // The battle scene's counters take the reward at once: the display's slides out with its
    // pulse (the one sound heard, for the claim itself is silent) and the shop's shows it.
    eng::Node* hudPanel = game->getChildByTag(tag::Hud)->getChildByTag(tag::HudDiamondPanel);
    ASSERT_NE(hudPanel, nullptr);
    EXPECT_GT(hudPanel->getNumberOfRunningActions(), 0u) << "the counter pulses";
    EXPECT_EQ(text(game->getChildByTag(tag::Shop)->getChildByTag(tag::ShopDiamondCount)),
              std::to_string(before + 15));
    EXPECT_EQ(sounds.take(), std::vector<std::string>{"se/diamond.mp3"});

    app.backKey();
    EXPECT_FALSE(window->isOpen());
    app.advance(0.4);
    EXPECT_EQ(slot(), nullptr);
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 0);
}

TEST_F(WindowsInBattleTest, TheSettingsOverlayClosesOnTheBackKeyAndTheNextOneQuits) {
    start();
    tapSettings();
    auto* overlay = dynamic_cast<Setting*>(slot());
    ASSERT_NE(overlay, nullptr);
    app.advance(0.5);
    // Ten units from the left edge at mid height lies beside the frame.
    app.tap(10, screen.cy);
    EXPECT_FALSE(overlay->isOpen()) << "a tap outside the frame";
    app.advance(0.4);
    ASSERT_EQ(slot(), nullptr);

    tapSettings();
    app.advance(0.5);
    app.backKey();
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 0) << "the overlay took the key";
    app.advance(0.4);
    EXPECT_EQ(slot(), nullptr);
    // With the slot empty the same key reaches the scene, and the count of quit requests goes from
    // 0 to 1.
    app.backKey();
    EXPECT_EQ(host.callCount(hostmethod::applicationFinish), 1);
}

TEST_F(WindowsInBattleTest, TheDataTransferLeavesForTheCloudSceneAndComesBack) {
    start();
    tapSettings();
    app.advance(0.5);
    app.tap(worldCentre(app.findByName(Setting::kTransferName)));
    app.frames(1);
    // CloudSave is the running scene itself, while Game is the first child of its scene, hence the
    // different casts here and at the end.
    ASSERT_NE(dynamic_cast<CloudSave*>(app.scene()), nullptr);
    host.cloudSaveTime(0, 0);
    app.frames(1);
    app.tap(worldCentre(app.findByName(CloudSave::kCloseName)));
    app.frames(1);
    EXPECT_NE(dynamic_cast<Game*>(app.scene()->getChildren().front().get()), nullptr);
}
