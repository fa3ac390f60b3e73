// The way each start-up scene is built: a new scene holding one new layer of type L.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

// Null when either fails to initialise.
template <class L>
eng::RefPtr<eng::Scene> sceneWithLayer() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<L> layer = eng::makeRef<L>();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}
