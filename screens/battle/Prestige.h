// The restructure transition: a scene with one empty layer that runs the model's restructure
// while no battle scene exists and at once replaces itself by a fresh battle scene, which then
// plays the restructure story. No frame of it is meant to be seen.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class Prestige : public eng::Layer {
public:
    // A new scene holding one transition layer.
    static eng::RefPtr<eng::Scene> scene();
    // The restructure, then the switch to a new battle scene (no transition).
    void onEnter() override;
};
