#include "screens/battle/BgObj.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "screens/common/ScreenFrame.h"

namespace {

constexpr int kMovementRelic = 18;
constexpr float kWrapCheck = 1.0f / 60.0f;

}  // namespace

eng::RefPtr<BgObj> BgObj::create(const std::string& frame) {
    return eng::makeRef<BgObj>(frame);
}

bool BgObj::init(const std::string& frame) {
    eng::RefPtr<eng::SpriteFrame> image = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (!image || !eng::Sprite::initWithSpriteFrame(image)) return false;
    addTiles(frame);
    return true;
}

void BgObj::addTiles(const std::string& frame) {
    const ScreenFrame screen = ScreenFrame::current();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float step = w - 1;  // copies overlap by one pixel, so no seam shows between them
    if (step <= 0) return;
    // Tiles until one lies beyond twice the visible width, and until the tiles but one cover the
    // visible width with a tile to spare: the tile that has just left on the left is wrapped at
    // the next check, up to a frame later, and the rest must fill the screen meanwhile.
    const float rightEdge = screen.W + screen.ox;
    int count = 0;
    for (int i = 0;; ++i) {
        eng::RefPtr<eng::Sprite> tile = eng::Sprite::createWithSpriteFrameName(frame);
        if (!tile) return;
        const float x = w / 2 + step * static_cast<float>(i + 1);
        tile->setPosition(x, h / 2);
        addChild(tile);
        ++count;
        eng::Node* t = tile.get();
        tile->schedule([this, t](float) { wrap(t); }, kWrapCheck, "wrap");
        if (i > 0 && x > 2 * screen.W && step * static_cast<float>(i) >= rightEdge + w) break;
    }
    tileRun = step * static_cast<float>(count);
}

void BgObj::wrap(eng::Node* tile) const {
    const float stripX = getPositionX();
    const float w = getContentSize().width;
    if (stripX < 0 && std::fabs(stripX) > tile->getPositionX() + w / 2)
        tile->setPositionX(tile->getPositionX() + tileRun);
}

float BgObj::period(int relicLevel) {
    if (relicLevel <= 0) return 10.0f;
    return static_cast<float>(10.0 - 0.9 * relicLevel);
}

void BgObj::move() {
    if (getNumberOfRunningActions() > 0) return;
    const float t = period(DataManager::getInstance()->getRelicLv(kMovementRelic));
    runAction(eng::RepeatForever::create(eng::MoveBy::create(t, eng::Vec2(speed, 0))));
}

void BgObj::stop() {
    stopAllActions();
}
