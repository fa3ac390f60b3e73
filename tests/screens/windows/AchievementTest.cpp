// The trophy window: the rows of a fresh game, claiming (once per level, at 100 %, the fifth
// level completing the row), the completion text, following the game while open, and closing.
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "model/Utils.h"
#include "screens/windows/Achievement.h"
#include "tests/screens/windows/WindowsTestSupport.h"

// `window` is null until a test stores the result of openWindow() in it, and row(), completion()
// and diamonds() all go through it. Open the window first, then use them.
class AchievementTest : public WindowsTest {
protected:
    // Each call runs a new scene, so a test can open the window several times. The result is only
    // returned, not stored.
    Achievement* openWindow() {
        eng::Layer* parent = runScene();
        return open(Achievement::create(), parent);
    }
    // Looked up anew on each call, so it stays right after a reload or a claim has changed the
    // list. Null if the list or the row is missing.
    eng::Node* row(int i) const {
        eng::Node* list = window->getContentLayer()->getChildByTag(Achievement::kList);
        return list ? list->getChildByName("bg_" + std::to_string(i)) : nullptr;
    }
    // The row must exist. Null means that there is nothing to claim: either the progress bar is
    // shown or the row is complete.
    eng::Node* claimButton(int i) const { return row(i)->getChildByTag(Achievement::kClaim); }
    // Needs a claim button to aim at, so make sure that claimButton(i) isn't null before calling
    // it.
    void claim(int i) { app.tap(worldCentre(claimButton(i))); }
    std::string completion() const {
        return text(window->getContentLayer()->getChildByTag(Achievement::kComplete));
    }
    // Takes the first label directly inside the box. The "(none)" makes a missing label fail the
    // comparison with a readable text.
    std::string diamonds() const {
        eng::Node* box = window->getContentLayer()->getChildByTag(Achievement::kDiamondBox);
        for (const auto& child : box->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) return label->getString();
        return "(none)";
    }

    DataManager* model = DataManager::getInstance();
    Achievement* window = nullptr;
};

TEST_F(AchievementTest, AFreshGameShowsLevelZeroEverywhere) {
    window = openWindow();
    EXPECT_EQ(completion(), "コンプリート:0%");
    EXPECT_EQ(diamonds(), "0");
    for (int i = 0; i < DataManager::kAchievementCount; ++i) {
        eng::Node* r = row(i);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_TRUE(shows(r->getChildByTag(Achievement::kMedal), "trophy_medal_0.png")) << i;
        // The pip images count the other way round from the medals: trophy_point_1 is a level not
        // yet claimed and trophy_point_0 a claimed one, while the medal starts at 0 and goes up.
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(shows(r->getChildByTag(Achievement::kPipBase + k), "trophy_point_1.png")) << i;
        EXPECT_EQ(text(r->getChildByTag(Achievement::kRewardText)), "15") << i;
        EXPECT_EQ(r->getChildByTag(Achievement::kClaim), nullptr) << i;
        EXPECT_NE(r->getChildByTag(Achievement::kBar), nullptr) << i;
    }
    EXPECT_EQ(text(row(0)->getChildByTag(Achievement::kProgressText)), "0/100");
}

TEST_F(AchievementTest, AClaimAtTheGoalPaysOnceAndMovesOneLevel) {
    model->setZakoKillNum(99);
    window = openWindow();
    EXPECT_EQ(claimButton(0), nullptr) << "99 of 100 shows the bar";

    model->setZakoKillNum(100);
    // Set up before the event is sent, so it counts the test's own event as well as the one the
    // claim sends.
    EventCount reloads(event::ReloadAchievement);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
    ASSERT_NE(claimButton(0), nullptr) << "exactly at the goal: the claim button, not the bar";
    EXPECT_EQ(row(0)->getChildByTag(Achievement::kBar), nullptr);

    // The position is kept because the first tap removes the button, and the later taps need to
    // hit the same spot with no button left to ask.
    const eng::Vec2 at = worldCentre(claimButton(0));
    app.tap(at);
    app.tap(at);  // the second touch of the same moment finds the bar again
    app.frames(2);
    app.tap(at);
    EXPECT_EQ(model->getDiamond(), 15);
    EXPECT_EQ(model->getAchievementLv(0), 1);
    EXPECT_EQ(reloads.count, 2) << "the test's own event and one claim";
    EXPECT_EQ(diamonds(), "15");
    // A level sum of 1 gives 1 * 5 / 4 = 1 in whole numbers.
    EXPECT_EQ(completion(), "コンプリート:1%");
    EXPECT_TRUE(shows(row(0)->getChildByTag(Achievement::kMedal), "trophy_medal_1.png"));
    EXPECT_TRUE(shows(row(0)->getChildByTag(Achievement::kPipBase), "trophy_point_0.png"));
    EXPECT_EQ(text(row(0)->getChildByTag(Achievement::kRewardText)), "25");
    // The claim doesn't use up the counter. It stays at 100 and is now measured against the second
    // goal of 1000.
    EXPECT_EQ(text(row(0)->getChildByTag(Achievement::kProgressText)), "100/1.00K");
}

TEST_F(AchievementTest, ACounterPastTwoGoalsIsClaimedLevelByLevel) {
    // 1000 meets the first goal of 100 and also the second, exactly. One tap still moves one level
    // and pays one reward, 15 and then 25, and the third goal is out of reach.
    model->setZakoKillNum(1000);
    window = openWindow();
    claim(0);
    EXPECT_EQ(model->getAchievementLv(0), 1);
    ASSERT_NE(claimButton(0), nullptr) << "the next goal is reached too";
    claim(0);
    EXPECT_EQ(model->getAchievementLv(0), 2);
    EXPECT_EQ(model->getDiamond(), 15 + 25);
    EXPECT_EQ(claimButton(0), nullptr);
}

TEST_F(AchievementTest, TheFifthClaimCompletesTheRow) {
    // Row 0 is one claim short of complete. Row 1 only adds to the sum: 4 + 2 = 6 gives 30 / 4 =
    // 7, and after the claim 7 gives 35 / 4 = 8, both rounded down.
    model->setAchievementLv(0, 4);
    model->setAchievementLv(1, 2);
    model->setZakoKillNum(1'000'000);
    window = openWindow();
    EXPECT_EQ(completion(), "コンプリート:7%") << "a sum of 6";
    claim(0);
    EXPECT_EQ(model->getDiamond(), 200);
    eng::Node* r = row(0);
    EXPECT_EQ(text(r->getChildByTag(Achievement::kRewardText)), "---");
    EXPECT_EQ(text(r->getChildByTag(Achievement::kProgressText)), "達 成");
    EXPECT_EQ(r->getChildByTag(Achievement::kClaim), nullptr);
    EXPECT_EQ(r->getChildByTag(Achievement::kBar), nullptr);
    // The medal number stops at 4 although the level is now 5, whereas all five pips are filled.
    EXPECT_TRUE(shows(r->getChildByTag(Achievement::kMedal), "trophy_medal_4.png"));
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(shows(r->getChildByTag(Achievement::kPipBase + k), "trophy_point_0.png")) << k;
    EXPECT_EQ(completion(), "コンプリート:8%") << "a sum of 7";
}

TEST_F(AchievementTest, CompletionIsFiveQuartersOfTheLevelSumRoundedDown) {
    // The range ends where the percentage reaches 100: a sum of 80 gives exactly 100, while 79
    // gives 395 / 4 = 98.
    for (int sum = 0; sum <= 80; ++sum) EXPECT_EQ(Achievement::completePercent(sum), sum * 5 / 4) << sum;
}

TEST_F(AchievementTest, RowsFollowTheGameWhileOpenAndNotAfterClosing) {
    window = openWindow();
    model->setBossKillNum(10);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
    EXPECT_NE(claimButton(1), nullptr);
    // Closing doesn't remove the window at once, so its rows can still be read below without any
    // time passing. The counter then reaches row 0's goal, and a window still listening would show
    // a claim button.
    window->close();
    model->setZakoKillNum(100);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
    EXPECT_EQ(claimButton(0), nullptr) << "a closing window no longer listens";
}

TEST_F(AchievementTest, OnlyATapOutsideTheFrameClosesItOnce) {
    window = openWindow();
    const ScreenFrame s = ScreenFrame::current();
    for (eng::Vec2 inside :
         {centre(), eng::Vec2(s.cx + 200, s.cy + 330), eng::Vec2(s.cx - 260, s.cy - 300)}) {
        app.tap(inside);
        // Longer than the 0.3 s a closing window takes to go, so a tap that wrongly closed it has
        // had its full effect by the check.
        app.advance(0.4);
        EXPECT_TRUE(window->isOpen()) << inside.x << "," << inside.y;
    }
    EXPECT_TRUE(window->getContentLayer()->getChildByTag(Achievement::kList)) << "the list is there";

    // Drops the sounds of the taps above, so that only the closing is counted.
    soundsSinceLastCount();
    // Keeps the window alive after the scene has let go of it, so its parent can still be asked
    // for at the end.
    eng::RefPtr<Achievement> keep(window);
    app.tap(10, 10);
    EXPECT_FALSE(window->isOpen());
    // A second tap, the back key and a direct close() all reach a window that is already closing.
    // None of them may click again or start another close.
    app.tap(10, 10);
    app.backKey();
    window->close();
    expectSounds(1, "one click for one close");
    app.advance(0.2);
    EXPECT_NE(window->getParent(), nullptr) << "removed only after 0.3 s";
    app.advance(0.2);
    EXPECT_EQ(window->getParent(), nullptr);
}

TEST_F(AchievementTest, TheBackKeyAndTheCloseButtonClose) {
    for (bool back : {true, false}) {
        // A new window for each way of closing, as the one from the pass before is already closed.
        window = openWindow();
        const ScreenFrame s = ScreenFrame::current();
        if (back)
            app.backKey();
        else
            app.tap(s.cx + 240, s.cy + 315);
        EXPECT_FALSE(window->isOpen()) << (back ? "back key" : "close button");
    }
}
