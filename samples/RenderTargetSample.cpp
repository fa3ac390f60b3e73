// Offscreen composition: the hero's body and weapon frames drawn (flipped vertically, as the
// target's rows run bottom-up) into one texture of the body's size, recomposed every second
// and shown at once as an ordinary sprite frame.
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

namespace {

RefPtr<SpriteFrame> compose(const std::string& body, const std::string& weapon) {
    auto* cache = SpriteFrameCache::getInstance();
    RefPtr<SpriteFrame> b = cache->getSpriteFrameByName(body), w = cache->getSpriteFrameByName(weapon);
    if (!b || !w) return nullptr;
    Size size = b->getOriginalSize();
    auto rt = RenderTexture::create(int(size.width), int(size.height));
    if (!rt) return nullptr;
    rt->begin();
    for (SpriteFrame* f : {b.get(), w.get()}) {
        auto s = Sprite::createWithSpriteFrame(f);
        s->setFlippedY(true);
        s->setPosition(size.width / 2, size.height / 2);
        rt->addNode(s);
    }
    if (!rt->end()) return nullptr;
    return SpriteFrame::createWithTexture(rt->getTexture(), Rect(0, 0, size.width, size.height));
}

}  // namespace

RefPtr<Scene> createRenderTargetSample() {
    View v = view();
    auto scene = titledScene("レンダーターゲット");
    RefPtr<SpriteFrame> first = compose("p_form_00_s_0.png", "p_weapon_00_s_0.png");
    if (!first) return scene;
    auto hero = Sprite::createWithSpriteFrame(first);
    hero->setPosition(v.cx(), v.cy());
    hero->setScale(2);
    hero->setName("composed");
    scene->addChild(hero);
    int weapon = 0;
    Sprite* target = hero.get();
    hero->schedule(
        [target, weapon](float) mutable {
            weapon = (weapon + 1) % 3;
            char name[32];
            std::snprintf(name, sizeof name, "p_weapon_%02d_s_0.png", weapon);
            if (auto frame = compose("p_form_00_s_0.png", name)) target->setSpriteFrame(frame);
        },
        1.0f, "recompose");
    return scene;
}

}  // namespace samples
