// The settings overlay: the three switches (stored at once, honoured at once by the sound and
// the notifications), the statistics rows, the store page, the data transfer online and
// offline, closing, and the developer entry that nothing switches on.
#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/ui/Menu.h"
#include "host/DesktopHost.h"
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "model/Utils.h"
#include "screens/common/Modal.h"
#include "screens/windows/CloudSave.h"
#include "screens/windows/Review.h"
#include "screens/windows/Setting.h"
#include "services/AudioManager.h"
#include "tests/screens/windows/WindowsTestSupport.h"

// Drives a real Setting overlay with simulated taps, drags and the back key, then judges it from
// outside: by the settings and notifications files on disk, the sounds counted, the URLs opened
// and the running scene. openOverlay() has to run before anything is tapped, since it starts a
// fresh scene and sets the pointers the checks use. The scene tree holds the overlay, so `overlay`
// is good only until a closed overlay has been removed. The fixture's desktop host serves the
// tests, except the offline one, which swaps it for a scripted host.
class SettingTest : public WindowsTest {
protected:
    Setting* openOverlay() {
        parent = runScene();
        overlay = open(Setting::create(), parent);
        return overlay;
    }
    // Null when no node has the name or the node is not a toggle; the first test asserts on that,
    // the others use the result directly.
    eng::MenuItemToggle* toggle(const char* name) const {
        return dynamic_cast<eng::MenuItemToggle*>(app.findByName(name));
    }
    void tapNamed(const char* name) {
        eng::Node* node = app.findByName(name);
        // A fatal assertion leaves only this helper, so after a missing node the calling test
        // still runs its next lines.
        ASSERT_NE(node, nullptr) << name;
        app.tap(worldCentre(node));
    }
    // The value the settings file holds, read back from the disk.
    static int stored(const char* key) {
        // Reloading first makes a value that was set but not yet saved show up as missing. The
        // default -1 means the key was never written, which keeps it apart from a stored 0 (off)
        // or 1 (on).
        eng::Settings::getInstance()->reload();
        return eng::Settings::getInstance()->getInt(key, -1);
    }
    // Notification ids the desktop host holds as pending (it writes a turn's changes at the next).
    size_t pendingNotifications() const {
        // Without the drain the file would still hold the state before this turn's changes.
        eng::MainThreadQueue::getInstance()->drain();
        const std::string path = app.writableDir() + DesktopHost::kNotificationsFile;
        if (!eng::FileUtils::getInstance()->isFileExist(path)) return 0;
        return eng::PropertyList::readMapFromFile(path).size();
    }

    std::unique_ptr<DesktopHost> host = std::make_unique<DesktopHost>();
    eng::Layer* parent = nullptr;
    Setting* overlay = nullptr;
};

TEST_F(SettingTest, OnTheFirstRunEverySwitchIsOn) {
    openOverlay();
    for (const char* name : {Setting::kMusicName, Setting::kEffectName, Setting::kPushName}) {
        ASSERT_NE(toggle(name), nullptr) << name;
        // Index 1 is the on state and index 0 the off state, the same numbers the settings file
        // holds.
        EXPECT_EQ(toggle(name)->getSelectedIndex(), 1u) << name;
        EXPECT_FALSE(shows(toggle(name)->getSelectedItem()->getChildren().front().get(), "setting_x.png"));
    }
    EXPECT_EQ(text(overlay->getContentLayer()->getChildByTag(Setting::kTitleTag)), "設定");
}

TEST_F(SettingTest, EachSwitchIsStoredAtOnceAndShownOnTheNextOverlay) {
    for (const char* key : {Setting::kKeySound, Setting::kKeySe, Setting::kKeyPush}) {
        // This compares pointers, not text; it works because the loop copies the very constants it
        // is compared with.
        const char* name = key == Setting::kKeySound ? Setting::kMusicName
                           : key == Setting::kKeySe  ? Setting::kEffectName
                                                     : Setting::kPushName;
        openOverlay();
        tapNamed(name);
        EXPECT_EQ(stored(key), 0) << key;
        EXPECT_EQ(toggle(name)->getSelectedIndex(), 0u) << key;
        overlay->close();
        // A closed overlay leaves its parent only after a moment, so time passes before the next
        // scene is started.
        app.advance(0.5);

        openOverlay();
        // The new overlay has no memory of the old one, so index 0 must come from the stored
        // value.
        EXPECT_EQ(toggle(name)->getSelectedIndex(), 0u) << key << " on a new overlay";
        tapNamed(name);
        EXPECT_EQ(stored(key), 1) << key;
        overlay->close();
        app.advance(0.5);
    }
}

TEST_F(SettingTest, MusicStopsAndTheRememberedTrackComesBack) {
    AudioManager* audio = AudioManager::getInstance();
    audio->playBGM("bgm/main_bgm.mp3");
    audio->restartBGM();
    eng::AudioPlayer* player = eng::AudioPlayer::getInstance();
    // Without a device nothing ever counts as playing, so the checks below would say nothing about
    // the switch.
    if (!player->hasDevice()) GTEST_SKIP() << "no sound device";
    ASSERT_TRUE(player->isBackgroundMusicPlaying());
    openOverlay();
    tapNamed(Setting::kMusicName);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    // A request made while music is off must stay silent, yet its track is the one expected when
    // the switch comes back on.
    audio->playBGM("bgm/main_bgm.mp3");
    EXPECT_FALSE(player->isBackgroundMusicPlaying()) << "music off stays off";
    tapNamed(Setting::kMusicName);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->currentMusicPath(), "bgm/main_bgm.mp3");
}

TEST_F(SettingTest, EffectsOffMakeNoClickAndComingBackMakesOne) {
    openOverlay();
    // Drops the sounds made while opening, so that the counts below belong to one tap each.
    soundsSinceLastCount();
    tapNamed(Setting::kEffectName);
    // The setting has to change before the click is played: off silences its own click here, and
    // on lets its own click through further down.
    expectSounds(0, "effects off");
    tapNamed(Setting::kMusicName);
    expectSounds(0, "the music switch's click is an effect too");
    tapNamed(Setting::kEffectName);
    expectSounds(1, "effects back on");
    tapNamed(Setting::kPushName);
    expectSounds(1, "the push switch's click");
}

TEST_F(SettingTest, PushOffCancelsAtOnceAndNothingIsScheduledUntilItIsOn) {
    endTutorial();
    DataManager* model = DataManager::getInstance();
    model->setNotification();
    // Proves there is something to cancel; otherwise the zero after the tap would pass on an empty
    // file.
    ASSERT_GE(pendingNotifications(), 4u);

    openOverlay();
    tapNamed(Setting::kPushName);
    EXPECT_EQ(pendingNotifications(), 0u) << "cancelled at once";
    model->setNotification();  // what going to the background does
    EXPECT_EQ(pendingNotifications(), 0u) << "switched off";

    // Asks once more while the switch is off, so the zero after the tap shows that the refused
    // request was not kept for later.
    model->setNotification();
    tapNamed(Setting::kPushName);
    EXPECT_EQ(pendingNotifications(), 0u) << "turning it on schedules nothing yet";
    model->setNotification();
    EXPECT_GE(pendingNotifications(), 4u);
}

TEST_F(SettingTest, TheStatisticsShowTheModelsValues) {
    DataManager* model = DataManager::getInstance();
    // The party level row adds these to the player's level: 12 + 3 + 40 = 55. The two mercenaries
    // with a level give the member count of 2.
    model->setMercenaryLv(0, 12);
    model->setMercenaryLv(1, 3);
    model->setPlayerLv(40);
    model->setTapNum(cpp_int("123456789012"));
    model->setTotalCoin(cpp_int("4560000"));
    model->setMaxTotalCoin(cpp_int("7890"));
    // Areas count from 0 in the model and from 1 on screen, so this one is shown as 1.
    model->setArea(0);
    // Shown as 98.76K, not 98.77K: the third decimal does not round the figure up.
    model->setMaxDmg(cpp_int("98765"));
    model->setShowStoryFile("story/_tutorial_00.plist");
    model->setDiamond(77);
    // Lowering the count to 10 must leave the total diamonds row at 77.
    model->setDiamond(10);
    openOverlay();
    tapNamed(Setting::kStatisticsName);
    auto* window = dynamic_cast<Modal*>(overlay->getChildByTag(Setting::kStatisticsTag));
    ASSERT_NE(window, nullptr);
    // Headings, captions and values in the order their labels were added, so a row that moves
    // fails the test as much as a wrong value does.
    const std::vector<std::string> expected = {
        "ステータス",
        "現在",
        "パーティー全体のレベル",
        "55",
        "仲間の人数",
        "2",
        "タップ回数",
        "123456789012",
        "累計",
        "入手コインの累計",
        "4.56M",
        "最高所持コイン数",
        Utils::formatNumberK(model->getMaxTotalCoin()),
        "最高到達エリア",
        "1",
        "1体に対する最高ダメージ",
        "98.76K",
        "プレイ開始日",
        Utils::intToDate(static_cast<int>(now)),
        "合計ダイヤ所持数",
        "77",
    };
    EXPECT_EQ(texts(window->getChildLayer()), expected);

    app.backKey();
    EXPECT_FALSE(overlay->isOpen()) << "the back key closes the overlay, the statistics go with it";
}

TEST_F(SettingTest, TheReviewButtonOpensTheStorePage) {
    openOverlay();
    tapNamed(Setting::kReviewName);
    // The base fixture clears the record of opened URLs, so the single entry comes from this tap.
    ASSERT_EQ(eng::openedUrls().size(), 1u);
    EXPECT_EQ(eng::openedUrls()[0], "market://details?id=" + Review::storePackageId());
    EXPECT_TRUE(overlay->isOpen());
}

TEST_F(SettingTest, OnlineTheDataTransferReplacesTheSceneWithTheCloudScene) {
    openOverlay();
    tapNamed(Setting::kTransferName);
    app.frames(1);
    EXPECT_NE(dynamic_cast<CloudSave*>(app.scene()), nullptr);
}

TEST_F(SettingTest, OfflineTheDataTransferIsGreyAndDoesNothing) {
    // The desktop host goes before the scripted one is made, and the overlay is opened only after
    // the swap, so it is built with the offline answer.
    host.reset();
    ScriptedHost offline;  // answers every flag with false
    openOverlay();
    auto* button = dynamic_cast<eng::Sprite*>(app.findByName(Setting::kTransferName));
    ASSERT_NE(button, nullptr) << "a plain picture, not a menu item";
    EXPECT_EQ(button->getColor(), eng::Color3B(166, 166, 166));
    eng::Scene* before = app.scene();
    app.tap(worldCentre(button));
    // One frame more than the online test needs to reach the cloud scene, so a late scene change
    // would be noticed.
    app.frames(2);
    EXPECT_EQ(app.scene(), before);
    EXPECT_TRUE(overlay->isOpen()) << "a tap inside the frame";
}

TEST_F(SettingTest, OnlyATapOutsideTheFrameClosesIt) {
    openOverlay();
    app.tap(centre());
    // Far from the centre but still within the frame; the wait that follows is as long as the one
    // that sees a closed overlay gone.
    app.tap(centre().x + 250, centre().y - 280);
    app.advance(0.4);
    EXPECT_TRUE(overlay->isOpen());
    // Keeps the overlay alive once its parent lets go of it, so that getParent() can still be
    // called at the end.
    eng::RefPtr<Setting> keep(overlay);
    app.tap(10, 10);
    EXPECT_FALSE(overlay->isOpen());
    // No time has passed since the closing tap, so the switch is still in the tree and can be
    // found and tapped.
    tapNamed(Setting::kEffectName);
    EXPECT_EQ(stored(Setting::kKeySe), -1) << "a closing overlay's switches do nothing";
    app.advance(0.4);
    EXPECT_EQ(overlay->getParent(), nullptr);
}

// The developer entry is never registered, so the command's swipes and taps are plain input and
// the effects switch always toggles.
TEST_F(SettingTest, WithoutTheHiddenCommandTheSwitchesAlwaysToggle) {
    openOverlay();
    EXPECT_EQ(overlay->getCommandCount(), Setting::kCommandIdle);
    const eng::Vec2 c = centre();
    using V = eng::Vec2;
    // Each drag is centred on the screen: V(0, 80) runs from 40 below the centre to 40 above it.
    // This is the full sequence that the next test completes.
    for (V move : {V(0, 80), V(0, 80), V(0, -80), V(0, -80), V(-80, 0), V(80, 0), V(-80, 0), V(80, 0)})
        app.drag(c - move * 0.5f, c + move * 0.5f);
    tapNamed(Setting::kMusicName);
    tapNamed(Setting::kEffectName);
    EXPECT_EQ(stored(Setting::kKeySe), 0);
    EXPECT_EQ(app.findByName("cheat"), nullptr);
    EXPECT_EQ(overlay->getCommandCount(), Setting::kCommandIdle);
}

TEST_F(SettingTest, SwitchedOnTheHiddenCommandShowsTheDebugButtons) {
    openOverlay();
    overlay->setCommand();
    const eng::Vec2 c = centre();
    using V = eng::Vec2;
    app.drag(c, c + V(80, 0));  // out of order: starts again
    // A wrong swipe sets the count to 0, which means waiting for the first swipe; kCommandIdle
    // means the command is not listened for at all.
    EXPECT_EQ(overlay->getCommandCount(), 0);
    for (V move : {V(0, 80), V(0, 80), V(0, -80), V(0, -80), V(-80, 0), V(80, 0), V(-80, 0), V(80, 0)})
        app.drag(c - move * 0.5f, c + move * 0.5f);
    EXPECT_EQ(overlay->getCommandCount(), 8);
    // The command ends with these two taps after the eight swipes, music first and then effects.
    tapNamed(Setting::kMusicName);
    tapNamed(Setting::kEffectName);
    // Still -1 because the last tap was taken by the command and never reached the stored setting.
    EXPECT_EQ(stored(Setting::kKeySe), -1) << "the effects switch did not toggle";
    EXPECT_EQ(toggle(Setting::kEffectName)->getSelectedIndex(), 1u);
    for (const char* name : {"cheat", "test", "restart"}) EXPECT_NE(app.findByName(name), nullptr) << name;
    EXPECT_TRUE(overlay->isOpen());
}
