#include "screens/battle/Player.h"

// STAND-IN: the hero's moves and hits come with the actors.
eng::RefPtr<Player> Player::create() {
    return eng::makeRef<Player>();
}
bool Player::init() {
    return eng::Sprite::init();
}
void Player::onExit() {
    eng::Sprite::onExit();
}
void Player::addEvents() {}
void Player::startMove() {}
void Player::move() {}
void Player::stay(bool) {}
void Player::attack() {}
void Player::attackEffect(int) {}
void Player::damage(int) {}
void Player::skillAttack() {}
void Player::reload() {}
eng::RefPtr<eng::SpriteFrame> Player::getCombineSpriteFrame(const std::string&, const std::string&) {
    return nullptr;
}
