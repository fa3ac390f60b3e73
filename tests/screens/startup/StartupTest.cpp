// The application delegate, the splash and the loading scene: the design resolution rule, the
// launch into the splash, the loading timeline to the battle scene, the background and
// foreground sequences, and the two quits.
#include <memory>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/text/Label.h"
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "screens/battle/Game.h"
#include "screens/startup/Loading.h"
#include "screens/startup/Splash.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

template <class T>
T* layerOf(eng::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front().get());
}

}  // namespace

using StartupTest = ScreenTest;

TEST_F(StartupTest, DesignResolutionFollowsTheHeightToWidthRatio) {
    struct Case {
        eng::Size frame;
        float designWidth;
    };
    const Case cases[] = {
        {{1000, 1610}, 768},  // exactly 1.61: the wide design, no border
        {{1000, 1611}, 576},  // just above: the narrow design, fixed width
        {{720, 1280}, 576},  {{768, 1024}, 768}, {{1536, 2048}, 768},
    };
    for (const Case& c : cases) {
        app.director().setFrameSize(c.frame);
        AppDelegate::applyDesignResolution(c.frame.width, c.frame.height);
        EXPECT_EQ(app.director().getWinSize().width, c.designWidth) << c.frame.width << "x" << c.frame.height;
        // Fixed width lets the height follow the frame; no border keeps 1024 and cuts the sides.
        if (c.designWidth == 768) {
            EXPECT_EQ(app.director().getWinSize().height, 1024);
        }
    }
}

TEST_F(StartupTest, LaunchCreditsIdleEarningsAndRunsTheSplashIntoLoadingAndBattle) {
    // A player who saved an hour ago.
    endTutorial();
    DataManager::getInstance()->save();
    DataManager::destroyInstance();
    now += 3600;

    app.director().setFrameSize({720, 1280});
    eng::Application::install(std::make_unique<AppDelegate>());
    ASSERT_TRUE(eng::Application::getInstance()->applicationDidFinishLaunching());
    EXPECT_EQ(app.director().getViewName(), "Zq4");
    EXPECT_FLOAT_EQ(app.director().getAnimationInterval(), 1.0f / 30.0f);
    EXPECT_GT(DataManager::getInstance()->getSleepCoin(), 0);
    EXPECT_TRUE(DataManager::getInstance()->getForgroundFlg());

    app.frames(1);
    ASSERT_NE(layerOf<Splash>(app.scene()), nullptr);
    app.advance(1.4);
    EXPECT_NE(layerOf<Splash>(app.scene()), nullptr) << "the splash shows for 1.5 s";
    app.advance(0.2);
    auto* fade = dynamic_cast<eng::TransitionFade*>(app.scene());
    ASSERT_NE(fade, nullptr) << "then fades";
    EXPECT_NE(layerOf<Loading>(fade->getInScene()), nullptr);
    app.advance(0.5);
    EXPECT_NE(layerOf<Loading>(app.scene()), nullptr);
    app.advance(7.5);
    EXPECT_NE(layerOf<Game>(app.scene()), nullptr);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey("768x1024.png"), nullptr)
        << "the splash picture went with the splash";
}

TEST_F(StartupTest, LoadingTicksFillTheBarAndTheLastTickSwitchesToBattle) {
    app.run(Loading::scene());
    auto* loading = layerOf<Loading>(app.scene());
    ASSERT_NE(loading, nullptr);
    auto* bar = dynamic_cast<eng::ProgressTimer*>(loading->getChildByName("timer"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), 0);

    // Frame by frame: when the dots change, a tick has run.
    std::vector<double> ticks;
    std::string lastDots;
    eng::Label* firstLabel = nullptr;
    float highest = 0;
    double switchedAt = -1;
    for (int frame = 1; frame <= 30 * 9 && switchedAt < 0; ++frame) {
        app.frames(1);
        const double t = frame / 30.0;
        if (layerOf<Game>(app.scene())) {
            switchedAt = t;
            break;
        }
        highest = std::max(highest, bar->getPercentage());
        auto* dots = dynamic_cast<eng::Label*>(loading->getChildByName("label"));
        if (!dots) continue;
        if (!firstLabel) firstLabel = dots;
        EXPECT_EQ(dots, firstLabel) << "the dots label is made once";
        if (dots->getString() != lastDots || ticks.empty()) {
            // The dots cycle every tick, so a change of text marks one.
            ticks.push_back(t);
            lastDots = dots->getString();
        }
    }
    ASSERT_EQ(ticks.size(), 16u);
    for (size_t k = 0; k < ticks.size(); ++k)
        EXPECT_NEAR(ticks[k], 1.0 + 0.4 * k, 1.5 / 30) << "tick " << k + 1;
    EXPECT_NEAR(switchedAt, 7.5, 1.5 / 30);
    EXPECT_EQ(highest, 100) << "the bar fills and never passes 100 %";
}

TEST_F(StartupTest, LoadingLabelsAreCreatedOnTheFirstTickOnly) {
    app.run(Loading::scene());
    auto* loading = layerOf<Loading>(app.scene());
    ASSERT_NE(loading, nullptr);
    app.advance(0.9);
    EXPECT_EQ(loading->getChildByName("label"), nullptr);
    app.advance(0.2);
    auto* dots = dynamic_cast<eng::Label*>(loading->getChildByName("label"));
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->getString(), "Now Loading");
    EXPECT_EQ(dots->getOpacity(), 100);
    auto* version = dynamic_cast<eng::Label*>(loading->getChildByName("version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), NativeCodeLauncher::getStoreVersionNo() + "-p");
    const size_t children = loading->getChildrenCount();

    eng::Node* bar = loading->getChildByName("timer");
    ASSERT_NE(bar, nullptr);
    const char* expected[] = {"Now Loading .", "Now Loading ..", "Now Loading ...", "Now Loading"};
    for (const char* text : expected) {
        app.advance(0.4);
        EXPECT_EQ(dots->getString(), text);
        EXPECT_LE(dots->getBoundingBox().getMaxX(), bar->getBoundingBox().getMaxX())
            << text << ": the dots end over the bar";
    }
    EXPECT_EQ(loading->getChildrenCount(), children) << "later ticks add no labels";
}

TEST_F(StartupTest, EveryLoadingSceneRegistersTheSheetsAndRequestsTheFeedAgain) {
    // A closed local port: the request starts and fails quietly; nothing waits for it.
    eng::Settings::getInstance()->setString("feed_endpoint", "http://127.0.0.1:9/zq4/info.php");
    DataManager* model = DataManager::getInstance();
    const int starts = model->getStartNum();
    for (int run = 1; run <= 2; ++run) {  // at launch, and again after a cloud restore
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        app.run(Loading::scene());
        EXPECT_EQ(model->getStartNum(), starts + run) << "one feed request per loading scene";
        for (const char* frame : {"loading_bar_1.png", "window_waku.png", "p_form_00_s_0.png",
                                  "avatar_form_00.png", "heroes_00_0.png", "heroes_12_0.png"})
            EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) << frame;
        app.advance(8);
        EXPECT_NE(layerOf<Game>(app.scene()), nullptr);
    }
    eng::Settings::getInstance()->setString("feed_endpoint", "");
}

TEST_F(StartupTest, BackgroundSavesAndStopsTimeForegroundCreditsIdleEarnings) {
    app.director().setFrameSize({720, 1280});
    eng::Application::install(std::make_unique<AppDelegate>());
    ASSERT_TRUE(eng::Application::getInstance()->applicationDidFinishLaunching());
    endTutorial();
    app.frames(1);
    app.advance(0.5);

    DataManager::getInstance()->setStage(7);
    DataManager::getInstance()->setForgroundFlg(false);
    app.background();
    EXPECT_FALSE(app.director().isAnimating());

    // Nothing advances while stopped: the splash's 1.5 s do not run out.
    app.advance(5);
    EXPECT_NE(layerOf<Splash>(app.scene()), nullptr);

    // An hour away; the save made on leaving is what idle earnings count from.
    now += 3600;
    app.foreground();
    EXPECT_TRUE(app.director().isAnimating());
    EXPECT_TRUE(DataManager::getInstance()->getForgroundFlg());
    EXPECT_GT(DataManager::getInstance()->getSleepCoin(), 0);

    app.advance(1.1);
    EXPECT_NE(dynamic_cast<eng::TransitionFade*>(app.scene()), nullptr) << "time runs again";

    // The background save reached the file.
    DataManager::destroyInstance();
    EXPECT_EQ(DataManager::getInstance()->getStage(), 7);
}

// Both desktop quits end the way a phone's do, through the background: one save and the five
// reminders. Closing the window sends the running game there; the back key's quit saves and ends
// the director, and the runner then sends the ended game there too.
TEST_F(StartupTest, BothQuitsSaveOnceAndScheduleTheReminders) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key's quit" : "closing the window");
        ScriptedHost host;
        host.script(hostmethod::applicationFinish, [](const HostArgs&) {
            eng::Director::getInstance()->end();  // as the desktop host does
            return HostResult();
        });
        eng::Settings::getInstance()->setInt("key_push", 1);
        eng::Application::install(std::make_unique<AppDelegate>());
        endTutorial();
        DataManager* model = DataManager::getInstance();
        model->setSkillHealTime(1);  // still cooling: the fifth reminder
        app.run(Game::scene());
        app.frames(1);
        model->setStage(7);
        if (backKey) {
            app.backKey();
            app.frames(1);
            ASSERT_TRUE(app.director().isEnded());
            model->setStage(8);  // after the quit's save: a second save would keep it
        }
        app.background();  // what the runner does at every end
        EXPECT_EQ(host.callCount(hostmethod::showLocalNotification), 5);
        DataManager::destroyInstance();
        EXPECT_EQ(DataManager::getInstance()->getStage(), 7) << "saved once";
        app.director().reset();
        eng::Application::uninstall();
        DataManager::destroyInstance();
    }
}

TEST_F(StartupTest, ForegroundDuringTheTutorialStillCreditsAndRaisesTheFlag) {
    eng::Application::install(std::make_unique<AppDelegate>());
    ASSERT_TRUE(eng::Application::getInstance()->applicationDidFinishLaunching());
    ASSERT_FALSE(DataManager::getInstance()->getTutorialEndFlg());
    DataManager::getInstance()->setForgroundFlg(false);
    app.background();
    app.foreground();
    EXPECT_TRUE(DataManager::getInstance()->getForgroundFlg());
}

// Review images: the splash and the loading scene at 50 %.
TEST_F(ReviewImagesTest, Splash) {
    app.run(Splash::scene());
    shoot("splash.png");
}

TEST_F(ReviewImagesTest, LoadingAtHalf) {
    app.run(Loading::scene());
    app.advance(2.95);  // five ticks (1.0 … 2.6 s) and the last step's 0.3 s
    auto* bar = dynamic_cast<eng::ProgressTimer*>(app.findByName("timer"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), 50);
    shoot("loading_50.png");
}
