// Texture loading and the texture cache: normalised keys, and removal that never breaks a
// texture still in use.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/RenderPixels.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"
#include "tests/kit/TestServer.h"

using namespace eng;

namespace {

// A temporary resource root holding img/a.png (2 x 1: red, blue); restores the search paths.
struct ImageRoot {
    // Members are destroyed in reverse order and after the destructor body, so the folder outlives
    // both the cached textures and the search path that points into it.
    kit::TempDir dir;
    std::vector<std::string> oldPaths = FileUtils::getInstance()->getSearchPaths();
    // The cache and the search paths are process-wide. The new folder becomes the only root, so
    // img/a.png can resolve nowhere else, and the cache is emptied so that each test's entry
    // counts start from 0.
    ImageRoot() {
        std::filesystem::create_directories(dir.path() + "img");
        writePng({testutil::argb(255, 255, 0, 0), testutil::argb(255, 0, 0, 255)}, 2, 1,
                 dir.path() + "img/a.png");
        FileUtils::getInstance()->setSearchPaths({dir.path()});
        TextureCache::getInstance()->removeAllTextures();
    }
    // Runs when a failed ASSERT leaves the test early too, so a later test meets neither this
    // folder in the search paths nor its textures in the cache.
    ~ImageRoot() {
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setSearchPaths(oldPaths);
    }
};

}  // namespace

TEST(Texture, LoadsPixelsTopRowFirst) {
    ImageRoot root;
    auto t = Texture::createWithFile("img/a.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getContentSize(), Size(2, 1));
    EXPECT_EQ(t->getPixel(0, 0), testutil::argb(255, 255, 0, 0));
    EXPECT_EQ(t->getPixel(1, 0), testutil::argb(255, 0, 0, 255));
    EXPECT_TRUE(t->getTexParameters().linear);
}

TEST(Texture, MissingOrBrokenFilesGiveNullAndALogLine) {
    ImageRoot root;
    // The two paths fail at different stages: none.png does not exist, while bad.png is found and
    // read but cannot be decoded.
    FileUtils::getInstance()->writeStringToFile("not a png", root.dir.path() + "img/bad.png");
    for (const char* path : {"img/none.png", "img/bad.png"}) {
        // A new capture for each path, so the log line of the first cannot satisfy the check for
        // the second.
        kit::LogCapture logs;
        EXPECT_FALSE(Texture::createWithFile(path)) << path;
        EXPECT_FALSE(TextureCache::getInstance()->addImage(path)) << path;
        EXPECT_FALSE(logs.lines().empty()) << path;
    }
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST(TextureCache, RelativeAndFullPathNameOneEntry) {
    ImageRoot root;
    auto* cache = TextureCache::getInstance();
    RefPtr<Texture> a = cache->addImage("img/a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(cache->addImage(root.dir.path() + "img/a.png").get(), a.get());
    // The leading dot and the doubled slash must collapse before the lookup. Comparing pointers
    // shows that no second texture was decoded.
    EXPECT_EQ(cache->addImage("./img//a.png").get(), a.get());
    EXPECT_EQ(cache->getTextureForKey(root.dir.path() + "img/a.png").get(), a.get());
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST(TextureCache, RemovalKeepsLiveTexturesAndALaterAddReloads) {
    ImageRoot root;
    auto* cache = TextureCache::getInstance();
    RefPtr<Texture> held = cache->addImage("img/a.png");
    ASSERT_TRUE(held);
    // Added by relative path, removed by full path: removal has to normalise its key as adding
    // does.
    cache->removeTextureForKey(root.dir.path() + "img/a.png");
    // The file is still on disk, so null here also shows that a lookup does not load.
    EXPECT_FALSE(cache->getTextureForKey("img/a.png"));
    // The holder still draws it.
    auto r = createSoftwareRenderer(4, 4);
    r->setView({0, 0, 4, 4});
    r->clear({0, 0, 0, 255});
    // The cache has let go, so the reference in held must be enough to draw. The left texel is red
    // and is drawn unscaled over black.
    r->drawTexture(*held, {0, 0, 2, 1}, Affine::identity(), {0, 0, 4, 4}, {255, 255, 255, 255});
    EXPECT_TRUE(testutil::near(testutil::pixelAt(*r, 0, 0), {255, 0, 0, 255}));
    RefPtr<Texture> again = cache->addImage("img/a.png");
    ASSERT_TRUE(again);
    // Since held still keeps the old texture alive, its address cannot be reused, and different
    // pointers do mean a fresh load.
    EXPECT_NE(again.get(), held.get());
    cache->removeTexture(again.get());
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

// Decoding off the main thread: nothing reaches the cache or a callback before the main-thread
// queue runs; then one texture per path, whoever asked and however often.
TEST(TextureCache, AsyncLoadsArriveOnTheMainThreadOncePerPath) {
    ImageRoot root;
    auto* cache = TextureCache::getInstance();
    std::vector<Texture*> got;
    // Three requests for one file under two spellings, the last without a callback, so two answers
    // are expected.
    cache->addImageAsync("img/a.png", [&](Texture* t) { got.push_back(t); });
    cache->addImageAsync("./img/a.png", [&](Texture* t) { got.push_back(t); });
    cache->addImageAsync("img/a.png");
    // Holds even if the decoding has already finished, because nothing has run the main-thread
    // queue yet.
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(cache->getTextureCount(), 0u);
    ASSERT_TRUE(drainUntil([&] { return got.size() == 2; }));
    RefPtr<Texture> cached = cache->getTextureForKey("img/a.png");
    ASSERT_TRUE(cached);
    EXPECT_EQ(got[0], cached.get());
    EXPECT_EQ(got[1], cached.get());
    EXPECT_EQ(cached->getPixel(1, 0), testutil::argb(255, 0, 0, 255));
    // The texture carries the resolved full path, although each request named a relative one.
    EXPECT_EQ(cached->getPath(), root.dir.path() + "img/a.png");
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getPendingCount(), 0u);
    // Cached now: answered at once.
    Texture* again = nullptr;
    // Checked without draining the queue: for a cached path the callback runs inside the call
    // itself.
    cache->addImageAsync("img/a.png", [&](Texture* t) { again = t; });
    EXPECT_EQ(again, cached.get());
}

TEST(TextureCache, AsyncMissingOrBrokenFilesGiveNullAndALogLine) {
    ImageRoot root;
    FileUtils::getInstance()->writeStringToFile("not a png", root.dir.path() + "img/bad.png");
    auto* cache = TextureCache::getInstance();
    for (const char* path : {"img/none.png", "img/bad.png"}) {
        kit::LogCapture logs;
        bool answered = false;
        // A non-null marker that is never dereferenced. Starting from nullptr, the check below
        // could not tell a callback given null from one that left got alone.
        Texture* got = reinterpret_cast<Texture*>(1);
        cache->addImageAsync(path, [&](Texture* t) { answered = true, got = t; });
        // Waits on the flag, as null is the expected answer and cannot serve as the signal.
        ASSERT_TRUE(drainUntil([&] { return answered; })) << path;
        EXPECT_EQ(got, nullptr) << path;
        EXPECT_FALSE(logs.lines().empty()) << path;
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(cache->getPendingCount(), 0u);
}

// A synchronous load meanwhile wins; emptying the cache drops what is under way.
TEST(TextureCache, AsyncLoadsYieldToAddImageAndToRemoveAll) {
    ImageRoot root;
    auto* cache = TextureCache::getInstance();
    Texture* got = nullptr;
    cache->addImageAsync("img/a.png", [&](Texture* t) { got = t; });
    // Comes while the request above is still pending. The late result must not replace this
    // texture: the callback receives the one already cached.
    RefPtr<Texture> sync = cache->addImage("img/a.png");
    ASSERT_TRUE(drainUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got, sync.get());
    EXPECT_EQ(cache->getTextureCount(), 1u);

    // Without this the next request would be answered at once from the cache and there would be
    // nothing under way to drop.
    cache->removeAllTextures();
    bool called = false;
    cache->addImageAsync("img/a.png", [&](Texture*) { called = true; });
    cache->removeAllTextures();
    EXPECT_EQ(cache->getPendingCount(), 0u);
    // The condition is never met, so the queue is served until the limit runs out, giving a late
    // result its chance to show up. The return value is of no interest.
    drainUntil([] { return false; }, 0.2);
    EXPECT_FALSE(called);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

// A batch decoded side by side: every readable path cached once, the others logged and left out.
TEST(TextureCache, ABatchCachesEveryReadableImageOnce) {
    ImageRoot root;
    // Each file gets its own green, 0, 40, 80 and so on up to 200, which still fits in a byte.
    for (int i = 0; i < 6; ++i)
        writePng({testutil::argb(255, 0, uint8_t(40 * i), 0)}, 1, 1,
                 root.dir.path() + "img/b" + std::to_string(i) + ".png");
    FileUtils::getInstance()->writeStringToFile("not a png", root.dir.path() + "img/bad.png");
    auto* cache = TextureCache::getInstance();
    RefPtr<Texture> before = cache->addImage("img/a.png");
    // One path already cached, one missing, one undecodable, and b0.png twice under two spellings.
    std::vector<std::string> paths = {"img/a.png", "img/none.png", "img/bad.png", "./img/b0.png",
                                      "img/b0.png"};
    for (int i = 1; i < 6; ++i) paths.push_back("img/b" + std::to_string(i) + ".png");
    kit::LogCapture logs;
    cache->addImages(paths);
    // a.png plus b0.png to b5.png make 7. The repeated b0.png adds nothing, nor do the two
    // failures.
    EXPECT_EQ(cache->getTextureCount(), 7u);
    EXPECT_EQ(cache->getTextureForKey("img/a.png").get(), before.get()) << "a cached image is kept";
    for (int i = 0; i < 6; ++i) {
        RefPtr<Texture> t = cache->getTextureForKey("img/b" + std::to_string(i) + ".png");
        ASSERT_TRUE(t) << i;
        // The greens differ, so a result stored under another image's path would be noticed.
        EXPECT_EQ(t->getPixel(0, 0), testutil::argb(255, 0, uint8_t(40 * i), 0)) << i;
    }
    EXPECT_TRUE(logs.contains("img/none.png"));
    EXPECT_TRUE(logs.contains("img/bad.png"));
    cache->addImages({});
    EXPECT_EQ(cache->getTextureCount(), 7u);
}
