// A coin on the battle layer: it hops, shows its amount, flies to the coin counter and pays
// its amount into the model when it leaves the scene (normally on arrival), never before.
#pragma once

#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"
#include "model/BigNumber.h"

class Coin : public eng::Sprite {
public:
    static eng::RefPtr<Coin> create(const cpp_int& amount);
    using eng::Sprite::init;
    bool init(const cpp_int& amount);
    void onExit() override;

    void addEvents();
    // Hop, wait, then remove().
    void move();
    // Shows the amount and flies to the counter; once.
    void remove();
    // A gift coin's direct flight (goddess, pig): no hop, no label.
    void giftMove();

    const cpp_int& getAmount() const { return amount; }
    bool isRemoving() const { return removing; }

private:
    cpp_int amount = 0;
    bool removing = false;
    bool paid = false;
};
