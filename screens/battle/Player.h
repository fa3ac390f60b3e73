// The hero on the battle layer: walk-in, breathing, running, the three-step tap combo, the
// strike of active skill 0, and every hit of the hero as one "damageMob" event. Also composes
// a body frame and a weapon frame into one frame (used by the hero panel's portrait too).
#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {
class EventListenerCustom;
}

class Player : public eng::Sprite {
public:
    // Hit kinds of damage().
    enum DamageKind { kTap = -1, kSkill0 = 0, kShadow = 1 };
    // PlayerState values (2 is never used).
    enum { kWalkingIn = 0, kStanding = 1, kRunning = 3, kAttacking = 4 };
    // Tags of the hero's own actions.
    enum { kBreathAction = 0, kRunAction = 1, kStrikeAction = 2 };

    struct effectPos {
        float x, y, dx, dy, scale;
    };

    static eng::RefPtr<Player> create();
    bool init() override;
    void onExit() override;

    virtual void addEvents();
    void startMove();
    void move();
    virtual void stay(bool restorePosition);
    virtual void attack();
    void attackEffect(int combo);
    void damage(int kind);
    void skillAttack();
    void reload();

    int getPlayerState() const { return PlayerState; }
    int getCombo() const { return combo; }
    const eng::Vec2& getHomePos() const { return homePos; }

    // A new frame of the body's size with the body and then the weapon drawn into it; null
    // (logged) when either frame is missing.
    static eng::RefPtr<eng::SpriteFrame> getCombineSpriteFrame(const std::string& body,
                                                               const std::string& weapon);
    // The same composition, made once per pair for this character: a strike shows three of
    // them, and during auto-tap strikes come every frame.
    eng::SpriteFrame* composedFrame(const std::string& body, const std::string& weapon);

protected:
    // The body and weapon frame names of a pose ("s", "r", "a") and frame number.
    virtual std::string bodyFrameName(const char* pose, int frame) const;
    virtual std::string weaponFrameName(const char* pose, int frame) const;
    eng::SpriteFrame* poseFrame(const char* pose, int frame);
    // The breathing loop (tag kBreathAction), replacing any running one.
    void breathe();

    eng::Vec2 homePos;
    int PlayerState = kWalkingIn;
    int combo = 0;
    eng::EventListenerCustom* reloadListener = nullptr;
    eng::EventListenerCustom* skill0Listener = nullptr;

private:
    void removeListeners();
    std::map<std::string, eng::RefPtr<eng::SpriteFrame>> composed;
};
