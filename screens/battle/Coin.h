// A coin on the battle layer: it hops, shows its amount, flies to the coin counter and pays
// its amount into the model when it leaves the scene (normally on arrival), never before.
// The hop, the amount label and the flight are shared with the crystal seed.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"
#include "model/BigNumber.h"

class Coin : public eng::Sprite {
public:
    static eng::RefPtr<Coin> create(const cpp_int& amount);
    using eng::Sprite::init;
    bool init(const cpp_int& amount);
    void onExit() override;

    // The spin (restarted, never doubled, when called again).
    void addEvents();
    // Hop, wait, then remove().
    void move();
    // Shows the amount and flies to the counter; once.
    void remove();
    // A gift coin's direct flight (goddess, pig): no hop, no label.
    void giftMove();

    const cpp_int& getAmount() const { return amount; }
    bool isRemoving() const { return removing; }

    // ---- shared with the crystal seed
    // The hop of a dropped coin or seed: a random wait, one random jump, 1 s still, then `then`.
    static eng::RefPtr<eng::FiniteTimeAction> hop(std::function<void()> then);
    // The amount rising and fading above `drop`, on the drop's parent.
    static void showAmount(eng::Node* drop, const cpp_int& value, const eng::Color3B& colour);
    // The 1 s curve from the drop's position past the top of the screen to `end`.
    static eng::RefPtr<eng::FiniteTimeAction> flightTo(const eng::Vec2& end);

private:
    cpp_int amount = 0;
    bool removing = false;
    bool paid = false;
};
