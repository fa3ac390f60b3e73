// The splash scene: one full-screen picture for 1.5 s, then a 0.5 s fade into the loading scene.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class Splash : public eng::Layer {
public:
    // A new scene holding one splash layer (the only way a splash is built).
    static eng::RefPtr<eng::Scene> scene();
    bool init() override;
    // Replaces the running scene by the loading scene under a fade.
    void gameStart(float dt);

    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;
};
