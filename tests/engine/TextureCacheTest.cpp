// Texture loading and the texture cache: normalised keys, and removal that never breaks a
// texture still in use.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/RenderPixels.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"

using namespace eng;

namespace {

// A temporary resource root holding img/a.png (2 x 1: red, blue); restores the search paths.
struct ImageRoot {
    kit::TempDir dir;
    std::vector<std::string> oldPaths = FileUtils::getInstance()->getSearchPaths();
    ImageRoot() {
        std::filesystem::create_directories(dir.path() + "img");
        writePng({testutil::argb(255, 255, 0, 0), testutil::argb(255, 0, 0, 255)}, 2, 1, dir.path() + "img/a.png");
        FileUtils::getInstance()->setSearchPaths({dir.path()});
        TextureCache::getInstance()->removeAllTextures();
    }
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
    FileUtils::getInstance()->writeStringToFile("not a png", root.dir.path() + "img/bad.png");
    for (const char* path : {"img/none.png", "img/bad.png"}) {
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
    EXPECT_EQ(cache->addImage("./img//a.png").get(), a.get());
    EXPECT_EQ(cache->getTextureForKey(root.dir.path() + "img/a.png").get(), a.get());
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST(TextureCache, RemovalKeepsLiveTexturesAndALaterAddReloads) {
    ImageRoot root;
    auto* cache = TextureCache::getInstance();
    RefPtr<Texture> held = cache->addImage("img/a.png");
    ASSERT_TRUE(held);
    cache->removeTextureForKey(root.dir.path() + "img/a.png");
    EXPECT_FALSE(cache->getTextureForKey("img/a.png"));
    // The holder still draws it.
    auto r = createSoftwareRenderer(4, 4);
    r->setView({0, 0, 4, 4});
    r->clear({0, 0, 0, 255});
    r->drawTexture(*held, {0, 0, 2, 1}, Affine::identity(), {0, 0, 4, 4}, {255, 255, 255, 255});
    EXPECT_TRUE(testutil::near(testutil::pixelAt(*r, 0, 0), {255, 0, 0, 255}));
    RefPtr<Texture> again = cache->addImage("img/a.png");
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), held.get());
    cache->removeTexture(again.get());
    EXPECT_EQ(cache->getTextureCount(), 0u);
}
