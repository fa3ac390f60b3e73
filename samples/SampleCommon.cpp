/*
 * Gives the sample scenes their common layout pieces and builds a sample by name. One table pairs
 * names with creator functions, and both the public name list and the lookup read it, so a new
 * entry appears in both. The lookup registers the sprite sheets before it runs a creator, because
 * creators find their frames by name. Measures are taken from the director at the moment of the
 * call, so the design resolution must be set first.
 */
#include "samples/SampleCommon.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

View view() {
    Director* d = Director::getInstance();
    Size s = d->getVisibleSize();
    Vec2 o = d->getVisibleOrigin();
    return {s.width, s.height, o.x, o.y};
}

RefPtr<Sprite> tiledSprite(const std::string& file, const Rect& rect) {
    RefPtr<Texture> tex = TextureCache::getInstance()->addImage(file);
    if (!tex) return Sprite::create();
    // Repeat wrapping is a setting of the texture, and it lets a rect larger than the image show
    // as tiles instead of stretched edge pixels.
    tex->setTexParameters({true, true});
    return Sprite::createWithTexture(tex, rect);
}

RefPtr<Sprite> tiledBackdrop() {
    View v = view();
    // With W 576 and ox 32 the sprite is 640 wide from x 0, so it covers the visible 32 to 608
    // with an equal margin on both sides.
    auto bg = tiledSprite("window/window_bg2.png", Rect(0, 0, v.W + 2 * v.ox, v.H + 2 * v.oy));
    bg->setAnchorPoint({0, 0});
    bg->setName("backdrop");
    return bg;
}

RefPtr<Scene> titledScene(const std::string& title) {
    auto scene = Scene::create();
    scene->addChild(tiledBackdrop(), -10);
    View v = view();
    if (auto label = Label::createWithTTF(title, "fonts/logotypejp_mp_b_1.ttf", 28)) {
        label->setPosition(v.cx(), v.top() - 40);
        label->setColor({51, 51, 51});
        label->setName("title");
        scene->addChild(label, 100);
    }
    return scene;
}

RefPtr<Animation> frameAnimation(const std::vector<std::string>& names, float delay) {
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const auto& n : names)
        if (auto f = SpriteFrameCache::getInstance()->getSpriteFrameByName(n)) frames.push_back(f);
    return Animation::createWithSpriteFrames(frames, delay);
}

void loadSampleSheets() {
    auto* cache = SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"images/main", "images/main2", "images/players0", "images/avatar_m0", "images/bg0"})
        cache->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
}

namespace {

struct SampleEntry {
    const char* name;
    RefPtr<Scene> (*create)();
};

// The samples in the order `sampleNames` lists them.
const SampleEntry kSamples[] = {
    {"demo", createDemoSample},           {"sprites", createSpritesSample},
    {"nineslice", createNineSliceSample}, {"progress", createProgressSample},
    {"clipping", createClippingSample},   {"rendertarget", createRenderTargetSample},
    {"particles", createParticlesSample}, {"labels", createLabelsSample},
    {"widgets", createWidgetsSample},
};

}  // namespace

const std::vector<std::string>& sampleNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const SampleEntry& s : kSamples) all.push_back(s.name);
        return all;
    }();
    return names;
}

RefPtr<Scene> createSample(const std::string& name) {
    loadSampleSheets();
    // The wanted name is a std::string, so the comparison is by characters, not by pointer.
    for (const SampleEntry& s : kSamples)
        if (name == s.name) return s.create();
    log("samples: no sample \"%s\"", name.c_str());
    return nullptr;
}

}  // namespace samples
