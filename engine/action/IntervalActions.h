// Actions that run over a duration: moves, jumps, Bézier paths, scale, rotation, fades, tints,
// blink and delay. All linear.
//
// Relative actions (MoveBy, JumpBy, BezierBy, RotateBy) stack: each step adds only the change
// since its previous step, so concurrent or overlapping relative actions compose. Their steps are
// kept on a 1/1024 grid (of a pixel or a degree), which float adds exactly, so that a move and
// its reverse bring a node back to exactly where it was, however they overlap.
// Absolute actions (…To) interpolate from the value found when they start and land exactly on
// their end value.
// RotateTo turns straight from the current angle to the given one (no wrapping to the shorter way).
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    Vec2 delta_, applied_;
};

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

private:
    Vec2 end_, start_;
};

// `jumps` hops of `height` while travelling by `delta`.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    Vec2 offsetAt(float t) const;
    Vec2 delta_, applied_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return FiniteTimeAction::reverse(); }

private:
    Vec2 end_, start_;
};

// Cubic Bézier: start, control 1, control 2, end.
struct BezierConfig {
    Vec2 controlPoint1, controlPoint2, endPosition;
};

// Control points and end are relative to the start.
class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    Vec2 offsetAt(float t) const;
    BezierConfig config_;
    Vec2 applied_;
};

// Control points and end in the parent's coordinates.
class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return FiniteTimeAction::reverse(); }

private:
    BezierConfig absolute_;
    Vec2 start_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

// Multiplies the scale found at the start.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float scale);
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    bool initBy(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float byX_ = 1, byY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

private:
    float end_ = 0, start_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float delta_ = 0, applied_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    uint8_t end_ = 255, start_ = 255;
};

// To opacity 255; a zero duration makes a node appear at once.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

// To opacity 0.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, const Color3B& color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

private:
    Color3B end_, start_;
};

// Adds (dr, dg, db) to the colour found at the start, clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

// Hides and shows the node `times` times; the node's own visibility comes back at the end.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

}  // namespace eng
