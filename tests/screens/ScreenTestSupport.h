// Shared set-up of the screen tests of every family: the headless test app with its own writable
// folder, a fixed model clock, a sink that sees every sound effect, the sprite sheets the screens
// expect, a fresh model per test, and the review screenshots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "services/NativeCodeLauncher.h"
#include "tests/kit/Screenshot.h"
#include "tests/kit/SoundSink.h"
#include "tests/kit/TestApp.h"

class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(eng::Size frame = {720, 1280}) : app(frame) {
        ModelClock::setSource([this] { return now; });
        NativeCodeLauncher::resetState();
    }
    ~ScreenTest() override {
        eng::Application::uninstall();
        // The scene goes first: a drop that leaves it on exit pays into the model, and would
        // otherwise create a fresh one that leaks into the next test.
        eng::Director::getInstance()->reset();
        eng::MainThreadQueue::getInstance()->clear();
        // A save still being written beside the battle lands before the test's folder goes and
        // before the process's exit tears down the libraries it writes with.
        DataManager::waitForBackgroundSaves();
        DataManager::destroyInstance();
        ModelClock::reset();
    }

    // The main sheet (dialog frames and buttons) and the story sheet; the loading scene
    // registers main with the game's other sheets.
    static void loadSheets() {
        auto* frames = eng::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("images/main.plist", "images/main.png");
        frames->addSpriteFramesWithFile("images/story.plist", "images/story.png");
    }

    // The sheets above and an empty scene running, for a dialog or a story shown on its own.
    void runEmptyScene() {
        loadSheets();
        app.run(eng::Scene::create());
    }

    // Finishes the tutorial, so that saves are written.
    static void endTutorial() {
        DataManager* model = DataManager::getInstance();
        while (!model->getTutorialEndFlg()) model->incTutorialState();
    }

    // The review images go to <build>/review/, beside the run-time resources.
    static std::string reviewPath(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(ZQ_RESOURCE_DIR).parent_path() / "review";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    // A headless screenshot kept for review in <build>/review/. The checks only make sure the image
    // was drawn; the picture is for a person to look at.
    void shoot(const std::string& name) {
        const std::string path = reviewPath(name);
        ASSERT_TRUE(kit::screenshot(path)) << path;
        EXPECT_FALSE(app.logged("no frame")) << name << " asked for a frame the sheets lack";
    }

    // Writes a story file of these pages into the writable folder and returns its path.
    std::string writeStory(const std::string& name, const eng::ValueVector& pages) {
        eng::ValueMap root;
        root["scenario"] = eng::Value(pages);
        const std::string path = app.writableDir() + name;
        EXPECT_TRUE(eng::PropertyList::writeFile(eng::Value(root), path));
        return path;
    }

    kit::TestApp app;
    // Every effect played during the test, counted without a sound device.
    kit::SoundSink sounds;
    int64_t now = 1'800'000'000;
};

// Review images with no fixture of their own.
class ReviewImagesTest : public ScreenTest {};

// The desktop host's settings from a fresh read: its cloud slot in `cloudDir`, outside every
// writable folder, as an account outlives a phone; its stand-in videos end after a moment.
inline void setDesktopHostSettings(const std::string& cloudDir) {
    eng::Settings* settings = eng::Settings::getInstance();
    settings->reload();
    settings->setString("host_cloud_dir", cloudDir);
    settings->setString("host_movie_ms", "20");
}
