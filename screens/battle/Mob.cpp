#include "screens/battle/Mob.h"

// STAND-IN: the monster's hits, death and escape come with the actors.
eng::RefPtr<Mob> Mob::create(const std::string& file, const cpp_int& hp, bool boss) {
    return eng::makeRef<Mob>(file, hp, boss);
}
bool Mob::init(const std::string& file, const cpp_int& hp_, bool boss) {
    if (!eng::Sprite::initWithFile(file)) return false;
    fileName = file;
    hp = maxHp = hp_;
    bossFlg = boss;
    return true;
}
void Mob::onExit() {
    eng::Sprite::onExit();
}
void Mob::addEvents() {}
void Mob::showDamage(const cpp_int&, bool, bool) {}
void Mob::remove() {
    deadFlg = 1;
}
void Mob::escape() {}
void Mob::removeDamageListener() {}
