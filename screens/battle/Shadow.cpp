#include "screens/battle/Shadow.h"

// STAND-IN: the shadow clone comes with the actors.
eng::RefPtr<Shadow> Shadow::create() {
    return eng::makeRef<Shadow>();
}
bool Shadow::init() {
    return Player::init();
}
void Shadow::onExit() {
    Player::onExit();
}
void Shadow::update(float) {}
void Shadow::addEvents() {}
void Shadow::attack() {}
void Shadow::stay(bool) {}
