// Action base classes. An action changes its target node over time; the action manager
// steps it once per frame. Every action is linear (no easing).
//
// - Action: startWithTarget(), step(dt), update(t), stop(), isDone(), a tag.
// - FiniteTimeAction: has a duration; reverse() exists for relative actions only (others log
//   and return null).
// - ActionInterval: step() accumulates time and calls update(t) with t = elapsed / duration
//   clamped to [0, 1]; a zero duration finishes on its first step with update(1). Subclasses
//   (frame animation, progress) override update(t) and clone().
// - ActionInstant: duration 0; does its work in update(1) on its first step.
// An action instance runs on one node at a time; clone() makes a fresh copy.
#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual RefPtr<Action> cloneAction() const = 0;
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called by the manager when the action finishes or is removed; the target is dropped.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    virtual void step(float dt) = 0;
    // t runs from 0 to 1.
    virtual void update(float t) = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    friend class ActionManager;
    int tag_ = kInvalidTag;
    // Bookkeeping of the manager: first step of an action added during the frame's own pass.
    bool stepped_ = false;
    unsigned long long addedFrame_ = 0;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    virtual RefPtr<FiniteTimeAction> clone() const = 0;
    // Null (with a log line) for actions that have no reverse.
    virtual RefPtr<FiniteTimeAction> reverse() const;
    RefPtr<Action> cloneAction() const override { return clone(); }

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace eng
