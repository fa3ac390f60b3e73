/*
 * Keeps one record per node, holding that node's actions, and steps them all in update(). Records
 * are owned by order_, which sets the visiting order, while byTarget_ only points into it for
 * lookup. Callbacks may add or remove actions in the middle of a pass, so removal then only
 * empties slots or marks records dead, and compact() erases them once the pass is over. The caller
 * runs beginFrame() before update(), since the frame number decides whether a new action's first
 * step gets dt or 0.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Record* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("addAction: null action or target ignored");
        return;
    }
    // stop() clears the target, so an action that has finished or been removed can be added again.
    if (action->getTarget()) {
        log("addAction: the action already runs on a node; clone it instead");
        return;
    }
    Record* r = find(target);
    if (!r) {
        // Each record is allocated on its own, so pointers to it hold when order_ grows during a
        // pass.
        order_.push_back(std::make_unique<Record>());
        r = order_.back().get();
        r->target = target;
        // The paused argument counts only for a new record; a node that already has one keeps its
        // current state.
        r->paused = paused;
        byTarget_[target] = r;
    }
    action->stepped_ = false;
    // Zero marks an action started between frames. It matches no frame once beginFrame() has run,
    // as that counts from 1.
    action->addedFrame_ = inFrame_ ? frame_ : 0;
    r->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Record* r, size_t slot) {
    // The reference is moved out first, so the action outlives its slot until stop() has returned.
    RefPtr<Action> a = std::move(r->actions[slot]);
    // During the pass the slot stays (null) so that indices hold; compact() drops it afterwards.
    if (updating_)
        needsCompact_ = true;
    else
        r->actions.erase(r->actions.begin() + static_cast<long>(slot));
    a->stop();
}

void ActionManager::dropIfEmpty(Record* r) {
    bool empty = std::none_of(r->actions.begin(), r->actions.end(), [](auto& a) { return a != nullptr; });
    if (!empty || r->dead) return;
    // The dead record is skipped from now on and dropped at the end of the next pass: compacting
    // here would walk every record once per node when a large tree is cleaned up.
    r->dead = true;
    // Without its map entry the dead record can't be found, so an action added to this node later
    // gets a new record at the end of order_.
    byTarget_.erase(r->target);
    needsCompact_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Record* r = find(action->getTarget());
    if (!r) return;
    for (size_t i = 0; i < r->actions.size(); ++i) {
        if (r->actions[i].get() == action) {
            detach(r, i);
            break;
        }
    }
    dropIfEmpty(r);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Record* r = find(target);
    if (!r) return;
    for (size_t i = 0; i < r->actions.size(); ++i) {
        if (r->actions[i] && r->actions[i]->getTag() == tag) {
            detach(r, i);
            break;
        }
    }
    dropIfEmpty(r);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Record* r = find(target);
    if (!r) return;
    // Runs backwards because outside a pass detach() erases the slot and shifts the later ones
    // down.
    for (size_t i = r->actions.size(); i-- > 0;)
        if (r->actions[i] && r->actions[i]->getTag() == tag) detach(r, i);
    dropIfEmpty(r);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Record* r = find(target);
    if (!r) return;
    for (size_t i = r->actions.size(); i-- > 0;)
        if (r->actions[i]) detach(r, i);
    dropIfEmpty(r);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Record* r = find(target))
        for (auto& a : r->actions)
            if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::countLive(const Record& r) {
    return static_cast<size_t>(
        std::count_if(r.actions.begin(), r.actions.end(), [](auto& a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Record* r = find(target);
    return r ? countLive(*r) : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& [target, r] : byTarget_) n += countLive(*r);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Record* r = find(target)) r->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Record* r = find(target)) r->paused = false;
}

void ActionManager::beginFrame() {
    ++frame_;
    inFrame_ = true;
}

void ActionManager::update(float dt) {
    if (updating_) {
        log("ActionManager::update: nested call ignored");
        return;
    }
    updating_ = true;
    // Records added by callbacks land beyond count and wait for the next frame; the same holds for
    // n and the actions of one node.
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Record* r = order_[i].get();
        if (r->dead || r->paused) continue;
        // Holds the node until its record is finished, since a callback may drop the last other
        // reference to it.
        RefPtr<Node> keep(r->target);
        size_t n = r->actions.size();
        // Checked before each action, so a callback that pauses the node or removes its last
        // action also ends the node's turn in this frame.
        for (size_t j = 0; j < n && !r->dead && !r->paused; ++j) {
            RefPtr<Action> a = r->actions[j];
            if (!a) continue;
            // An action added in frame 7 before update() steps with 0 in that frame. One added by
            // a callback during the pass of frame 7 is first stepped in frame 8, where the numbers
            // differ, and gets the full dt.
            float stepDt = (!a->stepped_ && a->addedFrame_ == frame_) ? 0.0f : dt;
            a->stepped_ = true;
            a->step(stepDt);
            // The step may have removed the action (its own callback stopping it).
            if (a->isDone() && r->actions[j] == a) detach(r, j);
        }
        dropIfEmpty(r);
    }
    updating_ = false;
    inFrame_ = false;
    compact();
}

void ActionManager::compact() {
    // Most frames remove nothing; then there is nothing to walk.
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Null slots go before dead records, and only now, when no loop holds an index into either
    // list.
    for (auto& r : order_)
        if (!r->dead) std::erase_if(r->actions, [](auto& a) { return a == nullptr; });
    std::erase_if(order_, [](auto& r) { return r->dead; });
}

void ActionManager::removeAllActions() {
    for (auto& r : order_)
        for (auto& a : r->actions)
            if (a) a->stop();
    order_.clear();
    byTarget_.clear();
    needsCompact_ = false;
}

}  // namespace eng
