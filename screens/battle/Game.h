// The battle scene's layer. For now an empty layer, so that the loading scene has a scene to
// switch to; the battle itself is built on it later.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class Game : public eng::Layer {
public:
    // A new scene holding one battle layer.
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<Game> create() { return eng::makeRef<Game>(); }
    bool init() override;
};
