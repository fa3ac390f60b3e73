// The offers beside the fight: the goddess's video and its prize window, the coin-boost cat and
// its video, the idle-coin pig, the review button, the cross-promotion popup and button.
#include <filesystem>

#include "screens/windows/Review.h"
#include "tests/screens/battle/OffersTestSupport.h"

namespace {

// The two offers that play a video. Tests run the same steps over both where a rule has to hold
// for either one.
enum class Offer { Goddess, CoinBoost };

const char* name(Offer offer) {
    return offer == Offer::Goddess ? "goddess video" : "coin-boost video";
}

}  // namespace

// Fixture for the offers paid by a video. Tests open an offer, press Get, then let the host report
// the video as finished or withhold that report, and compare what the model holds before and
// after.
class OffersVideoTest : public OffersTest {
protected:
    // Prizes are prepared before the scene starts, so an offer is already available when its
    // window is asked for. The result can be null, so callers check it before they tap anything.
    Modal* open(Offer offer) {
        preparePrizes();
        start();
        return offer == Offer::Goddess ? openGoddessWindow() : openCatWindow();
    }
    // What either video could pay: coins, diamonds, the boost.
    struct Wealth {
        // One snapshot covers every kind of reward, so a single comparison shows that nothing was
        // paid, whichever offer was opened. The defaulted equality compares all three fields.
        cpp_int coins;
        int diamonds;
        bool boost;
        bool operator==(const Wealth&) const = default;
    };
    Wealth wealth() const { return {model->getCoin(), model->getDiamond(), model->isCoin2xTime()}; }
};

// Follows one prize through four places: the text in the window, the model, the stored values and
// the prize window. The roll 0 gives coins and the roll 6 gives five diamonds; in each case the
// other currency must stay as it was.
TEST_F(OffersVideoTest, TheGoddessVideosPrizeIsDecidedWhenHerWindowOpensAndSavedAtOnce) {
    struct Case {
        uint32_t roll;  // even, so the video is offered; its tenth decides the prize
        bool coins;
    };
    for (const Case c : {Case{0, true}, Case{6, false}}) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll);
        freshGame();
        // The movie call is expected exactly once per case, so calls recorded in the previous case
        // must not be counted.
        host.clearCalls();
        preparePrizes();
        start();
        rollAlways(c.roll);
        ASSERT_NE(spawn(), nullptr);
        game->tapGoddess();
        Modal* window = dialog();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(sentView("GoddessWindow"));
        // Worked out while the window is open and used for every later check, so the amount
        // promised, the amount paid and the amount in the closing message have to be the same
        // number.
        const cpp_int prize = model->getTotalEnemyCoin() * 4;
        EXPECT_TRUE(showsText(window, c.coins ? Utils::formatNumberK(prize) : "5"));
        settle();
        app.tap(screen.centre());  // outside taps do not close this window
        EXPECT_TRUE(window->isOpen());

        // Read after the window has opened and before Get, so the difference measured below is the
        // video's payment alone.
        const cpp_int coins = model->getCoin();
        const int diamonds = model->getDiamond();
        tapGet(true);
        EXPECT_FALSE(window->isOpen());
        EXPECT_TRUE(sentView("GoddessMovie"));
        EXPECT_EQ(host.callCount(hostmethod::playMovie), 1);
        // The host's report is what triggers the payment. A single frame later the coins or
        // diamonds must be in the model and in the store, well before the prize window is looked
        // for.
        host.videoFinished();
        app.frames(1);
        EXPECT_EQ(model->getCoin(), c.coins ? coins + prize : coins);
        EXPECT_EQ(model->getDiamond(), c.coins ? diamonds : diamonds + 5);
        EXPECT_EQ(DataManager::getSqliteValue("_coin", ""), model->getCoin().str()) << "saved at once";
        EXPECT_EQ(DataManager::getSqliteValue("_diamond", ""), std::to_string(model->getDiamond()));

        app.advance(0.4);
        Modal* prizeWindow = sceneDialog();
        ASSERT_NE(prizeWindow, nullptr) << "on the scene, not in the battle scene's slot";
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_TRUE(showsText(prizeWindow, "プレゼントGET!!"));
        EXPECT_TRUE(
            showsText(prizeWindow, c.coins ? "コイン" + Utils::formatNumberK(prize) + "を\n受け取りました。"
                                           : "無料ダイヤを5つ\n受け取りました。"));
    }
}

TEST_F(OffersVideoTest, TheCoinBoostVideoStartsTheBoostWithoutSavingOrAWindow) {
    Modal* window = open(Offer::CoinBoost);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(at(tag::CoinBoostCat), nullptr) << "the cat leaves when tapped";
    EXPECT_TRUE(sentView("show2xWindow"));
    // The stored value is taken before the video and compared afterwards: the boost must be
    // running in the model while the store still holds the old time.
    const std::string saved = DataManager::getSqliteValue("_coin2xTime", "");
    tapGet(false);
    EXPECT_TRUE(sentView("show2xMovie"));
    host.videoFinished();
    app.frames(1);
    EXPECT_TRUE(model->isCoin2xTime());
    EXPECT_EQ(model->getCoin2xTime(), 14400);
    EXPECT_EQ(DataManager::getSqliteValue("_coin2xTime", ""), saved) << "the next save keeps the boost";
    // Leaves the time in which the goddess's video would have brought up its prize window, so that
    // finding none here means something.
    app.advance(0.5);
    EXPECT_EQ(sceneDialog(), nullptr);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(OffersVideoTest, AVideoThatNeverFinishesGrantsNothing) {
    for (Offer offer : {Offer::Goddess, Offer::CoinBoost}) {
        SCOPED_TRACE(name(offer));
        freshGame();
        ASSERT_NE(open(offer), nullptr);
        // Taken once the window is open, so only what happens from Get onwards can make a
        // difference.
        const Wealth before = wealth();
        tapGet(offer == Offer::Goddess);
        EXPECT_EQ(host.callCount(hostmethod::playMovie), 1);
        // Thirty seconds pass without a report from the host. Elapsed time alone must not be taken
        // for a finished video.
        app.advance(30);
        EXPECT_EQ(wealth(), before);
        EXPECT_EQ(sceneDialog(), nullptr);
        host.clearCalls();
    }
}

TEST_F(OffersVideoTest, AVideoNotReadyAtGetGivesTheAlertAndNoPrize) {
    for (Offer offer : {Offer::Goddess, Offer::CoinBoost}) {
        SCOPED_TRACE(name(offer));
        freshGame();
        // The video has to be ready for the offer to open at all. The answer is switched to false
        // only after that, so it is the check made at Get that fails.
        host.answer(hostmethod::isPreparedMovie, true);
        ASSERT_NE(open(offer), nullptr);
        const Wealth before = wealth();
        host.answer(hostmethod::isPreparedMovie, false);
        tapGet(offer == Offer::Goddess);
        EXPECT_EQ(alerts(), std::vector<std::string>{kVideoNotReady});
        EXPECT_EQ(host.callCount(hostmethod::playMovie), 0);
        host.videoFinished();  // a stray report runs nothing
        app.advance(1.0);
        EXPECT_EQ(wealth(), before);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(sceneDialog(), nullptr);
        host.clearCalls();
    }
}

// The payment must not depend on the battle scene. With that scene gone the coins are still added
// and saved, but no prize window may appear on whatever scene has taken its place.
TEST_F(OffersVideoTest, AGoddessVideoFinishingAfterTheBattleSceneLeftStillPaysAndShowsNothing) {
    ASSERT_NE(open(Offer::Goddess), nullptr);
    tapGet(true);
    const cpp_int prize = model->getTotalEnemyCoin() * 4;
    const cpp_int coins = model->getCoin();
    app.director().reset();  // the battle scene is gone while the video plays
    // The scene that held the game has just been dropped, so the fixture's pointer is cleared
    // before anything can use it.
    game = nullptr;
    // An empty scene stands in for the next screen: frames can go on running, and a prize window
    // wrongly opened would be found on it.
    app.run(eng::Scene::create());
    host.videoFinished();
    app.advance(0.5);
    EXPECT_EQ(model->getCoin(), coins + prize);
    EXPECT_EQ(DataManager::getSqliteValue("_coin", ""), model->getCoin().str());
    EXPECT_EQ(app.scene()->getChildByTag(tag::DialogSlot), nullptr);
}

// Closing the window without Get neither pays nor starts a movie, and the prize is not carried
// over: the first window shows the coin amount, the second, with a roll of 8, shows five diamonds.
TEST_F(OffersTest, ClosingTheGoddessWindowChangesNothingAndTheNextWindowRollsAgain) {
    preparePrizes();
    start();
    Modal* window = openGoddessWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(showsText(window, Utils::formatNumberK(model->getTotalEnemyCoin() * 4)));
    const cpp_int coins = model->getCoin();
    const int diamonds = model->getDiamond();
    window->close(true);
    app.advance(0.4);
    EXPECT_EQ(model->getCoin(), coins);
    EXPECT_EQ(model->getDiamond(), diamonds);
    EXPECT_EQ(host.callCount(hostmethod::playMovie), 0);

    rollAlways(8);  // even: offered again; a tenth of 8: five diamonds this time
    game->tapGoddess();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(showsText(dialog(), "5"));
}

// ---- idle coins ---------------------------------------------------------------------------------

TEST_F(OffersTest, IdleCoinsPayTenEqualCoinsAndTheRestIsLost) {
    // The idle coins are doubled by the boost first and then divided by ten, rounding down. 25
    // gives 2 per coin, so 20 are paid and 5 lost; with the boost 50 gives 5 per coin, where
    // doubling after the division would give only 4.
    struct Case {
        int idle;
        bool boost;
        int per;
    };
    for (const Case c : {Case{25, false, 2}, Case{25, true, 5}, Case{10, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.idle << " idle coins, boost " << c.boost);
        freshGame();
        // Marks the pig's help as already seen, so its story does not start over the field and the
        // tap below reaches the pig.
        model->setShowHelp(1);
        if (c.boost) model->startCoin2xTime();
        start();
        model->setSleepCoin(c.idle);
        app.frames(3);
        int pigs = 0;
        for (const auto& child : game->getChildren()) pigs += child->getTag() == tag::IdleCoinPig;
        EXPECT_EQ(pigs, 1) << "the frame loop asks every frame; one pig";

        // The tap empties the idle coins at once, but the balance rises only when the flying coins
        // land. This value is compared both right after the tap and again once they have landed.
        const cpp_int coins = model->getCoin();
        app.tap(screen.ox + 130, screen.H + 2 * screen.oy - 100 + screen.u);
        const std::vector<Coin*> paid = drops<Coin>();
        ASSERT_EQ(paid.size(), 10u);
        for (Coin* coin : paid) EXPECT_EQ(coin->getAmount(), c.per);
        EXPECT_EQ(model->getSleepCoin(), 0);
        EXPECT_EQ(at(tag::IdleCoinPig), nullptr);
        EXPECT_EQ(noticeText(102), "コイン獲得 +" + std::to_string(c.per * 10));
        EXPECT_EQ(model->getCoin(), coins) << "nothing counts before the coins land";
        app.advance(1.5);
        EXPECT_EQ(model->getCoin(), coins + c.per * 10);
    }
}

TEST_F(OffersTest, TheFirstPigEverPlaysItsHelpStoryOnce) {
    start();
    // Nine is the last amount below the limit. Split into ten equal coins it would give 0 each,
    // while ten gives 1 each.
    model->setSleepCoin(9);
    app.frames(2);
    EXPECT_EQ(at(tag::IdleCoinPig), nullptr) << "nine idle coins are not worth a pig";
    model->setSleepCoin(10);
    app.frames(1);
    ASSERT_NE(at(tag::IdleCoinPig), nullptr);
    ASSERT_NE(story(), nullptr);
    EXPECT_FALSE(model->isShowHelp(1));
    EXPECT_TRUE(model->isShowStoryFile("story/_help_01.plist"));
}

// ---- coin-boost cat -----------------------------------------------------------------------------

TEST_F(OffersTest, TheCatComesOnlyAfterTheTutorialWithAVideoReadyAndNoBoost) {
    // Each refused case differs from the offered one in a single condition, so a failure points at
    // the check that broke.
    struct Case {
        const char* what;
        bool boost, ready, shows;
    };
    const Case cases[] = {
        {"offered", false, true, true},
        {"with the boost running", true, true, false},
        {"without a video", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        if (c.boost) model->startCoin2xTime();
        host.answer(hostmethod::isPreparedMovie, c.ready);
        start();
        // Stops just short of the five seconds, to show that even an offered cat is not there
        // early.
        app.advance(4.8);
        EXPECT_EQ(at(tag::CoinBoostCat), nullptr) << "not before 5 s";
        EXPECT_EQ(catOnField() != nullptr, c.shows);
    }
    // A cat whose video is gone at the next check leaves.
    host.answer(hostmethod::isPreparedMovie, true);
    // Called directly to run the check at once instead of waiting for it. The same call both adds
    // the cat and, when the video is no longer ready, takes it away.
    game->show2xBtn();
    ASSERT_NE(at(tag::CoinBoostCat), nullptr);
    host.answer(hostmethod::isPreparedMovie, false);
    game->show2xBtn();
    EXPECT_EQ(at(tag::CoinBoostCat), nullptr);

    // During the tutorial: the scene is built but not run, since its first frame ends the
    // tutorial for now.
    freshGame();
    host.answer(hostmethod::isPreparedMovie, true);
    // No director runs this scene, so the reference held here is what keeps it and the game inside
    // it alive until the test ends.
    eng::RefPtr<eng::Scene> scene = Game::scene();
    auto* tutorialGame = dynamic_cast<Game*>(scene->getChildren().front().get());
    ASSERT_NE(tutorialGame, nullptr);
    tutorialGame->show2xBtn();
    EXPECT_EQ(tutorialGame->getChildByTag(tag::CoinBoostCat), nullptr);
}

TEST_F(OffersTest, TheCatWindowsNoButtonClosesIt) {
    start();
    Modal* window = openCatWindow();
    ASSERT_NE(window, nullptr);
    eng::Node* no = window->getChildLayer()->getChildByName("nobtn");
    ASSERT_NE(no, nullptr);
    app.tap(screen.cx - 130, screen.cy - 225);
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(host.callCount(hostmethod::playMovie), 0);
}

// ---- review button ------------------------------------------------------------------------------

TEST_F(OffersTest, TheReviewButtonNeedsAnUnratedGameAnAreaAbove15AndTheNetwork) {
    // The first three rows each fail one condition: already rated, area exactly 15, offline. The
    // area limit is exclusive, so 16 is the first value that shows the button. The passing row
    // comes last because the tap after the loop needs its button.
    struct Case {
        int reviewFlg, area;
        bool online, shows;
    };
    const Case cases[] = {
        {1, 16, true, false},
        {0, 15, true, false},
        {0, 16, false, false},
        {0, 16, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flag " << c.reviewFlg << ", area " << c.area << ", online " << c.online);
        freshGame();
        // Cleared for each case so that the answer set on the next line counts, not one remembered
        // from the case before.
        NativeCodeLauncher::clearIsNetworkConnected();
        host.answer(hostmethod::isNetworkConnected, c.online);
        model->setReviewFlg(c.reviewFlg);
        model->setArea(c.area);
        start();
        // Asked twice on purpose: the second request must not add a second button, which the count
        // below would reveal.
        game->showReviewBtn();
        game->showReviewBtn();
        int buttons = 0;
        for (const auto& child : game->getChildren()) buttons += child->getTag() == tag::ReviewButton;
        EXPECT_EQ(buttons, c.shows ? 1 : 0);
    }
    // The last game has its button: a tap opens the review dialog in the slot and the button goes.
    app.advance(3.5);
    app.tap(screen.ox + 130, screen.cy + 300);
    EXPECT_NE(dynamic_cast<Review*>(dialog()), nullptr);
    EXPECT_EQ(at(tag::ReviewButton), nullptr);
}

// ---- cross-promotion ----------------------------------------------------------------------------

TEST_F(OffersTest, TheCrossPromotionPopupShowsOncePerFeedVersion) {
    // The running version differs from the feed's ignored version, so the popup is not held back
    // for this build.
    host.answer(hostmethod::getVersionName, std::string("1.0.0"));
    // In this raw string the two backslashes reach the JSON parser, which leaves a backslash and
    // the letter n. The popup has to turn that pair into a real line break, as the text check
    // below expects.
    feed(R"({"popup": {"urlschemes": "jp.example.other", "text": "新作です\\n遊んでね", "version": 7,
                      "ignore_version": "0.9.0"}})");
    start();
    Modal* popup = dialog();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(showsText(popup, "新作です\n遊んでね"));
    EXPECT_TRUE(showsText(popup, "オススメ情報"));
    EXPECT_TRUE(sentView("varupopupshow"));
    EXPECT_EQ(model->getPopupVersion(), 7);
    settle();
    app.tap(screen.cx, screen.cy - 200);
    EXPECT_TRUE(sentView("varupopupclick"));
    EXPECT_EQ(eng::openedUrls(), std::vector<std::string>{"market://details?id=jp.example.other"});
    EXPECT_FALSE(popup->isOpen());

    // Only the scene is rebuilt. The model still holds popup version 7, so the same feed must not
    // show the popup again.
    app.director().reset();
    start();
    EXPECT_EQ(dialog(), nullptr) << "version 7 was shown already";
}

TEST_F(OffersTest, TheCrossPromotionButtonShowsTheBannerAndOpensTheStorePage) {
    onlyNotInstalled("jp.example.game");
    // The banner is put in the writable folder under the very name the feed gives, and before the
    // scene starts, because the button is expected as soon as the scene is up.
    std::filesystem::copy_file(std::string(ZQ_RESOURCE_DIR) + "/op/tutorial_img_01.png",
                               app.writableDir() + "offers_banner.png");
    // A name without a scheme: the banner is found in the cache and nothing is fetched.
    feed(R"({"varuad": [{"iosurlschemes": "jp.example.game", "imageurl1": "offers_banner.png"}]})");
    start();
    eng::Node* button = at(tag::VaruButton);
    ASSERT_NE(button, nullptr);
    app.tap(screen.ox + 30, screen.top - 290);
    EXPECT_EQ(eng::openedUrls(), std::vector<std::string>{"market://details?id=jp.example.game"});
    EXPECT_TRUE(sentView("mainvaruadclick_jp.example.game"));
}

TEST_F(OffersTest, APromotedAppWithoutABannerGetsNoButton) {
    onlyNotInstalled("jp.example.bare");
    feed(R"({"varuad": [{"iosurlschemes": "jp.example.bare"}]})");
    start();
    EXPECT_EQ(at(tag::VaruButton), nullptr);
    // The log line shows that the button is absent because of the missing banner, and not because
    // the feed entry was skipped for some other reason.
    EXPECT_TRUE(app.logged("has no banner"));
}
