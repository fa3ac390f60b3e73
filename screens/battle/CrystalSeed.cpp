/*
 * Drives a seed with the coin's shared helpers: the hop ends in remove(), the flight ends by
 * taking the node out of the scene, and onExit() then adds the amount to the model's seed count.
 * The flags allow one flight and one payment.
 */
#include "screens/battle/CrystalSeed.h"

#include "engine/action/Actions.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "screens/battle/Coin.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenFrame.h"

namespace {
constexpr int kHopTag = 2;
}

eng::RefPtr<CrystalSeed> CrystalSeed::create(int amount) {
    return eng::makeRef<CrystalSeed>(amount);
}

bool CrystalSeed::init(int a) {
    amount = a;
    eng::RefPtr<eng::SpriteFrame> frame =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("tab_main_button_s0.png");
    return frame && eng::Sprite::initWithSpriteFrame(frame);
}

void CrystalSeed::move() {
    eng::RefPtr<eng::FiniteTimeAction> jump = Coin::hop([this] { remove(); });
    jump->setTag(kHopTag);
    runAction(jump);
}

void CrystalSeed::remove() {
    if (removing) return;
    removing = true;
    // A call during the hop cuts it short, so its callback does not follow later.
    stopActionByTag(kHopTag);
    Coin::showAmount(this, cpp_int(amount), eng::Color3B::red());
    const ScreenFrame screen = ScreenFrame::current();
    runAction(Coin::flightTo(eng::Vec2(screen.W + screen.ox - 105, screen.cy + 349)));
}

void CrystalSeed::onExit() {
    if (!paid) {
        paid = true;
        DataManager* model = DataManager::getInstance();
        model->setCrystalSeed(model->getCrystalSeed() + amount);
        eng::Node* parent = getParent();
        // The count is stored before this refresh, which needs a Game two levels up.
        if (auto* game = parent ? dynamic_cast<Game*>(parent->getParent()) : nullptr) game->showCrystalSeed();
    }
    eng::Sprite::onExit();
}
