// Listeners: one-by-one touch, keyboard and custom-event listeners.
//
// A touch or keyboard listener is bound to a node (addEventListenerWithSceneGraphPriority); it
// hears nothing while that node is not running, and removing the node with cleanup removes it.
// A custom listener is bound to no node and hears its event whatever any node's state.
// The dispatcher keeps each registered listener alive; a listener in use stays alive until its
// callback returns, even when the callback removes it.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/event/Event.h"

namespace eng {

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard, Custom };

    Kind getKind() const { return kind_; }
    // A disabled listener is skipped (and claims no touch).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    Node* getAssociatedNode() const { return node_; }
    // Whether the listener has what it needs to be registered; derived listeners may refine it.
    virtual bool checkAvailable() const = 0;
    virtual RefPtr<EventListener> clone() const = 0;

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
};

// Began returns true to claim the touch; only the claiming listener hears moved, ended and
// cancelled for it. A swallowing listener that claims a touch stops the search for others.
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    RefPtr<EventListener> clone() const override;

    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool init() { return true; }

private:
    bool swallow_ = false;
};

// Keys are not swallowed: every running bound listener hears them, in draw order.
class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    RefPtr<EventListener> clone() const override;

    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
    bool init() { return true; }
};

class EventListenerCustom : public EventListener {
public:
    static RefPtr<EventListenerCustom> create(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return name_; }
    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    RefPtr<EventListener> clone() const override;

    EventListenerCustom() : EventListener(Kind::Custom) {}
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);

private:
    friend class EventDispatcher;
    std::string name_;
    std::function<void(EventCustom*)> callback_;
};

}  // namespace eng
