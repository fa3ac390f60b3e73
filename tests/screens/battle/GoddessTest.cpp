// The goddess on the battle field: when she comes and goes, her flight, her tap, and the prize
// roll behind the tap (first visit, video offer, diamond, coins, a free skill run).
#include <functional>

#include "engine/sprite/ParticleSystem.h"
#include "screens/story/Scenario.h"
#include "tests/kit/GameTime.h"
#include "tests/screens/battle/OffersTestSupport.h"

using GoddessTest = OffersTest;

TEST_F(GoddessTest, SheComesWhenHerTimerFiresFliesLeftAndTheNextComes90SecondsAfterSheLeft) {
    start();
    // Game time has to move with the frames from here on, otherwise advancing the scene would not
    // bring the timer any closer.
    kit::followGameTime(now);  // the timer was armed at now + 90 when the save loaded
    rollAlways(50);            // every hop ends 150 below the top
    // This stops 0.1 s short of the 90 s, and the loop after it then steps frame by frame, so she
    // is caught right at her arrival and the hop times below can be measured from it.
    app.advance(89.9);
    EXPECT_EQ(goddess(), nullptr);
    for (int i = 0; i < 40 && !goddess(); ++i) app.frames(1);
    Goddess* g = goddess();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getLocalZOrder(), tag::Goddess);
    bool trail = false;
    for (const auto& child : g->getChildren())
        trail = trail || (dynamic_cast<eng::ParticleSystem*>(child.get()) && child->getLocalZOrder() == -1);
    EXPECT_TRUE(trail) << "her particle trail flies behind her";

    const float right = screen.W + screen.ox;
    // Each hop carries her 100 to the left: 100 from the right edge after the first, 700 after the
    // seventh.
    app.advance(Goddess::kHopTime);
    EXPECT_NEAR(g->getPositionX(), right - 100, 2);
    EXPECT_NEAR(g->getPositionY(), screen.H + screen.oy - 150, 2);
    app.advance(6 * Goddess::kHopTime);
    EXPECT_NEAR(g->getPositionX(), right - 700, 2);
    // Seven hops and a fade of one second make the 18.5 s named below, so a hop takes 2.5 s. At
    // 0.7 s into the fade she is still there; at 1.2 s she is gone.
    app.advance(0.7);
    ASSERT_EQ(goddess(), g) << "the fade takes a second after the seventh hop";
    app.advance(0.5);
    EXPECT_EQ(goddess(), nullptr) << "gone about 18.5 s after she came";

    // She left about 0.2 s before this point, so this reaches some 88.7 s after her leaving and
    // the following 2 s reach 90.7 s. The two checks enclose the 90 s.
    app.advance(88.5);
    EXPECT_EQ(goddess(), nullptr) << "the next one waits 90 s from when she left";
    app.advance(2.0);
    EXPECT_NE(goddess(), nullptr);
}

TEST_F(GoddessTest, OnlyOneGoddessFliesAtATime) {
    start();
    Goddess* first = spawn();
    ASSERT_NE(first, nullptr);
    game->spawnGoddess();
    EXPECT_EQ(goddess(), first);
    int goddesses = 0;
    // The children are counted one by one, since a look-up by tag returns a single node and would
    // hide a second goddess. Each comparison adds 0 or 1.
    for (const auto& child : game->getChildren()) goddesses += child->getTag() == tag::Goddess;
    EXPECT_EQ(goddesses, 1);
}

TEST_F(GoddessTest, TwoTapsGiveOnePrizeAndCountOneTapAndSheFliesOffToTheLeft) {
    preparePrizes();
    start();
    rollAlways(7);  // odd: no video offer; 7: the goddess coins
    Goddess* g = spawn();
    ASSERT_NE(g, nullptr);
    const cpp_int coins = model->getCoin();
    // The division drops the remainder: an area worth 13 gives 2 per coin and 10 in all. That is
    // why the final sum is compared with per * 5 and not with the whole worth.
    const cpp_int per = model->getTotalEnemyCoin() / 5;

    app.tap(g->getPosition());
    EXPECT_TRUE(g->isTapped());
    EXPECT_EQ(model->getTapGoddessNum(), 1);
    app.advance(0.5);
    // Her position is read again because she has moved on in the half second, so the second tap
    // really hits her and is refused for being the second.
    app.tap(g->getPosition());
    EXPECT_EQ(model->getTapGoddessNum(), 1);
    EXPECT_EQ(drops<Coin>().size(), 5u);

    // With the 0.5 s already spent this completes one hop time since the first tap, when her
    // flight off the left edge ends at -100.
    app.advance(Goddess::kHopTime - 0.5);
    EXPECT_NEAR(g->getPositionX(), -100, 4);
    app.advance(Goddess::kFadeTime + 0.2);
    EXPECT_EQ(goddess(), nullptr);
    EXPECT_EQ(model->getCoin(), coins + per * 5) << "five coins of a fifth of the area's worth, once";
}

TEST_F(GoddessTest, ATapCountsOnlyWhenItBeginsOnHer) {
    struct Case {
        bool beganOnHer, endedOnHer, counts;
    };
    // Where the touch ends makes no difference: a touch that starts on her counts even when
    // released elsewhere, and one that slides onto her does not.
    const Case cases[] = {{false, true, false}, {true, false, true}, {true, true, true}};
    preparePrizes();
    start();
    rollAlways(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "began on her " << c.beganOnHer << ", ended on her " << c.endedOnHer);
        // A goddess left from the case before would block the next spawn, as one flies at a time.
        if (goddess()) goddess()->removeFromParent();
        Goddess* g = spawn();
        ASSERT_NE(g, nullptr);
        const eng::Vec2 on = g->getPosition(), off(screen.cx - 200, screen.cy);
        // The same model serves all the cases, so the tap count keeps growing and is compared with
        // its value before the touch.
        const int taps = model->getTapGoddessNum();
        app.touchBegan(c.beganOnHer ? on : off);
        app.touchEnded(c.endedOnHer ? on : off);
        EXPECT_EQ(g->isTapped(), c.counts);
        EXPECT_EQ(model->getTapGoddessNum(), taps + (c.counts ? 1 : 0));
    }
}

TEST_F(GoddessTest, TheFirstGoddessEverGivesCoinsAfterHerHelpStoryNeverAVideo) {
    model->setArea(30);
    start();
    rollAlways(0);  // would offer the video and otherwise the diamond
    ASSERT_NE(spawn(), nullptr);
    // The prize is asked for directly, without a touch, so her position does not matter here.
    game->tapGoddess();
    EXPECT_NE(story(), nullptr);
    EXPECT_FALSE(model->isShowHelp(9));
    EXPECT_TRUE(model->isShowStoryFile("story/_help_09.plist"));
    EXPECT_EQ(dialog(), nullptr);
    // The host is not even asked whether a video is ready, so the first visit is decided before
    // any question of an offer.
    EXPECT_EQ(host.callCount(hostmethod::isPreparedMovie), 0);
    const std::vector<Coin*> coins = drops<Coin>();
    ASSERT_EQ(coins.size(), 5u);
    const cpp_int per = model->getTotalEnemyCoin() / 5;
    for (Coin* coin : coins) EXPECT_EQ(coin->getAmount(), per);
    EXPECT_EQ(noticeText(100), "コイン獲得 +" + Utils::formatNumberK(per * 5));
}

TEST_F(GoddessTest, NoVideoOfferWhileAnActiveSkillOrAutoTapRuns) {
    struct Case {
        const char* what;
        std::function<void(DataManager*)> setUp;
        bool offers;
    };
    std::vector<Case> cases = {
        {"nothing running, area 30", [](DataManager*) {}, true},
        {"area 21", [](DataManager* m) { m->setArea(20); }, false},
        {"area 22", [](DataManager* m) { m->setArea(21); }, true},
        {"auto-tap", [](DataManager* m) { m->setAutoTapTime(10); }, false},
    };
    for (int k = 1; k <= 5; ++k) {
        // k is captured by value because the function is kept in the list and called after this
        // loop has ended, when a reference to k would dangle.
        cases.push_back({"a skill", [k](DataManager* m) { m->useSkill(k); }, false});
        cases.push_back({"a free skill run", [k](DataManager* m) { m->usePresentSkill(k); }, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        preparePrizes();
        // The case's own setting follows preparePrizes, so that it has the last word on the area,
        // and precedes start(), so that the scene is built with it.
        c.setUp(model);
        start();
        rollAlways(0);  // even: the video may be offered; otherwise 0 gives the diamond
        ASSERT_NE(spawn(), nullptr);
        game->tapGoddess();
        EXPECT_EQ(dialog() != nullptr, c.offers);
        // Either the offer or the diamond must come, not both and not neither: with the offer
        // refused, the same roll of 0 falls through to the diamond.
        EXPECT_EQ(drops<Diamond>().size(), c.offers ? 0u : 1u);
    }
}

TEST_F(GoddessTest, ThePrizeRollGivesADiamondCoinsOrAFreeSkillRunFromHeroLevelThree) {
    enum Prize { kDiamond, kCoins, kSkill4 };
    struct Case {
        uint32_t roll;
        int heroLv;
        bool othersRunning;  // skills 1, 2, 3 and 5 in a free run
        bool allRunning;
        Prize prize;
    };
    // The odd rolls rule out the video by themselves, while 10 is even and depends on the low
    // area. Rolls 1, 3 and 5 lead to the free skill run, and the hero's level and the skills
    // already running decide whether it becomes coins.
    const Case cases[] = {
        {10, 1, false, false, kDiamond},  // even but no video in area 6: the tenth roll is 0
        {7, 1, false, false, kCoins},    {9, 100, false, false, kCoins},
        {1, 2, true, false, kCoins},    // below level 3 a free run turns into coins
        {3, 3, true, false, kSkill4},   // the only skill not running is the one given
        {5, 100, false, true, kCoins},  // none left to give
    };
    ModelRandom::setDeviceSource([] { return 42u; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << ", hero level " << c.heroLv);
        freshGame();
        preparePrizes(5);
        model->setPlayerLv(c.heroLv);
        // Leaving out skill 4 makes it the one free choice, so the prize is known whichever way
        // the skill is drawn.
        for (int k : {1, 2, 3, 5})
            if (c.othersRunning || c.allRunning) model->usePresentSkill(k);
        if (c.allRunning) model->usePresentSkill(4);
        start();
        rollAlways(c.roll);
        ASSERT_NE(spawn(), nullptr);
        // The count is taken before the tap, since the diamond is paid later, when the drop lands.
        const int diamonds = model->getDiamond();
        game->tapGoddess();
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(drops<Diamond>().size(), c.prize == kDiamond ? 1u : 0u);
        EXPECT_EQ(drops<Coin>().size(), c.prize == kCoins ? 5u : 0u);
        // Skill 4 runs either because it was the prize or because the set-up had started it, so
        // the last case expects it too, although its prize is coins.
        EXPECT_EQ(model->isUsingPresentSkill(4), c.prize == kSkill4 || c.allRunning);
        if (c.prize == kDiamond) {
            EXPECT_EQ(noticeText(101), "ダイヤ獲得 +1");
            app.advance(2.0);
            EXPECT_EQ(model->getDiamond(), diamonds + 1) << "paid when it lands";
        }
        if (c.prize == kSkill4) {
            EXPECT_NE(at(tag::notice(14)), nullptr);
            EXPECT_TRUE(app.logged("present skill 4"));
        }
    }
}
