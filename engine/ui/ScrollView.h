// A vertical scroll view: a clipped window onto a taller inner container.
//
// - The view's content size is the window; children added to the view go into the inner
//   container (whose width is the view's), and look-ups by tag or name search it.
// - The inner container's position is its bottom-left corner in the view's coordinates. At
//   rest within range it lies between (view height - inner height) — the content's top at the
//   view's top, where a new view starts — and 0 — its bottom at the view's bottom.
// - Dragging moves the content; beyond either end it follows at half speed and springs back
//   on release (bounce). A release keeps the drag's speed and slows down (inertia).
// - Resizing the inner container keeps the content's top where it was relative to the view's top
//   (rows are laid out from the top, so the rows the player sees stay put).
// - Touches: the view claims and swallows touches that begin inside its rectangle. Buttons
//   inside it hand it their touches: once a touch has moved more than kDragThreshold, the
//   view scrolls and the button's touch is cancelled (it will not fire). A button outside the
//   view's rectangle cannot be hit.
// - Drawing is clipped to the view's rectangle; a scroll bar is drawn on the right when the
//   content is taller than the view.
#pragma once

#include <functional>

#include "engine/base/Color.h"
#include "engine/event/Event.h"
#include "engine/scene/Node.h"

namespace eng {

class ScrollView : public Node {
public:
    enum class EventType { Scrolling, ScrollingEnded };
    using Callback = std::function<void(Ref*, EventType)>;
    static constexpr float kDragThreshold = 10;

    static RefPtr<ScrollView> create();
    bool init() override;

    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    Node* getInnerContainer() const { return inner_.get(); }
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    void setInnerContainerPosition(const Vec2& position);
    void jumpToTop();
    void jumpToBottom();

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    void setScrollBarEnabled(bool enabled) { barEnabled_ = enabled; }
    void setScrollBarWidth(float width) { barWidth_ = width; }
    // Offset of the bar from the view's bottom-right corner.
    void setScrollBarPositionFromCorner(const Vec2& offset) { barCorner_ = offset; }
    void setScrollBarColor(const Color3B& color) { barColor_ = color; }
    void setScrollBarOpacity(uint8_t opacity) { barOpacity_ = opacity; }
    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    // Whether a world point lies inside the view's rectangle.
    bool containsWorldPoint(const Vec2& world) const;
    // The nearest scroll view above `node` (null when there is none).
    static ScrollView* enclosing(const Node* node);
    // Whether a world point lies inside every scroll view above `node` (true when there is none):
    // widgets in a view cannot be hit where the view clips them.
    static bool insideEnclosingViews(const Node* node, const Vec2& world);

    // Touches handed over by widgets inside the view. moved returns true once the view has
    // taken the touch over for scrolling.
    void childTouchBegan(Touch* touch);
    bool childTouchMoved(Touch* touch);
    void childTouchEnded(Touch* touch);
    bool isDragging() const { return dragging_; }

    // Children go to the inner container.
    void setContentSize(const Size& size) override;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(std::string_view name) const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

private:
    float minY() const;
    float maxY() const { return std::max(minY(), 0.0f); }
    // How far the content's top reaches above the view's top; a resize keeps it (within range).
    float topGap() const;
    void restoreTopGap(float gap);
    void moveBy(float dy);
    void setInnerY(float y);
    void notify(EventType type);
    void begin(Touch* touch);
    void move(Touch* touch);
    void end();

    RefPtr<Node> inner_;
    Callback callback_;
    bool bounce_ = true, inertia_ = true;
    bool touching_ = false, dragging_ = false, settling_ = false;
    Vec2 touchStart_;
    float pendingDelta_ = 0;
    float velocity_ = 0;
    bool barEnabled_ = true;
    float barWidth_ = 5;
    Vec2 barCorner_{5, 5};
    Color3B barColor_ = Color3B::white();
    uint8_t barOpacity_ = 200;
};

}  // namespace eng
