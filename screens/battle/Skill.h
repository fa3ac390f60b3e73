// One of the six active-skill buttons of the battle scene (skills 0..5): locked, ready,
// running, cooling down or in a free run (a present from the goddess), shown with a radial
// ring, a tinted icon and a time text. It counts the skill's clocks down every frame, starts the
// cooldown when a run ends, and uses the skill when tapped.
#pragma once

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "screens/common/LiveModel.h"

class Game;

class Skill : public eng::Sprite {
public:
    // The locked face, its per-frame update on.
    static eng::RefPtr<Skill> create() { return eng::makeRef<Skill>(); }
    bool init() override;

    // Stores the skill; a learned one gets its face, icon, touch and display.
    void setSkillNo(int s);
    // Ring, icon tint and time text from the model.
    void showProgress();
    // The skill's clocks.
    void update(float dt) override;

    int getSkillNo() const { return skillNo; }
    bool isShown() const { return shown; }

private:
    bool touchBegan(eng::Touch* touch);
    void touchEnded();
    // The battle scene this button stands on (null outside one).
    Game* game() const;

    int skillNo = 0;
    bool shown = false;
    LiveModel model;
    eng::ProgressTimer* ring = nullptr;  // owned as a child
    eng::Label* timeText = nullptr;      // owned as a child
    eng::Sprite* icon = nullptr;         // owned as a child
};
