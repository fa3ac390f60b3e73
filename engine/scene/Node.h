// The scene-graph node: hierarchy, transform, colour, visibility, running state, and the
// node-side entry points of the scheduler, the action manager and the event dispatcher.
//
// Sections: creation | children, z-order, tags, names | transform and geometry |
// colour and opacity | visibility | running state and cleanup | actions | timers | drawing |
// inspection.
//
// Rules that hold for every node:
// - Parents hold their children (RefPtr). Children are kept in arrival order (look-ups by tag or
//   name return the first match in that order); drawing and touch priority follow z-order, then
//   arrival order among equal z. Negative z draws behind the parent.
// - A removed child is not freed at once: the release pool keeps it until the end of the frame,
//   so removing any node (the caller's own included) inside a callback is safe.
// - A node is "running" between onEnter and onExit. Actions and timers started on a node that is
//   not running are kept paused and start when it enters; hidden nodes keep running.
// - cleanup() (removal "with cleanup") stops the node's actions, timers and node-bound listeners
//   for good, in its whole subtree.
// - Rotation: degrees, positive turns clockwise on screen, everywhere in the engine; it is
//   the convention of 2D screen tools, so a "10° then −10°" wiggle reads the same in every file.
// - Colour and opacity cascade are per-node flags, off by default: a node's colour and
//   opacity reach its children only when that node's cascade flag is on. Off because a sprite's
//   tint and a colour layer's opacity must leave their children as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Renderer;
class Action;
class Scene;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node();
    virtual bool init();
    ~Node() override;

    // ---- children, z-order, tags, names
    static constexpr int kInvalidTag = -1;

    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getParent() const { return parent_; }
    // In arrival order.
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // In draw order: z-order, then arrival order.
    const std::vector<Node*>& getChildrenInDrawOrder();

    // Virtual so that containers with an inner node (scroll views) search that node instead.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(std::string_view name) const;
    // Depth-first, children in arrival order; this node itself is not compared.
    Node* findDescendantByName(std::string_view name) const;
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // ---- transform and geometry (design pixels, y up)
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised; changing it does not move the position.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // When set, position places the content's bottom-left corner and the anchor is only the
    // centre of scaling and rotation (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The horizontal scale; equal to the vertical one when the scale is uniform.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Content coordinates (bottom-left of the content is (0,0)) to the parent's.
    const Affine& getNodeToParentTransform() const;
    Affine getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // Axis-aligned box of the transformed content rectangle, in the parent's coordinates.
    Rect getBoundingBox() const;

    // ---- colour and opacity
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Called with what the parent passes down (white / 255 when it does not cascade). Sprites
    // and labels override these to refresh their look, calling the base first.
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // ---- visibility: an invisible node is neither drawn nor touched, nor is its subtree.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // ---- running state and cleanup. Overrides call the base operation.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    virtual void cleanup();
    // Pauses or resumes this node's actions and timers (not its children's).
    void pause();
    void resume();

    // ---- actions (see engine/action/ActionManager.h)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions attached to this node and not yet finished, paused ones included.
    size_t getNumberOfRunningActions() const;

    // ---- timers and per-frame update (see engine/schedule/Scheduler.h)
    // update(dt) runs every frame while scheduled and running.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);
    // One-shot timer; arming a key that is already armed restarts its delay.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // Repeating timer: first run after `delay` (after `interval` when delay is 0), then every
    // `interval`; `repeat` extra runs (kRepeatForever = endless). Re-arming a key restarts it.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key) {
        schedule(std::move(callback), interval, kRepeatForever, 0, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Timers and the update of this node.
    void unscheduleAllCallbacks();

    // ---- drawing
    // Walks the subtree in draw order: children with negative z, then draw(), then the rest.
    // An invisible node returns at once.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);
    // Draws this node alone; the base node draws nothing.
    virtual void draw(Renderer& renderer, const Affine& nodeToWorld);

    // ---- inspection: extra text for the test kit's tree dump (labels return their text).
    virtual std::string describe() const { return {}; }

private:
    void insertChild(Node* child, int z);
    void sortChildrenIfNeeded();
    void markTransformDirty() { transformDirty_ = true; }

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::vector<Node*> drawOrder_;
    bool drawOrderDirty_ = false;
    int localZOrder_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    mutable Affine transform_;
    mutable bool transformDirty_ = true;

    Color3B color_, displayedColor_;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    bool cascadeColor_ = false, cascadeOpacity_ = false;

    bool visible_ = true;
    bool running_ = false;
};

}  // namespace eng
