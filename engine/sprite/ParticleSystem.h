// A particle emitter loaded from a particle property list.
//
// - Files use the widely used particle-designer key set (maxParticles, duration,
//   particleLifespan(+Variance), emitterType 0 gravity / 1 radius, angle, speed, gravityx/y,
//   radial and tangential acceleration, min/maxRadius, rotatePerSecond, source position and
//   variance, start/finish size and colour with variances, rotationStart/End, blend functions
//   as GL enums, textureFileName beside the file); the tools that write the files know it, and
//   a missing key reads as 0 (finishParticleSize -1 keeps the start size). Embedded image data
//   is not read: every particle texture is a file.
// - Free mode. A particle stays where it was emitted in the world; moving the
//   emitter (or its parent) moves only where new particles appear. That is the usual default
//   and what a trail behind a moving character looks like.
// - duration -1 is endless; otherwise emission stops after `duration` seconds and the system
//   is finished once its last particle dies. With auto-remove it then removes itself.
// - Randomness comes from the system's own generator, seeded with a fixed number (setSeed),
//   so runs repeat exactly.
// - The node's colour and opacity tint every particle; its scale scales positions and sizes.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    // Null (logged) when the file, or the texture it names, cannot be read.
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    bool init(const std::string& plistFile);

    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Emitting (not yet past its duration, not stopped).
    bool isActive() const { return active_; }
    // Stopped and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    void stopSystem();
    // Starts again from nothing: emission restarts, live particles are dropped.
    void resetSystem();
    size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return maxParticles_; }
    float getDuration() const { return duration_; }
    BlendMode getBlendMode() const { return blend_; }
    Texture* getTexture() const { return texture_.get(); }
    void setSeed(unsigned seed) { random_.seed(seed); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::string describe() const override;

private:
    struct Particle {
        Vec2 origin;  // emitter place in the world at emission
        Vec2 pos;     // offset from there, in emitter units
        Vec2 dir;     // velocity (gravity mode)
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;  // radius mode
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation;
        float life;
    };
    struct Settings {
        int emitterType = 0;
        float angle = 0, angleVar = 0, speed = 0, speedVar = 0;
        Vec2 gravity, sourcePos, sourcePosVar;
        float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
        float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
        float life = 1, lifeVar = 0;
        float startSize = 0, startSizeVar = 0, endSize = -1, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        Color4F startColor, startColorVar, endColor, endColorVar;
    };

    float randomMinus1To1();
    void emit(const Affine& emitterToWorld);

    Settings s_;
    std::vector<Particle> particles_;
    // Quads of the last draw, kept so that drawing allocates nothing per frame.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    RefPtr<Texture> texture_;
    BlendMode blend_ = BlendMode::Alpha;
    int maxParticles_ = 0;
    float duration_ = -1, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    bool active_ = true, autoRemove_ = false;
    std::minstd_rand random_{12345};
};

}  // namespace eng
