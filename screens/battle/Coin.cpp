/*
 * Runs a dropped coin as a chain of actions: the hop ends in a callback to remove(), which shows
 * the amount and starts the flight, and the last step of the flight takes the node out of the
 * scene. That exit calls onExit(), the one place where the amount reaches the model. The removing
 * flag blocks a second flight and paid blocks a second payment. The static helpers keep no state
 * of their own, so other kinds of drop can use them too.
 */
#include "screens/battle/Coin.h"

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "model/Utils.h"
#include "screens/battle/UI.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScreenTags.h"

namespace {

constexpr int kFrames = 4;
constexpr float kFrameTime = 0.05f;
constexpr int kSpinTag = 1;
constexpr int kHopTag = 2;

// Gives a whole number from 0 to modulo - 1, so roll(200) lies in 0..199. The modulo must not be
// 0.
float roll(uint32_t modulo) {
    return static_cast<float>(ModelRandom::next() % modulo);
}

}  // namespace

eng::RefPtr<Coin> Coin::create(const cpp_int& amount) {
    eng::RefPtr<Coin> coin = eng::makeRef<Coin>(amount);
    // The spin starts only after init() has succeeded; a missing animation frame leaves the coin
    // still but does not make create() fail.
    if (coin) coin->addEvents();
    return coin;
}

bool Coin::init(const cpp_int& a) {
    amount = a;
    eng::RefPtr<eng::SpriteFrame> frame =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("coin_0.png");
    return frame && eng::Sprite::initWithSpriteFrame(frame);
}

void Coin::addEvents() {
    // Coins of one kill spin out of step: each starts at a random one of the four frames.
    const int first = static_cast<int>(ModelRandom::next() & 3);
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
    for (int i = 0; i < kFrames; ++i) {
        // With first = 2 the order is 2, 3, 0, 1: a shifted start, but the same cycle.
        const std::string name = "coin_" + std::to_string((first + i) % kFrames) + ".png";
        eng::RefPtr<eng::SpriteFrame> frame =
            eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) return;
        frames.push_back(frame);
    }
    eng::RefPtr<eng::Animation> animation = eng::Animation::createWithSpriteFrames(frames, kFrameTime);
    if (!animation) return;
    // The old spin is stopped only once the new animation exists, so a failed call leaves a
    // running spin alone.
    stopActionByTag(kSpinTag);
    eng::RefPtr<eng::RepeatForever> spin = eng::RepeatForever::create(eng::Animate::create(animation));
    spin->setTag(kSpinTag);
    runAction(spin);
}

eng::RefPtr<eng::FiniteTimeAction> Coin::hop(std::function<void()> then) {
    // The wait is 0, 0.1, 0.2 or 0.3 s; the jump then goes up to 99 pixels to either side and up
    // to 199 high.
    const float wait = static_cast<float>(ModelRandom::next() & 3) * 0.1f;
    float dx = roll(100);
    if (ModelRandom::next() % 2 == 0) dx = -dx;
    const float height = roll(200);
    return eng::Sequence::create(eng::DelayTime::create(wait),
                                 eng::JumpBy::create(0.3f, eng::Vec2(dx, 0), height, 1),
                                 eng::DelayTime::create(1.0f), eng::CallFunc::create(std::move(then)));
}

void Coin::showAmount(eng::Node* drop, const cpp_int& value, const eng::Color3B& colour) {
    // The label hangs on the parent, not on the drop, so it stays where the coin was while the
    // coin flies off.
    eng::Node* parent = drop->getParent();
    if (!parent) return;
    eng::RefPtr<eng::Label> label =
        eng::Label::createWithBMFont("fonts/sf-intellivised.fnt", Utils::formatNumberK(value));
    if (!label) return;
    label->setScale(0.5f);
    label->setColor(colour);
    label->setPosition(drop->getPositionX(), drop->getPositionY() + drop->getContentSize().height / 2);
    parent->addChild(label, tag::Drop, tag::Drop);
    label->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(1.5f, eng::Vec2(0, 40)), eng::FadeOut::create(1.5f)),
        eng::RemoveSelf::create()));
}

eng::RefPtr<eng::FiniteTimeAction> Coin::flightTo(const eng::Vec2& end) {
    const ScreenFrame screen = ScreenFrame::current();
    const float r1 = roll(200);
    const float r2 = roll(200);
    eng::BezierConfig curve;
    // BezierTo takes absolute points, so these and the end are in the coordinates of the drop's
    // parent.
    curve.controlPoint1 = eng::Vec2(300 - r2, screen.H - 150);
    curve.controlPoint2 = eng::Vec2(300 - r1, screen.H - 250);
    curve.endPosition = end;
    return eng::Sequence::create(eng::BezierTo::create(1.0f, curve), eng::RemoveSelf::create());
}

void Coin::move() {
    eng::RefPtr<eng::FiniteTimeAction> jump = hop([this] { remove(); });
    jump->setTag(kHopTag);
    runAction(jump);
}

void Coin::remove() {
    if (removing) return;
    removing = true;
    // Stopping by tag ends only the hop, so its callback cannot come later, and the coin goes on
    // spinning in flight.
    stopActionByTag(kHopTag);
    showAmount(this, amount, eng::Color3B(254, 215, 0));
    const ScreenFrame screen = ScreenFrame::current();
    runAction(flightTo(eng::Vec2(screen.ox + 50, screen.top - 42)));
}

void Coin::giftMove() {
    // This ends the spin as well as any hop. With removing set, a later remove() does nothing and
    // cannot start a second flight.
    stopAllActions();
    removing = true;
    const ScreenFrame screen = ScreenFrame::current();
    const eng::Vec2 at = getPosition();
    const float r1 = roll(400);
    const float r2 = roll(400);
    const float r3 = roll(200);
    const float side = ModelRandom::next() % 2 == 1 ? r1 : -r1;
    eng::BezierConfig curve;
    curve.controlPoint1 = eng::Vec2(300 - r3, at.y - r2);
    curve.controlPoint2 = eng::Vec2(at.x + side, at.y - r2 - 100);
    curve.endPosition = eng::Vec2(screen.ox + 50, screen.top - 42);
    runAction(eng::Sequence::create(eng::BezierTo::create(1.0f, curve), eng::RemoveSelf::create()));
}

void Coin::onExit() {
    // Paid once, when the coin leaves: on arrival, or with its layer or scene while in flight.
    if (!paid) {
        paid = true;
        DataManager::getInstance()->addCoin(amount);
        // The HUD is found by name, two levels up from the coin. If it is not there, only the
        // counter's animation is lost, as the amount has been added already.
        eng::Node* parent = getParent();
        eng::Node* scene = parent ? parent->getParent() : nullptr;
        if (auto* hud = scene ? dynamic_cast<UI*>(scene->getChildByName("ui")) : nullptr)
            hud->animationCoin();
    }
    eng::Sprite::onExit();
}
