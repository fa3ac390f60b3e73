#include "screens/startup/Splash.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "screens/common/LayerScene.h"
#include "screens/common/ScreenFrame.h"
#include "screens/startup/Loading.h"

namespace {

constexpr const char* kPicture = "768x1024.png";

}  // namespace

eng::RefPtr<eng::Scene> Splash::scene() {
    return sceneWithLayer<Splash>();
}

bool Splash::init() {
    if (!eng::Layer::init()) return false;
    // A missing picture is logged by the engine; the splash still leads on.
    if (eng::RefPtr<eng::Sprite> picture = eng::Sprite::create(kPicture)) {
        picture->setPosition(ScreenFrame::current().centre());
        addChild(picture, 0);
    }
    // Shown once: the picture goes with the splash rather than staying in the cache.
    eng::TextureCache::getInstance()->removeTextureForKey(kPicture);
    scheduleOnce([this](float dt) { gameStart(dt); }, kShowSeconds, "gameStart");
    return true;
}

void Splash::gameStart(float) {
    eng::RefPtr<eng::Scene> loading = Loading::scene();
    // Without a loading scene the splash stays on screen.
    if (!loading) return;
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kFadeSeconds, loading));
}
