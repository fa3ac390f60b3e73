// Scene transitions. A transition is a scene that the director runs between two others.
//
// TransitionFade: the outgoing scene fades to a colour (black by default, the usual
// choice) in the first half of the duration and the incoming scene fades in from it in the
// second half (even halves: neither scene is favoured). The incoming scene
// enters when the fade begins, so its timers and actions run from then on; the outgoing scene
// has already exited (it is only drawn, frozen). When the fade ends the director switches to the
// incoming scene without entering it again. While the fade runs, getRunningScene() is the
// transition and touches reach no one.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);
    Scene* getInScene() const { return in_.get(); }
    float getDuration() const { return duration_; }
    // Set by the director: the scene being left, kept for drawing.
    void setOutgoing(Scene* out) { out_ = out; }
    // Set by the director just before the transition exits: true when the incoming scene takes
    // over (it stays running), false when something else replaced the transition.
    void setHandOver(bool handOver) { handOver_ = handOver; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    // Progress 0..1 of the transition, for drawing.
    float progress() const;
    RefPtr<Scene> in_, out_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
    bool handOver_ = false;
};

class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(float duration, Scene* incoming,
                                         const Color3B& color = Color3B::black());
    bool init(float duration, Scene* incoming, const Color3B& color);
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;
    // The veil's opacity now: 0 → 255 in the first half, 255 → 0 in the second.
    uint8_t getVeilOpacity() const;

private:
    RefPtr<LayerColor> veil_;
};

}  // namespace eng
