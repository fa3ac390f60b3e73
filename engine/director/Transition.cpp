/*
 * Times a change between two scenes: each update adds the frame time, and once the duration is
 * reached the director is told to finish with the incoming scene. The fade draws from that same
 * progress, which picks the scene shown and the opacity of the veil over it. Initialisation must
 * succeed first, because entering, leaving and drawing use the incoming scene without a null
 * check.
 */
#include "engine/director/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace eng {
namespace {
// Frame times add up in float steps, as in the scheduler: within this margin the end is reached.
constexpr double kTimeEpsilon = 1e-4;
}  // namespace

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    // The negated comparison also rejects NaN. Zero is accepted: progress is then 1 at once and
    // the first update finishes.
    if (!incoming || !(duration >= 0)) {
        log("transition: null scene or negative duration");
        return false;
    }
    if (!Scene::init()) return false;
    in_ = incoming;
    duration_ = duration;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    if (!in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Replaced by something else: the incoming scene leaves with it.
    if (!handOver_ && in_->isRunning()) in_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!handOver_) in_->cleanup();
    out_ = nullptr;
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        // Set before the director is called, so progress() already reads 1 and a further update
        // returns early.
        finished_ = true;
        unscheduleUpdate();
        Director::getInstance()->finishTransition(in_.get());
    }
}

float TransitionScene::progress() const {
    if (duration_ <= 0 || finished_) return 1;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    return makeRef<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::init(float duration, Scene* incoming, const Color3B& color) {
    if (!initWithDuration(duration, incoming)) return false;
    veil_ = LayerColor::create(Color4B(color, 0));
    return veil_ != nullptr;
}

void TransitionFade::update(float dt) {
    TransitionScene::update(dt);
    veil_->setOpacity(getVeilOpacity());
}

uint8_t TransitionFade::getVeilOpacity() const {
    float p = progress();
    // A triangle peaking at p = 0.5: p = 0.25 and p = 0.75 both give level 0.5, which rounds to
    // opacity 128.
    float level = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255));
}

void TransitionFade::visit(Renderer& renderer, const Affine& parentToWorld) {
    Scene* shown = progress() < 0.5f && out_ ? out_.get() : in_.get();
    shown->visit(renderer, parentToWorld);
    veil_->visit(renderer, parentToWorld);
}

}  // namespace eng
