/*
 * Turns touches and frame updates into a vertical offset of one inner node, which is drawn
 * clipped, with a scroll bar over it. Touches come from the view's own listener or through the
 * childTouch methods, and both routes feed begin, move and end. While a finger is down, move
 * shifts the content and update only measures its speed; after release, update springs or glides
 * the content until it reports ScrollingEnded. Offsets set here pass through setInnerY, which
 * tells the callback.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
// Inertia: the speed falls to this fraction each second; below kStopSpeed (px/s) it stops.
constexpr double kSpeedLeftPerSecond = 0.05;
constexpr float kStopSpeed = 5;
// Springing back after an overshoot: the share of the gap closed per second.
constexpr float kSpringRate = 10;
}  // namespace

RefPtr<ScrollView> ScrollView::create() {
    return makeRef<ScrollView>();
}

bool ScrollView::init() {
    if (!Node::init()) return false;
    inner_ = Node::create();
    // The base class's version is named because this class's own addChild would add inner_ to
    // itself.
    Node::addChild(inner_, 0);
    scheduleUpdate();
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) {
        if (!containsWorldPoint(t->getLocation())) return false;
        begin(t);
        return true;
    };
    listener->onTouchMoved = [this](Touch* t, Event*) { move(t); };
    listener->onTouchEnded = [this](Touch*, Event*) { end(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { end(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// ---- geometry

float ScrollView::minY() const {
    // A 400 px view over 1000 px of content gives -600. Content of 300 px gives 100, and maxY() is
    // then 100 too, so short content rests at the view's top.
    return getContentSize().height - inner_->getContentSize().height;
}

void ScrollView::setContentSize(const Size& size) {
    // A size set before init has created inner_ has no gap to keep.
    if (!inner_) {
        Node::setContentSize(size);
        return;
    }
    // The gap must be read before either size changes, as it is computed from both.
    float gap = topGap();
    Node::setContentSize(size);
    inner_->setContentSize({size.width, inner_->getContentSize().height});
    restoreTopGap(gap);
}

// Only the height is taken; the inner width follows the view.
void ScrollView::setInnerContainerSize(const Size& size) {
    float gap = topGap();
    inner_->setContentSize({getContentSize().width, size.height});
    restoreTopGap(gap);
}

float ScrollView::topGap() const {
    return inner_->getContentSize().height + inner_->getPositionY() - getContentSize().height;
}

// With a 400 px view, growing the content from 1000 to 1200 px at y = -450 keeps the gap of 150
// and gives y = -650. Shrinking it to 500 px would give 50, which is clamped to 0.
void ScrollView::restoreTopGap(float gap) {
    setInnerY(std::clamp(minY() + gap, minY(), maxY()));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    setInnerY(position.y);
}
void ScrollView::jumpToTop() {
    setInnerY(minY());
}
void ScrollView::jumpToBottom() {
    setInnerY(maxY());
}

void ScrollView::setInnerY(float y) {
    // A drag held against a clamped end changes nothing and so sends no event.
    if (inner_->getPositionY() == y) return;
    inner_->setPosition(0, y);
    notify(EventType::Scrolling);
}

// The callback may release the view or install another callback, so both the view and the running
// function are held until it returns.
void ScrollView::notify(EventType type) {
    if (!callback_) return;
    RefPtr<ScrollView> keep(this);
    Callback run = callback_;
    run(this, type);
}

bool ScrollView::containsWorldPoint(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

ScrollView* ScrollView::enclosing(const Node* node) {
    for (Node* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    return nullptr;
}

bool ScrollView::insideEnclosingViews(const Node* node, const Vec2& world) {
    for (const ScrollView* view = enclosing(node); view; view = enclosing(view))
        if (!view->containsWorldPoint(world)) return false;
    return true;
}

// ---- children go to the inner container

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int z) {
    inner_->addChild(child, z);
}
void ScrollView::addChild(Node* child, int z, int tag) {
    inner_->addChild(child, z, tag);
}
void ScrollView::addChild(Node* child, int z, const std::string& name) {
    inner_->addChild(child, z, name);
}
Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}
Node* ScrollView::getChildByName(std::string_view name) const {
    return inner_->getChildByName(name);
}

// The child's real parent decides, so nodes attached to the view itself can still be removed.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_.get())
        inner_->removeChild(child, cleanup);
    else
        Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

// ---- touches

void ScrollView::begin(Touch* touch) {
    touching_ = true;
    dragging_ = false;
    settling_ = false;
    touchStart_ = touch->getLocation();
    pendingDelta_ = 0;
    velocity_ = 0;
}

void ScrollView::move(Touch* touch) {
    if (!touching_) return;
    // Distance counts in every direction and the drag then lasts until release. Two moves of 6 px
    // reach 12 on the second, which scrolls by its own 6 px only.
    if (!dragging_ && touch->getLocation().distance(touchStart_) > kDragThreshold) dragging_ = true;
    if (!dragging_) return;
    float dy = touch->getDelta().y;
    pendingDelta_ += dy;
    moveBy(dy);
}

void ScrollView::end() {
    if (!touching_) return;
    touching_ = false;
    // A tap that interrupts a spring-back has no drag, so the range is checked too; otherwise the
    // content would stay beyond its end.
    settling_ = dragging_ || inner_->getPositionY() < minY() || inner_->getPositionY() > maxY();
    dragging_ = false;
}

void ScrollView::childTouchBegan(Touch* touch) {
    begin(touch);
}

bool ScrollView::childTouchMoved(Touch* touch) {
    move(touch);
    return dragging_;
}

void ScrollView::childTouchEnded(Touch*) {
    end();
}

void ScrollView::moveBy(float dy) {
    float y = inner_->getPositionY();
    if (!bounce_) {
        setInnerY(std::clamp(y + dy, minY(), maxY()));
        return;
    }
    // With minY() at -600, moving by -20 from -590 would pass the end, so y becomes -600. Movement
    // back towards the range is never halved.
    bool outside = (y + dy < minY() && dy < 0) || (y + dy > maxY() && dy > 0);
    setInnerY(y + (outside ? dy * 0.5f : dy));
}

void ScrollView::update(float dt) {
    if (touching_) {
        // Averaging with the last value smooths jitter, and a finger held still halves the speed
        // each frame, so a late release hardly glides.
        if (dt > 0) velocity_ = 0.5f * velocity_ + 0.5f * (pendingDelta_ / dt);
        pendingDelta_ = 0;
        return;
    }
    if (!settling_) return;
    float y = inner_->getPositionY();
    float low = minY(), high = maxY();
    if (y < low || y > high) {
        float target = std::clamp(y, low, high);
        // A 0.02 s frame closes a fifth of the gap; the cap at 1 keeps a long frame from
        // overshooting.
        y += (target - y) * std::min(1.0f, kSpringRate * dt);
        if (std::fabs(target - y) < 0.5f) y = target;
        velocity_ = 0;
    } else if (inertia_ && std::fabs(velocity_) > kStopSpeed) {
        y += velocity_ * dt;
        // The power of dt makes the slowdown independent of frame rate: 1000 px/s becomes 50 after
        // one second.
        velocity_ *= static_cast<float>(std::pow(kSpeedLeftPerSecond, static_cast<double>(dt)));
        if (!bounce_) y = std::clamp(y, low, high);
    } else {
        settling_ = false;
        velocity_ = 0;
        notify(EventType::ScrollingEnded);
        return;
    }
    setInnerY(y);
}

// ---- drawing

void ScrollView::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    Affine world = parentToWorld * getNodeToParentTransform();
    const Size& size = getContentSize();
    renderer.pushScissor(world.applyRect(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parentToWorld);
    renderer.popScissor();

    float innerH = inner_->getContentSize().height;
    if (!barEnabled_ || innerH <= size.height || barOpacity_ == 0) return;
    float available = size.height - 2 * barCorner_.y;
    // For a 400 px view, 1000 px of content and a corner of 5, the track is 390 and the bar 156.
    // Its bottom runs from 239 at the top of the content down to 5.
    float barH = std::max(10.0f, available * size.height / innerH);
    float range = maxY() - minY();
    float fromTop = range > 0 ? std::clamp((inner_->getPositionY() - minY()) / range, 0.0f, 1.0f) : 0;
    float bottom = barCorner_.y + (1 - fromTop) * (available - barH);
    Rect bar(size.width - barCorner_.x - barWidth_, bottom, barWidth_, barH);
    uint8_t alpha = static_cast<uint8_t>(barOpacity_ * getDisplayedOpacity() / 255);
    renderer.drawSolid(world, bar, Color4B(barColor_, alpha));
}

}  // namespace eng
