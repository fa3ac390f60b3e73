// A diamond prize on the battle layer: it jumps, flies to the diamond counter and pays when it
// leaves the scene.
#pragma once

#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"

class Diamond : public eng::Sprite {
public:
    static eng::RefPtr<Diamond> create(int amount);
    using eng::Sprite::init;
    bool init(int amount);
    void onExit() override;

    // The jump and the flight; once.
    void remove();

    int getAmount() const { return amount; }
    bool isRemoving() const { return removing; }

private:
    int amount = 0;
    bool removing = false;
    bool paid = false;
};
