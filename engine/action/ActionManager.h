// Runs actions on nodes, once per frame, after the scheduler.
//
// Rules:
// - Several actions run on one node at once, in the order they were started; nodes are
//   visited in the order they first received an action.
// - Stopping a node's actions never touches its children's.
// - A paused target's actions do not advance. Nodes pause while not running, so actions started
//   before a node enters wait for it.
// - Time counts from the moment an action starts: one started during this frame's timers or
//   updates takes its first step with dt = 0; one started between frames (input handlers) or
//   in an action callback gets the whole dt of its first frame. A 0.1 s action therefore
//   ends in the same frame as a 0.1 s timer armed at the same moment.
// - Callbacks inside actions may stop, start or remove anything, their own action and node
//   included; actions started during the pass wait for the next frame.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // The director marks the start of a frame; actions started from then until update() take
    // their first step with dt = 0.
    void beginFrame();
    void update(float dt);
    void removeAllActions();

private:
    struct Record {
        Node* target = nullptr;
        bool paused = false;
        bool dead = false;
        std::vector<RefPtr<Action>> actions;  // null slots are removed actions
    };
    Record* find(const Node* target) const;
    static size_t countLive(const Record& r);
    void detach(Record* r, size_t slot);
    void dropIfEmpty(Record* r);
    void compact();

    std::vector<std::unique_ptr<Record>> order_;
    std::unordered_map<const Node*, Record*> byTarget_;
    unsigned long long frame_ = 0;
    bool inFrame_ = false;
    bool updating_ = false;
    bool needsCompact_ = false;  // null slots or dead records are waiting for compact()
};

}  // namespace eng
