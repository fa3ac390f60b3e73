#include "screens/battle/Prestige.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "model/DataManager.h"
#include "screens/battle/Game.h"
#include "screens/common/LayerScene.h"

eng::RefPtr<eng::Scene> Prestige::scene() {
    return sceneWithLayer<Prestige>();
}

void Prestige::onEnter() {
    eng::Layer::onEnter();
    // The old battle scene has left by now: nothing of it sees the reset state.
    DataManager::getInstance()->prestige();
    eng::RefPtr<eng::Scene> battle = Game::scene();
    if (!battle) {
        eng::log("Prestige: the battle scene could not be built");
        return;
    }
    eng::Director::getInstance()->replaceScene(battle);
}
