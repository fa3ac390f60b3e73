// The cloud backup scene on the desktop host's cloud slot (a folder): signing in and out, the
// buttons each state enables, the confirmations, a backup restored on a second writable
// directory, backups in the slot that must be refused, the busy overlay taking every tap, and
// the way back to the battle scene. Call counts come from the scripted host.
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "engine/base/Base64.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "host/DesktopHost.h"
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "model/SaveStore.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/Modal.h"
#include "screens/startup/Loading.h"
#include "screens/windows/CloudSave.h"
#include "tests/kit/TempDir.h"
#include "tests/screens/windows/WindowsTestSupport.h"

namespace {

// The stream is binary so that no byte is translated on the way in. A path that cannot be opened
// gives an empty vector instead of a failure.
std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every persisted value of the model as the next save would write it, less the launch count,
// which the loading scene raises.
std::map<std::string, std::string> persisted() {
    // Keyed by name, so two snapshots compare equal whatever order the save batch lists its rows
    // in. Should a key come twice, the later value wins.
    std::map<std::string, std::string> rows;
    for (const auto& kv : DataManager::getInstance()->buildSaveBatch()) rows[kv.key] = kv.value;
    rows.erase("_startNum");
    return rows;
}

}  // namespace

// Helpers shared by the tests on both hosts; the host itself is a member of the derived fixture.
// Every lookup starts from the scene that is running now, because a restore or the close button
// replaces it and a kept pointer would be stale. The node under the dialog tag tells the state:
// none means idle, a Modal with a "win" child is a confirmation, and a Modal without one is the
// busy overlay.
class CloudSaveTest : public WindowsTest {
protected:
    // The local reference ends on return, so the raw pointer is good only as long as the app holds
    // the scene it was given to run.
    CloudSave* runCloud() {
        eng::RefPtr<CloudSave> made = CloudSave::scene();
        app.run(made);
        return made.get();
    }
    // Null when a scene of another type is running, which is how the tests notice that the cloud
    // scene was left or stayed.
    CloudSave* scene() const { return dynamic_cast<CloudSave*>(app.scene()); }
    // Needs a running scene. idle() therefore checks scene() first and reaches this call only when
    // there is one.
    eng::Node* dialog() const { return app.scene()->getChildByTag(CloudSave::kDialogTag); }
    // No dialog and no busy overlay: the host has answered.
    bool idle() const { return scene() && !dialog(); }
    eng::Button* button(const char* name) const {
        return dynamic_cast<eng::Button*>(app.scene()->getChildByName(name));
    }
    // A failed ASSERT returns from this helper only; the calling test runs on, with the failure
    // recorded.
    void tapButton(const char* name) {
        ASSERT_NE(button(name), nullptr) << name;
        app.tap(worldCentre(button(name)));
    }
    std::string timeText() const { return text(app.scene()->getChildByName("time_saved")); }
    // Opens a confirmation with button 2 or 3 and lets it pop in.
    void openConfirmation(const char* name) {
        tapButton(name);
        app.advance(0.3);
    }
    // Reads the button's position from the open dialog, so it must be called while the
    // confirmation is still up. Without a modal, or in the busy overlay if it has no "rbutton",
    // the answer is (-1, -1) and no null node is read.
    eng::Vec2 yes() const {
        auto* modal = dynamic_cast<Modal*>(dialog());
        eng::Node* r = modal ? modal->getChildLayer()->getChildByName("rbutton") : nullptr;
        return r ? worldCentre(r) : eng::Vec2(-1, -1);
    }
    // Worked out from the yes button, 260 to its left: a yes at x 450 puts no at x 190. A change
    // to the dialog's layout has to be followed here.
    eng::Vec2 no() const { return yes() - eng::Vec2(260, 0); }
    // A null node fails the cast and counts as no overlay.
    bool isBusyOverlay(eng::Node* node) const {
        auto* modal = dynamic_cast<Modal*>(node);
        return modal && !modal->getChildLayer()->getChildByName("win");
    }
    // Puts a backup straight into the host's slot file, without the scene. The text is stored as
    // given, which lets a test plant data that is no backup. The cloud folder must have been set
    // before this call.
    void writeSlot(const std::string& data, int time) {
        const eng::ValueMap slot{{"time", eng::Value(time)}, {"data", eng::Value(data)}};
        ASSERT_TRUE(
            eng::PropertyList::writeFile(eng::Value(slot), DesktopHost::cloudDir() + DesktopHost::kSlotFile));
    }
};

// ---- the desktop host

class CloudSaveDesktopTest : public CloudSaveTest {
protected:
    // Members are built before the constructor body runs, so the temporary folder already has its
    // path here.
    CloudSaveDesktopTest() { useCloudFolder(); }
    // The slot lives outside every writable directory, as a cloud account outlives a phone.
    void useCloudFolder() { eng::Settings::getInstance()->setString("host_cloud_dir", cloud.path()); }
    // Signed in before the scene opens; the host's late "connected" answer is waited for here, so
    // that it cannot reach the scene later.
    void signIn() {
        // The counter has to exist before the login call, or an early answer would go uncounted.
        EventCount connected(event::ConnectedPlayGame);
        NativeCodeLauncher::playGameLogIn();
        ASSERT_TRUE(runUntil([&] { return connected.count > 0; }));
    }

    // Declared before the host, so the host is destroyed first and the folder outlives it.
    kit::TempDir cloud;
    std::unique_ptr<DesktopHost> host = std::make_unique<DesktopHost>();
};

TEST_F(CloudSaveDesktopTest, SigningInEnablesSavingAndSigningOutDisablesBoth) {
    runCloud();
    // No frame has run yet: the overlay goes up while the scene is being opened, leaving no gap in
    // which a button could be tapped.
    EXPECT_TRUE(isBusyOverlay(dialog())) << "asking for the save time";
    ASSERT_TRUE(runUntil([this] { return idle(); }));
    EXPECT_TRUE(shows(button("button1"), "setting_cloud_game_icon_1.png"));
    EXPECT_FALSE(button("button2")->isEnabled());
    EXPECT_FALSE(button("button3")->isEnabled());
    EXPECT_EQ(timeText(), "データがありません。");

    tapButton("button1");
    EXPECT_TRUE(isBusyOverlay(dialog()));
    ASSERT_TRUE(runUntil([this] { return idle(); })) << "sign-in, then the save time";
    EXPECT_TRUE(shows(button("button1"), "setting_cloud_game_icon.png"));
    EXPECT_TRUE(button("button2")->isEnabled());
    EXPECT_FALSE(button("button3")->isEnabled()) << "no backup yet";
    EXPECT_EQ(timeText(), "データがありません。");

    // Signing out is checked without waiting: the login state, the stored time and all three
    // buttons must have changed by the time the tap returns.
    tapButton("button1");
    EXPECT_FALSE(NativeCodeLauncher::isPlayGameLoggedIn());
    EXPECT_EQ(DataManager::getInstance()->getCloudSaveTime(), 0);
    EXPECT_TRUE(shows(button("button1"), "setting_cloud_game_icon_1.png"));
    EXPECT_FALSE(button("button2")->isEnabled());
    EXPECT_FALSE(button("button3")->isEnabled());
}

TEST_F(CloudSaveDesktopTest, NoClosesEitherConfirmationAndEnablesTheButtonsAgain) {
    signIn();
    // The backup's content plays no part here because both confirmations are answered with no. A
    // slot with a time is enough to enable button 3.
    writeSlot("c29tZXRoaW5n", 1'700'000'000);
    runCloud();
    ASSERT_TRUE(runUntil([this] { return idle(); }));
    EXPECT_EQ(timeText(), Utils::intToDateTime(1'700'000'000));
    // The second pass depends on the first: button 3 can be tapped only if the no in the first
    // dialog gave the buttons back.
    for (const char* name : {"button2", "button3"}) {
        openConfirmation(name);
        EXPECT_FALSE(button(name)->isEnabled()) << name;
        ASSERT_NE(dynamic_cast<Modal*>(dialog()), nullptr) << name;
        app.tap(no());
        // Time for the dialog to finish closing; it is looked up by tag, so it has to be out of
        // the tree.
        app.advance(0.4);
        EXPECT_EQ(dialog(), nullptr) << name;
        EXPECT_TRUE(button("button2")->isEnabled()) << name;
        EXPECT_TRUE(button("button3")->isEnabled()) << name;
    }
}

TEST_F(CloudSaveDesktopTest, ABackupRestoredOnASecondDeviceGivesTheSameGame) {
    endTutorial();
    DataManager* model = DataManager::getInstance();
    model->setDiamond(321);
    model->setCrystal(45);
    model->setArea(12);
    model->setPlayerLv(88);
    model->setMercenaryLv(2, 17);
    model->setZakoKillNum(4567);
    model->addCoin(cpp_int("98765432109876543210"));
    model->setAchievementLv(3, 2);
    model->setShowHelp(2);

    // Device one: sign in and upload.
    runCloud();
    ASSERT_TRUE(runUntil([this] { return idle(); }));
    tapButton("button1");
    ASSERT_TRUE(runUntil([this] { return idle(); }));
    openConfirmation("button2");
    app.tap(yes());
    EXPECT_TRUE(isBusyOverlay(dialog()));
    ASSERT_TRUE(runUntil([] { return DataManager::getInstance()->getCloudSaveTime() > 0; }));
    const int savedAt = DataManager::getInstance()->getCloudSaveTime();
    const auto backedUp = persisted();

    // Device two: a new writable directory, a new game, the same cloud account.
    kit::TempDir second;
    eng::FileUtils::getInstance()->setWritablePath(second.path());
    eng::Settings::getInstance()->reload();
    useCloudFolder();
    DataManager::destroyInstance();
    ASSERT_EQ(DataManager::getInstance()->getDiamond(), 0) << "a fresh game";
    ASSERT_NE(persisted(), backedUp);

    runCloud();
    ASSERT_TRUE(runUntil([this] { return idle(); }));
    EXPECT_EQ(timeText(), Utils::intToDateTime(savedAt));
    ASSERT_TRUE(button("button3")->isEnabled());
    // A value the save does not hold: the restore drops the model, so it does not survive.
    DataManager::getInstance()->setAutoTapTime(77);
    openConfirmation("button3");
    app.tap(yes());
    ASSERT_TRUE(runUntil([this] { return app.scene() && !scene(); })) << "restarted";
    EXPECT_EQ(DataManager::getInstance()->getAutoTapTime(), 0.0f) << "the model was built afresh";
    auto* loading = app.scene()->getChildren().empty()
                        ? nullptr
                        : dynamic_cast<Loading*>(app.scene()->getChildren().front().get());
    EXPECT_NE(loading, nullptr) << "through the loading scene";
    EXPECT_EQ(persisted(), backedUp);
    EXPECT_EQ(DataManager::getInstance()->getCloudSaveTime(), savedAt);
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 321);

    app.advance(8);
    ASSERT_FALSE(app.scene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<Game*>(app.scene()->getChildren().front().get()), nullptr) << "then the battle";
    eng::FileUtils::getInstance()->setWritablePath(app.writableDir());
}

TEST_F(CloudSaveDesktopTest, ABadBackupIsRefusedAndTheSaveStaysByteForByte) {
    endTutorial();
    DataManager* model = DataManager::getInstance();
    model->setDiamond(42);
    // Saved first, so the file on disk already holds 42 diamonds when its bytes are recorded for
    // the comparison.
    model->save();
    const std::string good = model->base64Encode();
    std::vector<uint8_t> cut;
    ASSERT_TRUE(eng::base64Decode(good, cut));
    // Half of the decoded bytes are encoded again, so this case is well-formed Base64 and has to
    // be refused for its content, unlike the garbage text.
    cut.resize(cut.size() / 2);
    const std::string foreignPath = app.writableDir() + "foreign.sqlite";
    {
        // A database with a params table of its own under another password. Had it been taken
        // over, the model would show 999 diamonds instead of 42. The inner block ends the
        // connection before the file's bytes are read.
        SaveStore::Connection db = SaveStore::open(foreignPath, "Other123Other", true);
        ASSERT_TRUE(
            db.exec("CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT);"
                    "INSERT INTO params VALUES ('_diamond', '999');",
                    "foreign save"));
    }
    const auto foreign = fileBytes(foreignPath);
    const auto before = fileBytes(DataManager::getDbPath());
    signIn();

    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"garbage", "this is not a backup at all"},
        {"truncated", eng::base64Encode(cut.data(), cut.size())},
        {"foreign password", eng::base64Encode(foreign.data(), foreign.size())},
    };
    for (const Case& c : cases) {
        writeSlot(c.text, 1'700'000'000);
        runCloud();
        ASSERT_TRUE(runUntil([this] { return idle(); })) << c.name;
        ASSERT_TRUE(button("button3")->isEnabled()) << c.name;
        // A new counter for each case, made before the tap, so a failure from the case before
        // cannot end the wait.
        EventCount failed(event::SyncFailed);
        // The log is emptied for the same reason: the refusal line has to come from this case.
        app.clearLog();
        openConfirmation("button3");
        app.tap(yes());
        ASSERT_TRUE(runUntil([&] { return failed.count > 0; })) << c.name;
        // A restart would not be visible at the moment of the failure event, so another second
        // passes before the scene is checked.
        app.advance(1);
        EXPECT_NE(scene(), nullptr) << c.name << ": no restart";
        EXPECT_TRUE(app.logged("cloud restore refused")) << c.name;
        EXPECT_EQ(fileBytes(DataManager::getDbPath()), before) << c.name;
        EXPECT_EQ(DataManager::getInstance()->getDiamond(), 42) << c.name;
    }
}

TEST_F(CloudSaveDesktopTest, TheCloseButtonBuildsANewBattleScene) {
    runCloud();
    ASSERT_TRUE(runUntil([this] { return idle(); }));
    app.tap(worldCentre(app.findByName(CloudSave::kCloseName)));
    // The scene change takes effect on the next frame.
    app.frames(1);
    ASSERT_FALSE(app.scene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<Game*>(app.scene()->getChildren().front().get()), nullptr);
}

// ---- the scripted host: what reaches the host

class CloudSaveScriptedTest : public CloudSaveTest {
protected:
    // Set before the scene opens, so that it comes up signed in.
    CloudSaveScriptedTest() { host.answer(hostmethod::isPlayGameLoggedIn, true); }
    // The scene, signed in with a backup in the slot, idle.
    void runIdle() {
        runCloud();
        // The test plays the host's part here: the answer is delivered by hand, and without it the
        // busy overlay would stay until its time limit.
        host.cloudSaveTime(0, 1'700'000'000);
        app.frames(1);
        ASSERT_TRUE(idle());
    }

    ScriptedHost host;
};

// The host's answer with the save time takes down both progress signs: the overlay and the host's.
TEST_F(CloudSaveScriptedTest, TheSaveTimeAnswerEndsTheOverlayAndTheHostsProgress) {
    runCloud();
    EXPECT_TRUE(isBusyOverlay(dialog()));
    host.clearCalls();
    host.cloudSaveTime(0, 1'700'000'000);
    app.frames(1);
    EXPECT_TRUE(idle());
    EXPECT_EQ(host.callCount(hostmethod::dismissProgress), 1);
    EXPECT_EQ(timeText(), Utils::intToDateTime(1'700'000'000));
}

TEST_F(CloudSaveScriptedTest, WhileTheHostIsAskedTheScreenTakesNoTap) {
    runCloud();
    const int asked = host.callCount(hostmethod::staticLoadSaveTime);
    EXPECT_EQ(asked, 1);
    app.tap(worldCentre(app.findByName(CloudSave::kCloseName)));
    app.frames(2);
    EXPECT_NE(scene(), nullptr) << "the close button is covered";
    // Just past the limit of 10 seconds, with no answer given at all.
    app.advance(10.1);
    EXPECT_EQ(dialog(), nullptr) << "the overlay gives up after 10 s";
}

TEST_F(CloudSaveScriptedTest, ASecondTapDuringAnUploadOrARestoreDoesNothing) {
    struct Case {
        const char* button;
        HostMethodId call;
    };
    for (Case c : {Case{"button2", hostmethod::staticCloudSave},
                   Case{"button3", hostmethod::staticLoadSaveGameData}}) {
        endTutorial();
        runIdle();
        openConfirmation(c.button);
        // Kept before the first tap, because the dialog is replaced by the busy overlay and the
        // position could not be read again.
        const eng::Vec2 at = yes();
        app.tap(at);
        // Repeats come at three moments: in the same frame, two frames later, and then on the
        // buttons under the overlay. One call in total is allowed.
        app.tap(at);
        app.frames(2);
        app.tap(at);
        tapButton(c.button);
        app.tap(worldCentre(app.findByName(CloudSave::kCloseName)));
        app.frames(2);
        EXPECT_EQ(host.callCount(c.call), 1) << c.button;
        EXPECT_TRUE(isBusyOverlay(dialog())) << c.button;
        EXPECT_NE(scene(), nullptr) << c.button;
        // The scripted host never answers this call, so the overlay ends by its time limit. The
        // button stays disabled, and tapping it must open no dialog.
        app.advance(10.1);
        EXPECT_FALSE(button(c.button)->isEnabled()) << c.button << " stays off until the next refresh";
        tapButton(c.button);
        EXPECT_EQ(dialog(), nullptr) << c.button;
        host.clearCalls();
    }
}

// The close tap builds the battle scene at once; the restore's answer, drained in the same frame
// before the scenes switch, replaces the model under it. The battle then runs on the restored
// model (its heads-up display reads it every frame).
TEST_F(CloudSaveScriptedTest, ARestoreAnsweredInTheFrameOfTheCloseTapLeavesTheBattleOnTheRestoredModel) {
    for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0"})
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                      std::string(sheet) + ".png");
    endTutorial();
    DataManager* before = DataManager::getInstance();
    before->setDiamond(321);
    before->save();
    const std::string backup = before->base64Encode();
    before->setDiamond(5);  // played on after the backup
    runIdle();
    host.cloudLoaded(0, 1'700'000'500, backup);  // waits in the main-thread queue for the frame
    app.tap(worldCentre(app.findByName(CloudSave::kCloseName)));
    app.frames(3);

    Game* game = app.scene()->getChildren().empty()
                     ? nullptr
                     : dynamic_cast<Game*>(app.scene()->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 321);
    EXPECT_EQ(DataManager::getInstance()->getCloudSaveTime(), 1'700'000'500);
    eng::Node* panel = app.find(game, "ui/" + std::to_string(tag::HudDiamondPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel->getChildByTag(tag::HudDiamondAmount)), "321");
    shoot("cloud_restore_in_the_close_frame.png");
}

TEST_F(CloudSaveScriptedTest, AnUnreadableSaveIsNotUploaded) {
    runIdle();
    // Removed only after the scene is idle, so the confirmation still opens and the failure comes
    // when the upload tries to read the save.
    ASSERT_TRUE(eng::FileUtils::getInstance()->removeFile(DataManager::getDbPath()));
    openConfirmation("button2");
    app.tap(yes());
    EXPECT_EQ(host.callCount(hostmethod::staticCloudSave), 0);
    EXPECT_TRUE(app.logged("the backup in the cloud stays"));
    // No host answer is involved, so the dialog must close by itself. The button comes back on,
    // unlike after an upload that ran into the time limit.
    app.advance(0.4);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(button("button2")->isEnabled());
}
