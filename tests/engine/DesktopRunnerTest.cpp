// The desktop runner's options, tap scripts and the headless run (taps delivered in design
// coordinates at their times, a screenshot of the last frame; the fast run draws only that frame),
// and the window run's end and its refusal without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/DesktopRunner.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/schedule/Scheduler.h"
#include "tests/kit/TestApp.h"

using namespace eng;

TEST(DesktopRunner, ParsesOptionsAndRejectsBadOnes) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parseRunnerOptions({"--headless", "--seconds", "2.5", "--size", "768x1024", "--taps", "t.txt",
                                    "--screenshot", "out.png"},
                                   o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.frameSize, Size(768, 1024));
    EXPECT_EQ(o.tapsScript, "t.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    RunnerOptions fast;
    ASSERT_TRUE(parseRunnerOptions({"--headless", "--fast", "--seconds", "3600"}, fast, error));
    EXPECT_TRUE(fast.fast);
    // In order: a size without a height, an empty size, a negative time, a missing value, an
    // unknown option, and --fast without --headless, which it depends on.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--size", "720"},
                                         {"--size", "0x0"},
                                         {"--seconds", "-1"},
                                         {"--seconds"},
                                         {"--fullscreen"},
                                         {"--fast"}}) {
        RunnerOptions r;
        EXPECT_FALSE(parseRunnerOptions(bad, r, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
    // The frame may take up 90 % of the screen's height: 1080 * 0.9 = 972. The width keeps the
    // proportions, 576 * 972 / 1024 = 546.75, and is cut to 546.
    EXPECT_EQ(fitFrameToScreen({576, 1024}, {1920, 1080}), Size(546, 972));
}

TEST(DesktopRunner, TapScriptsAreReadStrictly) {
    kit::TestApp app;
    std::string path = app.writableDir() + "taps.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << "# comment\n\n1.0 tap 10 20\n0.5 back\n";
    std::vector<ScriptedEvent> events;
    ASSERT_TRUE(readTapScript(path, events));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].back) << "sorted by time";
    EXPECT_EQ(events[1].location, Vec2(10, 20));
    // One fault per script: a missing coordinate, a time that is not a number, an unknown command
    // and a surplus value.
    for (const char* bad : {"1.0 tap 10\n", "x tap 1 2\n", "1.0 jump\n", "1.0 tap 1 2 3\n"}) {
        std::ofstream(path) << bad;
        std::vector<ScriptedEvent> out;
        EXPECT_FALSE(readTapScript(path, out)) << bad;
        EXPECT_TRUE(app.logged("line 1")) << bad;
    }
    std::vector<ScriptedEvent> none;
    EXPECT_FALSE(readTapScript(app.writableDir() + "missing.txt", none));
}

namespace {

// Records where touches land and at which frame.
class RecordingApp : public Application {
public:
    // Pairs of the director's frame count and the touch point in design coordinates, in order of
    // arrival.
    std::vector<std::pair<uint64_t, Vec2>> touches;
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        // At the run's frame of 360x640 the scale is 360 / 576 = 0.625, and 1024 * 0.625 = 640, so
        // the design area fills the frame with no border.
        d->setDesignResolutionSize(576, 1024, ResolutionPolicy::FixedWidth);
        auto scene = Scene::create();
        auto layer = LayerColor::create({200, 40, 40, 255});
        scene->addChild(layer);
        auto listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            touches.push_back({Director::getInstance()->getTotalFrames(), t->getLocation()});
            return true;
        };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Counts the frames in which its scene was drawn.
class DrawCounter : public Node {
public:
    // Static, because the node is created inside the application and the test has no pointer to
    // it. The count therefore carries over between runs until it is set to 0.
    static int draws;
    void draw(Renderer&, const Affine&) override { ++draws; }
};
int DrawCounter::draws = 0;

// Shows a green layer with a DrawCounter on it, so a run leaves both a count of drawn frames and a
// colour to look for in the screenshot.
class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setDesignResolutionSize(576, 1024, ResolutionPolicy::FixedWidth);
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({40, 200, 40, 255}));
        scene->addChild(makeRef<DrawCounter>());
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

TEST(DesktopRunner, HeadlessRunDeliversTapsAndWritesTheLastFrame) {
    kit::TestApp app;
    std::string taps = app.writableDir() + "taps.txt", shot = app.writableDir() + "shot.png";
    // Written out of order on purpose of the check below: the tap at 0.2 s must still arrive
    // first.
    std::ofstream(taps) << "0.5 tap 100 900\n0.2 tap 288 512\n";
    auto owned = std::make_unique<RecordingApp>();
    // Taken before ownership moves to Application. The pointer is valid until uninstall(), so the
    // recorded touches are read before that call.
    RecordingApp* rec = owned.get();
    Application::install(std::move(owned));
    RunnerOptions o;
    o.headless = true;
    o.seconds = 1;
    o.tapsScript = taps;
    o.screenshot = shot;
    o.frameSize = {360, 640};
    EXPECT_EQ(DesktopRunner::run(o), 0);
    ASSERT_EQ(rec->touches.size(), 2u);
    EXPECT_EQ(rec->touches[0].second, Vec2(288, 512));
    EXPECT_EQ(rec->touches[1].second, Vec2(100, 900));
    // At 30 frames a second, 0.2 s is 6 finished frames.
    EXPECT_EQ(rec->touches[0].first, 6u) << "delivered before the frame starting at 0.2 s";
    auto png = Texture::createWithFile(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->getContentSize(), Size(360, 640));
    // Pixels read as alpha, red, green, blue: 200 is c8 and 40 is 28, which gives ffc82828 for the
    // layer's colour.
    EXPECT_EQ(png->getPixel(180, 320), 0xffc82828u) << "the colour layer fills the frame";
    Application::uninstall();
}

TEST(DesktopRunner, AFastRunUpdatesWithoutDrawingExceptTheScreenshotsFrame) {
    kit::TestApp app;
    const std::string shot = app.writableDir() + "fast.png";
    struct Case {
        bool fast;
        std::string screenshot;
        int draws;
    };
    // Two seconds are 60 frames. A normal run draws them all, a fast one none, and a fast one with
    // a screenshot just the frame it saves.
    for (const Case& c : {Case{false, "", 60}, Case{true, "", 0}, Case{true, shot, 1}}) {
        DrawCounter::draws = 0;
        // Drops the scene and the frame count of the run before, so each case starts from a fresh
        // director.
        Director::getInstance()->reset();
        Application::install(std::make_unique<CountingApp>());
        RunnerOptions o;
        o.headless = true;
        o.fast = c.fast;
        o.seconds = 2;
        o.screenshot = c.screenshot;
        o.frameSize = {360, 640};
        EXPECT_EQ(DesktopRunner::run(o), 0);
        EXPECT_EQ(DrawCounter::draws, c.draws) << c.fast << " " << c.screenshot;
        EXPECT_EQ(app.logged("s of game time in"), c.fast);
        // Without this, the message of the first fast run would still be there to satisfy the
        // check for the second.
        app.clearLog();
        Application::uninstall();
    }
    // The last case is the one that names a file, so this picture comes from the fast run.
    auto png = Texture::createWithFile(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->getPixel(180, 320), 0xff28c828u) << "the screenshot's frame was drawn";
}

namespace {

// Counts how often it is sent to the background.
class BackgroundCountingApp : public CountingApp {
public:
    int launches = 0, backgrounds = 0;
    bool applicationDidFinishLaunching() override {
        ++launches;
        return CountingApp::applicationDidFinishLaunching();
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
};

// Sets an environment variable (nullptr: unsets it) for one scope.
class ScopedEnv {
public:
    // The old value is copied before the variable changes, as the pointer from getenv() may not
    // survive that. name_ keeps the caller's pointer, so the name has to outlive the object;
    // string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable was not set, which the destructor needs to tell apart from a
    // variable set to an empty text.
    std::optional<std::string> old_;
};

}  // namespace

// Every end of a window run (closing it, its seconds running out, the game ending the director)
// goes through the background once, where the game saves and schedules its reminders; on SDL's
// dummy driver, which the tests choose on purpose.
TEST(DesktopRunner, AWindowRunEndsThroughTheBackground) {
    kit::TestApp app;
    for (const bool gameEnds : {false, true}) {
        SCOPED_TRACE(gameEnds ? "the game ends itself" : "the seconds run out");
        Director::getInstance()->reset();
        auto owned = std::make_unique<BackgroundCountingApp>();
        BackgroundCountingApp* counting = owned.get();
        Application::install(std::move(owned));
        if (gameEnds) {
            // Scheduled after reset(), so that the timer goes to the director state the run will
            // use and is not dropped with the old one.
            Director::getInstance()->getScheduler()->schedule([](float) { Director::getInstance()->end(); },
                                                              nullptr, 0, 0, 0.1f, false, "quit");
        }
        RunnerOptions o;
        // Five seconds leave ample room for the game's own end to come first; otherwise 0.2 s run
        // out by themselves.
        o.seconds = gameEnds ? 5 : 0.2;
        o.frameSize = {360, 640};
        EXPECT_EQ(DesktopRunner::run(o), 0);
        EXPECT_EQ(counting->launches, 1);
        // Exactly one: a missing call would skip the game's saving, and a second would repeat it.
        EXPECT_EQ(counting->backgrounds, 1);
        Application::uninstall();
    }
}

TEST(DesktopRunner, WithoutADisplayAWindowRunSaysSoAndFails) {
    kit::TestApp app;
    auto owned = std::make_unique<BackgroundCountingApp>();
    BackgroundCountingApp* counting = owned.get();
    Application::install(std::move(owned));
    // SDL's dummy driver needs no display, so its setting has to go along with those for X11 and
    // Wayland. The destructors put the three back when the test ends, even if a check fails.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr), x11("DISPLAY", nullptr),
        wayland("WAYLAND_DISPLAY", nullptr);
    RunnerOptions o;
    o.seconds = 0.2;
    EXPECT_EQ(DesktopRunner::run(o), 1);
    EXPECT_TRUE(app.logged("no display to open the window on"));
    // The window has to be opened before the application is launched, so a failure there leaves
    // the game untouched.
    EXPECT_EQ(counting->launches, 0) << "nothing runs without a window";
    Application::uninstall();
}
