#include "screens/battle/Goddess.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenFrame.h"

namespace {

constexpr float kRockAngle = 10.0f;
constexpr float kRockTime = 0.4f;
constexpr float kHopStep = 100.0f;     // each hop ends this much further left
constexpr float kFlightDrop = 100.0f;  // hops end this far below the top of the visible area,
constexpr uint32_t kHopSpread = 200;   // and up to this much lower again, drawn per hop
constexpr float kLeaveX = -100.0f;     // a tapped goddess flies off to here

}  // namespace

bool Goddess::init() {
    eng::RefPtr<eng::SpriteFrame> frame =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("main_ad_random.png");
    // initWithSpriteFrame would call this init again.
    if (!frame || !eng::Sprite::init()) return false;
    setSpriteFrame(frame);
    eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    return true;
}

void Goddess::rock() {
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::RotateBy::create(kRockTime, kRockAngle), eng::RotateBy::create(kRockTime, -kRockAngle))));
}

void Goddess::move() {
    const ScreenFrame screen = ScreenFrame::current();
    eng::ActionList path;
    for (int k = 1; k <= kHops; ++k) {
        const float x = screen.W + screen.ox - kHopStep * static_cast<float>(k);
        const float y =
            screen.H + screen.oy - kFlightDrop - static_cast<float>(ModelRandom::next() % kHopSpread);
        path.push_back(eng::MoveTo::create(kHopTime, eng::Vec2(x, y)));
    }
    path.push_back(eng::FadeOut::create(kFadeTime));
    path.push_back(eng::RemoveSelf::create());
    rock();
    runAction(eng::Sequence::create(path));
}

bool Goddess::onTouchBegan(eng::Touch* touch, eng::Event*) {
    eng::Node* parent = getParent();
    if (!parent) return false;
    return getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

void Goddess::onTouchMoved(eng::Touch*, eng::Event*) {}

void Goddess::onTouchEnded(eng::Touch*, eng::Event*) {
    if (tapped) return;
    tapped = true;
    DataManager* model = DataManager::getInstance();
    model->setTapGoddessNum(model->getTapGoddessNum() + 1);
    stopAllActions();
    // The prize may place drops at her position, so it is given before she moves on.
    if (auto* game = dynamic_cast<Game*>(getParent())) game->tapGoddess();
    rock();
    runAction(eng::Sequence::create(eng::MoveTo::create(kHopTime, eng::Vec2(kLeaveX, getPositionY())),
                                    eng::FadeOut::create(kFadeTime), eng::RemoveSelf::create()));
}

void Goddess::onExit() {
    eng::Sprite::onExit();
    // The next goddess comes 90 s after this one is gone, not after she appeared.
    DataManager::getInstance()->resetGoddessFlg();
}
