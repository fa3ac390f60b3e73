// Sections: children | transform | colour and opacity | running state | actions | timers |
// drawing.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ReleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

namespace eng {
// Node::schedule hands its repeat count straight to the scheduler.
static_assert(Node::kRepeatForever == Scheduler::kRepeatForever);

namespace {

// One counter serves all nodes, so no two insertions share a number. That gives siblings of equal
// z a strict order and makes the unstable std::sort in sortChildrenIfNeeded deterministic.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}

// Rounds down: 200 under 128 gives 25600 / 255 = 100. White (255) leaves the other colour
// unchanged, which is why it stands for "no cascade" below.
Color3B multiply(const Color3B& a, const Color3B& b) {
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255)};
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Nothing may call back into a destroyed node: drop its timers, actions and listeners.
    if (Director* d = Director::peekInstance()) {
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // A child that someone else still references outlives this node, so its back pointer must not
    // dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

RefPtr<Node> Node::create() {
    return makeRef<Node>();
}

bool Node::init() {
    return true;
}

// ---- children

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("addChild: null child ignored (tag %d)", tag);
        return;
    }
    // Set before insertion, so code run by the child's onEnter already sees the tag.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        log("addChild: null child ignored (name %s)", name.c_str());
        return;
    }
    child->name_ = name;
    insertChild(child, localZOrder);
}

// Common end of the addChild overloads. A refused child leaves this node's list as it was; an
// accepted one is fully linked, ordered and coloured before its onEnter can run.
void Node::insertChild(Node* child, int z) {
    if (child->parent_) {
        log("addChild: node already has a parent; ignored");
        return;
    }
    // The walk starts at this node, so adding a node to itself is caught along with adding one of
    // its ancestors. A cycle would make the parent loops in getScene and getNodeToWorldTransform
    // endless.
    for (Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log("addChild: a node cannot be added below itself; ignored");
            return;
        }
    }
    child->parent_ = this;
    child->localZOrder_ = z;
    child->arrival_ = nextArrival();
    children_.emplace_back(child);
    drawOrderDirty_ = true;
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    // Last, because onEnter may run arbitrary code that looks at the parent or changes the tree
    // again.
    if (running_) child->onEnter();
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() {
    sortChildrenIfNeeded();
    return drawOrder_;
}

// Rebuilds the list of borrowed pointers only after an add, a removal or a z change. Children with
// z 1, -1, 1 that arrived as 4, 5, 6 come out as 5, 4, 6.
void Node::sortChildrenIfNeeded() {
    if (!drawOrderDirty_) return;
    drawOrder_.clear();
    drawOrder_.reserve(children_.size());
    for (auto& c : children_) drawOrder_.push_back(c.get());
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrival_ < b->arrival_;
    });
    drawOrderDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Each child's whole subtree is searched before the next sibling, so a deep match under the first
// child wins over a direct second child of the same name.
Node* Node::findDescendantByName(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->findDescendantByName(name)) return found;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// The order matters: onExit and cleanup run while the child is still linked, so their code can
// reach its parent; only then is it detached. With cleanup false its actions and timers stay,
// paused by onExit if it was running, and resume when it is added to a running parent.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // Holds the child through the callbacks, which might drop the last other reference.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit code may already have detached it.
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    child->parent_ = nullptr;
    // Without a parent nothing is passed down, so the displayed values fall back to the child's
    // own.
    child->updateDisplayedColor(Color3B::white());
    child->updateDisplayedOpacity(255);
    // The list's reference moves to the release pool before the slot is erased. The pointer left
    // in drawOrder_ until the next sort therefore does not dangle at once.
    deferRelease(RefPtr<Ref>(std::move(*it)));
    children_.erase(it);
    drawOrderDirty_ = true;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // removeChild edits children_, so the loop runs over a copy. Children already detached by a
    // callback are skipped by removeChild's parent check, and ones added meanwhile stay.
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot) removeChild(c.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // The arrival number is kept, so among siblings of the new z the node takes its place by when
    // it was added, not by when it was moved.
    if (parent_) parent_->drawOrderDirty_ = true;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

// ---- transform

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

// A centre anchor (0.5, 0.5) on a 200 x 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

namespace {

// Cosine and sine of a clockwise turn (y up: (1,0) turns to (cos, -sin)). Whole quarter turns get
// exact values, so a node left at a multiple of 90 degrees (a spin that ended at -720, say) stays
// upright for the renderer's exact copy path instead of drawing with a rounding error's tilt.
void turnOf(float degrees, float& c, float& s) {
    // fmod keeps the sign of its input, hence the negative cases: -450 becomes -90 and yields
    // cosine 0, sine -1.
    const float turn = std::fmod(degrees, 360.0f);
    if (turn == 0) {
        c = 1, s = 0;
    } else if (turn == 90 || turn == -270) {
        c = 0, s = 1;
    } else if (turn == 180 || turn == -180) {
        c = -1, s = 0;
    } else if (turn == 270 || turn == -90) {
        c = 0, s = -1;
    } else {
        const float rad = turn * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(rad);
        s = std::sin(rad);
    }
}

}  // namespace

// Computed on demand and cached until a setter marks it dirty. The returned reference is to that
// cache, so its contents change when a later call recomputes it.
const Affine& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    float c = 1, s = 0;
    turnOf(rotation_, c, s);
    Affine t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    Vec2 ap = getAnchorPointInPoints();
    // The anchor point must land on the pivot after scaling and turning. For a 200 x 100 node at
    // (300, 200), centre anchor, scale 2, no rotation: the turned anchor is (200, 100), so the
    // translation is (100, 100). Ignoring the anchor for position moves the pivot to (400, 250)
    // and the translation to (200, 150); at scale 1 it would be the position itself.
    Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    Vec2 turned = t.applyVector(ap);
    t.tx = pivot.x - turned.x;
    t.ty = pivot.y - turned.y;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // The parent's matrix goes on the left, so the node's own transform applies first and the
    // root's last. The product is not cached; each call climbs to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    // Moves the origin to the anchor: on a 200 x 100 node with a centre anchor, content point
    // (120, 50) becomes (20, 0).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- colour and opacity

void Node::setColor(const Color3B& color) {
    color_ = color;
    // Takes the parent's displayed colour, not its own one, so tints from further up the cascade
    // are included.
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white());
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// Derives the displayed colour from color_, which stays untouched, so repeated updates lose no
// precision. The walk goes down only through nodes that cascade.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = multiply(color_, parentColor);
    if (cascadeColor_)
        for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow: 128 under 128 is 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    // Children recompute from their own colours, so switching the cascade off brings them back
    // exactly.
    for (auto& c : children_) c->updateDisplayedColor(enabled ? displayedColor_ : Color3B::white());
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    for (auto& c : children_) c->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

// ---- running state

void Node::onEnter() {
    if (running_) return;
    // Set before anything else runs, so a child added during the calls below enters through
    // insertChild, and a nested onEnter returns at once.
    running_ = true;
    resume();
    // A child's onEnter may add or remove siblings. The copy keeps the loop valid and the children
    // alive; the checks skip those that have left or have already entered.
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

// Pauses this node before its children exit. Unlike onEnter, which goes in arrival order, the
// children are taken in draw order.
void Node::onExit() {
    if (!running_) return;
    pause();
    running_ = false;
    sortChildrenIfNeeded();
    std::vector<RefPtr<Node>> snapshot(drawOrder_.begin(), drawOrder_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
}

// Leaves running_ and the tree links alone, so it also works on a node that stays in place. The
// copy guards against overrides that change the child list.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (Director* d = Director::peekInstance()) d->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot) c->cleanup();
}

void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    // The third argument starts the action paused on a node that is not running; the resume in
    // onEnter sets it going.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// ---- timers

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this, !running_);
}
void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}
bool Node::isUpdateScheduled() const {
    return scheduler().isUpdateScheduled(this);
}
void Node::update(float) {}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Zero extra repeats makes this a single run after the delay, whatever the interval.
    scheduler().schedule(std::move(callback), this, 0, 0, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The repeat count excludes the first run: interval 1, repeat 2 and delay 0 give three runs,
    // at about 1, 2 and 3 seconds.
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    // Keys are looked up together with this node, so other nodes can use the same key
    // independently.
    scheduler().unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// ---- drawing

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    // Returning before the sort is harmless: the dirty flag stays set until the node is next
    // visited while visible, or its order is asked for.
    if (!visible_) return;
    Affine world = parentToWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    size_t i = 0;
    // The index carries over to the second loop, so each child is visited once. With z -1, 0 and
    // 2, the first is drawn behind this node, and 0 and 2 in front.
    for (; i < drawOrder_.size() && drawOrder_[i]->localZOrder_ < 0; ++i)
        drawOrder_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < drawOrder_.size(); ++i) drawOrder_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const Affine&) {}

}  // namespace eng
