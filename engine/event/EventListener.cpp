/*
 * Builds the concrete listeners and copies them. A clone is created like a new listener and takes
 * over only callbacks and settings, so it starts unregistered and can be added while the original
 * stays in use.
 */
#include "engine/event/EventListener.h"

namespace eng {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return makeRef<EventListenerTouchOneByOne>();
}

// The enabled flag is not carried over: the copy of a disabled listener starts enabled.
RefPtr<EventListener> EventListenerTouchOneByOne::clone() const {
    auto copy = create();
    if (copy) {
        copy->onTouchBegan = onTouchBegan;
        copy->onTouchMoved = onTouchMoved;
        copy->onTouchEnded = onTouchEnded;
        copy->onTouchCancelled = onTouchCancelled;
        copy->swallow_ = swallow_;
    }
    return copy;
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return makeRef<EventListenerKeyboard>();
}

RefPtr<EventListener> EventListenerKeyboard::clone() const {
    auto copy = create();
    if (copy) {
        copy->onKeyPressed = onKeyPressed;
        copy->onKeyReleased = onKeyReleased;
    }
    return copy;
}

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName,
                                                        std::function<void(EventCustom*)> callback) {
    return makeRef<EventListenerCustom>(eventName, std::move(callback));
}

// Succeeds even with an empty callback; the dispatcher turns such a listener away through
// checkAvailable.
bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    name_ = eventName;
    callback_ = std::move(callback);
    return true;
}

RefPtr<EventListener> EventListenerCustom::clone() const {
    return create(name_, callback_);
}

}  // namespace eng
