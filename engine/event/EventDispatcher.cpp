/*
 * Keeps two tables of listeners, one keyed by node for touches and keys and one keyed by event
 * name, and turns input and named events into callbacks. Adding sets a listener's registered flag
 * and every removal path clears it, so a dispatch walking its own copy of a list can tell which
 * entries were dropped meanwhile. Touch began walks the node tree for candidates and records those
 * that claimed the finger; later phases read that record instead of walking again.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// Tested right before a callback rather than while collecting, because an earlier callback of the
// same pass may have removed or disabled this listener or stopped its node.
bool EventDispatcher::isLive(const EventListener& l) {
    return l.registered_ && l.enabled_ && (!l.node_ || l.node_->isRunning());
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("addEventListener: null listener or node ignored");
        return;
    }
    if (listener->registered_) {
        log("addEventListener: listener already registered; clone it instead");
        return;
    }
    // Custom listeners live in the table keyed by name, so they cannot be bound to a node. A touch
    // listener needs onTouchBegan; a keyboard listener needs at least one of its two handlers.
    if (listener->kind_ == EventListener::Kind::Custom || !listener->checkAvailable()) {
        log("addEventListener: listener is not a usable touch or keyboard listener; ignored");
        return;
    }
    // The node is held as a plain pointer and takes no reference here. isLive dereferences it, so
    // the listener has to be unregistered before the node is destroyed.
    listener->node_ = node;
    listener->registered_ = true;
    bound_[node].emplace_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    auto listener = EventListenerCustom::create(eventName, std::move(callback));
    if (!listener || !listener->checkAvailable()) {
        log("addCustomEventListener: empty callback for \"%s\" ignored", eventName.c_str());
        return nullptr;
    }
    addCustomEventListener(listener.get());
    // The local reference ends on return, so the caller gets a borrowed pointer that the reference
    // in custom_ keeps valid. It may dangle once the listener is removed.
    return listener.get();
}

void EventDispatcher::addCustomEventListener(EventListenerCustom* listener) {
    if (!listener || listener->registered_ || !listener->checkAvailable()) {
        log("addCustomEventListener: null, empty or already registered listener ignored");
        return;
    }
    listener->registered_ = true;
    custom_[listener->name_].emplace_back(listener);
}

// Compares addresses only, without reading through `listener`, so a pointer to a freed listener
// just matches nothing.
template <class Lists>
bool EventDispatcher::unregister(Lists& lists, const EventListener* listener) {
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        auto& list = it->second;
        auto found = std::find_if(list.begin(), list.end(), [&](auto& l) { return l.get() == listener; });
        if (found == list.end()) continue;
        (*found)->registered_ = false;
        // The flag has to be cleared first, because erasing may release the last reference and
        // destroy the listener.
        list.erase(found);
        // Erasing the map entry invalidates `it`, which is why the function returns at once
        // instead of going on with the loop.
        if (list.empty()) lists.erase(it);
        return true;
    }
    return false;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Looked up by address before it is touched: removing a listener that is already gone
    // (removed twice, once in a close handler and again in onExit) is harmless.
    if (!listener) return;
    // The registered flag lets a listener into one table at most, so a hit in the first makes the
    // second search needless.
    if (!unregister(custom_, listener)) unregister(bound_, listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = custom_.find(eventName);
    if (it == custom_.end()) return;
    for (auto& l : it->second) l->registered_ = false;
    custom_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    auto it = bound_.find(node);
    if (it != bound_.end()) {
        for (auto& l : it->second) l->registered_ = false;
        bound_.erase(it);
    }
    // Goes on even when this node had no listeners, since a descendant may have some.
    if (recursive && node)
        for (auto& child : node->getChildren()) removeEventListenersForTarget(child.get(), true);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [node, list] : bound_)
        for (auto& l : list) l->registered_ = false;
    for (auto& [name, list] : custom_)
        for (auto& l : list) l->registered_ = false;
    bound_.clear();
    custom_.clear();
    // Touches in progress are dropped without a cancelled call; later events for those fingers
    // find no entry and do nothing.
    touches_.clear();
}

// The lookup iterator is not used once callbacks start, because a callback may erase the entry for
// this name.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    auto it = custom_.find(eventName);
    if (it == custom_.end()) return;
    // The snapshot leaves out listeners added from here on; removed ones are skipped by flag.
    std::vector<RefPtr<EventListenerCustom>> snapshot = it->second;
    EventCustom event(eventName);
    event.setUserData(userData);
    for (auto& l : snapshot)
        if (l->registered_ && l->enabled_) l->callback_(&event);
}

bool EventDispatcher::hasEventListener(const std::string& eventName) const {
    auto it = custom_.find(eventName);
    return it != custom_.end() && !it->second.empty();
}

size_t EventDispatcher::getListenerCount() const {
    size_t count = 0;
    for (const auto& [node, list] : bound_) count += list.size();
    for (const auto& [name, list] : custom_) count += list.size();
    return count;
}

// Appends listeners in draw order: children with negative z, the node itself, then the other
// children. With children at z -1, 0 and 2 the order is child -1, node, child 0, child 2. An
// invisible node returns before its children are visited, which drops its whole subtree.
void EventDispatcher::collect(Node* node, EventListener::Kind kind, bool visibleOnly,
                              std::vector<RefPtr<EventListener>>& out) const {
    if (visibleOnly && !node->isVisible()) return;
    auto addOwn = [&] {
        auto it = bound_.find(node);
        if (it == bound_.end()) return;
        for (auto& l : it->second)
            if (l->kind_ == kind) out.push_back(l);
    };
    const auto& children = node->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], kind, visibleOnly, out);
    addOwn();
    for (; i < children.size(); ++i) collect(children[i], kind, visibleOnly, out);
}

void EventDispatcher::dispatchTouch(Node* root, EventTouch::Phase phase, int touchId, Vec2 location) {
    using Phase = EventTouch::Phase;
    if (phase == Phase::Began) {
        // An id that is still in the table means its old touch never ended. It is cancelled before
        // the root check, so its listeners are told even when there is no scene.
        if (touches_.count(touchId)) dispatchTouch(root, Phase::Cancelled, touchId, location);
        if (!root) return;
        std::vector<RefPtr<EventListener>> order;
        collect(root, EventListener::Kind::TouchOneByOne, true, order);
        ActiveTouch active{RefPtr<Touch>(new Touch(touchId, location)), {}};
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(it->get());
            // The handler is a public field and may have been emptied after registration; calling
            // an empty std::function would throw.
            if (!isLive(*l) || !l->checkAvailable()) continue;
            EventTouch event(Phase::Began);
            event.setCurrentTarget(l->node_);
            if (!l->onTouchBegan(active.touch.get(), &event)) continue;
            active.claimed.emplace_back(l);
            if (l->isSwallowTouches()) break;
        }
        if (!active.claimed.empty()) touches_[touchId] = std::move(active);
        return;
    }
    auto found = touches_.find(touchId);
    if (found == touches_.end()) return;
    // A moving touch stays registered, so its handlers work on a copy (one may cancel every
    // touch); ended and cancelled ones leave the table and are simply taken out of it.
    ActiveTouch active = phase == Phase::Moved ? found->second : std::move(found->second);
    // Taken out before any handler runs, so a nested dispatch for the same id finds nothing and
    // cannot end the touch twice.
    if (phase != Phase::Moved) touches_.erase(found);
    // The copy made for a move shares its Touch object with the table entry, so the position
    // carries over. A touch at (10, 10) moved to (15, 12) reports a delta of (5, 2), and the next
    // move is measured from (15, 12).
    active.touch->moveTo(location);
    for (auto& l : active.claimed) {
        if (!l->registered_ || !l->enabled_ || !l->node_ || !l->node_->isRunning()) continue;
        EventTouch event(phase);
        event.setCurrentTarget(l->node_);
        auto& handler = phase == Phase::Moved   ? l->onTouchMoved
                        : phase == Phase::Ended ? l->onTouchEnded
                                                : l->onTouchCancelled;
        if (handler) handler(active.touch.get(), &event);
    }
}

void EventDispatcher::cancelAllTouches() {
    // The ids are copied first because each cancel erases from touches_, and a handler may change
    // the table too; hence the second lookup per id.
    std::vector<int> ids;
    for (auto& [id, active] : touches_) ids.push_back(id);
    for (int id : ids) {
        auto it = touches_.find(id);
        if (it != touches_.end())
            dispatchTouch(nullptr, EventTouch::Phase::Cancelled, id, it->second.touch->getLocation());
    }
}

void EventDispatcher::dispatchKey(Node* root, KeyCode key, bool pressed) {
    if (!root) return;
    std::vector<RefPtr<EventListener>> order;
    collect(root, EventListener::Kind::Keyboard, false, order);
    // The list is complete before the first handler runs, so a listener added by a handler does
    // not hear this key.
    for (auto& item : order) {
        auto* l = static_cast<EventListenerKeyboard*>(item.get());
        if (!isLive(*l)) continue;
        EventKeyboard event(key, pressed);
        event.setCurrentTarget(l->node_);
        // A listener may have only one of the two handlers; the missing one is skipped.
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(key, &event);
    }
}

}  // namespace eng
