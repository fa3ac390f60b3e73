// The loading scene: registers the sprite sheets, preloads the common sounds, starts the
// cross-promotion feed request and shows a progress bar that is only for show, then switches to
// the battle scene. It is also the way back into the game after a cloud restore.
//
// Timeline from the moment the layer starts: ticks ("load") at 1.0 s and then every 0.4 s, 16 in
// all (the bar gains 10 % a tick and is full from the eleventh); every tick that finds the bar
// full re-arms the one-shot switch "wincutin" (0.5 s), so the battle scene takes over 0.5 s after
// the last tick, at 7.5 s.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "screens/common/ScreenFrame.h"

class Loading : public eng::Layer {
public:
    // A new scene holding one loading layer, created and initialised at once.
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<Loading> create() { return eng::makeRef<Loading>(); }
    bool init() override;

    // One tick of the repeating timer "load": dots, a progress step, and the switch once full.
    void load(float dt);
    // Arms (or re-arms) the switch to the battle scene.
    void start();

    static constexpr float kFirstTick = 1.0f;
    static constexpr float kTickInterval = 0.4f;
    static constexpr unsigned kTickRepeats = 15;
    static constexpr float kSwitchDelay = 0.5f;

private:
    void registerSheets();
    void preloadSounds();
    void buildBar();
    void createLabels();

    ScreenFrame screen;  // read once in init
    int dotCount = 0;
};
