// Particles from the game's particle files: a finite tap burst every half second (removed
// when done), the endless skill glow, and petals trailing a moving goddess stand-in (free
// mode: emitted petals stay behind).
#include "engine/action/Actions.h"
#include "engine/sprite/ParticleSystem.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

RefPtr<Scene> createParticlesSample() {
    View v = view();
    auto scene = titledScene("パーティクル");
    if (auto glow = ParticleSystem::create("plist/skill_on_texture.plist")) {
        glow->setPosition(v.cx(), v.cy());
        glow->setName("glow");
        scene->addChild(glow);
    }
    auto carrier = Sprite::create();
    carrier->setTextureRect(Rect(0, 0, 20, 20));
    carrier->setColor({255, 200, 220});
    carrier->setPosition(v.cx() - 150, v.top() - 250);
    carrier->setName("carrier");
    carrier->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1.5f, {300, 0}), MoveBy::create(1.5f, {-300, 0}))));
    if (auto petals = ParticleSystem::create("plist/goddess_particle_texture.plist")) {
        petals->setPosition(10, 10);
        petals->setName("petals");
        carrier->addChild(petals, -1);
    }
    scene->addChild(carrier);
    // Bursts walk round a fixed set of places, so every run looks the same.
    Scene* owner = scene.get();
    int count = 0;
    scene->schedule(
        [owner, count, v](float) mutable {
            static const Vec2 places[] = {{-120, -200}, {90, -260}, {0, -320}, {140, -180}, {-60, -280}};
            Vec2 p = places[count++ % 5];
            if (auto burst = ParticleSystem::create("plist/particle_texture_tap.plist")) {
                burst->setPosition(v.cx() + p.x, v.cy() + p.y);
                burst->setAutoRemoveOnFinish(true);
                burst->setScale(0.8f);
                burst->setName("particle");
                owner->addChild(burst, 0, 7104);
            }
        },
        0.5f, "burst");
    return scene;
}

}  // namespace samples
