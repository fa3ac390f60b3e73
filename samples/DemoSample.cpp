// The frame loop at work: the sprite sample plus taps. Each tap bursts a spark where it
// lands, shows its design coordinates and logs them (the window check reads that line).
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/text/Label.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

RefPtr<Scene> createDemoSample() {
    RefPtr<Scene> scene = createSpritesSample();
    View v = view();
    RefPtr<Label> where = Label::createWithBMFont("fonts/sf-intellivised.fnt", "TAP");
    if (where) {
        where->setPosition(v.cx(), v.top() - 60);
        where->setName("where");
        scene->addChild(where, 20);
    }
    auto listener = EventListenerTouchOneByOne::create();
    Scene* owner = scene.get();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [owner, where](Touch* touch, Event*) {
        Vec2 p = touch->getLocation();
        log("demo: tap at (%.0f, %.0f)", double(p.x), double(p.y));
        if (where) {
            char text[48];
            std::snprintf(text, sizeof text, "%.0f %.0f", double(p.x), double(p.y));
            where->setString(text);
        }
        if (auto spark = ParticleSystem::create("plist/particle_texture_tap.plist")) {
            spark->setPosition(p);
            spark->setAutoRemoveOnFinish(true);
            spark->setName("particle");
            owner->addChild(spark, 30);
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    return scene;
}

}  // namespace samples
