// The story loader and player on any story file: each input is loaded as a story and shown page
// by page to the end on a headless director; nothing it holds may crash the player.
//
// The player stays outside the running scene: leaving a scene drops the story sheet's texture,
// and decoding it again for every input would make the run a hundred times slower.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/ReleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "screens/story/Scenario.h"

namespace {

std::string storyPath;
constexpr float kFrame = 1.0f / 30.0f;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ZQ_RESOURCES", ZQ_RESOURCE_DIR, 0);
    eng::setLogSink([](const std::string&) {});
    std::string dir = (std::filesystem::temp_directory_path() / "zq4-fuzz-story-XXXXXX").string();
    if (mkdtemp(dir.data())) eng::FileUtils::getInstance()->setWritablePath(dir + "/");
    storyPath = dir + "/story.plist";

    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setFrameSize({720, 1280});
    director->setDesignResolutionSize(576, 1024, eng::ResolutionPolicy::FixedWidth);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/story.plist", "images/story.png");
    director->runWithScene(eng::Scene::create());
    director->mainLoop(kFrame);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(storyPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::Director* director = eng::Director::getInstance();
    {
        eng::RefPtr<Scenario> player = eng::makeRef<Scenario>();
        if (!player) return 0;
        player->loadFile(storyPath);
        player->start();
        // Every page, then the end; a bound keeps a story of many pages from taking long.
        for (int step = 0; step < 64 && player->getPageIndex() >= 0; ++step) player->story();
    }
    director->mainLoop(kFrame);
    eng::MainThreadQueue::getInstance()->drain();
    eng::drainReleasePool();
    return 0;
}
