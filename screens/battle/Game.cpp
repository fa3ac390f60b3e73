#include "screens/battle/Game.h"

#include "screens/common/LayerScene.h"
#include "engine/base/Log.h"

eng::RefPtr<eng::Scene> Game::scene() {
    return sceneWithLayer<Game>();
}

bool Game::init() {
    if (!eng::Layer::init()) return false;
    eng::log("Game: battle scene ready");
    return true;
}
