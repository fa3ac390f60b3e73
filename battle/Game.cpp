/*
 * Puts the battle layer into a scene of its own, giving null instead of a scene if either cannot
 * be made.
 */
#include "battle/Game.h"

#include "engine/base/Log.h"

eng::RefPtr<eng::Scene> Game::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<Game> layer = Game::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool Game::init() {
    if (!eng::Layer::init()) return false;
    eng::log("Game: battle scene ready");
    return true;
}
