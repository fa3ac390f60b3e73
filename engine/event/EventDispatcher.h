// Delivers touches, keys and custom events to listeners. Reached through
// Director::getInstance()->getEventDispatcher().
//
// Custom events (synchronous; listeners of one name are called in registration order, the
// simplest order to reason about, and nothing depends on another):
// - A listener added during a dispatch does not receive that dispatch.
// - A listener removed during a dispatch is not called again, in that dispatch or later.
// - A dispatch may run inside another dispatch (and from init, onExit and scene teardown).
//
// Touches (one-by-one listeners bound to nodes):
// - At touch began, listeners are asked in reverse draw order across the whole tree being
//   touched (the node drawn last is asked first; several listeners on one node in
//   registration order). Invisible subtrees, nodes that are not running and disabled listeners
//   claim nothing.
// - A listener claims the touch by returning true from began; a claim by a swallowing
//   listener ends the search, otherwise later listeners are asked as well. A touch nobody
//   claims passes down to the next listener.
// - Moved, ended and cancelled go only to the listeners that claimed the touch, as long as
//   they stay registered.
// - Listeners added during a touch event take part from the next touch on.
//
// Keys: every keyboard listener bound to a running node hears the key, in draw order (the
// same order as touches, so windows behave alike for both); visibility does not matter for keys
// (a key has no position); keys are not swallowed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/event/EventListener.h"

namespace eng {

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Binds a touch or keyboard listener to `node`.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    // Registers a custom listener made with EventListenerCustom::create.
    void addCustomEventListener(EventListenerCustom* listener);

    // Safe with a listener that was already removed (and perhaps freed).
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    // Touch and keyboard listeners bound to `node` (and its subtree when recursive).
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();

    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    bool hasEventListener(const std::string& eventName) const;
    // Registered listeners of every kind; lets tests see that a window left none behind.
    size_t getListenerCount() const;

    // Input, called by the director between frames. `root` is the running scene.
    void dispatchTouch(Node* root, EventTouch::Phase phase, int touchId, Vec2 location);
    void dispatchKey(Node* root, KeyCode key, bool pressed);
    // Cancels every touch in progress (scene switch, background).
    void cancelAllTouches();

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;
    };
    void collect(Node* node, EventListener::Kind kind, bool visibleOnly,
                 std::vector<RefPtr<EventListener>>& out) const;
    static bool isLive(const EventListener& l);
    // Drops `listener` from whichever list in `lists` holds it; false when none does.
    template <class Lists>
    static bool unregister(Lists& lists, const EventListener* listener);

    std::unordered_map<const Node*, std::vector<RefPtr<EventListener>>> bound_;
    std::map<std::string, std::vector<RefPtr<EventListenerCustom>>, std::less<>> custom_;
    std::map<int, ActiveTouch> touches_;
};

}  // namespace eng
