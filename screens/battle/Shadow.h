// The shadow clone of active skill 1: a dark copy of the hero that strikes on its own every
// 0.2 s while its per-frame update runs.
#pragma once

#include "screens/battle/Player.h"

class Shadow : public Player {
public:
    static eng::RefPtr<Shadow> create();
    bool init() override;
    void onExit() override;
    void update(float dt) override;

    void addEvents() override;
    void attack() override;
    void stay(bool restorePosition) override;

protected:
    std::string bodyFrameName(const char* pose, int frame) const override;
    std::string weaponFrameName(const char* pose, int frame) const override;

private:
    void removeListener();

    float attackTimer = 0.0f;
    eng::EventListenerCustom* shadowReloadListener = nullptr;
};
