/*
 * Both factories return a sprite already listening for touches, or null if its image cannot be
 * loaded. A touch that begins inside the sprite is claimed and swallowed; its moves and its end
 * then go through follow(), which puts the sprite at the finger.
 */
#include "screens/windows/DSprite.h"

#include <new>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/SpriteFrameCache.h"

eng::RefPtr<DSprite> DSprite::create(const std::string& file) {
    eng::RefPtr<DSprite> sprite(new (std::nothrow) DSprite());
    if (!sprite || !sprite->initWithFile(file)) return nullptr;
    sprite->addEvents();
    return sprite;
}

eng::RefPtr<DSprite> DSprite::createWithSpriteFrameName(const std::string& name) {
    eng::RefPtr<eng::SpriteFrame> frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    eng::RefPtr<DSprite> sprite(frame ? new (std::nothrow) DSprite() : nullptr);
    if (!sprite || !sprite->initWithSpriteFrame(frame)) return nullptr;
    sprite->addEvents();
    return sprite;
}

void DSprite::addEvents() {
    eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        // A touch arrives in world coordinates while the bounding box is in the parent's, so the
        // point is converted first; without a parent the touch is refused.
        return getParent() &&
               getBoundingBox().containsPoint(getParent()->convertToNodeSpace(t->getLocation()));
    };
    touch->onTouchMoved = [this](eng::Touch* t, eng::Event*) { follow(t->getLocation()); };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) { follow(t->getLocation()); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
}

void DSprite::follow(const eng::Vec2& location) {
    // The sprite's position, not the grabbed point, goes under the finger, so a sprite caught at
    // its edge jumps on the first move.
    if (getParent()) setPosition(getParent()->convertToNodeSpace(location));
}
