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

RefPtr<Sprite> tiledBackdrop() {
    View v = view();
    RefPtr<Texture> tex = TextureCache::getInstance()->addImage("window/window_bg2.png");
    if (!tex) return Sprite::create();
    tex->setTexParameters({true, true});
    auto bg = Sprite::createWithTexture(tex, Rect(0, 0, v.W + 2 * v.ox, v.H + 2 * v.oy));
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
    for (const char* sheet : {"images/main", "images/main2", "images/players0", "images/avatar_m0", "images/bg0"})
        cache->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
}

const std::vector<std::string>& sampleNames() {
    static const std::vector<std::string> names{"demo",     "sprites",      "nineslice", "progress",
                                                "clipping", "rendertarget", "particles", "labels",
                                                "widgets"};
    return names;
}

RefPtr<Scene> createSample(const std::string& name) {
    loadSampleSheets();
    if (name == "demo") return createDemoSample();
    if (name == "sprites") return createSpritesSample();
    if (name == "nineslice") return createNineSliceSample();
    if (name == "progress") return createProgressSample();
    if (name == "clipping") return createClippingSample();
    if (name == "rendertarget") return createRenderTargetSample();
    if (name == "particles") return createParticlesSample();
    if (name == "labels") return createLabelsSample();
    if (name == "widgets") return createWidgetsSample();
    log("samples: no sample \"%s\"", name.c_str());
    return nullptr;
}

}  // namespace samples
