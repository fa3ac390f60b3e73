// Actions that act at once: a callback, removing the node, showing, hiding, placing.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// Calls the function once. The function may remove the node, stop its actions (this one's
// sequence included), start others or replace the scene.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    bool init(std::function<void()> function);
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return clone(); }

private:
    std::function<void()> function_;
};

// Removes the node from its parent, with cleanup (its actions and timers stop).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(); }
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(); }
    RefPtr<FiniteTimeAction> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(); }
    RefPtr<FiniteTimeAction> reverse() const override;
};

// Sets the position at once.
class Place : public ActionInstant {
public:
    static RefPtr<Place> create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(position_); }

private:
    Vec2 position_;
};

}  // namespace eng
