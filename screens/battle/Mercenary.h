// One hired companion on the battle layer: it walks in, then attacks on its own in a fixed
// rhythm (approach, strike, spinning leap back into the party area), each strike one
// "damageMob" event without display that may fire its armour's on-attack skill. The battle
// scene makes the companions stand while monsters change and resume when the next is in place.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Sprite.h"
#include "screens/common/LiveModel.h"
#include "screens/common/ScreenFrame.h"

class Mercenary : public eng::Sprite {
public:
    // MercenaryState values.
    enum { kStaying = 1, kStarting = 2, kApproaching = 3, kJumping = 4 };
    // Tags of the companion's actions.
    enum ActionTag { kWalkInAction = 0, kWalkAnimation = 2, kApproachAction = 3, kStrikeAction = 4 };

    // Null when the index is outside 0..12 or its walking frame is missing.
    static eng::RefPtr<Mercenary> create(int index);
    using eng::Sprite::init;
    bool init(int index);
    ~Mercenary() override;
    void onExit() override;
    void update(float dt) override;

    // The first approach time and the three listeners.
    void addEvents();
    // Walk-in from 500 to the left of the current place, then the first approach.
    void startMove();
    // (Re)starts the walking animation with the frames of the current armour.
    void move();
    // Walks up to the monster in the approach time left, then strikes.
    void attackMove();
    // The strike and the leap back.
    void attack();
    // The hiring voice and badge.
    void showNewComer();
    void showShadow();

    int getIndex() const { return index; }
    int getMercenaryState() const { return MercenaryState; }
    float getMoveTime() const { return moveTime; }

private:
    // "h_%02d_%d_r_<n>[_m].png" of the worn armour.
    std::string walkFrame(int n, bool strengthened) const;
    bool strengthened() const;
    void hit(float interval);
    void land(const eng::Vec2& landing);
    void rollArmorSkill();
    void removeListeners();

    int index = 0;
    int MercenaryState = kStaying;
    float moveTime = 0;
    LiveModel model;
    ScreenFrame screen;  // read once in init
    eng::RefPtr<eng::EventListenerCustom> stayListener;
    eng::RefPtr<eng::EventListenerCustom> attackListener;
    eng::RefPtr<eng::EventListenerCustom> reloadListener;
};
