/*
 * Drives member actions from the progress of the composite that holds them. Sequence, Spawn and
 * Repeat turn their fraction t back into time or rounds and hand each member its own fraction,
 * while RepeatForever passes dt straight to its inner action. The composite itself calls
 * startWithTarget() and stop() on its members, so the two must stay paired. A member's update()
 * may run a callback that stops or restarts the composite; the update() methods therefore compare
 * target_ and run_ afterwards and return before they touch the state of another run.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {
namespace {
// Float frame times: a member whose end lies within this margin of "now" is finished.
constexpr double kEpsilon = 1e-6;
// RepeatForever: rounds one step may run, so that a near-zero round cannot spin a frame.
constexpr int kMaxRoundsPerStep = 64;

bool checkList(const ActionList& actions, const char* what) {
    if (actions.empty()) {
        log("%s: no actions", what);
        return false;
    }
    for (auto& a : actions) {
        if (!a) {
            log("%s: null action in the list", what);
            return false;
        }
    }
    return true;
}

// Members are cloned too, because an instance can run on only one node at a time and two
// composites must not share it.
ActionList cloneAll(const ActionList& actions) {
    ActionList out;
    for (auto& a : actions) out.push_back(a->clone());
    return out;
}

// The reverses of the members in [first, last), in that order; empty when one has none.
template <class It>
ActionList reverseAll(It first, It last) {
    ActionList out;
    for (; first != last; ++first) {
        auto r = (*first)->reverse();
        // An empty list can stand for failure because init() refuses empty lists, so a valid
        // composite has at least one member to reverse.
        if (!r) return {};
        out.push_back(r);
    }
    return out;
}
}  // namespace

// ---- Sequence

RefPtr<Sequence> Sequence::create(const ActionList& actions) {
    return makeRef<Sequence>(actions);
}

bool Sequence::init(const ActionList& actions) {
    if (!checkList(actions, "Sequence")) return false;
    actions_ = actions;
    double total = 0;
    for (auto& a : actions_) {
        // Running sums give the end of each member: durations 0.5, 0 and 1 give the ends 0.5, 0.5
        // and 1.5.
        total += a->getDuration();
        ends_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    // Tells an update() still on the call stack that its run is over, even though target_ is set
    // again.
    ++run_;
}

void Sequence::stop() {
    // Only the current member can be running: earlier ones were stopped in update() and later ones
    // have not started.
    if (target_ && currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const unsigned run = run_;
    auto interrupted = [&] { return !target_ || run != run_; };
    double now = static_cast<double>(t) * duration_;
    // One call may finish several members. With durations 0.5, 0 and 1, t = 0.5 gives now = 0.75:
    // the first two each get update(1) and stop, then the third starts and gets (0.75 - 0.5) / 1 =
    // 0.25.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        double begin = current_ == 0 ? 0 : ends_[current_ - 1];
        double end = ends_[current_];
        // The test on t finishes every remaining member at the end, whatever rounding has done to
        // now.
        if (t >= 1 || now + kEpsilon >= end) {
            a->update(1);
            if (interrupted()) return;
            a->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        double length = end - begin;
        a->update(length > 0 ? static_cast<float>((now - begin) / length) : 1.0f);
        return;
    }
}

RefPtr<FiniteTimeAction> Sequence::clone() const {
    return create(cloneAll(actions_));
}

RefPtr<FiniteTimeAction> Sequence::reverse() const {
    // Walks the members backwards, so A, B, C becomes the reverse of C, then of B, then of A.
    ActionList reversed = reverseAll(actions_.rbegin(), actions_.rend());
    if (reversed.empty()) return nullptr;
    return create(reversed);
}

// ---- Spawn

RefPtr<Spawn> Spawn::create(const ActionList& actions) {
    return makeRef<Spawn>(actions);
}

bool Spawn::init(const ActionList& actions) {
    if (!checkList(actions, "Spawn")) return false;
    actions_ = actions;
    float longest = 0;
    for (auto& a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // The size check covers a spawn that was never started, whose finished_ is still empty.
    // Marking all as finished afterwards keeps a second stop() from reaching the members again.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const unsigned run = run_;
    double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Catches a stop or restart caused by the previous member's stop(); the check after
        // update() covers the member's own callback.
        if (!target_ || run != run_) return;
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        double d = a->getDuration();
        // With members of 0.2 and 1, t = 0.5 gives now = 0.5: the first gets update(1) and is
        // stopped, the second gets 0.5. A zero-length member ends on the first update, which also
        // avoids dividing by zero.
        bool ends = t >= 1 || d <= 0 || now + kEpsilon >= d;
        a->update(ends ? 1.0f : static_cast<float>(now / d));
        if (!target_ || run != run_) return;
        if (ends) {
            finished_[i] = true;
            a->stop();
        }
    }
}

RefPtr<FiniteTimeAction> Spawn::clone() const {
    return create(cloneAll(actions_));
}

RefPtr<FiniteTimeAction> Spawn::reverse() const {
    ActionList reversed = reverseAll(actions_.begin(), actions_.end());
    if (reversed.empty()) return nullptr;
    return create(reversed);
}

// ---- Repeat

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeRef<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: null action");
        return false;
    }
    inner_ = action;
    times_ = times;
    // With times 0 the duration is 0 and update() never starts the inner action.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const unsigned run = run_;
    // Progress counted in rounds: with 4 rounds, t = 0.6 gives 2.4, so two rounds are completed
    // and the third stands at 0.4.
    double total = static_cast<double>(t) * times_;
    while (target_ && run == run_ && done_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        double local = total - done_;
        if (t >= 1 || local + kEpsilon >= 1) {
            inner_->update(1);
            if (!target_ || run != run_) return;
            inner_->stop();
            innerRunning_ = false;
            ++done_;
            continue;
        }
        // A round may end up to kEpsilon early, which leaves local slightly below 0 for the next
        // one.
        inner_->update(static_cast<float>(std::max(0.0, local)));
        return;
    }
}

RefPtr<FiniteTimeAction> Repeat::clone() const {
    return create(inner_->clone(), times_);
}

RefPtr<FiniteTimeAction> Repeat::reverse() const {
    auto r = inner_->reverse();
    if (!r) return nullptr;
    return create(r, times_);
}

// ---- RepeatForever

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* action) {
    return makeRef<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: null action");
        return false;
    }
    inner_ = action;
    return true;
}

RefPtr<Action> RepeatForever::cloneAction() const {
    auto copy = inner_->clone();
    // The cast relies on clone() of an interval action returning an interval action again.
    return create(static_cast<ActionInterval*>(copy.get()));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    // A callback in the inner action may release the last other reference to this object while the
    // loop still needs it.
    RefPtr<RepeatForever> keep(this);
    inner_->step(dt);
    // Carry the time past the end of a round into the next round; a round shorter than the
    // frame runs several times in one step, up to kMaxRoundsPerStep.
    for (int rounds = 0; target_ && inner_->isDone() && rounds < kMaxRoundsPerStep; ++rounds) {
        double over = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        inner_->step(static_cast<float>(over));
        // A zero-length inner action is done after each step and would otherwise run on to the
        // round limit.
        if (inner_->getDuration() <= 0) break;
    }
}

}  // namespace eng
