#include "screens/battle/Diamond.h"

// STAND-IN: the flight and payment come with the drops.
eng::RefPtr<Diamond> Diamond::create(int amount) {
    return eng::makeRef<Diamond>(amount);
}
bool Diamond::init(int a) {
    amount = a;
    return eng::Sprite::init();
}
void Diamond::onExit() {
    eng::Sprite::onExit();
}
void Diamond::remove() {}
