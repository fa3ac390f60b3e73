#include "screens/battle/CrystalSeed.h"

// STAND-IN: the hop, flight and payment come with the drops.
eng::RefPtr<CrystalSeed> CrystalSeed::create(int amount) {
    return eng::makeRef<CrystalSeed>(amount);
}
bool CrystalSeed::init(int a) {
    amount = a;
    return eng::Sprite::init();
}
void CrystalSeed::onExit() {
    eng::Sprite::onExit();
}
void CrystalSeed::move() {}
void CrystalSeed::remove() {}
