// One of the five armour-skill icons of the battle scene (armour skills 1..5, the timed bonuses
// that companions' armours fire): a dim icon that fills from the bottom with the time left and
// shows the number of stacks. It counts the skill's time down every frame; it cannot be tapped.
#pragma once

#include "engine/base/Ref.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "screens/common/LiveModel.h"

class ArmorSkill : public eng::Sprite {
public:
    // Null when t is outside 1..5 or its icon frame is missing.
    static eng::RefPtr<ArmorSkill> create(int t) { return eng::makeRef<ArmorSkill>(t); }
    using eng::Sprite::init;
    bool init(int t);

    // Fill bar and stack count from the model.
    void showProgress();
    // The skill's time.
    void update(float dt) override;

    int getArmorSkillNo() const { return type; }

private:
    int type = 1;
    LiveModel model;
    eng::ProgressTimer* bar = nullptr;  // owned as a child
    eng::Label* stacks = nullptr;       // owned as a child
};
