// Actions made of actions: sequence, spawn, repeat n times, repeat forever.
//
// - Sequence runs its members one after another; a member starts (and reads its start values)
//   when its turn comes. Zero-length members run exactly once, in order.
// - Spawn starts its members together and lasts as long as the longest; each member finishes at
//   its own end.
// - Repeat runs a member n times (its duration is n times the member's).
// - RepeatForever never finishes; it cannot be put into a sequence or a spawn (it is not a
//   finite-time action): run endless actions "together" with others as separate actions.
// A member's callback may stop or remove the composite (or its node); the composite then stops
// at once without touching its members again.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

using ActionList = std::vector<RefPtr<FiniteTimeAction>>;

class Sequence : public ActionInterval {
public:
    // Null (with a log line) when the list is empty or holds a null action.
    static RefPtr<Sequence> create(const ActionList& actions);
    template <class... A>
    requires(std::is_convertible_v<A, RefPtr<FiniteTimeAction>>&&...) static RefPtr<Sequence> create(
        A&&... actions) {
        return create(ActionList{RefPtr<FiniteTimeAction>(std::forward<A>(actions))...});
    }
    bool init(const ActionList& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    ActionList actions_;
    std::vector<double> ends_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    unsigned run_ = 0;
};

class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(const ActionList& actions);
    template <class... A>
    requires(std::is_convertible_v<A, RefPtr<FiniteTimeAction>>&&...) static RefPtr<Spawn> create(
        A&&... actions) {
        return create(ActionList{RefPtr<FiniteTimeAction>(std::forward<A>(actions))...});
    }
    bool init(const ActionList& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    ActionList actions_;
    std::vector<bool> finished_;
    unsigned run_ = 0;
};

class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;
    bool innerRunning_ = false;
    unsigned run_ = 0;
};

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(ActionInterval* action);
    bool init(ActionInterval* action);
    RefPtr<Action> cloneAction() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float) override {}
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
