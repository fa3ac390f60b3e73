#include "screens/battle/Coin.h"

// STAND-IN: the hop, flight and payment come with the drops.
eng::RefPtr<Coin> Coin::create(const cpp_int& amount) {
    return eng::makeRef<Coin>(amount);
}
bool Coin::init(const cpp_int& a) {
    amount = a;
    return eng::Sprite::init();
}
void Coin::onExit() {
    eng::Sprite::onExit();
}
void Coin::addEvents() {}
void Coin::move() {}
void Coin::remove() {}
void Coin::giftMove() {}
