/*
 * Shows one picture in the middle of the visible area, then fades to the loading scene after
 * kShowSeconds, through a one-shot timer that init() sets.
 */
#include "battle/Splash.h"

#include "battle/Loading.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/sprite/Sprite.h"

eng::RefPtr<eng::Scene> Splash::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<Splash> layer = eng::makeRef<Splash>();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool Splash::init() {
    if (!eng::Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    const eng::Size size = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();

    // A missing picture is logged by the engine; the splash still leads on.
    if (eng::RefPtr<eng::Sprite> picture = eng::Sprite::create("768x1024.png")) {
        // The origin counts when the visible area starts inside the design: 576 wide from x = 96
        // gives 288 + 96 = 384.
        picture->setPosition(eng::Vec2(size.width * 0.5f + origin.x, size.height * 0.5f + origin.y));
        addChild(picture, 0);
    }
    scheduleOnce([this](float dt) { gameStart(dt); }, kShowSeconds, "gameStart");
    return true;
}

void Splash::gameStart(float) {
    eng::RefPtr<eng::Scene> loading = Loading::scene();
    // The timer fires once, so without a loading scene the splash simply stays up.
    if (!loading) return;
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kFadeSeconds, loading));
}
