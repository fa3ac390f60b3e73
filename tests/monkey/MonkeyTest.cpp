// A random player: from a new game and from a save past the tutorial, fixed seeds of taps anywhere
// on the screen, drags, back-key presses, trips to the background and back, quits and relaunches,
// over several minutes of game time. It checks nothing of the game's rules; it is there for the
// faults that no written test walks into: a sanitizer report or an assertion ends the program, a
// frame that does not return within 10 s of real time ends it through the watchdog, and a save
// that no longer opens fails it. Each run prints its seed first, and the last actions when a
// sanitizer or the watchdog ends the program; --gtest_filter=*Seed3 replays one run.
//
// Its own program, labelled "monkey": the sanitizer presets run it, the ci preset leaves it out.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#define ZQ_MONKEY_SANITIZED 1
#endif

#include "app/AppDelegate.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "host/DesktopHost.h"
#include "model/SaveStore.h"
#include "screens/common/ScreenFrame.h"
#include "tests/kit/GameTime.h"
#include "tests/kit/TempDir.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

enum class Start { NewGame, PastTutorial };

struct MonkeyCase {
    Start start;
    uint32_t seed;
};

std::string caseName(const MonkeyCase& c) {
    return std::string(c.start == Start::NewGame ? "NewGame" : "PastTutorial") + "Seed" +
           std::to_string(c.seed);
}

void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << caseName(c);
}

constexpr int kSteps = 600;          // random actions per run
constexpr double kHangSeconds = 10;  // a frame still running after this long is a hang

// Ends the program when, from the first frame on, no frame has finished for kHangSeconds of real
// time, after printing what the monkey last did: a hung main loop cannot fail a test any other way.
class Watchdog {
public:
    Watchdog() : thread([this] { watch(); }) {
#ifdef ZQ_MONKEY_SANITIZED
        current = this;
        __sanitizer_set_death_callback([] {
            if (current) current->printRecent("a sanitizer ended the run");
        });
#endif
    }
    ~Watchdog() {
        current = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    void beat() {
        beats.fetch_add(1, std::memory_order_relaxed);
    }
    // The run's name and its recent actions, printed if the program is ended.
    void note(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        recent.push_back(line);
        if (recent.size() > 12) recent.pop_front();
    }

private:
    // Called only while the program is ending: whoever holds the lock will not give it back.
    void printRecent(const char* why) {
        std::fprintf(stderr, "monkey: %s; last actions:\n", why);
        for (const std::string& line : recent) std::fprintf(stderr, "  %s\n", line.c_str());
        std::fflush(stderr);
    }

    void watch() {
        std::unique_lock<std::mutex> lock(mutex);
        uint64_t seen = beats.load();
        auto last = std::chrono::steady_clock::now();
        while (!stopping) {
            wake.wait_for(lock, std::chrono::milliseconds(500));
            const uint64_t now = beats.load();
            if (now != seen) {
                seen = now;
                last = std::chrono::steady_clock::now();
            } else if (seen != 0 && std::chrono::steady_clock::now() - last >
                                        std::chrono::duration<double>(kHangSeconds)) {
                printRecent("no frame finished for 10 s");
                std::abort();
            }
        }
    }

    std::atomic<uint64_t> beats{0};
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> recent;
    bool stopping = false;
    std::thread thread;
    static inline Watchdog* current = nullptr;
};

}  // namespace

class MonkeyTest : public ScreenTest, public testing::WithParamInterface<MonkeyCase> {
protected:
    MonkeyTest() : rng(GetParam().seed) {
        // The game's own chance follows the seed too, so a seed replays the same game (as long as
        // the desktop host's threads answer within the same frames).
        auto rolls = std::make_shared<std::mt19937>(GetParam().seed * 2654435761u);
        ModelRandom::setNextSource([rolls] { return static_cast<uint32_t>((*rolls)()); });
        ModelRandom::setDeviceSource([seed = GetParam().seed] { return seed; });
        setDesktopHostSettings(cloud.path());
        host = std::make_unique<DesktopHost>();
    }
    ~MonkeyTest() override {
        app.director().reset();
        DataManager::waitForBackgroundSaves();
        host.reset();
        ModelRandom::reset();
        eng::FileUtils::getInstance()->setWritablePath(app.writableDir());
    }

    // Starts the game on the test's writable folder as the phone does, the model's clock going on
    // from where it stood.
    void launch() {
        clockBase = ModelClock::now();
        app.director().reset();
        DataManager::waitForBackgroundSaves();
        DataManager::destroyInstance();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::FileUtils::getInstance()->setWritablePath(app.writableDir());
        kit::followGameTime(clockBase);
        app.director().setFrameSize({720, 1280});
        eng::Application::install(std::make_unique<AppDelegate>());
        ASSERT_TRUE(eng::Application::getInstance()->applicationDidFinishLaunching());
        ++launches;
    }

    // The save of a new game whose tutorial is over, made by the model as the game makes it.
    void makeSavePastTutorial() {
        eng::FileUtils::getInstance()->setWritablePath(app.writableDir());
        endTutorial();
        DataManager::getInstance()->save();
        DataManager::waitForBackgroundSaves();
        DataManager::destroyInstance();
    }

    void frames(int n) {
        for (int i = 0; i < n && !app.director().isEnded(); ++i) {
            app.frames(1);
            watchdog.beat();
        }
    }

    eng::Vec2 anywhere() {
        const ScreenFrame s = ScreenFrame::current();
        std::uniform_real_distribution<float> x(s.ox, s.ox + s.W), y(s.oy, s.oy + s.H);
        return {x(rng), y(rng)};
    }
    // The middle of a button or menu item shown on the screen, picked at random: a player's taps
    // land on buttons far more often than chance would put them there.
    bool anyButton(eng::Vec2& at) {
        std::vector<eng::Node*> buttons;
        collectButtons(app.scene(), buttons);
        if (buttons.empty()) return false;
        eng::Node* b = buttons[static_cast<size_t>(pick(0, static_cast<int>(buttons.size()) - 1))];
        const eng::Rect box = b->getBoundingBox();
        at = b->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
        return true;
    }
    static void collectButtons(eng::Node* node, std::vector<eng::Node*>& out) {
        if (!node || !node->isVisible()) return;
        if (dynamic_cast<eng::MenuItem*>(node) || dynamic_cast<eng::Button*>(node)) out.push_back(node);
        for (auto& child : node->getChildren()) collectButtons(child.get(), out);
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    void act(int step) {
        const int roll = pick(0, 999);
        char line[120];
        if (roll < 600) {
            eng::Vec2 p = anywhere();
            const bool onButton = roll < 300 && anyButton(p);
            std::snprintf(line, sizeof line, "%d: tap %.0f %.0f%s", step, p.x, p.y,
                          onButton ? " (a button)" : "");
            watchdog.note(line);
            app.tap(p);
            frames(pick(1, 15));
        } else if (roll < 750) {
            const eng::Vec2 from = anywhere(), to = anywhere();
            std::snprintf(line, sizeof line, "%d: drag %.0f %.0f to %.0f %.0f", step, from.x, from.y, to.x,
                          to.y);
            watchdog.note(line);
            const int moves = pick(2, 8);
            app.touchBegan(from);
            for (int i = 1; i <= moves; ++i) {
                frames(1);
                app.touchMoved(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            }
            app.touchEnded(to);
            frames(pick(1, 10));
        } else if (roll < 790) {
            std::snprintf(line, sizeof line, "%d: back key", step);
            watchdog.note(line);
            app.backKey();
            frames(pick(1, 15));
        } else if (roll < 890) {
            const int away = pick(1, 3 * 3600);
            std::snprintf(line, sizeof line, "%d: background for %d s", step, away);
            watchdog.note(line);
            app.background();
            frames(pick(0, 3));
            clockBase += away;
            kit::followGameTime(clockBase);
            app.foreground();
            frames(pick(1, 10));
        } else if (roll < 900) {
            std::snprintf(line, sizeof line, "%d: killed in the background, relaunched", step);
            watchdog.note(line);
            app.background();
            launch();
        } else {
            const double seconds = pick(1, 60);
            std::snprintf(line, sizeof line, "%d: wait %.0f s", step, seconds);
            watchdog.note(line);
            frames(static_cast<int>(seconds * 30));
        }
        if (app.director().isEnded()) {
            std::snprintf(line, sizeof line, "%d: the game quit, relaunched", step);
            watchdog.note(line);
            launch();
        }
    }

    std::mt19937 rng;
    Watchdog watchdog;
    int64_t clockBase = 0;
    int launches = 0;
    kit::TempDir cloud;
    std::unique_ptr<DesktopHost> host;
};

TEST_P(MonkeyTest, RandomPlayEndsWithoutFaultAndKeepsTheSave) {
    const std::string name = caseName(GetParam());
    SCOPED_TRACE("monkey " + name);
    std::fprintf(stderr, "monkey: %s\n", name.c_str());
    watchdog.note(name);
    if (GetParam().start == Start::PastTutorial) makeSavePastTutorial();
    launch();
    for (int step = 0; step < kSteps && !HasFatalFailure(); ++step) act(step);
    ASSERT_FALSE(HasFatalFailure());

    // What is on disk after the last save still opens as the game's save.
    app.background();
    DataManager::waitForBackgroundSaves();
    if (GetParam().start == Start::PastTutorial || DataManager::getInstance()->getTutorialEndFlg()) {
        EXPECT_TRUE(SaveStore::isSoundSave(DataManager::getDbPath()));
    }
    std::fprintf(stderr, "monkey: %s: %d launches, the last one %.0f s of game time\n", name.c_str(),
                 launches, app.director().getTotalTime());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest,
                         testing::Values(MonkeyCase{Start::NewGame, 1}, MonkeyCase{Start::NewGame, 2},
                                         MonkeyCase{Start::PastTutorial, 3},
                                         MonkeyCase{Start::PastTutorial, 4},
                                         MonkeyCase{Start::PastTutorial, 5}),
                         [](const testing::TestParamInfo<MonkeyCase>& info) { return caseName(info.param); });
