// Sections: MoveBy / MoveTo | JumpBy / JumpTo | BezierBy / BezierTo | ScaleTo / ScaleBy |
// RotateTo / RotateBy | fades | tints | Blink | DelayTime.
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Steps of relative actions live on a 1/1024 grid: sums of such steps are exact in float for
// magnitudes below 8192, so moves and their reverses cancel exactly.
float onGrid(double v) {
    // The scaling is done in double and only the grid value is narrowed to float: 0.3 becomes
    // 307.2 / 1024, rounds to 307 / 1024 and comes out as 0.2998046875. std::round treats both
    // signs alike, so onGrid(-v) is exactly -onGrid(v), which a reversed action relies on.
    return static_cast<float>(std::round(v * 1024.0) / 1024.0);
}
Vec2 onGrid(Vec2 v) {
    return {onGrid(v.x), onGrid(v.y)};
}

// The step of a relative move: the target moves by the change of its grid offset since the
// previous step, so other moves on the same node add up with it.
void moveOnGrid(Node* target, Vec2 offset, Vec2& applied) {
    // applied holds what this action has added so far, so it must be zero when a run starts. For a
    // move by 10, t = 0.25 gives want 2.5 and a step of 2.5; t = 0.5 gives want 5 and again a step
    // of 2.5. Rounding the total and not each step keeps errors from piling up.
    Vec2 want = onGrid(offset);
    Vec2 step = want - applied;
    applied = want;
    target->setPosition(target->getPosition() + step);
}

// At the end b itself is returned, because a + (b - a) can miss b by a rounding error in float.
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return t >= 1 ? b : a + (b - a) * t;
}
float lerp(float a, float b, float t) {
    return t >= 1 ? b : a + (b - a) * t;
}
// Works in int and double, so a value outside the byte range is clamped and not wrapped: from 250
// towards 270, t = 0.25 gives 255 and later steps stay there. Halves round away from zero, so 0 to
// 255 at t = 0.5 gives 128.
uint8_t lerpByte(int a, int b, float t) {
    return static_cast<uint8_t>(
        std::clamp(static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t))), 0, 255));
}

}  // namespace

// ---- MoveBy / MoveTo

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    return makeRef<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the previous run's total. With the old move still in applied_, the first step of a
    // second run would take the node back by the whole distance.
    applied_ = {};
}

void MoveBy::update(float t) {
    if (target_) moveOnGrid(target_, delta_ * t, applied_);
}

RefPtr<FiniteTimeAction> MoveBy::clone() const {
    return create(duration_, delta_);
}
RefPtr<FiniteTimeAction> MoveBy::reverse() const {
    return create(duration_, -delta_);
}

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    return makeRef<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read when the run starts and not in init(), because the node may have moved in between.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

RefPtr<FiniteTimeAction> MoveTo::clone() const {
    return create(duration_, end_);
}

// ---- JumpBy / JumpTo

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return makeRef<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    // With 0 jumps the fmod in offsetAt() would give 0 throughout, and the node would slide
    // without hopping.
    if (jumps < 1) {
        log("JumpBy: %d jumps; using 1", jumps);
        jumps = 1;
    }
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    applied_ = {};
}

Vec2 JumpBy::offsetAt(float t) const {
    if (t >= 1) return delta_;
    // frac is the progress within the current hop. With 2 jumps, t = 0.25 gives 0.5, and t = 0.5
    // gives 0 again, the landing between the hops.
    double frac = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    // 4 * frac * (1 - frac) is a parabola that is 0 at both ends of a hop and 1 in its middle.
    // With height 100 it adds 75 at frac 0.25 and 100 at frac 0.5, on top of the straight travel
    // along delta_.y.
    double y = height_ * 4.0 * frac * (1.0 - frac) + delta_.y * static_cast<double>(t);
    return {delta_.x * t, static_cast<float>(y)};
}

void JumpBy::update(float t) {
    if (target_) moveOnGrid(target_, offsetAt(t), applied_);
}

RefPtr<FiniteTimeAction> JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
RefPtr<FiniteTimeAction> JumpBy::reverse() const {
    // Only the travel is negated; height_ keeps its sign, so the way back hops to the same side.
    return create(duration_, -delta_, height_, jumps_);
}

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return makeRef<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    // The travel is unknown until the action starts, so delta_ stays zero here and is set in
    // startWithTarget().
    return JumpBy::init(duration, {}, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    start_ = target->getPosition();
    // Turns the absolute goal into the relative travel that offsetAt() works with, anew on each
    // start.
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    // Works from start_ and not from applied_, so unlike JumpBy it overrides other moves and is
    // not rounded to the grid.
    if (target_) target_->setPosition(t >= 1 ? end_ : start_ + offsetAt(t));
}

RefPtr<FiniteTimeAction> JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

// ---- BezierBy / BezierTo

RefPtr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    return makeRef<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    applied_ = {};
}

Vec2 BezierBy::offsetAt(float t) const {
    if (t >= 1) return config_.endPosition;
    double u = 1.0 - t, tt = t;
    // Cubic Bernstein weights with u = 1 - t. The one for the start point, u * u * u, is left out
    // because that point has offset zero. At t = 0.5 the three are 0.375, 0.375 and 0.125.
    double w1 = 3 * u * u * tt, w2 = 3 * u * tt * tt, w3 = tt * tt * tt;
    auto axis = [&](float c1, float c2, float e) { return static_cast<float>(w1 * c1 + w2 * c2 + w3 * e); };
    return {axis(config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x),
            axis(config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y)};
}

void BezierBy::update(float t) {
    if (target_) moveOnGrid(target_, offsetAt(t), applied_);
}

RefPtr<FiniteTimeAction> BezierBy::clone() const {
    return create(duration_, config_);
}

RefPtr<FiniteTimeAction> BezierBy::reverse() const {
    // The same curve walked backwards, ending where it started.
    BezierConfig r{config_.controlPoint2 - config_.endPosition, config_.controlPoint1 - config_.endPosition,
                   -config_.endPosition};
    // For controls (20, 50) and (80, 50) with the end at (100, 0), r has controls (-20, 50) and
    // (-80, 50) with the end at (-100, 0).
    return create(duration_, r);
}

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    return makeRef<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    // Kept apart from config_, which startWithTarget() overwrites with offsets. A second start or
    // a clone needs the parent coordinates again.
    absolute_ = config;
    return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    start_ = target->getPosition();
    config_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_,
               absolute_.endPosition - start_};
}

void BezierTo::update(float t) {
    if (target_) target_->setPosition(t >= 1 ? absolute_.endPosition : start_ + offsetAt(t));
}

RefPtr<FiniteTimeAction> BezierTo::clone() const {
    return create(duration_, absolute_);
}

// ---- ScaleTo / ScaleBy

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return makeRef<ScaleTo>(duration, scale, scale);
}
RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RefPtr<FiniteTimeAction> ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    // Built by hand so that initBy() runs: the inherited init() takes the same arguments but would
    // leave byX_ and byY_ at 1.
    RefPtr<ScaleBy> a(new (std::nothrow) ScaleBy());
    if (!a || !a->initBy(duration, scaleX, scaleY)) return nullptr;
    return a;
}

bool ScaleBy::initBy(float duration, float scaleX, float scaleY) {
    byX_ = scaleX;
    byY_ = scaleY;
    return ScaleTo::init(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the startX_ and startY_ that the base call has just read: a node at scale 1.5 with
    // factor 2 ends at 3. The inherited update() then runs towards these ends.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RefPtr<FiniteTimeAction> ScaleBy::clone() const {
    return create(duration_, byX_, byY_);
}

RefPtr<FiniteTimeAction> ScaleBy::reverse() const {
    // A zero factor has no reciprocal, so that case is left to the base class. Otherwise factor 2
    // is undone by 0.5, which takes 3 back to 1.5.
    if (byX_ == 0 || byY_ == 0) return FiniteTimeAction::reverse();
    return create(duration_, 1 / byX_, 1 / byY_);
}

// ---- RotateTo / RotateBy

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return makeRef<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(lerp(start_, end_, t));
}

RefPtr<FiniteTimeAction> RotateTo::clone() const {
    return create(duration_, end_);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return makeRef<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    applied_ = 0;
}

void RotateBy::update(float t) {
    if (!target_) return;
    // The scheme of moveOnGrid() for a single angle: turning by 90, t = 0.5 brings want to 45, and
    // the step is whatever applied_ still lacks.
    float want = onGrid(static_cast<double>(delta_) * t);
    float step = want - applied_;
    applied_ = want;
    target_->setRotation(target_->getRotation() + step);
}

RefPtr<FiniteTimeAction> RotateBy::clone() const {
    return create(duration_, delta_);
}
RefPtr<FiniteTimeAction> RotateBy::reverse() const {
    return create(duration_, -delta_);
}

// ---- fades

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return makeRef<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(t >= 1 ? end_ : lerpByte(start_, end_, t));
}

RefPtr<FiniteTimeAction> FadeTo::clone() const {
    return create(duration_, end_);
}

RefPtr<FadeIn> FadeIn::create(float duration) {
    return makeRef<FadeIn>(duration, uint8_t{255});
}
RefPtr<FiniteTimeAction> FadeIn::clone() const {
    return create(duration_);
}
RefPtr<FiniteTimeAction> FadeIn::reverse() const {
    // Goes to the fixed opacity 0, not to the opacity the node had before the fade.
    return FadeOut::create(duration_);
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    return makeRef<FadeOut>(duration, uint8_t{0});
}
RefPtr<FiniteTimeAction> FadeOut::clone() const {
    return create(duration_);
}
RefPtr<FiniteTimeAction> FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

// ---- tints

RefPtr<TintTo> TintTo::create(float duration, const Color3B& color) {
    return makeRef<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Past 1, lerpByte() would extrapolate beyond end_, so the end is set directly.
    if (t >= 1) {
        target_->setColor(end_);
        return;
    }
    target_->setColor(
        {lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

RefPtr<FiniteTimeAction> TintTo::clone() const {
    return create(duration_, end_);
}

RefPtr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return makeRef<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    target_->setColor({lerpByte(start_.r, start_.r + dr_, t), lerpByte(start_.g, start_.g + dg_, t),
                       lerpByte(start_.b, start_.b + db_, t)});
}

RefPtr<FiniteTimeAction> TintBy::clone() const {
    return create(duration_, dr_, dg_, db_);
}
RefPtr<FiniteTimeAction> TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts. The old colour comes back as long as no
    // channel was clamped: 100 raised by 30 to 130 returns to 100.
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                  static_cast<int16_t>(-db_));
}

// ---- Blink

RefPtr<Blink> Blink::create(float duration, int times) {
    return makeRef<Blink>(duration, times);
}

bool Blink::init(float duration, int times) {
    // update() divides by times_, so it must not be 0.
    if (times < 1) {
        log("Blink: %d blinks; using 1", times);
        times = 1;
    }
    times_ = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    double slice = 1.0 / times_;
    double m = std::fmod(static_cast<double>(t), slice);
    // Each slice hides the node for its first half and shows it for the second. With 2 blinks a
    // slice is 0.5: t = 0.1 hides, t = 0.3 shows, and t = 0.6 hides again. A node that was hidden
    // at the start is shown in between too.
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    // Covers a blink that is cut off while the node is hidden. The restore uses target_, so it
    // comes before the base class's stop().
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

RefPtr<FiniteTimeAction> Blink::clone() const {
    return create(duration_, times_);
}
RefPtr<FiniteTimeAction> Blink::reverse() const {
    return clone();
}

// ---- DelayTime

RefPtr<DelayTime> DelayTime::create(float duration) {
    RefPtr<DelayTime> a(new (std::nothrow) DelayTime());
    if (!a || !a->initWithDuration(duration)) return nullptr;
    return a;
}
RefPtr<FiniteTimeAction> DelayTime::clone() const {
    return create(duration_);
}
RefPtr<FiniteTimeAction> DelayTime::reverse() const {
    // Waiting is the same in both directions, so the reverse is an equal delay.
    return create(duration_);
}

}  // namespace eng
