// A crystal seed dropped by the crystal boss: it hops, shows its amount, flies to the seed
// counter and pays when it leaves the scene.
#pragma once

#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"

class CrystalSeed : public eng::Sprite {
public:
    static eng::RefPtr<CrystalSeed> create(int amount);
    using eng::Sprite::init;
    bool init(int amount);
    void onExit() override;

    void move();
    void remove();

    int getAmount() const { return amount; }
    bool isRemoving() const { return removing; }

private:
    int amount = 0;
    bool removing = false;
    bool paid = false;
};
