// The player of the play-through test: launches the game, finds the real buttons by tag and name,
// taps where they stand, reads stories to their end, scrolls lists by dragging and fights by
// tapping the front monster, while the model's clock follows the game time. It acts only through
// touches and the back key; it reads the scene and the model to decide and to check.
//
// Every press is written to a route file (step, what, design x and y, game seconds since the
// launch), from which the window play-through (scripts/playthrough-window) takes the buttons'
// places and the tutorial's taps.
//
// Sections: set-up and launch | finding and pressing | stories and windows | fighting |
// panels | steps and pictures.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "host/DesktopHost.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/Game.h"
#include "screens/battle/Goddess.h"
#include "screens/battle/Mob.h"
#include "screens/common/Modal.h"
#include "screens/story/Scenario.h"
#include "tests/kit/GameTime.h"
#include "tests/kit/TempDir.h"
#include "tests/screens/ScreenTestSupport.h"

class PlaythroughPlayer : public ScreenTest {
protected:
    PlaythroughPlayer() {
        // Chance fixed: the same monsters, hits and draws on every run.
        auto rolls = std::make_shared<std::mt19937>(17);
        ModelRandom::setNextSource([rolls] { return static_cast<uint32_t>((*rolls)()); });
        ModelRandom::setDeviceSource([] { return 17u; });
        std::error_code ec;
        std::filesystem::remove_all(picturesDir(), ec);  // this run's pictures only
        std::filesystem::create_directories(picturesDir());
        route.open(picturesDir() / "route.txt");
    }
    ~PlaythroughPlayer() override {
        app.director().reset();
        DataManager::waitForBackgroundSaves();
        host.reset();
        ModelRandom::reset();
        eng::FileUtils::getInstance()->setWritablePath(app.writableDir());
    }

    // ---- set-up and launch

    // The desktop host on the test's cloud slot.
    void useDesktopHost() {
        setDesktopHostSettings(cloud.path());
        if (!host) host = std::make_unique<DesktopHost>();
    }

    // Starts the game as the phone does, on the writable folder `dir` (on a new phone: a host of
    // its own, signed out), with the model's clock going on from where it stood, and runs the
    // splash and loading into the battle. `loaded` gets every persisted value as the start loaded
    // it, before its first frame.
    void launch(const std::string& dir, bool newPhone = false,
                std::map<std::string, std::string>* loaded = nullptr) {
        const int64_t clock = ModelClock::now();
        gameTimeBefore += app.director().getTotalTime();
        app.director().reset();
        DataManager::waitForBackgroundSaves();
        DataManager::destroyInstance();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::FileUtils::getInstance()->setWritablePath(dir);
        if (newPhone) host.reset();
        useDesktopHost();
        kit::followGameTime(clock);
        app.director().setFrameSize({720, 1280});
        eng::Application::install(std::make_unique<AppDelegate>());
        ASSERT_TRUE(eng::Application::getInstance()->applicationDidFinishLaunching());
        model = DataManager::getInstance();
        if (loaded) *loaded = persisted();
        waitForBattle(20);
    }
    // Game time over every launch.
    double gameTime() const { return gameTimeBefore + app.director().getTotalTime(); }

    // Runs frames until `done` holds, giving the host's threads time to answer; false after
    // `seconds` of real time (generous: a sanitizer build runs its frames slowly).
    bool runUntil(const std::function<bool()>& done, double seconds = 30.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            app.frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Frames until a battle scene runs; a failure after `seconds` of game time.
    void waitForBattle(double seconds) {
        for (int f = 0; f < seconds * 30 && !game(); ++f) app.frames(1);
        ASSERT_NE(game(), nullptr) << "no battle scene after " << seconds << " s";
        model = DataManager::getInstance();
    }

    Game* game() const {
        eng::Scene* scene = app.scene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Game*>(scene->getChildren().front().get());
    }
    eng::Node* at(int tag) const { return game() ? game()->getChildByTag(tag) : nullptr; }

    // ---- finding and pressing

    // Where a node's middle lies on the screen.
    static eng::Vec2 middleOf(const eng::Node* node) {
        const eng::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    }
    // The node and every parent shown.
    static bool shown(const eng::Node* node) {
        for (const eng::Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return node != nullptr;
    }
    static bool isInside(const eng::Node* node, const eng::Node* ancestor) {
        for (const eng::Node* n = node; n; n = n->getParent())
            if (n == ancestor) return true;
        return false;
    }
    // A one-item menu's item, or the node itself.
    static eng::Node* itemOf(eng::Node* node) {
        if (auto* menu = dynamic_cast<eng::Menu*>(node))
            return menu->getChildren().empty() ? nullptr : menu->getChildren().front().get();
        return node;
    }
    // A footer tab's button: the item of the menu on the tab's background.
    eng::Node* tabButton(int tabTag) const {
        eng::Node* hud = at(tag::Hud);
        eng::Node* tab = hud ? hud->getChildByTag(tabTag) : nullptr;
        return tab && !tab->getChildren().empty() ? itemOf(tab->getChildren().front().get()) : nullptr;
    }

    // A tap on the middle of a button that stands on the screen, scrolled into view first when it
    // lies in a list; the press is written to the route.
    void press(eng::Node* node, const std::string& what) {
        node = itemOf(node);
        ASSERT_NE(node, nullptr) << what << ": not on the screen";
        // A story that came up (a purchase's help, a milestone) takes every touch: read it first.
        if (story() && !isInside(node, story())) readStory();
        // So does a window that came up over the battle (the goddess's offer, a prize): closed.
        if (dialog() && !isInside(node, dialog())) closeStrayWindow();
        ASSERT_TRUE(shown(node)) << what << ": hidden";
        bringIntoView(node, what);
        const eng::Vec2 p = middleOf(node);
        tapAndNote(p, what);
    }
    // A tap, noted on the route with the game time since the launch.
    void tapAndNote(const eng::Vec2& p, const std::string& what) {
        route << stepName << '\t' << what << '\t' << p.x << '\t' << p.y << '\t'
              << app.director().getTotalTime() << std::endl;
        app.tap(p);
    }

    // Presses and lets `seconds` of game time pass.
    void pressAndWait(eng::Node* node, const std::string& what, double seconds = 0.5) {
        press(node, what);
        app.advance(seconds);
    }

    // Drags the list holding `node` until the node's middle lies inside it, as a player scrolls.
    void bringIntoView(eng::Node* node, const std::string& what) {
        eng::ScrollView* view = eng::ScrollView::enclosing(node);
        for (int i = 0; view && i < 12 && !view->containsWorldPoint(middleOf(node)); ++i) {
            const eng::Size size = view->getContentSize();
            const eng::Vec2 mid = view->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
            const float dy = std::clamp(mid.y - middleOf(node).y, -size.height * 0.4f, size.height * 0.4f);
            app.drag(mid - eng::Vec2(0, dy / 2), mid + eng::Vec2(0, dy / 2), 12, 2);
            app.advance(1.5);  // the list comes to rest
        }
        if (view) {
            ASSERT_TRUE(view->containsWorldPoint(middleOf(node)))
                << stepName << ": " << what << ": the list does not bring it into view";
        }
    }

    // ---- stories and windows

    Scenario* story() const { return dynamic_cast<Scenario*>(at(tag::StorySlot)); }
    eng::Node* dialog() const { return at(tag::DialogSlot); }

    // Reads the running story page by page with its next button, then lets it slide away.
    void readStory() {
        app.advance(0.3);  // the story pops in
        for (int page = 0; page < 60 && story(); ++page) {
            Scenario* s = story();
            eng::Node* next = itemOf(s->getContentLayer()->getChildByTag(Scenario::kNext));
            if (!next || middleOf(next).y > screen().top) break;  // ended: it slides away
            press(next, "story next");
            app.advance(0.3);
            ++storyPages;
        }
        app.advance(1.0);  // an ended story slides away, taking taps until it is gone
        EXPECT_EQ(story(), nullptr) << "a story that does not end";
    }

    // A window that popped up over the battle (an offer, a prize) closed with the back key.
    void closeStrayWindow() {
        if (!dialog()) return;
        app.advance(0.5);  // a dialog still popping in ignores the back key
        app.backKey();
        app.advance(0.6);
    }

    // ---- fighting

    // Where the front monster stands, the spot a player taps.
    eng::Vec2 fieldSpot() const {
        const eng::Vec2 fallback(screen().cx - 5, screen().cy + 112);
        Game* g = game();
        if (!g || g->getMobs().empty()) return fallback;
        const eng::Vec2 p = middleOf(g->getMobs().front().get());
        const bool onField = p.y > screen().cy + 90 && p.y < screen().top - 250;
        return onField ? p : fallback;
    }
    static ScreenFrame screen() { return ScreenFrame::current(); }

    // Fights for `seconds` of game time or until `done` holds: a tap on the front monster ten
    // times a second; stories that come up are read and stray windows closed.
    void fight(double seconds, const std::function<bool()>& done = {}) {
        const long frames = std::lround(seconds * 30);
        for (long f = 0; f < frames; ++f) {
            if (done && done()) return;
            if (story()) {
                readStory();
                continue;
            }
            if (dialog() && !panelShown()) closeStrayWindow();
            auto* goddess = dynamic_cast<Goddess*>(at(tag::Goddess));
            if (goddess && !goddess->isTapped() && onScreen(middleOf(goddess))) {
                press(goddess, "goddess");
                ++goddessTaps;
            } else if (f % 3 == 0) {
                app.tap(fieldSpot());
            }
            app.frames(1);
        }
    }
    static bool onScreen(const eng::Vec2& p) {
        const ScreenFrame s = screen();
        return p.x > s.ox && p.x < s.ox + s.W && p.y > s.oy && p.y < s.top;
    }
    bool panelShown() const {
        Game* g = game();
        return g && (g->isVisiblePlayerUpgrade() || g->isVisibleMercenaryUpgrade() || g->isVisibleRelic() ||
                     g->isVisibleShop());
    }

    // ---- panels

    // Opens the panel of a footer tab (nothing when it is open already).
    void openPanel(int tabTag, int panelTag, const std::string& what) {
        eng::Node* panel = at(panelTag);
        ASSERT_NE(panel, nullptr) << what;
        if (story()) readStory();  // a help story that a purchase started comes first
        if (dialog()) closeStrayWindow();
        if (panel->isVisible()) return;
        pressAndWait(tabButton(tabTag), what + " tab", 0.3);
        if (story()) readStory();  // a first visit may explain the panel
        ASSERT_TRUE(at(panelTag)->isVisible())
            << stepName << ": " << what << (dialog() ? " under a window" : "");
    }
    void closePanel(int tabTag, int panelTag, const std::string& what) {
        if (story()) readStory();
        if (at(panelTag) && at(panelTag)->isVisible()) pressAndWait(tabButton(tabTag), what + " tab", 0.3);
    }

    // ---- steps and pictures

    // Starts the next step of the journey: its name goes on the route and on its picture.
    void step(const std::string& name) {
        stepName = name;
        steps.push_back({name, gameTime()});
    }
    // The screen as it stands, kept as the step's picture.
    void picture(const std::string& suffix = "") {
        char file[160];
        std::snprintf(file, sizeof file, "%02zu-%s%s.png", steps.size(), stepName.c_str(), suffix.c_str());
        EXPECT_TRUE(kit::screenshot((picturesDir() / file).string())) << file;
    }
    static std::filesystem::path picturesDir() { return std::filesystem::path(reviewPath("playthrough")); }

    // A copy of the writable folder as it stands, beside the pictures (the window play-through
    // starts its later steps from it).
    void keepSave(const std::string& name) {
        std::error_code ec;
        const std::filesystem::path to = picturesDir() / name;
        std::filesystem::remove_all(to, ec);
        std::filesystem::copy(eng::FileUtils::getInstance()->getWritablePath(), to,
                              std::filesystem::copy_options::recursive, ec);
        EXPECT_FALSE(ec) << ec.message();
    }

    // Every persisted value as the next save would write it, less the launch count, which each
    // start raises, and the save time the batch stamps.
    static std::map<std::string, std::string> persisted() {
        std::map<std::string, std::string> rows;
        for (const auto& kv : DataManager::getInstance()->buildSaveBatch()) rows[kv.key] = kv.value;
        rows.erase("_startNum");
        return rows;
    }

    // The keys whose values differ (or that one side lacks), "key: a | b" each.
    static std::string differences(const std::map<std::string, std::string>& a,
                                   const std::map<std::string, std::string>& b) {
        std::string out;
        for (const auto& [key, value] : a) {
            auto it = b.find(key);
            if (it == b.end() || it->second != value)
                out += key + ": " + value + " | " + (it == b.end() ? "(none)" : it->second) + "\n";
        }
        for (const auto& [key, value] : b)
            if (!a.count(key)) out += key + ": (none) | " + value + "\n";
        return out;
    }

    struct Step {
        std::string name;
        double gameTime;
    };
    std::vector<Step> steps;
    double gameTimeBefore = 0;
    std::string stepName = "start";
    std::ofstream route;
    int storyPages = 0;
    int goddessTaps = 0;
    DataManager* model = nullptr;
    kit::TempDir cloud;
    std::unique_ptr<DesktopHost> host;
};
