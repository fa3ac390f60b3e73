// Review images of the windows: the trophy window mid-game, the settings overlay with a switch
// off, the statistics, the review dialog with three stars, and the cloud backup scene signed in
// and signed out. The checks only make sure each image was drawn; the pictures are for a person
// to look at.
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "screens/battle/Game.h"
#include "screens/windows/Achievement.h"
#include "screens/windows/CloudSave.h"
#include "screens/windows/Review.h"
#include "screens/windows/Setting.h"
#include "tests/screens/windows/WindowsTestSupport.h"

class WindowsReviewTest : public WindowsTest {};

TEST_F(WindowsReviewTest, TrophyWindow) {
    DataManager* model = DataManager::getInstance();
    // The model is filled before the window is created, so that the window is built from these
    // values.
    model->setDiamond(1234);
    model->setAchievementLv(0, 5);
    model->setAchievementLv(1, 2);
    model->setBossKillNum(1000);  // level 2 reached: claimable
    model->setZakoKillNum(5'000'000);
    model->setTotalCoin(cpp_int("12345678901234567"));
    model->setAchievementLv(2, 1);
    model->setTotalClearArea(7);
    eng::Layer* parent = runScene();
    open(Achievement::create(), parent);
    shoot("window_trophies.png");
}

TEST_F(WindowsReviewTest, SettingsOverlayAndStatistics) {
    // The base fixture has no host, so a test that needs host answers makes its own, before the
    // window or scene that asks for them.
    ScriptedHost host;
    host.answer(hostmethod::isNetworkConnected, true);
    eng::Settings::getInstance()->setInt(Setting::kKeySe, 0);
    DataManager* model = DataManager::getInstance();
    model->setPlayerLv(152);
    model->setMercenaryLv(0, 80);
    model->setMercenaryLv(1, 45);
    model->setTapNum(cpp_int("48213"));
    model->setTotalCoin(cpp_int("8123456789012"));
    model->setMaxTotalCoin(cpp_int("912345678901"));
    model->setArea(36);
    model->setMaxDmg(cpp_int("76543210987"));
    model->setShowStoryFile("story/_tutorial_00.plist");
    model->setDiamond(640);
    eng::Layer* parent = runScene();
    Setting* overlay = open(Setting::create(), parent);
    shoot("window_settings.png");
    // The statistics are opened from the overlay, which therefore has to be still open, and they
    // need their own half second before the picture.
    overlay->showStatisticsWindow();
    app.advance(0.5);
    shoot("window_statistics.png");
}

TEST_F(WindowsReviewTest, ReviewDialogWithThreeStars) {
    // The reference keeps the dialog alive until open() adds it to the scene; after that the
    // parent holds it too.
    eng::RefPtr<Review> review = Review::create();
    review->show();
    Review* dialog = open(review, runScene());
    // The areas are numbered from 0, so tapping number 2 gives three stars.
    app.tap(worldCentre(dialog->getChildLayer()->findDescendantByName("star_area_2")));
    app.advance(0.2);
    shoot("window_review.png");
}

TEST_F(WindowsReviewTest, CloudSceneSignedInAndSignedOut) {
    // Each pass makes a new host, so the sign-in answer of the first does not carry over to the
    // second. The signed-in pass draws three pictures and the signed-out pass one.
    for (bool signedIn : {true, false}) {
        ScriptedHost host;
        host.answer(hostmethod::isPlayGameLoggedIn, signedIn);
        app.run(CloudSave::scene());
        // The second argument is the backup time in seconds; the signed-out pass reports 0, as for
        // an empty slot.
        host.cloudSaveTime(0, signedIn ? 1'790'000'000 : 0);
        app.advance(0.5);
        shoot(signedIn ? "cloud_signed_in.png" : "cloud_signed_out.png");
        if (!signedIn) continue;
        auto* scene = dynamic_cast<CloudSave*>(app.scene());
        scene->showSaveConfirmWindow();
        app.advance(0.5);
        shoot("cloud_save_confirmation.png");
        // Confirms the save. The test reports no result for it, so the busy state is still there
        // to be drawn half a second later.
        scene->execWindow();
        app.advance(0.5);
        shoot("cloud_busy.png");
    }
}

TEST_F(WindowsReviewTest, SettingsOverTheBattle) {
    ScriptedHost host;
    host.answer(hostmethod::isNetworkConnected, true);
    auto* frames = eng::SpriteFrameCache::getInstance();
    // The battle scene needs these sheets besides the two that the base fixture loads.
    for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0"}) {
        const std::string base = sheet;
        frames->addSpriteFramesWithFile(base + ".plist", base + ".png");
    }
    endTutorial();
    app.run(Game::scene());
    // The battle runs for two seconds first, so that the picture has a scene in progress behind
    // the overlay.
    app.advance(2);
    const ScreenFrame s = ScreenFrame::current();
    // The same point as the settings button in the battle window tests: 40 in from the left edge
    // and 130 below the top.
    app.tap(s.ox + 40, s.top - 130);
    app.advance(0.5);
    shoot("window_settings_over_battle.png");
}
