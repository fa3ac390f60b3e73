/*
 * Runs a dark, translucent double of the hero that strikes by itself. The per-frame update counts
 * a timer down and starts a strike, which plays three attack frames, reports its hit through the
 * base class at once and returns to standing when its action ends. Frame names come from the
 * equipped avatar items in the model, read anew on each call. A reload event also sends it back to
 * standing, through a listener that lives from init to onExit.
 */
#include "screens/battle/Shadow.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "screens/common/ScreenEvents.h"

namespace {

// Longer than one strike (3 frames of 0.05 s = 0.15 s), so a strike can finish and leave about
// 0.05 s of standing before the next one.
constexpr float kStrikeInterval = 0.2f;
constexpr float kStrikeFrameSeconds = 0.05f;
constexpr uint8_t kShadowOpacity = 100;

// Pads the item to two digits but not the frame: "p_form", 3, "s", 0 gives "p_form_03_s_0.png".
// snprintf cuts a name longer than 63 characters.
std::string framePath(const char* family, int item, const char* pose, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d_%s_%d.png", family, item, pose, frame);
    return name;
}

}  // namespace

eng::RefPtr<Shadow> Shadow::create() {
    return eng::makeRef<Shadow>();
}

bool Shadow::init() {
    const int form = DataManager::getInstance()->getEquipAvatar(0);
    eng::RefPtr<eng::SpriteFrame> frame =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(framePath("p_form", form, "s", 0));
    // Calls the sprite's init directly, so Player::init does not run here; look, listener and
    // update are set up below instead.
    if (!eng::Sprite::init()) return false;
    // A missing frame leaves an empty sprite rather than none at all.
    if (frame) setSpriteFrame(frame);
    setColor(eng::Color3B::black());
    setOpacity(kShadowOpacity);
    setAnchorPoint({0.5f, 0.0f});
    addEvents();
    scheduleUpdate();
    return true;
}

void Shadow::onExit() {
    // The listener's callback captures this, so it has to be gone once the clone has left the
    // scene.
    removeListener();
    eng::Sprite::onExit();
}

void Shadow::addEvents() {
    // Dropping the earlier listener first keeps a repeated call from leaving two registered.
    removeListener();
    shadowReloadListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        event::PlayerReload, [this](eng::EventCustom*) { stay(false); });
}

void Shadow::removeListener() {
    if (shadowReloadListener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(shadowReloadListener);
    }
    shadowReloadListener = nullptr;
}

void Shadow::update(float dt) {
    attackTimer -= dt;
    // The timer starts at 0, so the first update with a positive dt strikes at once. It is reset,
    // not topped up: a frame of 0.5 s still gives one strike.
    if (attackTimer < 0) {
        attackTimer = kStrikeInterval;
        attack();
    }
}

void Shadow::attack() {
    stopAllActionsByTag(kBreathAction);
    stopAllActionsByTag(kStrikeAction);
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames = {poseFrame("a", 0), poseFrame("a", 1),
                                                         poseFrame("a", 2)};
    eng::RefPtr<eng::FiniteTimeAction> strike;
    if (auto animation = eng::Animation::createWithSpriteFrames(frames, kStrikeFrameSeconds)) {
        strike = eng::Animate::create(animation);
    } else {
        // Without an animation, a delay of the same 0.15 s keeps the return to standing on time.
        strike = eng::DelayTime::create(kStrikeFrameSeconds * 3);
    }
    eng::Action* action = runAction(eng::Sequence::create(strike, eng::CallFunc::create([this] {
                                                              eng::log("attack stay");
                                                              stay(false);
                                                          })));
    action->setTag(kStrikeAction);
    PlayerState = kAttacking;
    // Steps 0, 1, 2, 0 before the hit is reported, so damage() runs with the new step.
    combo = (combo + 1) % 3;
    damage(kShadow);
}

void Shadow::stay(bool restorePosition) {
    eng::log("stay=============================%d %d", PlayerState, restorePosition ? 1 : 0);
    Player::stay(restorePosition);
}

std::string Shadow::bodyFrameName(const char* pose, int frame) const {
    return framePath("avatar_player_f", DataManager::getInstance()->getEquipAvatar(0), pose, frame);
}

std::string Shadow::weaponFrameName(const char* pose, int frame) const {
    return framePath("avatar_player_w", DataManager::getInstance()->getEquipAvatar(1), pose, frame);
}
