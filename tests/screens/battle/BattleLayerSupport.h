// Battle actors tested without a battle scene: a battle layer in a scene of its own and scripted
// model rolls.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "model/ModelClock.h"
#include "screens/common/ScreenTags.h"
#include "tests/kit/TestApp.h"

// Each model roll takes the next of `rolls`, 99 (never critical) once they run out; `count`,
// when given, counts the rolls asked for. Both must outlive the source (ModelRandom::reset()).
inline void scriptRolls(std::deque<uint32_t>& rolls, int* count = nullptr) {
    ModelRandom::setNextSource([&rolls, count] {
        if (count) ++*count;
        if (rolls.empty()) return 99u;
        const uint32_t roll = rolls.front();
        rolls.pop_front();
        return roll;
    });
}

// A battle layer (tag BattleLayer) in a fresh scene that `app` runs.
inline eng::RefPtr<eng::Layer> runBattleLayer(kit::TestApp& app) {
    auto scene = eng::Scene::create();
    auto battle = eng::Layer::create();
    scene->addChild(battle, tag::BattleLayer, tag::BattleLayer);
    app.run(scene);
    return battle;
}
